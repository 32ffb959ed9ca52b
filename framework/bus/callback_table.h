#pragma once
// A table of multicast callbacks keyed by an enumeration: the storage behind MsgManager and the logic
// centre's answer table.
//
// - Add appends (the same callback twice runs twice), Remove takes away the last equal occurrence and
//   drops the key when nothing is left, so a key is present only while something listens.
// - Invoke calls the callbacks in registration order on the list as it was when the firing began:
//   callbacks may add, remove and fire while running without disturbing the firing in progress.
// - A callback whose object has been destroyed without removing it is skipped, dropped from the
//   table and reported once, so a forgotten Remove shows up in the log instead of crashing.
// - An exception from a callback stops the rest of that firing and reaches the caller.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/bus/callback.h"
#include "platform/log/log.h"

namespace af {

template <class Key, class... Args>
class CallbackTable {
public:
    using Entry = Callback<Args...>;
    using List = std::vector<Entry>;

    explicit CallbackTable(std::string owner) : owner_(std::move(owner)) {}

    void Add(Key key, const Entry& value) {
        if (!value) return;
        auto next = std::make_shared<List>();
        if (auto it = map_.find(key); it != map_.end()) *next = *it->second;
        next->push_back(value);
        map_[key] = std::move(next);
    }

    void Remove(Key key, const Entry& value) {
        auto it = map_.find(key);
        if (it == map_.end()) return;
        const List& now = *it->second;
        for (size_t i = now.size(); i-- > 0;) {
            if (!(now[i] == value)) continue;
            auto next = std::make_shared<List>(now);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            if (next->empty())
                map_.erase(it);
            else
                it->second = std::move(next);
            return;
        }
    }

    void Remove(Key key) { map_.erase(key); }
    void Clear() { map_.clear(); }

    bool Contains(Key key) const { return map_.count(key) != 0; }
    size_t CountOf(Key key) const {
        auto it = map_.find(key);
        return it == map_.end() ? 0 : it->second->size();
    }

    void Invoke(Key key, Args... args) {
        auto it = map_.find(key);
        if (it == map_.end()) return;
        std::shared_ptr<const List> snapshot = it->second;
        bool sawDead = false;
        for (const Entry& cb : *snapshot) {
            if (cb.alive())
                cb(args...);
            else
                sawDead = true;
        }
        if (sawDead) DropDead(key);
    }

private:
    void DropDead(Key key) {
        auto it = map_.find(key);
        if (it == map_.end()) return;
        auto next = std::make_shared<List>(*it->second);
        size_t before = next->size();
        std::erase_if(*next, [](const Entry& e) { return !e.alive(); });
        if (next->size() == before) return;
        log::Get("bus")->warn("{}: dropped {} callback(s) of destroyed objects still registered for key {}",
                              owner_, before - next->size(), static_cast<int>(key));
        if (next->empty())
            map_.erase(it);
        else
            it->second = std::move(next);
    }

    std::string owner_;
    std::map<Key, std::shared_ptr<const List>> map_;
};

}  // namespace af
