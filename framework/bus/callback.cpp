/*
 * An atomic counter starting at 1 gives each newly constructed token its own value.
 */
#include "framework/bus/callback.h"

#include <atomic>

namespace af {

CallbackToken::CallbackToken() {
    static std::atomic<uint64_t> next{1};
    value_ = next.fetch_add(1);
}

}  // namespace af
