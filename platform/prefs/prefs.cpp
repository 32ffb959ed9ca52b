/*
 * Loads typed preferences from a JSON file into one in-memory map, serves reads and writes from
 * that map, and writes it back only on Save. Loading is all or nothing: entries are collected
 * apart and replace the map once the whole file has passed its checks. Changes mark the store
 * dirty, and a successful Save or a fresh load clears the mark. The shared default store is
 * rebuilt when the data folder's path differs from the one it was loaded from.
 */
#include "platform/prefs/prefs.h"

#include "platform/files/files.h"
#include "platform/json/json.h"
#include "platform/log/log.h"

#include <cmath>
#include <cstdint>
#include <mutex>

namespace af {
namespace {

auto Log() {
    return log::Get("prefs");
}

std::string ParentOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Unsigned values are tested on their own because reading a huge one as int64_t could turn it
// negative: 18446744073709551615 would become -1 and pass the range test below.
bool FitsInt(const json::Json& value) {
    if (value.is_number_unsigned()) return value.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX);
    int64_t v = value.get<int64_t>();
    return v >= INT32_MIN && v <= INT32_MAX;
}

}  // namespace

PrefStore::PrefStore(std::string filePath) : path_(std::move(filePath)) {
    Load();
}

void PrefStore::Load() {
    values_.clear();
    dirty_ = false;
    if (path_.empty()) return;
    // Leftovers of a save that was cut off; the file itself is whole either way.
    files::RemoveStrayTemporaries(path_);
    // A symbolic link is read even when Exists reports nothing there, so a link that cannot be
    // read is treated as damage, not as a missing file.
    if (!files::Exists(path_) && !files::IsSymbolicLink(path_)) return;

    std::string text, error;
    // Filled apart from values_, so a fault halfway through the file leaves the store empty, not
    // half loaded.
    std::map<std::string, Value, std::less<>> loaded;
    bool ok = files::ReadFile(path_, text, &error, {.maxBytes = files::kSaveFileMaxBytes});
    if (ok) {
        json::ParseResult parsed = json::Parse(text);
        if (!parsed.ok()) {
            ok = false;
            error = parsed.error;
        } else if (!parsed.value.is_object()) {
            ok = false;
            error = "not a JSON object";
        } else {
            for (const auto& [section, members] : parsed.value.items()) {
                if (section != "ints" && section != "floats" && section != "strings") continue;
                if (!members.is_object()) {
                    ok = false;
                    error = "\"" + section + "\" is not an object";
                    break;
                }
                // All three sections feed one map, so a key found in two of them keeps the value
                // visited last.
                for (const auto& [key, value] : members.items()) {
                    if (section == "ints" && value.is_number_integer() && FitsInt(value)) {
                        loaded[key] = static_cast<int>(value.get<int64_t>());
                    } else if (section == "floats" && value.is_number() &&
                               std::isfinite(static_cast<float>(value.get<double>()))) {
                        loaded[key] = static_cast<float>(value.get<double>());
                    } else if (section == "strings" && value.is_string()) {
                        loaded[key] = value.get<std::string>();
                    } else {
                        // One bad entry rejects the whole file; 3000000000 under "ints", for
                        // instance, does not fit an int.
                        ok = false;
                        error = "\"" + section + "." + key + "\" has the wrong type";
                        break;
                    }
                }
                if (!ok) break;
            }
        }
    }
    if (ok) {
        values_ = std::move(loaded);
        return;
    }
    std::string moveError;
    std::string kept = files::KeepDamaged(path_, &moveError);
    if (kept.empty()) {
        Log()->error("damaged preference file {} ({}); it could not be moved aside ({}), starting empty",
                     path_, error, moveError);
    } else {
        Log()->error("damaged preference file {} ({}); kept as {}, starting empty", path_, error, kept);
    }
}

template <typename T>
const T* PrefStore::Find(std::string_view key) const {
    // The map's std::less<> comparator lets the search take the string_view as it is, without
    // building a std::string.
    auto it = values_.find(key);
    if (it == values_.end()) return nullptr;
    return std::get_if<T>(&it->second);
}

bool PrefStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

int PrefStore::GetInt(std::string_view key, int defaultValue) const {
    const int* v = Find<int>(key);
    return v ? *v : defaultValue;
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

std::string PrefStore::GetString(std::string_view key, std::string defaultValue) const {
    const std::string* v = Find<std::string>(key);
    return v ? *v : defaultValue;
}

void PrefStore::SetInt(std::string_view key, int value) {
    // Replacing the variant also changes the key's type, so a key that held a string is saved
    // under "ints" from now on.
    values_.insert_or_assign(std::string(key), Value(value));
    dirty_ = true;
}

void PrefStore::SetFloat(std::string_view key, float value) {
    values_.insert_or_assign(std::string(key), Value(value));
    dirty_ = true;
}

void PrefStore::SetString(std::string_view key, std::string value) {
    values_.insert_or_assign(std::string(key), Value(std::move(value)));
    dirty_ = true;
}

void PrefStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void PrefStore::DeleteAll() {
    // Tested before the clear, as an already empty store has nothing new to save.
    if (!values_.empty()) dirty_ = true;
    values_.clear();
}

bool PrefStore::Save() {
    if (path_.empty()) return false;
    json::Json doc = {
        {"ints", json::Json::object()}, {"floats", json::Json::object()}, {"strings", json::Json::object()}};
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value)) doc["ints"][key] = *i;
        if (const float* f = std::get_if<float>(&value)) doc["floats"][key] = json::FloatForJson(*f);
        if (const std::string* s = std::get_if<std::string>(&value)) doc["strings"][key] = *s;
    }
    std::string error;
    if (!files::CreateDirectories(ParentOf(path_), &error) ||
        !files::WriteFileAtomic(path_, json::Dump(doc), &error)) {
        Log()->error("cannot save preferences: {}", error);
        return false;
    }
    // Reached only after the write succeeded, so a failed Save leaves the store dirty and can be
    // repeated.
    dirty_ = false;
    return true;
}

namespace prefs {

PrefStore& Default() {
    static std::mutex mutex;
    static PrefStore store;
    std::lock_guard lock(mutex);
    std::string path = files::DataDir() + "/" + std::string(kFileName);
    // The store starts with an empty path, which never equals this one, so the first call loads
    // too.
    if (store.path() != path) {
        if (store.dirty())
            Log()->warn("data folder changed: unsaved preferences for {} dropped", store.path());
        // Assigned in place, so references handed out earlier stay valid.
        store = PrefStore(path);
    }
    return store;
}

}  // namespace prefs
}  // namespace af
