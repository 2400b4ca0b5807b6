// soundgen: renders the game's sound effects and music loops from the recipes in Recipes.cpp.
//
//   soundgen OUTDIR            every clip as OUTDIR/NAME.wav, and OUTDIR/manifest.json
//   soundgen OUTDIR NAME...    only those clips (the manifest then lists only them)
//   soundgen --list            the clip names and lengths in seconds
//
// 16-bit mono PCM at 44.1 kHz. The same recipes always give the same bytes. Exit code 2 is a bad
// command line, 1 a file that could not be written.

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "sound/SoundBank.h"

namespace {

constexpr const char* USAGE =
    "usage: soundgen OUTDIR [NAME...]\n"
    "       soundgen --list\n";

}  // namespace

int main(int argc, char** argv) {
    using namespace pellora::sound;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::cerr << USAGE;
        return 2;
    }
    if (args[0] == "--help" || args[0] == "-h") {
        std::cout << USAGE;
        return 0;
    }
    if (args[0] == "--list") {
        for (const ClipInfo& clip : ClipList())
            std::printf("%-22s %9.6f%s\n", clip.name.c_str(), clip.seconds(), clip.music ? "  music" : "");
        return 0;
    }
    if (args[0].starts_with("-")) {
        std::cerr << "soundgen: unknown option '" << args[0] << "'\n" << USAGE;
        return 2;
    }
    std::vector<ClipInfo> clips;
    if (args.size() == 1) {
        clips = ClipList();
    } else {
        for (size_t i = 1; i < args.size(); ++i) {
            ClipInfo clip = FindClip(args[i]);
            if (clip.name.empty()) {
                std::cerr << "soundgen: no sound named '" << args[i] << "' (soundgen --list shows them)\n";
                return 2;
            }
            clips.push_back(clip);
        }
    }
    try {
        WriteClips(args[0], clips);
    } catch (const std::exception& error) {
        std::cerr << "soundgen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
