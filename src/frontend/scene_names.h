// The names of the game's screens, one scene each, as the front end loads them.
#pragma once

namespace tl::scenes {

inline constexpr const char* kSplash = "SplashScene";
inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kGameSelection = "GameSelectionScene";
inline constexpr const char* kFirstTeamSelection = "1stTeamSelection";
inline constexpr const char* kSecondTeamSelection = "2ndTeamSelection";
inline constexpr const char* kGroups = "GroupsScene";
inline constexpr const char* kMatches = "MatchesScene";
inline constexpr const char* kKickOff = "KickOffScene";
inline constexpr const char* kMatch = "MatchScene";
inline constexpr const char* kFinal = "FinalCeleberation";
inline constexpr const char* kIntro = "IntroScene";

// The splash routine loads the screen at this position of the scene list.
inline constexpr int kAfterSplashIndex = 1;

}  // namespace tl::scenes
