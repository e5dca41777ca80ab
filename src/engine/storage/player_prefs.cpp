/*
 * Keeps the preferences as typed values in one map in memory and carries them to and from a JSON
 * file. Public calls lock the state's mutex and, ResetForTests aside, go through LoadLocked, so
 * the file is read on the first call and the map answers after that. Setting and deleting only
 * change the map and mark it dirty; nothing reaches the disk until Save, which rewrites the whole
 * file. Loading is strict for that reason: a file not fully understood is renamed away, and when
 * that fails `blocked` keeps Save from replacing it.
 */
#include "engine/storage/player_prefs.h"

#include <cmath>
#include <ctime>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

#include "engine/core/log.h"
#include "engine/storage/file_io.h"
#include "engine/storage/paths.h"
#include "engine/storage/storage_state.h"

namespace engine {

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

using Value = PrefsState::Value;

PrefsState& State() {
    return StorageState::Current().preferences;
}

// Called with the preferences mutex held, and PersistentFolder takes the one in Paths. Locks are
// thus taken in the order preferences, then Paths; code holding the Paths mutex must not call
// PlayerPrefs.
fs::path FilePath(const PrefsState& s) {
    return (s.folderOverride.empty() ? Paths::PersistentFolder() : s.folderOverride) / "prefs.json";
}

// JSON has no number for NaN or infinity, hence the strings. Widening a finite float to double is
// exact, so the same float comes back on reading.
json EncodeFloat(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    return static_cast<double>(f);
}

std::optional<float> DecodeFloat(const json& j) {
    // Whole numbers are accepted as well, so {"f": 12} reads as 12.0.
    if (j.is_number()) return static_cast<float>(j.get<double>());
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
        if (s == "inf") return std::numeric_limits<float>::infinity();
        if (s == "-inf") return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

std::optional<Value> DecodeEntry(const json& entry) {
    if (!entry.is_object() || entry.size() != 1) return std::nullopt;
    auto first = entry.begin();
    const std::string& tag = first.key();
    const json& v = first.value();
    if (tag == "i" && v.is_number_integer()) {
        // The parser stores integers without a minus sign as unsigned and negative ones as signed,
        // so each kind needs its own range check. 3000000000 is above the int limit of 2147483647
        // and is refused rather than wrapped, which makes Parse refuse the file.
        if (v.is_number_unsigned()) {
            auto u = v.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
            return static_cast<int>(u);
        }
        auto i = v.get<int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(i);
    }
    if (tag == "f") {
        if (auto f = DecodeFloat(v)) return *f;
        return std::nullopt;
    }
    if (tag == "s" && v.is_string()) return v.get<std::string>();
    return std::nullopt;
}

// Every entry must be understood: dropping one would lose it at the next save, so a file with
// any entry this build cannot read is set aside whole instead.
std::optional<std::map<std::string, Value>> Parse(const std::vector<uint8_t>& bytes) {
    // The last argument turns exceptions off: broken text gives a discarded value, tested next.
    json doc = json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    std::map<std::string, Value> values;
    for (const auto& [key, entry] : doc.items()) {
        auto value = DecodeEntry(entry);
        if (!value) return std::nullopt;
        values.emplace(key, std::move(*value));
    }
    return values;
}

std::vector<uint8_t> Serialize(const std::map<std::string, Value>& values) {
    // Made an object explicitly: a default json is null, so an empty store would be written as
    // "null", which Parse refuses on the next run.
    json doc = json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value))
            doc[key] = {{"i", *i}};
        else if (const float* f = std::get_if<float>(&value))
            doc[key] = {{"f", EncodeFloat(*f)}};
        else
            doc[key] = {{"s", std::get<std::string>(value)}};
    }
    // Text that is not UTF-8 cannot go into JSON as it is; replacing the bad bytes keeps the
    // rest of the store rather than failing the whole save.
    std::string text = doc.dump(1, '\t', false, json::error_handler_t::replace);
    text += '\n';
    return {text.begin(), text.end()};
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    // gmtime_r fills the local `tm`, while gmtime would use a buffer shared between threads.
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Moves the unreadable file out of the way under a name that no earlier file has.
std::optional<fs::path> SetAside(const fs::path& file) {
    const std::string base = file.filename().string() + ".corrupt-" + UtcStamp();
    // Tries the plain name first, then " (2)" up to " (999)". A taken name leads to the next
    // number; another failure ends the search at once. Without a new name LoadLocked blocks
    // saving.
    for (int n = 1; n < 1000; ++n) {
        fs::path target =
            file.parent_path() / (n == 1 ? base : base + " (" + std::to_string(n) + ")");
        switch (RenameNoReplace(file, target)) {
            case NoReplaceResult::Done:
                return target;
            case NoReplaceResult::TargetExists:
                continue;
            case NoReplaceResult::Failed:
                return std::nullopt;
        }
    }
    return std::nullopt;
}

