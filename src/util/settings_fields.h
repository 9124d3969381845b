// The field table of a settings type and the name=value text it is read from. C++ cannot list a
// type's public fields by itself, so a settings type lists them:
//
//   struct ServerSettings {
//     float speed = 1.0f;
//     std::string name;
//     static std::vector<SettingsField<ServerSettings>> PublicFields() {
//       return {Field("speed", &ServerSettings::speed), Field("name", &ServerSettings::name)};
//     }
//   };
//
// Fields of kind bool, string, real and integer (and optional bool, real and integer) are read;
// any other kind is listed all the same and skipped when the text names it.
#pragma once

#include <charconv>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace tl {

// The name = value pairs of a settings text, in the order of the text. Lines end with "\r\n" or
// "\n"; empty lines are skipped. A line with "=" is split at every "=" with empty pieces dropped,
// and only exactly two pieces make a pair: "a==b" gives a = b, "a=b=c" and "a=" give nothing. Names
// and values are kept exactly, spaces and all. A name given twice is refused with UtilityError
// (nothing is read from such a text).
std::vector<std::pair<std::string, std::string>> ParseSettingsPairs(const std::string& text);

// Each returns "" when `text` holds a value of its kind (set in `out`), else why not.
// Spaces around the value are allowed, as they are in hand-written settings.
std::string ParseBoolean(const std::string& text, bool& out);  // true or false, any case
std::string ParseReal(const std::string& text, double& out);   // decimal, with an exponent if wanted
std::string ParseWhole(const std::string& text, int64_t& out, int64_t min, int64_t max);

template <class T>
struct SettingsField {
  std::string name;
  // Sets the field from the text of a value; returns "" or why it could not. Empty for a field of
  // a kind that is not read.
  std::function<std::string(T&, const std::string&)> assign;
};

namespace settings_detail {

template <class M>
struct IsOptional : std::false_type {};
template <class M>
struct IsOptional<std::optional<M>> : std::true_type {
  using Value = M;
};

template <class M>
constexpr bool kIsWhole = std::is_integral_v<M> && !std::is_same_v<M, bool> && !std::is_same_v<M, char> &&
                          sizeof(M) <= sizeof(int64_t) && std::is_signed_v<M>;

// Reads a plain value of kind V into `out`; false for a kind that is not read.
template <class V>
constexpr bool kReadable =
    std::is_same_v<V, bool> || std::is_same_v<V, std::string> || std::is_floating_point_v<V> || kIsWhole<V>;

template <class V>
std::string Read(const std::string& text, V& out) {
  if constexpr (std::is_same_v<V, bool>) {
    return ParseBoolean(text, out);
  } else if constexpr (std::is_same_v<V, std::string>) {
    out = text;
    return "";
  } else if constexpr (std::is_floating_point_v<V>) {
    double value = 0.0;
    std::string error = ParseReal(text, value);
    if (error.empty() && (value > std::numeric_limits<V>::max() || value < std::numeric_limits<V>::lowest()))
      error = "\"" + text + "\" is out of range";
    if (error.empty()) out = static_cast<V>(value);
    return error;
  } else {
    int64_t value = 0;
    const std::string error =
        ParseWhole(text, value, std::numeric_limits<V>::min(), std::numeric_limits<V>::max());
    if (error.empty()) out = static_cast<V>(value);
    return error;
  }
}

}  // namespace settings_detail

// One entry of a field table: the field's name as the text writes it, and the member.
template <class T, class M>
SettingsField<T> Field(std::string name, M T::*member) {
  using namespace settings_detail;
  SettingsField<T> field{std::move(name), {}};
  if constexpr (IsOptional<M>::value) {
    using V = typename IsOptional<M>::Value;
    if constexpr (kReadable<V> && !std::is_same_v<V, std::string>)
      field.assign = [member](T& settings, const std::string& text) {
        V value{};
        std::string error = Read(text, value);
        if (error.empty()) settings.*member = value;
        return error;
      };
  } else if constexpr (kReadable<M>) {
    field.assign = [member](T& settings, const std::string& text) {
      M value{};
      std::string error = Read(text, value);
      if (error.empty()) settings.*member = std::move(value);
      return error;
    };
  }
  return field;
}

}  // namespace tl
