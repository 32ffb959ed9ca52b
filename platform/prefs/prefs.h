#pragma once
// A small key-value preference store (integers, floats, strings), kept as one JSON file and written
// only when Save is called.
//
//   af::PrefStore& prefs = af::prefs::Default();     // "<data folder>/prefs.json"
//   int on = prefs.GetInt("IsAudio", 1);
//   prefs.SetInt("IsAudio", 0);
//   prefs.Save();
//
// A key holds one type at a time; reading it as another type gives the default, as does a missing
// key. A damaged file (unreadable, not JSON, wrong shape) is logged, moved aside as
// "prefs.json.damaged" and the store starts empty, so the next Save cannot overwrite it.
//
// File: {"ints": {"IsAudio": 1}, "floats": {...}, "strings": {...}}.
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace af {

class PrefStore {
public:
    // In memory only: Save does nothing and reports false.
    PrefStore() = default;
    // Reads `filePath` if it exists.
    explicit PrefStore(std::string filePath);

    const std::string& path() const { return path_; }

    bool HasKey(std::string_view key) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string defaultValue = "") const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file atomically (creating its folder). True on success.
    bool Save();
    // Changes since the last load or save.
    bool dirty() const { return dirty_; }

private:
    using Value = std::variant<int, float, std::string>;
    void Load();
    template <typename T>
    const T* Find(std::string_view key) const;

    std::string path_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
};

namespace prefs {

// The game's store, in "<data folder>/prefs.json". It follows the data folder: after SetDataDir the
// next call reloads it from the new folder's file (unsaved changes to the old one are dropped and
// logged). The reference stays valid for the whole run.
PrefStore& Default();

// File name of the default store inside the data folder.
inline constexpr std::string_view kFileName = "prefs.json";

}  // namespace prefs
}  // namespace af
