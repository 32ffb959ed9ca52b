#pragma once
// A list of listeners with identity: AddListener returns an id that RemoveListener takes, so a panel
// can take back exactly the handler it attached. Invoke calls the listeners in the order they were
// added; a listener added during Invoke is first called on the next Invoke, one removed during Invoke
// is not called any more.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace af {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener fn) {
        if (!fn) return 0;
        int id = nextId_++;
        listeners_.push_back({id, std::make_shared<Listener>(std::move(fn))});
        return id;
    }
    bool RemoveListener(int id) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](auto& e) { return e.first == id; });
        if (it == listeners_.end()) return false;
        listeners_.erase(it);
        return true;
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) {
        // Snapshot: listeners may add or remove listeners (or destroy the widget) while running.
        auto snapshot = listeners_;
        for (const auto& entry : snapshot) {
            // A plain copy of the id: clang before 16 cannot capture a structured binding.
            const int id = entry.first;
            bool stillThere =
                std::any_of(listeners_.begin(), listeners_.end(), [id](auto& e) { return e.first == id; });
            if (stillThere) (*entry.second)(args...);
        }
    }

private:
    std::vector<std::pair<int, std::shared_ptr<Listener>>> listeners_;
    int nextId_ = 1;
};

}  // namespace af
