#pragma once
// Readable type names for log lines ("float", "af::NpcData" rather than the mangled forms).
#include <string>
#include <typeinfo>

namespace af {

std::string ReadableTypeName(const std::type_info& type);

}  // namespace af
