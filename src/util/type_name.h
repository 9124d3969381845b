// Readable names of C++ types for object names and store keys: "tl::ServerSettings" in full,
// "ServerSettings" without its namespaces. Both compilers of the game (g++ and em++) use the same
// name mangling, so the names are the same on the desktop and in the browser.
#pragma once

#include <string>
#include <typeinfo>

namespace tl {

std::string DemangledName(const std::type_info& type);
// The name after the last "::" outside any template arguments.
std::string ShortTypeName(const std::string& fullName);

template <class T>
std::string TypeFullName() {
  return DemangledName(typeid(T));
}
template <class T>
std::string TypeShortName() {
  return ShortTypeName(DemangledName(typeid(T)));
}

}  // namespace tl
