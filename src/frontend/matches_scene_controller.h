// The International Cup's bracket screen. When it starts it restores the pending cup from the store,
// or draws a new one for the user's team (three group opponents, then four knock-out rounds); it
// reveals the flags of the opponents met so far and names the next opponent to the match record
// and the team selection. The back key toggles its quit dialog. Callbacks: Start, Update. Writes
// CurrentMatch and IsFirstHalf; the store keys of a new bracket, without a flush.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/cup_check.h"
#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/texture.h"

namespace tl {

class GameObject;
class KeyValueStore;

class MatchesSceneController : public Behaviour {
 public:
  Ref<GameObject> quitDialog;
  std::vector<TexturePtr> Flags;  // flag of each of the 32 teams
  // The seven slots of the bracket, each with a screen image for its opponent's flag.
  Ref<GameObject> flag1;
  Ref<GameObject> flag2;
  Ref<GameObject> flag3;
  Ref<GameObject> flag4;
  Ref<GameObject> flag5;
  Ref<GameObject> flag6;
  Ref<GameObject> flag7;
  // Opponent of each cup match; -1 until drawn.
  int32_t match1TeamIndex = -1;
  int32_t match2TeamIndex = -1;
  int32_t match3TeamIndex = -1;
  int32_t match4TeamIndex = -1;
  int32_t match5TeamIndex = -1;
  int32_t match6TeamIndex = -1;
  int32_t match7TeamIndex = -1;
  std::string teamGroup;  // "A".."H" while a new bracket is drawn; "" for a team outside the list
  // Copies of the stored results; -1 is a match not yet played.
  int32_t match1score1 = 0;
  int32_t match2score1 = 0;
  int32_t match3score1 = 0;
  int32_t match4score1 = 0;
  int32_t match5score1 = 0;
  int32_t match6score1 = 0;
  int32_t match7score1 = 0;
  int32_t match1score2 = 0;
  int32_t match2score2 = 0;
  int32_t match3score2 = 0;
  int32_t match4score2 = 0;
  int32_t match5score2 = 0;
  int32_t match6score2 = 0;
  int32_t match7score2 = 0;
  int32_t matchNumber = 1;  // the cup match to be played next

  // A screen text that tells the user when the saved cup could not be used; hidden otherwise.
  Ref<GameObject> cupNotice;
  // The button that goes on to the match; hidden while the saved cup cannot be read.
  Ref<GameObject> nextButton;
  // The texts that show what the saved cup holds (the results, the next opponent); hidden while it
  // cannot be read, when all they could show is the zeros of an empty store.
  std::vector<Ref<GameObject>> savedCupLabels;

  static constexpr const char* kDamagedCupText =
      "Your saved cup was damaged and could not be continued.\nA new cup has begun.";
  static constexpr const char* kUnreadableCupText =
      "Your saved cup cannot be read right now.\nPlease try again later.";
  // A saved cup of which something was damaged and the rest kept: it goes on from match `next`.
  static std::string RepairedCupText(int next, bool redrawn);

  // A cup is under way: the stored "HasPendingCup" is 1, or the flag is damaged and the rest of the
  // store holds a cup under way that can be kept.
  static bool HasPendingCup(const KeyValueStore& store);
  // A cup is under way, or may be: a store that cannot be read right now may hold one.
  static bool CupMayBePending(const KeyValueStore& store);
  // No cup reads as under way, but the store cannot be read right now: the saved cup, if any, must
  // be neither replaced nor played.
  static bool CupCannotBeRead(const KeyValueStore& store);

  // The opponent of match `matchNumber` (1 to 7); team 1 for any other number.
  int32_t CurrentMatchIndex() const;

  void Start() override;
  void Update() override;

 private:
  void RestoreBracket(const KeyValueStore& store);
  // Puts a damaged cup right from what could be kept: the rounds that cannot be are drawn again.
  void RepairCup(KeyValueStore& store, const CupReading& cup);
  // A cup already won or lost whose final screen never closed it (the app ended first): it goes to
  // the final screen, never to another match.
  void FinishDecidedCup(KeyValueStore& store, const CupReading& cup);
  void KeepDamagedCup(KeyValueStore& store, const std::string& problem);
  void DrawBracket(KeyValueStore& store, int32_t user);
  void ShowFlags();
  void ShowNotice(const char* text);
  int32_t DrawExcluding(int32_t low, int32_t high, int upToMatch, int32_t user);
};

}  // namespace tl