// The caller must hold s.mutex.
void LoadLocked(PrefsState& s) {
    if (s.loaded) return;
    // Set before the outcome is known, so a failed read is not repeated. A second pass would clear
    // the map again and lose values set in the meantime.
    s.loaded = true;
    s.dirty = false;
    s.blocked = false;
    s.values.clear();
    const fs::path file = FilePath(s);
    std::error_code ec;
    fs::file_status status = fs::symlink_status(file, ec);
    // Tested before `ec`, because a missing file can set an error code too and must still count as
    // a first run. The status is that of a link itself, so a link pointing nowhere is not taken
    // for a first run.
    if (status.type() == fs::file_type::not_found) return;  // first run: an empty store
    std::optional<std::map<std::string, Value>> values;
    std::string whyNot;  // why the file could not be read (its content may be the trouble instead)
    if (ec) {
        whyNot = ec.message();
    } else if (auto bytes = ReadFileBytes(file, whyNot)) {
        values = Parse(*bytes);
    }
    if (values) {
        s.values = std::move(*values);
        return;
    }
    const std::string unreadable =
        "PlayerPrefs: prefs.json is unreadable" + (whyNot.empty() ? "" : " (" + whyNot + ")");
    if (auto kept = SetAside(file)) {
        Log::Warning(unreadable + "; kept as " + kept->filename().string() +
                     "; starting with an empty store");
    } else {
        s.blocked = true;
        Log::Error(
            unreadable +
            " and could not be set aside; starting with an empty store that will not be saved");
    }
}

// T follows from the default passed in and picks the alternative looked for in the variant. No
// conversion takes place: an int 1 stored under the key makes GetFloat return its default.
template <class T>
T Get(const std::string& key, T defaultValue) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

// Plain == is not enough for floats. NaN differs from itself, so setting it again would mark the
// store dirty each time, and 0.0 equals -0.0, so a change of sign would be lost. Different types
// never match: int 1 replaced by float 1.0 is a change.
bool SameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        float fb = std::get<float>(b);
        return (std::isnan(*fa) && std::isnan(fb)) ||
               (*fa == fb && std::signbit(*fa) == std::signbit(fb));
    }
    return a == b;
}

void Set(const std::string& key, Value value) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    auto it = s.values.find(key);
    // Setting the value a key already has leaves `dirty` alone, so code that repeats its settings
    // causes no write.
    if (it != s.values.end() && SameValue(it->second, value)) return;
    s.values.insert_or_assign(key, std::move(value));
    s.dirty = true;
}

}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Get(key, defaultValue);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Get(key, defaultValue);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get(key, defaultValue);
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Set(key, value);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Set(key, value);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    return s.values.contains(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    if (s.values.erase(key) > 0) s.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    if (s.values.empty()) return;
    s.values.clear();
    s.dirty = true;
}

bool PlayerPrefs::Save() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
    // Asked before `blocked`, so a blocked store without changes still reports success: there is
    // nothing to lose.
    if (!s.dirty) return true;
    if (s.blocked) return false;  // logged once, when the file could not be set aside
    // The mutex stays held from here until `dirty` is cleared. A Set slipping in between would
    // have its change marked as saved without being in the file.
    if (!WriteFileAtomic(FilePath(s), Serialize(s.values))) return false;
    s.dirty = false;
    return true;
}

void PlayerPrefs::Load() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    LoadLocked(s);
}

void PlayerPrefs::ResetForTests(const fs::path& folder) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Only marks the store as not loaded; the file is read on the next use, so a test can still
    // put a prefs.json into `folder` after this call.
    s.loaded = false;
    s.dirty = false;
    s.blocked = false;
    s.values.clear();
    s.folderOverride = folder;
}

}  // namespace engine
