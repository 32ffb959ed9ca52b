#pragma once
// A small map whose order of iteration is part of the game's rules (the shop's display order, the
// workshop's ant-hill buttons).
//
// Entries sit in an array of places. A new entry takes the place most recently freed by a removal
// (the last freed first) or, when no place is free, the next place at the end; replacing the value
// of a key keeps its place. Iteration yields the entries by place, from the first. Clear forgets all
// places.
//
// Meant for a handful of entries: lookups scan the places.
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace af {

template <typename K, typename V>
class InsertionOrderMap {
public:
    struct Entry {
        K key;
        V value;
    };

    template <bool Const>
    class Iterator {
    public:
        using Places = std::conditional_t<Const, const std::vector<std::optional<Entry>>,
                                          std::vector<std::optional<Entry>>>;
        using Ref = std::conditional_t<Const, const Entry&, Entry&>;
        Iterator(Places* places, size_t index) : places_(places), index_(index) { Skip(); }
        Ref operator*() const { return *(*places_)[index_]; }
        auto* operator->() const { return &*(*places_)[index_]; }
        Iterator& operator++() {
            ++index_;
            Skip();
            return *this;
        }
        bool operator==(const Iterator& other) const { return index_ == other.index_; }

    private:
        void Skip() {
            while (index_ < places_->size() && !(*places_)[index_])
                ++index_;
        }
        Places* places_;
        size_t index_;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    iterator begin() { return iterator(&places_, 0); }
    iterator end() { return iterator(&places_, places_.size()); }
    const_iterator begin() const { return const_iterator(&places_, 0); }
    const_iterator end() const { return const_iterator(&places_, places_.size()); }

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    bool contains(const K& key) const { return Find(key) != kNone; }

    V* find(const K& key) {
        size_t i = Find(key);
        return i == kNone ? nullptr : &places_[i]->value;
    }
    const V* find(const K& key) const {
        size_t i = Find(key);
        return i == kNone ? nullptr : &places_[i]->value;
    }

    // Adds a new key; false (and no change) when the key is already there.
    bool add(K key, V value) {
        if (contains(key)) return false;
        Entry entry{std::move(key), std::move(value)};
        if (!freePlaces_.empty()) {
            places_[freePlaces_.back()] = std::move(entry);
            freePlaces_.pop_back();
        } else {
            places_.push_back(std::move(entry));
        }
        ++count_;
        return true;
    }

    // Replaces the value of an existing key in its place, or adds the key.
    void set(K key, V value) {
        if (V* existing = find(key)) {
            *existing = std::move(value);
            return;
        }
        add(std::move(key), std::move(value));
    }

    bool erase(const K& key) {
        size_t i = Find(key);
        if (i == kNone) return false;
        places_[i].reset();
        freePlaces_.push_back(i);
        --count_;
        return true;
    }

    void clear() {
        places_.clear();
        freePlaces_.clear();
        count_ = 0;
    }

    // Same entries in the same order.
    bool operator==(const InsertionOrderMap& other) const {
        if (count_ != other.count_) return false;
        auto a = begin();
        auto b = other.begin();
        for (; a != end(); ++a, ++b)
            if (!(a->key == b->key && a->value == b->value)) return false;
        return true;
    }

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    size_t Find(const K& key) const {
        for (size_t i = 0; i < places_.size(); ++i)
            if (places_[i] && places_[i]->key == key) return i;
        return kNone;
    }

    std::vector<std::optional<Entry>> places_;
    std::vector<size_t> freePlaces_;  // a stack: the last freed place is reused first
    size_t count_ = 0;
};

}  // namespace af
