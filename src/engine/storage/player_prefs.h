#pragma once
// The preference store: integers, floats and strings under case-sensitive keys, kept in
// "prefs.json" in the persistent folder. Reading a missing key, or a key holding another type,
// gives the default (0, 0.0, ""). The file is read on first use; Save writes it (only when
// something changed). The Application saves on scene load, on suspend and at quit.
//
// File format: one JSON object; every entry is tagged with its type so that a float that
// happens to be whole reads back as a float:
//   {"Difficulty": {"i": 1}, "HighScore_Regular": {"f": 12.0}, "Brush": {"s": "Crayon"}}
// Floats that are not finite are written as the strings "nan", "inf" and "-inf".
//
// A prefs.json that cannot be read or understood is never overwritten: it is renamed to
// "prefs.json.corrupt-<UTC time>" (with " (2)" etc. when that name is taken), a warning is
// logged, and the store starts empty. Thread-safe.
#include <filesystem>
#include <string>

namespace engine {

class PlayerPrefs {
  public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes prefs.json when something changed since the last save. False when the write
    // failed (logged; the changes stay and the next Save tries again) or when the store must
    // not write because an unreadable prefs.json could not be set aside.
    static bool Save();

    // Reads prefs.json now unless the store is already loaded (every other call loads lazily).
    static void Load();

    // Drops the store without saving and makes it use `folder` (empty: the persistent folder)
    // from the next use on.
    static void ResetForTests(const std::filesystem::path& folder = {});
};

}  // namespace engine
