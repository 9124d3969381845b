// The log keeps one message per line: outside text is quoted with its control characters escaped, and
// a control character that reaches a line unquoted is escaped there too.
#include "platform/log.h"

#include <gtest/gtest.h>

namespace tl {
namespace {

TEST(Log, OutsideTextIsQuotedWithEveryControlCharacterEscaped) {
  struct Case {
    std::string text;
    std::string quoted;
  };
  const Case cases[] = {
      {"plain", "\"plain\""},
      {"", "\"\""},
      {"two\nlines", "\"two\\nlines\""},
      {"cr\r tab\t", "\"cr\\r tab\\t\""},
      {"\x1b[31mred", "\"\\x1b[31mred\""},
      {std::string("nul\0here", 8), "\"nul\\x00here\""},
      {"del\x7f", "\"del\\x7f\""},
      {"say \"hi\" \\ bye", "\"say \\\"hi\\\" \\\\ bye\""},
      {"Côte d'Ivoire", "\"Côte d'Ivoire\""},  // letters beyond ASCII are text, not control
  };
  for (const Case& c : cases) EXPECT_EQ(Quoted(c.text), c.quoted) << c.quoted;
}

TEST(Log, AMessageNeverSpansTwoLines) {
  Log log;
  log.Warning("store: key k\nerror: forged\r\x1b[0m");
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text, "store: key k\\nerror: forged\\r\\x1b[0m");
  testing::internal::CaptureStderr();
  log.SetEcho(true);
  log.Error("a\nb");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "error: a\\nb\n");
}

}  // namespace
}  // namespace tl
