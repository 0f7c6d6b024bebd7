// TutorialData: the main tutorial's progress as the server keeps it (the main
// step, 9 once done, and the bit mask of finished branch tutorials) and the
// local replay of what the scripted tutorial has granted by that step.
#pragma once

namespace engine {
class Dictionary;
}

class TutorialData {
 public:
  TutorialData() { reset(); }
  virtual ~TutorialData() = default;

  virtual int getStep() const { return m_step; }
  virtual void setStep(int v) { m_step = v; }
  virtual int getBranchs() const { return m_branchs; }
  virtual void setBranchs(int v) { m_branchs = v; }

  virtual void reset();
  void parse(const engine::Dictionary* data);
  bool isInTutorial() const { return m_step < kStepDone; }
  void completeBranch(int n);
  bool isBranchComplete(int n) const;
  // Puts the cards, items, coins, maps, quests and draw state the scripted
  // battles and draws would have left by the current main step, so that a
  // player re-entering mid-tutorial sees them. Past the tutorial: nothing.
  void prepareFakeData();

  static constexpr int kStepDone = 9;

  // What the scripted tutorial has given the player by main step n, from
  // the tables (a missing row adds nothing): the coins, and the level and
  // experience of the tutorial maps' experience from level 1. Past step 9
  // the script is over: 0 coins, level 1 with 0 experience.
  static int getCoinInTutorialStart(int n);
  // The draw state once the tutorial's lucky draw is done: a friendship-point
  // draw used (4 free left, the next in 300 s), the gem draw two days away,
  // the draw luck back at its starting value.
  static void prepareAfterDrawLucky();
  static void getPlayerLvAndExpInTutorial(int n, int& level, int& exp);

 private:
  int m_step = 0;
  int m_branchs = 0;
};
