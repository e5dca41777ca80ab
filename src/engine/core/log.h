#pragma once
// The engine log: errors, warnings and information with fixed, searchable texts.
// Every line goes to stderr as "[level] text" (with " (context)" when a context object is
// given). Tests and the run report read the lines back through LogCapture / Log::Lines().
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    std::string context;  // name of the context object, empty when none was given
};

class Log {
  public:
    static void Info(std::string_view text, const Object* context = nullptr);
    static void Warning(std::string_view text, const Object* context = nullptr);
    static void Error(std::string_view text, const Object* context = nullptr);

    // Lines at or above this level are echoed to stderr (default: Info). The run report
    // and captures see every line whatever the echo level.
    static void SetEchoLevel(LogLevel level);
    static void SetEchoEnabled(bool enabled);

    // A copy of every warning and error logged since start or the last ClearProblems (the run
    // report lists them), taken under the log's lock: workers may log meanwhile.
    static std::vector<LogLine> Problems();
    static void ClearProblems();

    // Observers see every line; returns an id for RemoveObserver.
    static int AddObserver(std::function<void(const LogLine&)> observer);
    static void RemoveObserver(int id);

  private:
    static void Write(LogLevel level, std::string_view text, const Object* context);
};

// Collects every line logged while it lives; tests assert on exact texts.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines; }
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    void Clear() { lines.clear(); }

  private:
    std::vector<LogLine> lines;
    int observerId;
};

}  // namespace engine
