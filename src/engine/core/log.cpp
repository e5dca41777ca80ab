/*
 * Turns each logged text into a LogLine and hands it on under one process-wide lock. The level
 * functions all end in Write, which stores warnings and errors, echoes to stderr if the settings
 * allow it, then calls the observers in the order they were added. LogCapture is one such
 * observer, registered for as long as it lives.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

#include "engine/core/object.h"
#include "engine/core/utf8.h"

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    std::vector<LogLine> problems;
    std::vector<std::pair<int, std::function<void(const LogLine&)>>> observers;
    int nextObserver = 1;
    LogLevel echoLevel = LogLevel::Info;
    bool echo = true;
};
// Never destroyed: worker threads may log until the very end of the process.
LogState& State() {
    static LogState& state = *new LogState;
    return state;
}
const char* LevelTag(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::Info(std::string_view text, const Object* context) {
    Write(LogLevel::Info, text, context);
}
void Log::Warning(std::string_view text, const Object* context) {
    Write(LogLevel::Warning, text, context);
}
void Log::Error(std::string_view text, const Object* context) {
    Write(LogLevel::Error, text, context);
}

void Log::SetEchoLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().echoLevel = level;
}
void Log::SetEchoEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().echo = enabled;
}

std::vector<LogLine> Log::Problems() {
    std::lock_guard lock(State().mutex);
    return State().problems;
}
void Log::ClearProblems() {
    std::lock_guard lock(State().mutex);
    State().problems.clear();
}

int Log::AddObserver(std::function<void(const LogLine&)> observer) {
    std::lock_guard lock(State().mutex);
    // Ids count up and aren't handed out again, so a stale id can't remove a later observer.
    int id = State().nextObserver++;
    State().observers.emplace_back(id, std::move(observer));
    return id;
}

void Log::RemoveObserver(int id) {
    std::lock_guard lock(State().mutex);
    auto& obs = State().observers;
    std::erase_if(obs, [id](const auto& entry) { return entry.first == id; });
}

void Log::Write(LogLevel level, std::string_view text, const Object* context) {
    // Text from outside may carry bytes that are not UTF-8 (a damaged file, a folder name):
    // they are escaped here, so the terminal and the run report get valid text.
    LogLine line{level, EscapeInvalidUtf8(text),
                 context ? EscapeInvalidUtf8(context->name) : std::string()};
    // Observers run under the lock (so a capture sees lines from worker threads safely);
    // an observer must not log.
    {
        // This mutex isn't recursive: an observer that logs, or adds or removes observers, would
        // block on the lock its own thread holds.
        std::lock_guard lock(State().mutex);
        auto& s = State();
        // Kept whatever the echo settings are; the list grows until ClearProblems.
        if (level != LogLevel::Info) s.problems.push_back(line);
        // Levels compare by their order in the enum: with the echo level at Warning (1), an Info
        // line (0) isn't printed, yet observers still get it.
        if (s.echo && level >= s.echoLevel) {
            if (line.context.empty())
                std::fprintf(stderr, "[%s] %s\n", LevelTag(level), line.text.c_str());
            else
                std::fprintf(stderr, "[%s] %s (%s)\n", LevelTag(level), line.text.c_str(),
                             line.context.c_str());
        }
        for (auto& [id, fn] : s.observers) fn(line);
    }
}

LogCapture::LogCapture() {
    // The callback captures this, so a capture must stay at one address and unregister before it
    // goes.
    observerId = Log::AddObserver([this](const LogLine& line) { lines.push_back(line); });
}

LogCapture::~LogCapture() {
    // Waits for the log's lock, so a line being delivered on another thread is finished before the
    // vector is freed.
    Log::RemoveObserver(observerId);
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.level == level) out.push_back(l.text);
    return out;
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    // The whole text must match and the context is ignored: "disk" doesn't count a line reading
    // "disk full".
    for (const auto& l : lines)
        if (l.text == text) ++n;
    return n;
}

}  // namespace engine
