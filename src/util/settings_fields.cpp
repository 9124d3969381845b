/*
 * Cuts a settings text into name and value pairs, and reads single values as bool, double or
 * int64_t. ParseSettingsPairs leaves the values as raw text; the field table's assign functions
 * later hand each one to the parser for its kind. Those parsers work on a trimmed copy, quote the
 * untrimmed text in their errors and write `out` only on success, so a refused value changes
 * nothing.
 */
#include "util/settings_fields.h"

#include <cctype>
#include <locale>
#include <set>
#include <sstream>

#include "util/utility_log.h"

namespace tl {

namespace {

std::string Trimmed(const std::string& text) {
  size_t start = 0;
  size_t end = text.size();
  while (start < end && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  while (end > start && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(start, end - start);
}

std::string Lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    // A "\r" is dropped only before a "\n"; one at the very end of the text stays part of the
    // line.
    if (!line.empty() && line.back() == '\r' && end < text.size()) line.pop_back();  // "\r\n"
    if (!line.empty()) lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> ParseSettingsPairs(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> pairs;
  std::set<std::string> names;
  for (const std::string& line : Lines(text)) {
    if (line.find('=') == std::string::npos) continue;
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start <= line.size()) {
      size_t end = line.find('=', start);
      if (end == std::string::npos) end = line.size();
      // Empty pieces are left out here, so "=a=b" also yields the pair a, b.
      if (end > start) pieces.push_back(line.substr(start, end - start));
      start = end + 1;
    }
    if (pieces.size() != 2) continue;
    // Only lines that made a pair count as naming: "a=" followed by "a=1" is no repeat.
    if (!names.insert(pieces[0]).second)
      throw UtilityError("The settings text names \"" + pieces[0] + "\" twice");
    pairs.emplace_back(std::move(pieces[0]), std::move(pieces[1]));
  }
  return pairs;
}

std::string ParseBoolean(const std::string& text, bool& out) {
  const std::string word = Lowered(Trimmed(text));
  if (word == "true") {
    out = true;
    return "";
  }
  if (word == "false") {
    out = false;
    return "";
  }
  return "\"" + text + "\" is neither true nor false";
}

std::string ParseReal(const std::string& text, double& out) {
  const std::string number = Trimmed(text);
  // Digits, an optional sign, point and exponent only: no "inf", "nan" or hexadecimal.
  const bool plain = !number.empty() && number.find_first_not_of("0123456789+-.eE") == std::string::npos;
  std::istringstream in(number);
  in.imbue(std::locale::classic());  // a point is the decimal mark whatever the device's language
  double value = 0.0;
  in >> value;
  // The whole text must be used up, so "1.5.2" is not read as 1.5. fail() has to be asked before
  // peek(), because peek() on a stream already at its end sets the fail state itself.
  if (!plain || in.fail() || in.peek() != std::char_traits<char>::eof())
    return "\"" + text + "\" is not a number";
  out = value;
  return "";
}

std::string ParseWhole(const std::string& text, int64_t& out, int64_t min, int64_t max) {
  std::string number = Trimmed(text);
  // std::from_chars accepts a leading minus but no plus, so "+5" is passed on as "5".
  if (!number.empty() && number[0] == '+') number.erase(0, 1);
  int64_t value = 0;
  const char* first = number.data();
  const char* last = number.data() + number.size();
  const auto [end, error] = std::from_chars(first, last, value);
  // Covers a number too large for int64_t and a complete one outside the field's own limits, such
  // as 300 where max is 127. "300x" is not complete and gets the other message.
  if (error == std::errc::result_out_of_range ||
      (error == std::errc() && end == last && (value < min || value > max)))
    return "\"" + text + "\" is out of range";
  if (number.empty() || error != std::errc() || end != last) return "\"" + text + "\" is not a whole number";
  out = value;
  return "";
}

}  // namespace tl
