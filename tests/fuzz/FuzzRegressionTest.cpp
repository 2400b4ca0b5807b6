// Every input that ever made a fuzzer fail, kept under fuzz/regressions/<target>/, goes through the
// fuzzer's own code again. The sanitizer build is where a relapse shows as an abort.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzTargets.h"

namespace pellora {
namespace {

namespace fs = std::filesystem;

struct Target {
    const char* folder;
    void (*run)(std::string_view);
};

TEST(FuzzRegressions, EveryInputThatOnceFailedNowPasses) {
    const Target targets[] = {
        {"level", fuzz::LevelText}, {"prefs", fuzz::PrefsFile}, {"play", fuzz::PlayScript}};
    int replayed = 0;
    for (const Target& target : targets) {
        const fs::path folder = fs::path(PELLORA_FUZZ_DIR) / "regressions" / target.folder;
        if (!fs::is_directory(folder)) continue;
        std::vector<fs::path> inputs;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) inputs.push_back(entry.path());
        std::sort(inputs.begin(), inputs.end());
        for (const fs::path& input : inputs) {
            SCOPED_TRACE(input.string());
            std::ifstream in(input, std::ios::binary);
            const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            target.run(data);
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0) << "no inputs under " << PELLORA_FUZZ_DIR << "/regressions";
}

}  // namespace
}  // namespace pellora
