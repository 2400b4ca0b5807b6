#pragma once

// What the game asks of the program around it: its version, the player's language, the folder
// that keeps the player's data, opening a web page in the desktop's browser, and quitting.

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellora {

struct ApplicationOptions {
    // --data-dir
    std::optional<std::filesystem::path> dataFolder;
    // --lang: a language code ("en", "ru") that replaces the system's
    std::optional<std::string> language;
};

class Application {
public:
    // Reads an environment variable; nullptr when it is not set.
    using Environment = std::function<const char*(const char*)>;

    // Resolves the data folder and the language from options and the process environment.
    explicit Application(const ApplicationOptions& options = {});
    // An application with the given folder and language, whatever the environment says.
    Application(std::filesystem::path dataFolder, std::string language);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The version text from the build.
    static std::string Version();

    // Language code of the player: --lang when given, else the system's.
    const std::string& SystemLanguage() const { return _language; }
    void SetLanguage(std::string language) { _language = std::move(language); }
    // Whether the system asks for less motion (a browser's prefers-reduced-motion); the game's own
    // setting follows it until the player chooses.
    bool SystemPrefersReducedMotion() const { return _prefersReducedMotion; }
    void SetSystemPrefersReducedMotion(bool reduced) { _prefersReducedMotion = reduced; }

    const std::filesystem::path& DataFolder() const { return _dataFolder; }
    // Creates the data folder when it is missing; false (and an error in the log) when that fails.
    bool EnsureDataFolder() const;

    // Opens an http:// or https:// address with the desktop's opener and does not wait for it.
    // Anything else is refused. Returns whether the opener was started.
    bool OpenURL(std::string_view url);
    // Only web addresses leave the game: no file:// or other schemes, no blanks or control
    // characters that an opener could read as something else.
    static bool IsOpenableUrl(std::string_view url);
    // The program OpenURL starts (xdg-open); searched for on PATH.
    void SetUrlOpener(std::string program) { _urlOpener = std::move(program); }
    // Where there are no programs to start (the browser), this opens checked addresses instead.
    void SetUrlHandler(std::function<bool(const std::string&)> handler) { _urlHandler = std::move(handler); }

    // Asks the frame loop to stop after the current frame.
    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    // Data folder: the option, else $PELLORA_DATA_DIR, else $XDG_DATA_HOME/pellora3, else
    // ~/.local/share/pellora3. Empty variables count as unset; a relative XDG_DATA_HOME is ignored,
    // as the XDG rules ask.
    static std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& option,
                                                   const Environment& environment);
    // Language code from a locale name such as "ru_RU.UTF-8": "ru". "C", "POSIX" or nothing: "en".
    static std::string LanguageFromLocale(std::string_view locale);
    // The process environment.
    static const char* GetEnvironment(const char* name);

private:
    void ReapOpeners();

    std::filesystem::path _dataFolder;
    std::string _language;
    bool _prefersReducedMotion = false;
    std::string _urlOpener = "xdg-open";
    std::function<bool(const std::string&)> _urlHandler;
    bool _quitRequested = false;
    // Openers we started and have not reaped yet; never waited for, only collected when done.
    std::vector<pid_t> _openers;
};

}  // namespace pellora
