#pragma once
// Named figures that components publish while the app runs; the run report (--report)
// writes them under "figures". A figure is a number, a string or a list of strings; the last
// value wins. Strings are kept with their bytes that are not UTF-8 escaped ("\xFF").
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/utf8.h"

namespace engine {

class Report {
  public:
    using Value = std::variant<double, std::string, std::vector<std::string>>;
    // The figures of the run (its CoreState, engine/core/core_state.h); main thread only.
    static std::map<std::string, Value>& Figures();
    static void Publish(const std::string& name, double value) {
        Figures()[EscapeInvalidUtf8(name)] = value;
    }
    static void Publish(const std::string& name, const std::string& value) {
        Figures()[EscapeInvalidUtf8(name)] = EscapeInvalidUtf8(value);
    }
    static void Publish(const std::string& name, const char* value) {
        Figures()[EscapeInvalidUtf8(name)] = EscapeInvalidUtf8(value);
    }
    static void Publish(const std::string& name, std::vector<std::string> value) {
        for (std::string& item : value) item = EscapeInvalidUtf8(item);
        Figures()[EscapeInvalidUtf8(name)] = std::move(value);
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
