// The progress store under SIGKILL, for scripts/kill-during-save.
//
//   prefs_stress DIR fill N   a progress file of N keys Fill0..Fill<N-1> (value = number)
//   prefs_stress DIR run      opens the store and saves a changing value without pause until killed
//   prefs_stress DIR check N  what a kill left, then what the next start leaves, as one line:
//                             damaged=0|1 lost=K leftovers=T leftovers_after_start=U aside=A
//
// A damaged file is one that does not parse as the store's format; a lost key is a Fill key that is
// missing or changed; leftovers are the store's temporary files; aside counts damaged copies the
// next start made (it never should).

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/Log.h"
#include "platform/storage/Json.h"
#include "platform/storage/Prefs.h"

namespace {

namespace fs = std::filesystem;
using pellora::Prefs;

int CountStartingWith(const fs::path& folder, const std::string& prefix) {
    int n = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        n += entry.path().filename().string().starts_with(prefix);
    return n;
}

std::string FillKey(long i) { return "Fill" + std::to_string(i); }

// Written in the store's own format in one go (N saves through SetInt would take N times as long),
// then opened through the store to be sure it reads every key.
int Fill(const fs::path& folder, long count) {
    fs::create_directories(folder);
    pellora::Json values = pellora::Json::object();
    for (long i = 0; i < count; ++i) values[FillKey(i)] = i;
    pellora::Json doc = {{"version", Prefs::FORMAT_VERSION}, {"values", std::move(values)}};
    std::ofstream(folder / Prefs::FILE_NAME, std::ios::binary) << doc.dump(2) << "\n";
    Prefs prefs(folder);
    return static_cast<long>(prefs.Values().size()) == count ? 0 : 1;
}

[[noreturn]] void Run(const fs::path& folder) {
    Prefs prefs(folder);
    std::printf("ready\n");
    std::fflush(stdout);
    for (int32_t i = 0;; i = i == 1000000 ? 0 : i + 1) prefs.SetInt("Counter", i);
}

int Check(const fs::path& folder, long count) {
    const fs::path file = folder / Prefs::FILE_NAME;
    const int leftovers = CountStartingWith(folder, "prefs.json.tmp-");
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto doc = pellora::ParseJson(text, error);
    const bool damaged =
        !doc || !doc->is_object() || !doc->contains("values") || !(*doc)["values"].is_object();
    long lost = 0;
    for (long i = 0; i < count; ++i) {
        const pellora::Json* value = nullptr;
        if (!damaged) {
            auto it = (*doc)["values"].find(FillKey(i));
            if (it != (*doc)["values"].end()) value = &*it;
        }
        lost += !value || !value->is_number_integer() || value->get<long>() != i;
    }
    const int asideBefore = CountStartingWith(folder, "prefs.json.damaged-");
    { Prefs next(folder); }
    const int leftoversAfter = CountStartingWith(folder, "prefs.json.tmp-");
    const int aside = CountStartingWith(folder, "prefs.json.damaged-") - asideBefore;
    std::printf("damaged=%d lost=%ld leftovers=%d leftovers_after_start=%d aside=%d\n", damaged ? 1 : 0, lost,
                leftovers, leftoversAfter, aside);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc >= 3 ? argv[2] : "";
    if ((mode == "fill" || mode == "check") && argc == 4) {
        const long count = std::strtol(argv[3], nullptr, 10);
        if (count <= 0) return 2;
        return mode == "fill" ? Fill(argv[1], count) : Check(argv[1], count);
    }
    if (mode == "run" && argc == 3) Run(argv[1]);
    std::fprintf(stderr, "usage: prefs_stress DIR fill N | run | check N\n");
    return 2;
}
