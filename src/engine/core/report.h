#pragma once
// Named figures that components publish while the app runs; the run report (--report)
// writes them under "figures". A figure is a number, a string or a list of strings; the last
// value wins.
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Report {
  public:
    using Value = std::variant<double, std::string, std::vector<std::string>>;
    // The figures of the run (its CoreState, engine/core/core_state.h); main thread only.
    static std::map<std::string, Value>& Figures();
    static void Publish(const std::string& name, double value) { Figures()[name] = value; }
    static void Publish(const std::string& name, const std::string& value) {
        Figures()[name] = value;
    }
    static void Publish(const std::string& name, const char* value) {
        Figures()[name] = std::string(value);
    }
    static void Publish(const std::string& name, std::vector<std::string> value) {
        Figures()[name] = std::move(value);
    }
    static const Value* Find(const std::string& name) {
        auto it = Figures().find(name);
        return it == Figures().end() ? nullptr : &it->second;
    }
    static double Number(const std::string& name, double fallback = 0) {
        const Value* v = Find(name);
        return v && std::holds_alternative<double>(*v) ? std::get<double>(*v) : fallback;
    }
    static void Clear() { Figures().clear(); }
};

}  // namespace engine
