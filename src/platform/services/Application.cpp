/*
 * Settles the data folder and language once at construction, then serves requests to create that
 * folder and open web addresses. Each setting falls through a chain of sources, where an empty
 * environment variable counts as unset. Addresses are checked before they reach either the handler
 * or a spawned opener. Spawned process ids stay in a list that is swept without blocking at the
 * next OpenURL and on destruction.
 */
#include "platform/services/Application.h"

#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/services/Version.h"

extern char** environ;

namespace pellora {

namespace fs = std::filesystem;

namespace {

const char* NonEmpty(const char* value) { return value && *value ? value : nullptr; }

fs::path HomeFolder(const Application::Environment& environment) {
    if (const char* home = NonEmpty(environment("HOME"))) return home;
    // No HOME (a service manager, a stripped environment): the account's home folder.
    struct passwd entry {};
    struct passwd* result = nullptr;
    std::vector<char> buffer(16384);
    // getpwuid_r also returns 0 when the account has no entry, leaving result null, so both are
    // checked. The entry's strings live in buffer; the returned path copies them before it goes
    // away.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result &&
        result->pw_dir && *result->pw_dir)
        return result->pw_dir;
    return {};
}

// Only text is lowered, so prefix must already be in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

std::string SystemLocaleLanguage() {
    const char* lang = NonEmpty(Application::GetEnvironment("LANG"));
    return Application::LanguageFromLocale(lang ? lang : "");
}

}  // namespace

Application::Application(const ApplicationOptions& options)
    : _dataFolder(ResolveDataFolder(options.dataFolder, GetEnvironment)),
      _language(options.language ? *options.language : SystemLocaleLanguage()) {}

Application::Application(fs::path dataFolder, std::string language)
    : _dataFolder(std::move(dataFolder)), _language(std::move(language)) {}

Application::~Application() { ReapOpeners(); }

std::string Application::Version() { return PELLORA_VERSION; }

bool Application::EnsureDataFolder() const {
    std::error_code ec;
    fs::create_directories(_dataFolder, ec);
    // A failure to create skips the second test and keeps its reason in ec; an existing folder is
    // no error, so repeated calls succeed.
    if (ec || !fs::is_directory(_dataFolder, ec)) {
        Log::Error("cannot create the data folder \"" + _dataFolder.string() +
                   "\": " + (ec ? ec.message() : std::string("a file of that name is in the way")));
        return false;
    }
    return true;
}

bool Application::IsOpenableUrl(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/') return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Without the cast, bytes from 0x80 up could be negative where char is signed and be
        // refused as control characters.
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

bool Application::OpenURL(std::string_view url) {
    ReapOpeners();
    if (!IsOpenableUrl(url)) {
        Log::Warning("not opening \"" + std::string(url) +
                     "\": only http:// and https:// addresses are opened");
        return false;
    }
    std::string address(url);
    // A handler replaces the opener entirely, and its answer becomes the result.
    if (_urlHandler) return _urlHandler(address);
#if defined(__EMSCRIPTEN__)
    Log::Error("cannot open \"" + address + "\": nothing here opens addresses");
    return false;
#else
    // An argument vector, never a shell: the address reaches the opener as one argument, unread.
    std::vector<char*> argv{_urlOpener.data(), address.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so err rather than errno goes to strerror.
    int err = posix_spawnp(&pid, _urlOpener.c_str(), nullptr, nullptr, argv.data(), environ);
    if (err != 0) {
        Log::Error("cannot open \"" + address + "\": " + _urlOpener + ": " + std::strerror(err));
        return false;
    }
    _openers.push_back(pid);
    return true;
#endif
}

void Application::ReapOpeners() {
    std::erase_if(_openers, [](pid_t pid) {
        int status = 0;
        // WNOHANG gives 0 while the opener still runs, which keeps it listed; its pid means it was
        // collected, and a negative result drops the entry.
        pid_t done = waitpid(pid, &status, WNOHANG);
        return done == pid || done < 0;
    });
}

fs::path Application::ResolveDataFolder(const std::optional<fs::path>& option,
                                        const Environment& environment) {
    if (option && !option->empty()) return *option;
    if (const char* dir = NonEmpty(environment("PELLORA_DATA_DIR"))) return dir;
    if (const char* xdg = NonEmpty(environment("XDG_DATA_HOME")); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "pellora3";
    fs::path home = HomeFolder(environment);
    if (home.empty()) {
        Log::Warning("no home folder known; keeping the game's data in \"pellora3-data\" here");
        return fs::path("pellora3-data");
    }
    return home / ".local" / "share" / "pellora3";
}

std::string Application::LanguageFromLocale(std::string_view locale) {
    // With no separator end is npos and the whole name is taken. "pt_BR.UTF-8" gives "pt";
    // "C.UTF-8" gives "c", which becomes "en" below.
    auto end = locale.find_first_of("_.@");
    std::string_view code = locale.substr(0, end);
    std::string result;
    for (char c : code) {
        // One character that is no letter rejects the whole code, so "de-DE" gives "en", not "de".
        if (!std::isalpha(static_cast<unsigned char>(c))) return "en";
        result.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    if (result.empty() || result == "c" || result == "posix") return "en";
    return result;
}

const char* Application::GetEnvironment(const char* name) { return std::getenv(name); }

}  // namespace pellora
