#pragma once

// The command line of pellora3: the game (from the main menu, with options) or one of the
// commands of Command.h. Mistakes on the command line are one line on stderr and exit code 2;
// nothing typed can crash the program.

#include <iosfwd>
#include <string>
#include <vector>

namespace pellora {

// The command line of pellora3; returns the process exit code.
int RunCli(int argc, char** argv);

// The same on the arguments after the program's name, with the streams to use.
int RunCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err);

void PrintUsage(std::ostream& out);
void PrintVersion(std::ostream& out);

}  // namespace pellora
