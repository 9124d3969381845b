// Remote settings: reading name=value texts into a settings type (every kind of field, the lines
// that are skipped, bad values, a name given twice), and fetching them from a local HTTP server:
// stored under the type's key, retried every few seconds after an error until one succeeds.
#include "util/remote_file_sync.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/headless_runner.h"
#include "platform/key_value_store.h"
#include "platform/log.h"
#include "platform/static_state.h"
#include "support/local_http_server.h"

namespace tl {

// Outside the unnamed namespace: its full name is part of the store key.
struct ServerSettings {
  float speed = 1.0f;
  std::string name = "none";
  int lives = 3;
  bool hard = false;
  std::optional<double> gravity;
  std::optional<int> level;
  std::vector<int> waves;  // not a kind that is read
  static std::vector<SettingsField<ServerSettings>> PublicFields() {
    return {Field("speed", &ServerSettings::speed),     Field("name", &ServerSettings::name),
            Field("lives", &ServerSettings::lives),     Field("hard", &ServerSettings::hard),
            Field("gravity", &ServerSettings::gravity), Field("level", &ServerSettings::level),
            Field("waves", &ServerSettings::waves)};
  }
};

namespace {

constexpr auto kAnswerDeadline = std::chrono::seconds(5);

struct Fetcher {
  Fetcher() {
    StaticState::ResetAll();
    sync = &RemoteFileSync::Instance(runner.scene());
  }
  KeyValueStore& store() { return runner.engine().store(); }
  std::optional<ServerSettings> Read(const std::string& text) {
    store().SetString(RemoteFileSync::GetKey<ServerSettings>(), text);
    return sync->GetData<ServerSettings>();
  }
  // Steps frames; an answer on its way is waited for before the next frame, so that every answer
  // reaches the game in the frame after its request, however slow the machine.
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      const auto deadline = std::chrono::steady_clock::now() + kAnswerDeadline;
      while (runner.engine().web().pendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        runner.engine().web().DeliverAnswers();
        std::this_thread::yield();
      }
      runner.Step();
    }
  }
  // Game times at which the fetcher asked for an address.
  std::vector<float> requestTimes;
  void StepNoting(int frames) {
    for (int i = 0; i < frames; ++i) {
      const size_t before = Loadings();
      Step(1);
      if (Loadings() > before) requestTimes.push_back(runner.engine().time().time);
    }
  }
  size_t Loadings() const {
    size_t n = 0;
    for (const LogLine& line : const_cast<HeadlessRunner&>(runner).engine().log().lines())
      if (line.text.find("Loading http://127.0.0.1") != std::string::npos) ++n;
    return n;
  }

  HeadlessRunner runner;
  RemoteFileSync* sync = nullptr;
  LocalHttpServer server;
};

// [SECTION] Reading a settings text

TEST(RemoteFileSync, TheKeyIsThePrefixAndTheTypesFullName) {
  EXPECT_EQ(RemoteFileSync::GetKey<ServerSettings>(), "RemoteFileSync_tl::ServerSettings");
}

TEST(RemoteFileSync, NothingStoredReadsAsNone) {
  Fetcher f;
  EXPECT_FALSE(f.sync->GetData<ServerSettings>().has_value());
}

TEST(RemoteFileSync, EachKindOfFieldTakesItsValueFromTheText) {
  Fetcher f;
  const std::optional<ServerSettings> s =
      f.Read("speed=2.5\r\nname=abc\n\nlives=-7\nhard= TRUE \ngravity=9.81\nlevel=+4\nunknown=1\n");
  ASSERT_TRUE(s.has_value());
  EXPECT_FLOAT_EQ(s->speed, 2.5f);
  EXPECT_EQ(s->name, "abc");
  EXPECT_EQ(s->lives, -7);
  EXPECT_TRUE(s->hard);
  ASSERT_TRUE(s->gravity.has_value());
  EXPECT_DOUBLE_EQ(*s->gravity, 9.81);
  EXPECT_EQ(s->level, 4);
}

TEST(RemoteFileSync, LinesThatAreNotOnePairAreSkippedAndNamesAreTakenAsWritten) {
  const struct {
    const char* text;
    const char* name;  // what the field "name" holds afterwards
  } cases[] = {
      {"name==abc", "abc"},     // empty pieces dropped: name = abc
      {"name=a=b", "none"},     // three pieces: ignored
      {"name=", "none"},        // one piece
      {"=name=abc=", "abc"},    // empty pieces at both ends dropped
      {"name", "none"},         // no "="
      {"name = abc", "none"},   // the name is "name ", not "name"
      {"name= a b ", " a b "},  // a string takes the value unchanged
      {"Name=abc", "none"},     // names match exactly
      {"x=1\r\nname=z\r\n", "z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Fetcher f;
    const std::optional<ServerSettings> s = f.Read(c.text);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->name, c.name);
  }
}

