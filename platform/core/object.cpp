/*
 * Gives each object a unique id and its own life token.
 */
#include "platform/core/object.h"

#include <atomic>

namespace af {
namespace {
std::atomic<uint64_t> g_nextId{1};
}

Object::Object() : life_(std::make_shared<const char>(0)), id_(g_nextId.fetch_add(1)) {}

}  // namespace af
