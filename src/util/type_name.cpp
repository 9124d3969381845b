/*
 * Turns the compiler's mangled type names into readable ones and strips their namespaces. If
 * demangling fails, the mangled name is used instead.
 */
#include "util/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace tl {

std::string DemangledName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates the text with malloc, so it must be released with free, not delete.
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                  std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

std::string ShortTypeName(const std::string& fullName) {
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < fullName.size(); ++i) {
    const char c = fullName[i];
    if (c == '<') ++depth;
    if (c == '>') --depth;
    // "::" inside angle brackets is passed over: "tl::Box<std::string>" gives "Box<std::string>".
    if (depth == 0 && c == ':' && i + 1 < fullName.size() && fullName[i + 1] == ':') start = i + 2;
  }
  return fullName.substr(start);
}

}  // namespace tl
