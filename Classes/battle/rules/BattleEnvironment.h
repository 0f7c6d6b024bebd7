// BattleEnvironment: everything the battle rules read from outside the
// battle: the battle data with its random numbers, the main tutorial step and
// the hired assistant. The game's own reads the game data
// (GameBattleEnvironment); tests and tools install the headless one, whose
// values they set.
#pragma once

class BattleData;

class BattleEnvironment {
 public:
  // The main tutorial step after the tutorial.
  static constexpr int kTutorialDone = 9;

  virtual ~BattleEnvironment() = default;
  virtual BattleData* getBattleData() = 0;
  virtual int getTutorialStep() const = 0;
  virtual bool hasCurrentAssistant() const = 0;
  // A stranger (assistant kind 2) never lends its super skill.
  virtual bool isCurrentAssistantStranger() const = 0;
  virtual bool currentAssistantCanUseFreeSuperSkill() const = 0;
  // The assistant's free super skill was used: its cooldown restarts.
  virtual void onCurrentAssistantFreeSuperUsed() = 0;
};

// Holds its own battle data; no assistant and no tutorial unless set.
class HeadlessBattleEnvironment : public BattleEnvironment {
 public:
  HeadlessBattleEnvironment();
  ~HeadlessBattleEnvironment() override;
  HeadlessBattleEnvironment(const HeadlessBattleEnvironment&) = delete;
  HeadlessBattleEnvironment& operator=(const HeadlessBattleEnvironment&) = delete;

  BattleData* getBattleData() override { return m_battleData; }
  int getTutorialStep() const override { return m_tutorialStep; }
  bool hasCurrentAssistant() const override { return m_hasAssistant; }
  bool isCurrentAssistantStranger() const override { return m_assistantStranger; }
  bool currentAssistantCanUseFreeSuperSkill() const override { return m_hasAssistant && m_assistantFreeSuper; }
  void onCurrentAssistantFreeSuperUsed() override {
    m_assistantFreeSuper = false;
    ++m_freeSuperUses;
  }

  void setTutorialStep(int step) { m_tutorialStep = step; }
  void setAssistant(bool present, bool stranger, bool canUseFreeSuper) {
    m_hasAssistant = present;
    m_assistantStranger = stranger;
    m_assistantFreeSuper = canUseFreeSuper;
  }
  int getFreeSuperUses() const { return m_freeSuperUses; }

 private:
  BattleData* m_battleData;
  int m_tutorialStep = kTutorialDone;
  bool m_hasAssistant = false;
  bool m_assistantStranger = false;
  bool m_assistantFreeSuper = false;
  int m_freeSuperUses = 0;
};
