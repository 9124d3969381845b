// The command line: every flag is checked and a bad one is refused with a message that names it.
#include "shell/options.h"

#include <gtest/gtest.h>

namespace tl {
namespace {

TEST(Options, GoodCommandLinesAreRead) {
  const ParseResult r = ParseOptions({"--headless", "--frames", "120", "--seed", "4294967295", "--data-dir",
                                      "/tmp/x", "--screen", "1280x720"});
  ASSERT_TRUE(r.options) << r.error;
  EXPECT_TRUE(r.options->headless);
  EXPECT_EQ(r.options->frames, 120);
  EXPECT_EQ(r.options->seed, 4294967295u);
  EXPECT_EQ(r.options->dataDir, "/tmp/x");
  EXPECT_EQ(r.options->screenWidth, 1280);
  EXPECT_EQ(r.options->screenHeight, 720);
  EXPECT_TRUE(ParseOptions({"--help"}).options->help);
  EXPECT_EQ(ParseOptions({}).options->frames, -1);
}

TEST(Options, BadCommandLinesAreRefusedWithAClearMessage) {
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
  const Case cases[] = {
      {{"--bogus"}, "unknown option \"--bogus\""},
      {{"headless"}, "unknown option"},
      {{"--frames"}, "--frames needs"},
      {{"--frames", "ten"}, "\"ten\""},
      {{"--frames", "-1"}, "0 or more"},
      {{"--frames", "12x"}, "\"12x\""},
      {{"--seed", "4294967296"}, "--seed"},
      {{"--seed", ""}, "--seed"},
      {{"--data-dir"}, "--data-dir needs"},
      {{"--screen", "1280"}, "WIDTHxHEIGHT"},
      {{"--screen", "0x0"}, "WIDTHxHEIGHT"},
  };
  for (const Case& c : cases) {
    const ParseResult r = ParseOptions(c.args);
    EXPECT_FALSE(r.options) << c.args[0];
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
  }
}

}  // namespace
}  // namespace tl
