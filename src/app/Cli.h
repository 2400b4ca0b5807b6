#pragma once

namespace pellora {

// The command line of pellora3; returns the process exit code.
int RunCli(int argc, char** argv);

}  // namespace pellora
