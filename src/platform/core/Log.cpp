/*
 * Writes a line to stderr when its level reaches the threshold and hands it to the registered
 * sinks whatever its level. The threshold, the sink list and the handle counter are shared by the
 * whole process. LogCapture is itself a sink that stores lines from its construction to its
 * destruction.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <utility>

namespace pellora {

namespace {

struct SinkEntry {
    int handle;
    Log::Sink sink;
};

// A function-local static is built on first use, so logging works even from another file's static
// initialiser.
std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}

LogLevel s_stderrLevel = LogLevel::Warning;
int s_nextHandle = 1;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug: ";
        case LogLevel::Info:
            return "";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}

}  // namespace

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    if (level >= s_stderrLevel) {
        // A string_view need not end in a null character, so the length is passed along.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
    if (Sinks().empty()) return;
    LogLine line{level, std::string(text)};
    // A sink may remove itself; iterate over a copy of the list.
    auto sinks = Sinks();
    for (auto& entry : sinks) entry.sink(line);
}

void Log::SetStderrLevel(LogLevel level) { s_stderrLevel = level; }
LogLevel Log::StderrLevel() { return s_stderrLevel; }
bool Log::IsWritten(LogLevel level) { return level >= s_stderrLevel || !Sinks().empty(); }

int Log::AddSink(Sink sink) {
    // Handles count up and are not reused, so removing an old one twice cannot hit a newer sink.
    int handle = s_nextHandle++;
    Sinks().push_back({handle, std::move(sink)});
    return handle;
}

void Log::RemoveSink(int handle) {
    auto& sinks = Sinks();
    std::erase_if(sinks, [handle](const SinkEntry& e) { return e.handle == handle; });
}

LogCapture::LogCapture() {
    // The sink holds this object's address, which is why the destructor must remove it.
    _handle = Log::AddSink([this](const LogLine& line) { _lines.push_back(line); });
}

LogCapture::~LogCapture() { Log::RemoveSink(_handle); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::ContainsPrefix(std::string_view prefix) const {
    for (auto& l : _lines)
        if (std::string_view(l.text).starts_with(prefix)) return true;
    return false;
}

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (auto& l : _lines)
        if (l.text == text) ++n;
    return n;
}

}  // namespace pellora