TEST(RemoteFileSync, AValueThatDoesNotParseIsLoggedAndLeavesItsFieldAlone) {
  const struct {
    const char* text;
    const char* logged;
  } cases[] = {
      {"speed=fast", "speed: \"fast\" is not a number"},
      {"speed=2,5", "is not a number"},
      {"speed=1e50", "out of range"},
      {"speed=inf", "is not a number"},
      {"lives=2.5", "lives: \"2.5\" is not a whole number"},
      {"lives=99999999999", "out of range"},
      {"hard=yes", "hard: \"yes\" is neither true nor false"},
      {"level=four", "level: \"four\" is not a whole number"},
      {"waves=1,2", "Has not data for waves"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Fetcher f;
    const std::optional<ServerSettings> s = f.Read(c.text);
    ASSERT_TRUE(s.has_value());
    EXPECT_FLOAT_EQ(s->speed, 1.0f);
    EXPECT_EQ(s->lives, 3);
    EXPECT_FALSE(s->hard);
    EXPECT_FALSE(s->gravity.has_value());
    EXPECT_FALSE(s->level.has_value());
    EXPECT_TRUE(s->waves.empty());
    EXPECT_TRUE(f.runner.engine().log().Contains(c.logged));
  }
}

TEST(RemoteFileSync, ATextThatNamesAFieldTwiceIsAnErrorForTheCaller) {
  Fetcher f;
  try {
    f.Read("speed=2\nname=a\nspeed=3");
    FAIL() << "no error";
  } catch (const UtilityError& error) {
    EXPECT_NE(std::string(error.what()).find("\"speed\" twice"), std::string::npos) << error.what();
  }
}

// [SECTION] Fetching

TEST(RemoteFileSync, AFetchedTextIsStoredUnderItsKeyAndHandedToTheCallback) {
  Fetcher f;
  f.server.SetRoute("/settings.txt", {"200 OK", "speed=2.5\nname=abc\n", 0});
  std::vector<ServerSettings> got;
  f.sync->FetchData<ServerSettings>(
      f.server.Url("/settings.txt"), [&](ServerSettings s) { got.push_back(s); }, 2.0f);
  f.Step(5);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_FLOAT_EQ(got[0].speed, 2.5f);
  EXPECT_EQ(got[0].name, "abc");
  EXPECT_EQ(f.store().GetString("RemoteFileSync_tl::ServerSettings"), "speed=2.5\nname=abc\n");
  EXPECT_FALSE(f.store().HasUnsavedWrites());
  EXPECT_TRUE(f.runner.engine().log().Contains("[Util] Loading " + f.server.Url("/settings.txt")));
  f.Step(200);
  EXPECT_EQ(f.server.requests("/settings.txt"), 1);
}

TEST(RemoteFileSync, AfterAnErrorItTriesAgainEveryFewSecondsUntilItSucceeds) {
  Fetcher f;
  f.server.SetRoute("/flaky.txt", {"200 OK", "lives=5", 3});
  int calls = 0;
  int lives = 0;
  f.sync->FetchData<ServerSettings>(
      f.server.Url("/flaky.txt"),
      [&](ServerSettings s) {
        ++calls;
        lives = s.lives;
      },
      2.0f);
  f.requestTimes.push_back(0.0f);  // the first request goes out at once
  f.StepNoting(60 * 10);
  EXPECT_EQ(f.server.requests("/flaky.txt"), 4);
  ASSERT_EQ(f.requestTimes.size(), 4u);
  for (size_t i = 1; i < f.requestTimes.size(); ++i) {
    const float gap = f.requestTimes[i] - f.requestTimes[i - 1];
    EXPECT_GE(gap, 2.0f) << "retry " << i;
    EXPECT_LT(gap, 2.1f) << "retry " << i;
  }
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(lives, 5);
}

TEST(RemoteFileSync, WithoutRetriesAnErrorIsGivenUpQuietly) {
  Fetcher f;
  bool called = false;
  f.sync->FetchData<ServerSettings>(
      f.server.Url("/missing.txt"), [&](ServerSettings) { called = true; }, 0.0f);
  f.Step(60 * 5);
  EXPECT_EQ(f.server.requests("/missing.txt"), 1);
  EXPECT_FALSE(called);
  EXPECT_FALSE(f.store().HasKey(RemoteFileSync::GetKey<ServerSettings>()));
}

TEST(RemoteFileSync, AFetchedTextThatNamesAFieldTwiceIsRefusedAndTheLastGoodOneKept) {
  Fetcher f;
  f.store().SetString(RemoteFileSync::GetKey<ServerSettings>(), "speed=4");
  f.server.SetRoute("/twice.txt", {"200 OK", "speed=1\nspeed=2", 0});
  bool called = false;
  f.sync->FetchData<ServerSettings>(
      f.server.Url("/twice.txt"), [&](ServerSettings) { called = true; }, 1.0f);
  f.Step(120);
  EXPECT_FALSE(called);
  EXPECT_EQ(f.server.requests("/twice.txt"), 1);
  EXPECT_EQ(f.store().GetString(RemoteFileSync::GetKey<ServerSettings>()), "speed=4");
  EXPECT_TRUE(f.runner.engine().log().Contains("\"speed\" twice"));
}

// [SECTION] The one fetcher

TEST(RemoteFileSync, TheFetcherIsOneKeptObjectAndASecondOneRemovesItself) {
  Fetcher f;
  EXPECT_EQ(f.sync->gameObject().name(), "RemoteFileSync");
  EXPECT_TRUE(f.sync->gameObject().keptOnLoad());
  EXPECT_EQ(&RemoteFileSync::Instance(f.runner.scene()), f.sync);
  GameObject& second = f.runner.scene().CreateObject("AnotherSync");
  second.AddComponent<RemoteFileSync>();
  f.Step(1);
  EXPECT_EQ(f.runner.scene().Find("AnotherSync"), nullptr);
  EXPECT_EQ(RemoteFileSync::_Instance.get(), f.sync);
}

}  // namespace
}  // namespace tl
