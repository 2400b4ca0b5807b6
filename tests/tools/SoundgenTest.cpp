/*
 * Checks the generated sounds from the recipes to the finished program. Clip names gathered from
 * the content and from a simulated battle must have recipes, and the registered lengths must match
 * them. One fixture writes the clips to a folder once and reads them back, and its tests examine
 * format, loudness, silent ends, music loops and repeatability on those shared bytes. Further
 * tests feed damaged WAV data, spoiled song tables and odd patterns to the parsers and expect a
 * named reason. The last one runs the soundgen executable through the shell and checks files, exit
 * codes and messages.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "content/audio/AudioContent.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "sound/Music.h"
#include "sound/Recipes.h"
#include "sound/SoundBank.h"
#include "sound/Wav.h"
#include "towers/CombatTestKit.h"

namespace pellora {
namespace {

using namespace pellora::sound;

// The largest value of a signed 16-bit sample; the loudness and loop limits below are fractions of
// it.
constexpr int FULL_SCALE = 32767;

// A file that cannot be opened gives an empty vector, so a missing file shows up as a wrong size
// or a failed decode.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The clips the game's content names directly: the sound controller's, the clicks and the music.
const std::vector<std::string>& ContentClipNames() {
    // The lambda runs on the first call only, and later calls return the same list. The names are
    // copied into strings because FindClip and Audio::Clip are called with them throughout.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (std::string_view name :
             {ClipNames::TOWER_BUILD, ClipNames::UPGRADE_TOWER_BUILD, ClipNames::ENEMY_END, ClipNames::STAR,
              ClipNames::LAST_STAR, ClipNames::CRYSTAL_COLLECTED, ClipNames::BIG_LIGHTNING, ClipNames::CLICK,
              ClipNames::CLICK_FAIL, ClipNames::MUSIC_GAME, ClipNames::MUSIC_GAME_2, ClipNames::MUSIC_GAME_3})
            n.emplace_back(name);
        return n;
    }();
    return names;
}

// Every clip written once, as soundgen writes them, and read back from the files.
class SoundgenFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test processes that run at the same time out of each other's
        // folder; the removal below clears what an earlier process with the same id may have left.
        s_folder =
            std::filesystem::path(::testing::TempDir()) / ("pellora_sounds_" + std::to_string(getpid()));
        std::filesystem::remove_all(s_folder);
        WriteClips(s_folder, ClipList());
        // The bytes are kept in memory under the clip's name without ".wav". After this only the
        // manifest test goes back to the folder.
        for (const ClipInfo& clip : ClipList())
            s_files[clip.name] = ReadBytes(s_folder / (clip.name + ".wav"));
    }
    static void TearDownTestSuite() {
        std::filesystem::remove_all(s_folder);
        s_files.clear();
    }

    // A decoding error is recorded as a failure but does not stop the caller, which then receives
    // an empty WavData. Callers that index or take the first sample check the size first.
    static WavData Decoded(const std::string& name) {
        std::string error;
        std::optional<WavData> wav = DecodeWav(s_files.at(name), error);
        EXPECT_TRUE(wav.has_value()) << name << ": " << error;
        return wav.value_or(WavData{});
    }

    static inline std::filesystem::path s_folder;
    static inline std::map<std::string, std::vector<uint8_t>> s_files;
};

// --- what the game asks for ------------------------------------------------------------------------

TEST(SoundgenRecipes, EveryClipTheContentNamesHasARecipe) {
    // FindClip answers an unknown name with an entry whose own name is empty, so an empty name
    // means not found. RenderClip throws instead.
    for (const std::string& name : ContentClipNames()) EXPECT_FALSE(FindClip(name).name.empty()) << name;
    EXPECT_TRUE(FindClip("no_such_sound").name.empty());
    EXPECT_THROW(RenderClip("no_such_sound"), std::invalid_argument);
}

TEST(SoundgenRecipes, NamesAreUniqueAndMusicIsMarked) {
    std::set<std::string> seen;
    for (const ClipInfo& clip : ClipList()) {
        // Files and manifest entries are found by clip name, so a second recipe with the same name
        // would take the place of the first.
        EXPECT_TRUE(seen.insert(clip.name).second) << "two recipes named " << clip.name;
        EXPECT_GT(clip.samples, 0) << clip.name;
    }
    for (std::string_view music : {ClipNames::MUSIC_GAME, ClipNames::MUSIC_GAME_2, ClipNames::MUSIC_GAME_3})
        EXPECT_TRUE(FindClip(std::string(music)).music) << music;
    EXPECT_FALSE(FindClip(std::string(ClipNames::CLICK)).music);
}

// The player decides when a track has ended, and isPlaying answers, from the registered length:
// a file of another length means silence between tracks or a track cut short.
TEST(SoundgenRecipes, RegisteredClipLengthsMatchTheFiles) {
    RegisterAudioTemplates();
    for (const std::string& name : ContentClipNames()) {
        const ClipInfo clip = FindClip(name);
        ASSERT_FALSE(clip.name.empty()) << name;
        // The tolerance of a millisecond is about 44 samples at 44100 a second: it allows a
        // rounded length but not an audible gap.
        EXPECT_NEAR(Audio::Clip(name).length, clip.seconds(), 0.001)
            << name << " is registered with " << Audio::Clip(name).length << " s, its file lasts "
            << clip.seconds();
    }
}

// The towers' shot sounds and the bullets' impact sounds are set on the templates: a short battle
// with each tower kind hears them all.
class SoundgenBattleTest : public combattest::CombatTest {};

TEST_F(SoundgenBattleTest, EverySoundOfATowerBattleHasARecipe) {
    std::set<std::string> heard;
    for (std::string_view kind :
         {TowerTemplateNames::SIMPLE, TowerTemplateNames::ROCKET, TowerTemplateNames::LASER}) {
        SCOPED_TRACE(kind);
        // The scene is shared by the three rounds. Clearing the recorded plays lets the check
        // further down tell whether this tower made a sound, not an earlier one.
        scene.Module<Audio>().ClearPlays();
        GameObject* tower = AddTower(kind, {0.0f, 0.0f});
        ASSERT_NE(tower, nullptr);
        auto* source = tower->GetComponent<AudioSource>();
        ASSERT_NE(source, nullptr) << "a shooting tower has a shot sound";
        EXPECT_FALSE(FindClip(source->clip).name.empty()) << source->clip;
        AddEnemy({0.8f, 0.0f}, 1.0f, 1.0e9f);
        AddEnemy({0.0f, 0.8f}, 1.0f, 1.0e9f);
        Prime();
        Seconds(3.0);
        std::set<std::string> here;
        for (const AudioPlay& play : Plays()) here.insert(play.clip);
        EXPECT_FALSE(here.empty()) << "the tower fired with sound";
        heard.insert(here.begin(), here.end());
        // The tower and its enemies are switched off so that the next kind, placed on the same
        // spot, fights its own enemies alone.
        tower->SetActive(false);
        for (GameObject* e : scene.FindGameObjectsWithTag("Enemy")) e->SetActive(false);
    }
    // The set drops repeats, so more than three means at least four different clips: one more than
    // the three towers' shots can supply.
    EXPECT_GT(heard.size(), 3u) << "the three shots and at least one impact";
    for (const std::string& clip : heard)
        EXPECT_FALSE(FindClip(clip).name.empty()) << clip << " has no recipe";
}

// --- the files -------------------------------------------------------------------------------------

TEST_F(SoundgenFiles, EveryFileIsMono16BitAtTheRateAndAsLongAsListed) {
    for (const ClipInfo& clip : ClipList()) {
        SCOPED_TRACE(clip.name);
        const std::vector<uint8_t>& bytes = s_files.at(clip.name);
        // The header is 12 bytes of RIFF, 24 of format chunk and 8 of data chunk header, and each
        // mono sample takes 2 more: 100 samples make 244 bytes. Extra chunks would change the
        // size.
        ASSERT_EQ(bytes.size(), 44u + 2u * static_cast<size_t>(clip.samples)) << "a plain 44-byte header";
        const WavData wav = Decoded(clip.name);
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.sampleRate, 44100);
        EXPECT_EQ(wav.bitsPerSample, 16);
        EXPECT_EQ(wav.samples.size(), static_cast<size_t>(clip.samples));
    }
}

TEST_F(SoundgenFiles, ManifestListsEveryFileWithItsLength) {
    std::ifstream in(s_folder / "manifest.json");
    ASSERT_TRUE(in) << "manifest.json written";
    const nlohmann::json manifest = nlohmann::json::parse(in);
    ASSERT_TRUE(manifest.is_object());
    // Equal counts together with the lookup of each clip below rule out entries for clips that do
    // not exist.
    EXPECT_EQ(manifest.size(), ClipList().size());
    for (const ClipInfo& clip : ClipList()) {
        ASSERT_TRUE(manifest.contains(clip.name)) << clip.name;
        // One sample lasts about 0.0000227 seconds, so a tolerance of a millionth catches a length
        // that is off by a single sample.
        EXPECT_NEAR(manifest[clip.name].get<double>(), Decoded(clip.name).seconds(), 1e-6) << clip.name;
    }
}

TEST_F(SoundgenFiles, LevelsStayInsideSixteenBitsAndAreHeard) {
    for (const ClipInfo& clip : ClipList()) {
        const WavData wav = Decoded(clip.name);
        int peak = 0;
        double energy = 0.0;
        for (int16_t s : wav.samples) {
            // Widening to int first lets the lowest sample, -32768, have a positive counterpart.
            peak = std::max(peak, std::abs(static_cast<int>(s)));
            energy += static_cast<double>(s) * s;
        }
        const double rms = std::sqrt(energy / static_cast<double>(wav.samples.size()));
        // Below full scale by a margin: nothing was held at the rail, and a mixer has headroom.
        EXPECT_LT(peak, FULL_SCALE * 95 / 100) << clip.name;
        // The peak has to lie from 13107 to 31127. The multiplication comes before the division
        // because 4 / 10 alone would be 0 in integers.
        EXPECT_GT(peak, FULL_SCALE * 4 / 10) << clip.name << " is too quiet";
        EXPECT_GT(rms, FULL_SCALE * 0.03) << clip.name << " is mostly silence";
    }
}

TEST_F(SoundgenFiles, EffectsStartAndEndInSilence) {
    for (const ClipInfo& clip : ClipList()) {
        if (clip.music) continue;
        const WavData wav = Decoded(clip.name);
        // front and back need at least one sample, so an empty clip stops the test here.
        ASSERT_FALSE(wav.samples.empty()) << clip.name;
        EXPECT_LE(std::abs(wav.samples.front()), 1) << clip.name << " clicks on";
        EXPECT_LE(std::abs(wav.samples.back()), 1) << clip.name << " clicks off";
    }
}

// A track loops, and follows another track: its ends meet each other (and silence) without a
// step, while the music plays right up to the seam instead of hiding it under a fade.
TEST_F(SoundgenFiles, MusicLoopsWithoutAClick) {
    for (const ClipInfo& clip : ClipList()) {
        if (!clip.music) continue;
        SCOPED_TRACE(clip.name);
        // Binding the reference to a member of the temporary keeps the whole WavData alive until
        // the end of the loop body.
        const std::vector<int16_t>& s = Decoded(clip.name).samples;
        // At 44100 samples a second the track must have more than 1323000 samples and at most
        // 2646000. The lower bound also guarantees that the quarter-second windows below fit.
        ASSERT_GT(s.size(), static_cast<size_t>(30 * SAMPLE_RATE)) << "at least half a minute";
        EXPECT_LE(s.size(), static_cast<size_t>(60 * SAMPLE_RATE)) << "at most a minute";
        EXPECT_LE(std::abs(s.front()), FULL_SCALE / 100);
        EXPECT_LE(std::abs(s.back()), FULL_SCALE / 100);
        // Each end may be 327 away from zero, so -327 and 327 would pass one by one yet be 654
        // apart; the step between them needs its own limit.
        EXPECT_LE(std::abs(s.back() - s.front()), FULL_SCALE / 100);

        // Root mean square of a stretch of samples. The stretch must lie inside the track and must
        // not be empty, because count is the divisor.
        auto rms = [&](size_t from, size_t count) {
            double e = 0.0;
            for (size_t i = from; i < from + count; ++i) e += static_cast<double>(s[i]) * s[i];
            return std::sqrt(e / static_cast<double>(count));
        };
        // A quarter of a second, 11025 samples. A fade at either end would pull its level below 30
        // per cent of the whole track's.
        const size_t quarter = SAMPLE_RATE / 4;
        const double whole = rms(0, s.size());
        EXPECT_GT(rms(0, quarter), 0.3 * whole) << "the loop starts at full strength";
        EXPECT_GT(rms(s.size() - quarter, quarter), 0.3 * whole) << "the loop runs to the seam";
    }
}

TEST_F(SoundgenFiles, OutputIsTheSameEveryTimeAndInAnyOrder) {
    // Rendered again, alone and in reverse order (so no generator state leaks from one clip into
    // the next): the bytes of the files come back.
    std::vector<ClipInfo> clips = ClipList();
    std::reverse(clips.begin(), clips.end());
    for (const ClipInfo& clip : clips)
        EXPECT_TRUE(EncodeWav(RenderClip(clip.name)) == s_files.at(clip.name)) << clip.name << " changed";
}

// --- the pieces ------------------------------------------------------------------------------------

TEST(SoundgenWav, OutOfRangeSamplesAreHeldAtTheLimits) {
    // Half scale is 16383.5 and rounds away from zero on both sides. Full scale is symmetric at
    // 32767, but values beyond -1 are held at -32768, the type's own limit. NaN and infinity
    // become 0.
    const std::vector<int16_t> pcm = ToPcm16({0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 1.7f, -3.0f, NAN, INFINITY});
    const std::vector<int16_t> expected = {0, 16384, -16384, 32767, -32767, 32767, -32768, 0, 0};
    EXPECT_EQ(pcm, expected);
}

TEST(SoundgenWav, DamagedFilesAreRefusedWithAReason) {
    // Four samples give a file of 52 bytes: the 44-byte header and 8 bytes of data. The damaged
    // versions below are made from it.
    const std::vector<uint8_t> good = EncodeWav({1, -2, 3, -4});
    std::string error;
    ASSERT_TRUE(DecodeWav(good, error).has_value()) << error;
    EXPECT_EQ(DecodeWav(good, error)->samples, (std::vector<int16_t>{1, -2, 3, -4}));

    // Overwrites bytes in a copy and leaves the good file intact. The replacement must end within
    // the 52 bytes, since copy does not make the vector grow.
    auto with = [&](size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> damaged = good;
        std::copy(bytes.begin(), bytes.end(), damaged.begin() + static_cast<std::ptrdiff_t>(at));
        return damaged;
    };
    // Two bytes are gone while the RIFF size still says 44, the length after the first 8 bytes,
    // which no longer fits a file of 50.
    std::vector<uint8_t> truncated(good.begin(), good.end() - 2);
    std::vector<uint8_t> noData(good.begin(), good.begin() + 36);
    // The file now ends after the format chunk, and 36 - 8 = 28 is the matching RIFF size. Without
    // this correction the size check would refuse the file before the missing data chunk is
    // noticed.
    noData[4] = 28;
    // The patched offsets are 8 for the form type, 20 for the format code, 34 for the bits per
    // sample and 40 for the data length. A length of 200 exceeds the 8 bytes present; 7 fits, so
    // only its being odd is left to complain about.
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message;
    } cases[] = {
        {"empty", {}, "not a RIFF/WAVE file"},
        {"other format", with(8, {'A', 'V', 'I', ' '}), "not a RIFF/WAVE file"},
        {"cut short", truncated, "does not match the file"},
        {"compressed", with(20, {3, 0}), "not PCM"},
        {"8-bit", with(34, {8, 0}), "unsupported"},
        {"data chunk longer than the file", with(40, {200, 0, 0, 0}), "runs past the end"},
        {"odd data", with(40, {7, 0, 0, 0}), "odd number of bytes"},
        {"no data chunk", noData, "no data chunk"},
    };
    for (const Case& c : cases) {
        // Cleared so that a message from the case before cannot satisfy this one.
        error.clear();
        EXPECT_FALSE(DecodeWav(c.bytes, error).has_value()) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

TEST(SoundgenSongs, TheSongTablesAreWellFormed) {
    for (const Song& song : Songs()) {
        // CheckSong returns the description of a problem, and an empty string when there is none.
        EXPECT_EQ(CheckSong(song), "") << song.name;
        EXPECT_EQ(SongSamples(song), StepSamples(song) * STEPS_PER_BAR * song.bars);
    }
}

TEST(SoundgenSongs, MistakesInASongTableAreNamed) {
    const Song base = Songs().front();
    // Each case breaks one thing. The bad bass step sits in a pattern of the full 16 steps, so its
    // length gives no reason to complain.
    struct Case {
        const char* what;
        void (*spoil)(Song&);
        const char* message;
    } cases[] = {
        {"short form", [](Song& s) { s.melodyForm.pop_back(); }, "melody form has"},
        {"unknown pattern", [](Song& s) { s.bassForm[0] = 'Z'; }, "pattern 'Z'"},
        {"short pattern", [](Song& s) { s.melody[0] = "0 - - -"; }, "has 4 steps"},
        {"bad step", [](Song& s) { s.bass[0] = "0 x 0 . 0 . 0 . 0 . 0 . 0 . 0 ."; },
         "'x' is not a scale step"},
        {"short drum lane", [](Song& s) { s.drums[0].hat = "x.x."; }, "drum lane"},
        {"no chords", [](Song& s) { s.chords.clear(); }, "no chords"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one mistake from carrying over into the next.
        Song song = base;
        c.spoil(song);
        const std::string problem = CheckSong(song);
        EXPECT_NE(problem.find(c.message), std::string::npos) << c.what << ": " << problem;
        // Rendering must refuse the same table that the check refuses, instead of making sound
        // from it.
        EXPECT_THROW(RenderSong(song), std::invalid_argument) << c.what;
    }
}

TEST(SoundgenSongs, PatternsReadNotesHoldsAndRests) {
    std::vector<PatternStep> steps;
    std::string error;
    // A lone dash holds the note before it, while a dash followed by a digit is a negative scale
    // degree: "-" is a hold and "-1" a note. "12" shows that a step may have two digits.
    ASSERT_TRUE(ParsePattern("0 - . -1 12 - - - . . . . 3 - 4 -", steps, error)) << error;
    ASSERT_EQ(steps.size(), 16u);
    EXPECT_EQ(steps[0].kind, PatternStep::Note);
    EXPECT_EQ(steps[1].kind, PatternStep::Hold);
    EXPECT_EQ(steps[2].kind, PatternStep::Rest);
    EXPECT_EQ(steps[3].degree, -1);
    EXPECT_EQ(steps[4].degree, 12);
    // The pattern has its 16 steps, so only "1e" can be the reason. A reader that stopped at the
    // first non-digit would take it for 1.
    EXPECT_FALSE(ParsePattern("0 - . 1e 1 1 1 1 1 1 1 1 1 1 1 1", steps, error));
    EXPECT_NE(error.find("'1e'"), std::string::npos) << error;
}

// --- the program -----------------------------------------------------------------------------------

struct ToolRun {
    // Stays at -1 unless the program exited by itself, so a crash cannot be mistaken for an exit
    // code.
    int code = -1;
    std::string err;
};

// The arguments go to the shell as they are, so callers put quotes around paths. Standard error is
// sent to a file, read back and removed; standard output is dropped and input is empty.
ToolRun RunSoundgen(const std::string& arguments) {
    const std::filesystem::path err =
        std::filesystem::path(::testing::TempDir()) / ("soundgen_err_" + std::to_string(getpid()));
    const std::string command = std::string("'") + PELLORA_SOUNDGEN + "' " + arguments + " >/dev/null 2>'" +
                                err.string() + "' </dev/null";
    const int status = std::system(command.c_str());
    ToolRun run;
    // system returns a wait status, not the exit code, so the code has to be unpacked, and only
    // after a normal exit.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const std::vector<uint8_t> text = ReadBytes(err);
    run.err.assign(text.begin(), text.end());
    std::filesystem::remove(err);
    return run;
}

TEST(SoundgenProgram, WritesTheNamedClipsAndRefusesBadCommandLines) {
    const std::filesystem::path out =
        std::filesystem::path(::testing::TempDir()) / ("soundgen_out_" + std::to_string(getpid()));
    std::filesystem::remove_all(out);
    const ToolRun ok = RunSoundgen("'" + out.string() + "' click star");
    ASSERT_EQ(ok.code, 0) << ok.err;
    EXPECT_TRUE(std::filesystem::exists(out / "click.wav"));
    EXPECT_TRUE(std::filesystem::exists(out / "star.wav"));
    EXPECT_FALSE(std::filesystem::exists(out / "music_game.wav")) << "only what was asked for";
    // The program must write the same bytes that the library renders in this process.
    EXPECT_EQ(ReadBytes(out / "click.wav"), EncodeWav(RenderClip("click")));
    const nlohmann::json manifest = nlohmann::json::parse(std::ifstream(out / "manifest.json"));
    EXPECT_EQ(manifest.size(), 2u);

    // Code 2 stands for a command line that is refused, code 1 for output that cannot be written.
    struct Case {
        std::string arguments;
        int code;
        const char* message;
    } cases[] = {
        {"", 2, "usage"},
        {"--frobnicate", 2, "unknown option"},
        {"'" + out.string() + "' no_such_sound", 2, "no sound named 'no_such_sound'"},
        // A file where the folder should be: reported, not a crash.
        {"'" + (out / "click.wav").string() + "' click", 1, "cannot"},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunSoundgen(c.arguments);
        EXPECT_EQ(run.code, c.code) << c.arguments << ": " << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.arguments << ": " << run.err;
    }
    // The folder stays until the cases are done, because the last one uses click.wav inside it as
    // an impossible output folder.
    std::filesystem::remove_all(out);
}

}  // namespace
}  // namespace pellora
