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
  const ParseResult windowed =
      ParseOptions({"--window", "1600x900", "--fullscreen", "--screenshot", "a.png"});
  ASSERT_TRUE(windowed.options) << windowed.error;
  EXPECT_EQ(windowed.options->windowWidth, 1600);
  EXPECT_EQ(windowed.options->windowHeight, 900);
  EXPECT_TRUE(windowed.options->fullscreen);
  EXPECT_EQ(windowed.options->screenshot, "a.png");
  // A name that starts with '-' is still a folder when it is written as a path.
  EXPECT_EQ(ParseOptions({"--data-dir", "./--odd"}).options->dataDir, "./--odd");
  EXPECT_EQ(ParseOptions({"--frames", "0", "--seed", "007"}).options->seed, 7u);
  EXPECT_EQ(ParseOptions({}).options->frames, -1);
  // Full-length halves unless asked for the quick ones.
  EXPECT_FALSE(ParseOptions({}).options->quickHalves);
  EXPECT_TRUE(ParseOptions({"--headless", "--quick-halves"}).options->quickHalves);
  // The virtual user plays only when asked, and what it was asked for.
  EXPECT_FALSE(ParseOptions({"--headless"}).options->autoplay);
  EXPECT_EQ(ParseOptions({"--autoplay", "quick"}).options->autoplay, AutoplayMode::Quick);
  EXPECT_EQ(ParseOptions({"--autoplay", "cup", "--seed", "3"}).options->autoplay, AutoplayMode::Cup);
  EXPECT_EQ(ParseOptions({"--autoplay", "cup"}).options->player, VirtualPlayer::Expert);
  EXPECT_EQ(ParseOptions({"--autoplay", "quick", "--player", "casual"}).options->player,
            VirtualPlayer::Casual);
  EXPECT_EQ(ParseOptions({"--player", "expert"}).options->player, VirtualPlayer::Expert);
  // The window's log reaches the terminal only when asked.
  EXPECT_FALSE(ParseOptions({}).options->verbose);
  EXPECT_TRUE(ParseOptions({"--window", "800x600", "--verbose"}).options->verbose);
  EXPECT_EQ(ParseOptions({"--headless", "--record-sound", "match.wav"}).options->recordSound, "match.wav");
  EXPECT_EQ(ParseOptions({}).options->recordSound, "");
}

TEST(Options, ThePlayersOptionsForOneRunAreReadInTheirOrder) {
  EXPECT_TRUE(ParseOptions({"--headless"}).options->gameOptions.empty()) << "none unless asked";
  const ParseResult r = ParseOptions({"--option", "difficulty=hard", "--headless", "--option",
                                      "half-minutes=2", "--option", "difficulty=easy"});
  ASSERT_TRUE(r.options) << r.error;
  using Pair = std::pair<std::string, std::string>;
  EXPECT_EQ(r.options->gameOptions,
            (std::vector<Pair>{{"difficulty", "hard"}, {"half-minutes", "2"}, {"difficulty", "easy"}}));
  // The help lists every option with its default and values.
  const std::string help = UsageText();
  for (const char* line : {"--option NAME=VALUE", "difficulty [normal]: easy, normal or hard",
                           "switching [nearest]: nearest, assisted or manual",
                           "controls-size [100]: a number from 75 to 150", "half-minutes [4.5]: 2, 4.5 or 8"})
    EXPECT_NE(help.find(line), std::string::npos) << line;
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
      // Numbers are plain digits: a sign, a space or another base is a slip, not a number.
      {{"--frames", " 5"}, "\" 5\""},
      {{"--frames", "+5"}, "\"+5\""},
      {{"--frames", "5 "}, "\"5 \""},
      {{"--seed", "0x10"}, "\"0x10\""},
      {{"--seed", "-0"}, "--seed takes"},
      {{"--screen", "+1280x720"}, "WIDTHxHEIGHT"},
      {{"--screen", "1280x 720"}, "WIDTHxHEIGHT"},
      // A value that is the next flag means the value was forgotten.
      {{"--data-dir", "--"}, "--data-dir needs a value, not the option \"--\""},
      {{"--data-dir", "--headless"}, "\"./--headless\""},
      {{"--frames", "--headless"}, "--frames needs a value, not the option \"--headless\""},
      {{"--screen", "-h"}, "not the option \"-h\""},
      // Outside text in a message stays on its line.
      {{"--frames", "1\n2"}, "\"1\\n2\""},
      {{"--window", "100x100"}, "--window takes WIDTHxHEIGHT"},
      {{"--window", "--fullscreen"}, "not the option \"--fullscreen\""},
      {{"--autoplay"}, "--autoplay needs what to play"},
      {{"--autoplay", "league"}, "quick or cup, not \"league\""},
      {{"--autoplay", "Quick"}, "quick or cup"},
      {{"--autoplay", "--quick-halves"}, "not the option \"--quick-halves\""},
      {{"--player"}, "--player needs how the virtual user plays"},
      {{"--player", "pro"}, "expert or casual, not \"pro\""},
      {{"--option"}, "--option needs NAME=VALUE"},
      {{"--option", "difficulty"}, "--option takes NAME=VALUE"},
      {{"--option", "speed=fast"}, "there is no option \"speed\""},
      {{"--option", "difficulty=extreme"}, "difficulty takes easy, normal or hard, not \"extreme\""},
      {{"--option", "difficulty="}, "not \"\""},
      {{"--option", "=hard"}, "there is no option \"\""},
      {{"--option", "dead-zone=0.5"}, "a number from 0.05 to 0.3"},
      {{"--option", "--headless"}, "not the option \"--headless\""},
  };
  for (const Case& c : cases) {
    const ParseResult r = ParseOptions(c.args);
    EXPECT_FALSE(r.options) << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "");
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
  }
}

}  // namespace
}  // namespace tl
