// PvpBattleLayer: the screen of a ladder battle between the player's ladder
// formation and the current opponent's defence formation, and of the replay
// of a stored ladder record. Both camps advance; a card that crosses the far
// edge scores for its side on the score board. The auto battle is always on.
// Leaving before the start keeps an edited, complete formation as the ladder
// defence group.
#pragma once
#include <vector>

#include "battle/BattleLayer.h"

namespace engine {
class Sprite;
}
class LadderBattlePlayer;
class LadderRecordData;
class LadderScoreBoard;

class PvpBattleLayer : public BattleLayer {
 public:
  static constexpr int kCloudCount = 3;
  static constexpr int kScoreMarkerTag = 556;
  static constexpr int kLadderBranch = 2;

  ZR_SCREEN_CREATE_FUNC(PvpBattleLayer)
  PvpBattleLayer();
  ~PvpBattleLayer() override;

  bool init() override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void addNotificationListener() override;

  void onWinLoseAnimationFinish(zr::animation::ZRCharaInst* instance) override;
  void onVSAnimationFinish(zr::animation::ZRCharaInst* instance) override;
  void quitBattleBeforeStart() override;
  void quitBattleAfterStart() override;
  void changeAuto() override;
  void customInitUI() override;
  void customInitData() override;
  void showCardDetailWhenTouchCardView(CardData* card) override;
  void onStartBtnTouched(engine::Ref* sender, engine::ui::TouchEventType phase) override;
  void onBackgroundTouched(engine::Ref* sender, engine::ui::TouchEventType phase) override;
  CardGroupData* getCardGroupData() override;
  void startBattleAnimationFinished() override;
  int getAniSpeedSettingKey() const override;
  void loadAutoInfo() override;
  void saveAutoInfo() override {}
  void refreshAuto() override;
  void playBattleFinishAni() override;

  virtual void checkTutorial(engine::Ref* sender);
  virtual int getNextGameState() const;
  // Builds both camps once the start reply is in.
  virtual void prepareStartBattle();

  void onReceiveStartLadderBattle(engine::Ref* object);
  void onCardReachEndOfArea(engine::Ref* object);
  void prepareLadderRecord(LadderRecordData* record);
  void resetCloud();
  void hideCloudOneByOne();

  // A cell of the opponent's own formation as it stands on the field.
  static int mirrorPos(int pos);

  // ---- read by the tests ----
  LadderScoreBoard* getScoreBoard() const { return m_scoreBoard; }
  engine::Sprite* getCloud(int i) const { return m_clouds[i]; }
  bool isReplay() const { return m_replay; }
  // A replayed record in which the player was the defender.
  bool isPlayerDefender() const { return m_playerDefended; }
  // The result the finish showed, from the player's side.
  bool getShownWin() const { return m_shownWin; }

 protected:
  // One card of a camp as it was placed: its own formation's position.
  struct CampCard {
    CardData* card;
    int role;
    int pos;
  };
  // The opponent's camp (0, mirrored) first, then the player's side (1),
  // each in order of position: a battle and its replay create the same cards
  // in the same order, so they get the same ids and run the same.
  void buildCamps(std::vector<CampCard> opponents, std::vector<CampCard> own);
  std::vector<CampCard> campOf(const LadderBattlePlayer* side) const;
  std::vector<CampCard> ownFormation();
  std::vector<CampCard> defendersOf(const engine::Dictionary* enemyInfo);
  BattleCard* createPvpBattleCard(CardData* card, int role, int camp, int pos);
  // Slides the preparation UI out and plays the start animation.
  void startShow(const std::string& leftName, const std::string& rightName, int leftType, int rightType);
  void hideAllUIInPVPBattle();
  void showBattleUIInPVPBattle();
  void setPieceShown(const char* name, bool shown);
  void disableWidget(const char* name);
  int pieceIndex(const char* name) const;

  LadderScoreBoard* m_scoreBoard = nullptr;
  engine::Sprite* m_clouds[kCloudCount] = {};
  engine::Vec2 m_boardShown;
  engine::Vec2 m_boardHidden;
  bool m_playerDefended = false;
  bool m_shownWin = false;
};
