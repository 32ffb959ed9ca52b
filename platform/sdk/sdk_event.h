#pragma once
// A multicast SDK event ("+=" a handler, Raise calls them in order on a copy, so a handler may
// subscribe more while it runs). The stand-ins raise their events on the main thread, from their
// WorldSystem's frame step, except where a header says otherwise.
#include <functional>
#include <vector>

namespace af::sdk {

template <class... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;
    SdkEvent& operator+=(Handler h) {
        if (h) handlers_.push_back(std::move(h));
        return *this;
    }
    void Raise(Args... args) const {
        auto copy = handlers_;
        for (auto& h : copy)
            h(args...);
    }
    void Clear() { handlers_.clear(); }
    size_t size() const { return handlers_.size(); }

private:
    std::vector<Handler> handlers_;
};

}  // namespace af::sdk
