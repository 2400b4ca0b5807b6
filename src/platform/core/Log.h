#pragma once

// The engine's log: plain diagnostic lines. Game code writes lines such as "Pool created";
// they never change state. By default warnings and errors go to stderr and info and debug lines
// are dropped (tools print JSON on stdout and must stay clean); tests capture every line. Debug
// lines are the developer's traces, below the info lines a run may want to see.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pellora {

enum class LogLevel { Debug = -1, Info = 0, Warning = 1, Error = 2 };

struct LogLine {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
public:
    static void Debug(std::string_view text);
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Lowest level that reaches stderr (Warning by default; --verbose style tools may lower it).
    static void SetStderrLevel(LogLevel level);
    static LogLevel StderrLevel();
    // Whether a line of the level goes anywhere (stderr or a sink): lines that cost something to
    // build are built only then.
    static bool IsWritten(LogLevel level);

    using Sink = std::function<void(const LogLine&)>;
    // Extra receivers of every line (a file, a test capture). Returns a handle for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int handle);
};

// Records every line written while it lives; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return _lines; }
    // Whether some line equals text exactly.
    bool Contains(std::string_view text) const;
    // Whether some line starts with prefix.
    bool ContainsPrefix(std::string_view prefix) const;
    // How many lines equal text.
    int Count(std::string_view text) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<LogLine> _lines;
    int _handle = -1;
};

}  // namespace pellora
