#pragma once
// A lazy single instance per type, created on first access under a lock, so two threads asking at
// once still get one. The instance lives until Reset (a new run in the same process) or the end of
// the program.
//
//   UIManager& ui = Singleton<UIManager>::Instance();
#include <memory>
#include <mutex>

namespace af {

template <class T>
class Singleton {
public:
    static T& Instance() {
        std::lock_guard lock(lockObj);
        if (!_instance) _instance = std::make_unique<T>();
        return *_instance;
    }
    static bool HasInstance() {
        std::lock_guard lock(lockObj);
        return _instance != nullptr;
    }
    static void Reset() {
        std::unique_ptr<T> old;
        {
            std::lock_guard lock(lockObj);
            old = std::move(_instance);
        }
    }

private:
    static inline std::mutex lockObj;
    static inline std::unique_ptr<T> _instance;
};

}  // namespace af
