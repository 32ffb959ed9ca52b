/*
 * Turns a type_info into readable log text by demangling its name, and keeps the raw name when
 * demangling fails.
 */
#include "framework/bus/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace af {

std::string ReadableTypeName(const std::type_info& type) {
    if (type == typeid(void)) return "nothing";
    if (type == typeid(std::string)) return "std::string";
    int status = 0;
    // __cxa_demangle returns a malloc buffer, so it is released with free.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace af
