/*
 * Turns each parse into one string that lists the callbacks in the order they ran, or holds the
 * error text alone, and compares it with the expected string. The handlers are registered first
 * and Parse then walks the arguments, so one comparison covers option values, flags, plain
 * arguments and refusals.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ArgParse.h"

namespace pellora {
namespace {

// What one parse of the arguments saw, in a few words: "seed=7 dev file=a", or the one-line error.
std::string Read(std::vector<std::string> args) {
    std::string seen;
    // The space goes in only once something is there, so the first word has none in front of it.
    auto say = [&seen](const std::string& what) { seen += (seen.empty() ? "" : " ") + what; };
    OptionParser parser;
    parser
        .Value("--seed", "N",
               [&](const std::string& v) { say("seed=" + std::to_string(ParseSeedArgument(v))); })
        .Flag("--dev", [&] { say("dev"); })
        .Value("--out", "DIR",
               [&](const std::string& v) { say("out=" + OptionParser::NotEmpty(v, "--out", "a folder")); })
        .Positional([&](const std::string& v) { say("file=" + v); });
    try {
        parser.Parse(args);
    } catch (const UsageError& e) {
        // The error text takes the place of what was gathered so far: --dev --out gives the
        // message alone, without dev.
        return std::string("error: ") + e.what();
    }
    return seen;
}

TEST(OptionParser, ReadsEveryCommandsArgumentsTheSameWay) {
    struct Case {
        std::vector<std::string> args;
        std::string seen;
    } cases[] = {
        {{"--seed", "7", "--dev", "a"}, "seed=7 dev file=a"},
        {{"a", "--dev", "b"}, "file=a dev file=b"},
        {{"-", "-3"}, "file=- file=-3"},    // standard input and a negative number are no options
        {{"--out", "--dev"}, "out=--dev"},  // a value is the next argument, whatever it looks like
        {{"--seed"}, "error: option --seed needs a value (N)"},
        {{"--dev", "--out"}, "error: option --out needs a value (DIR)"},
        {{"--out", ""}, "error: --out needs a folder"},
        {{"--seed", "1e3"}, "error: --seed needs a whole number 0 or more, not '1e3'"},
        {{"--frames", "2"}, "error: unknown option '--frames'"},
        {{"-x"}, "error: unknown option '-x'"},
    };
    for (const Case& c : cases) {
        std::string line;
        // Brackets keep an empty argument visible when a case fails: --out with an empty value
        // prints as [--out][].
        for (const std::string& a : c.args) line += "[" + a + "]";
        EXPECT_EQ(Read(c.args), c.seen) << line;
    }
}

TEST(OptionParser, WithoutAPositionalReaderEveryPlainArgumentIsUnexpected) {
    bool verify = false;
    OptionParser parser;
    parser.Flag("--verify", [&] { verify = true; });
    const std::vector<std::string> args = {"--verify", "extra"};
    try {
        parser.Parse(args);
        FAIL() << "an argument the command has no place for is refused";
    } catch (const UsageError& e) {
        EXPECT_STREQ(e.what(), "unexpected argument 'extra'");
    }
    // The throw does not undo a callback that ran before it, so verify stays set.
    EXPECT_TRUE(verify) << "read in order, up to the mistake";
}

}  // namespace
}  // namespace pellora
