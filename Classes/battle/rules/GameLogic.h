// GameLogic: the state of the running battle (type, turn, both sides'
// energy, end and win, ladder scores, id counters, the super-skill record and
// its replay) and one tick of the rules. One object for the process.
//
// The rules talk to the screen only through the BattleViewDelegate and read
// the world outside the battle only through the BattleEnvironment. Without a
// view a battle runs headless and exactly the same; without an installed
// environment the game's own (game data, tutorial, assistant) is used.
#pragma once
#include <vector>

class BattleCard;
class BattleData;
class BattleEnvironment;
class BattleViewDelegate;
namespace engine {
class Array;
}

class GameLogic final {
 public:
  GameLogic();
  ~GameLogic();
  GameLogic(const GameLogic&) = delete;
  GameLogic& operator=(const GameLogic&) = delete;

  virtual bool getIsRecord() const { return m_isRecord; }
  virtual void setIsRecord(bool record) { m_isRecord = record; }
  virtual int getFreeFriendSkillTurn() const { return m_freeFriendSkillTurn; }
  virtual void setFreeFriendSkillTurn(int turn) { m_freeFriendSkillTurn = turn; }
  virtual int getRecordFreeFriendSkillTurn() const { return m_recordFreeFriendSkillTurn; }
  virtual void setRecordFreeFriendSkillTurn(int turn) { m_recordFreeFriendSkillTurn = turn; }

  void initWithType(int type);
  void reset();
  void clear() { reset(); }

  // One tick; dt is not used: the screen calls it every getTickInterval().
  bool runGameLogic(float dt, bool& justEnded);
  void checkIsEnd();

  void addBattleCard(BattleCard* card);
  void removeBattleCard(BattleCard* card);

  int getBattleType() const { return m_battleType; }
  int getTurn() const { return m_turn; }
  bool isEnd() const { return m_ended; }
  bool isWin() const { return m_win; }
  bool isTouchEnd() const { return m_touchEnded; }
  int getBattleTurnLimit() const;

  int getBattleEnergy() const { return m_playerEnergy; }
  int getEnemyBattleEnergy() const { return m_enemyEnergy; }
  int getBattleEnergy(int camp) const;
  void reduceBattleEnergy(int amount, int camp);
  // Test and tool hook: sets a camp's energy, clamped to 0..30000.
  void setBattleEnergy(int camp, int energy);

  double getDamageFactor() const;
  double getHealFactor() const;
  bool needSendNormalBattleEnd() const;

  int getOnlyId() { return ++m_cardIdCounter; }
  int getBattleShowWordId() { return ++m_showWordIdCounter; }

  void touchEnd(int camp, int row);
  int getPlayerScore() const { return m_playerScore; }
  int getEnemyScore() const { return m_enemyScore; }

  int getFreeSuperSkillCount() const { return m_freeSuperSkillCount; }
  void useFreeSuperSkillCount(int turn);

  int getBattleSpeed() const { return m_battleSpeed; }
  void setBattleSpeed(int speed) { m_battleSpeed = speed; }
  // Seconds between two ticks: a faster battle ticks more often and plays the
  // same ticks. A speed below 1 counts as 1.
  float getTickInterval() const;
  bool isAutoBattle() const { return m_autoBattle; }
  void setAutoBattle(bool on) { m_autoBattle = on; }

  void addSuperSkillData(int uid, int turn);
  const std::vector<int>& getSuperSkillData() const { return m_superSkillData; }
  // An engine array of integers, as the end request sends it (autoreleased).
  engine::Array* getSuperSkillDataArray() const;
  void parseRecordSuperSkillData(const engine::Array* data);
  void parseRecordSuperSkillData(const std::vector<int>& data);
  bool checkRunSuperSkill(int uid);
  // The pairs of the replay list not yet consumed.
  int getReplayPairsLeft() const;

  // The battle's one source of chance (the environment's battle data).
  int getRandomNum();
  void resetRandomReadIndex();
  int getRandomReadIndex() const;
  void setRandomReadIndex(int index);

  // Null restores the empty view / the game's environment.
  void setView(BattleViewDelegate* view);
  BattleViewDelegate* view() const { return m_view; }
  // False while the empty view listens: news told every tick may be skipped.
  bool hasScreenView() const { return m_hasScreenView; }
  void setEnvironment(BattleEnvironment* environment);
  BattleEnvironment* environment() const { return m_environment; }
  BattleData* battleData() const;

  static int sLastLoseRow;

 private:
  bool m_isRecord = false;
  int m_freeFriendSkillTurn = 0;
  int m_recordFreeFriendSkillTurn = 0;
  int m_battleType = 1;
  bool m_ended = false;
  bool m_touchEnded = false;
  bool m_win = false;
  int m_cardIdCounter = 0;
  int m_showWordIdCounter = 0;
  int m_ticksAfterEnd = 0;
  int m_playerEnergy = 0;
  int m_enemyEnergy = 0;
  int m_turn = 0;
  int m_playerScore = 0;
  int m_enemyScore = 0;
  int m_freeSuperSkillCount = 1;
  int m_battleSpeed = 1;
  bool m_autoBattle = false;
  std::vector<int> m_superSkillData;
  std::vector<int> m_replayList;
  int m_replayIndex = 0;
  BattleViewDelegate* m_view;
  bool m_hasScreenView = false;
  BattleEnvironment* m_environment;
};

GameLogic* GetGameLogic();
