// BattleLayer: the screen of a campaign or activity battle. It shows the
// level's enemies while the player arranges the current group, sends the
// start request, builds the battle cards from the reply's stream, ticks the
// rules on a schedule, presents super skills between ticks, reports the end
// and hands over to the settlement screen once both the rules and the end
// reply are in. It also replays a recorded battle.
#pragma once
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

#include "battle/BattleBaseLayer.h"
#include "battle/BattleStoryEvent.h"

namespace engine {
class Dictionary;
}
class BattleCard;
class BattleMonsterData;
class BattleCardSkill;
class BattleDialogDat;
class StoryDat;
class TutorialSubView1;
class TutorialSubView2;
class TutorialSubView3;
class BattleLayerFieldView;
class EnemyEmbattleInfo;
class EnemyInfoDat;
class NormalRecordData;

class BattleLayer : public BattleBaseLayer {
 public:
  enum State { kStateEntering = 0, kStateFormation = 1, kStateRunning = 2, kStateEnded = 3, kStateLeaving = 4 };
  // A resend on the local time-out answer is tried this often before the
  // player is told; an endless resend loop would hold the screen forever.
  static constexpr int kMaxEndResends = 3;
  static constexpr int kDropFalling = 987;
  static constexpr int kDropFlying = 789;
  static constexpr const char* kLookEnemyTouch = "battle_look_enemy_touch";
  static constexpr const char* kStartAniTouch = "battle_start_ani_touch";

  ZR_SCREEN_CREATE_FUNC(BattleLayer)
  BattleLayer();
  ~BattleLayer() override;

  bool init() override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void addNotificationListener() override;
  void registerTouchProtects() override;

  // ---- overrides of the formation screen ----
  void onWinLoseAnimationFinish(zr::animation::ZRCharaInst* instance) override;
  void onVSAnimationFinish(zr::animation::ZRCharaInst* instance) override;
  void onDropCardAnimationFinish(zr::animation::ZRCharaInst* instance) override;
  void onThroneBrokeAnimationFinish(zr::animation::ZRCharaInst* instance) override;
  void onSuperSkillAnimationFinish(zr::animation::ZRCharaInst* instance) override;
  void lookEnemyCards() override;
  void lookBack() override;
  void leftGroup() override;
  void rightGroup() override;
  void quitBattleBeforeStart() override;
  void quitBattleAfterStart() override;
  void changeAniSpeed() override;
  void changeAuto() override;
  void autoEmbattle() override;
  void useFreeSuper() override;
  void customInitUI() override;
  void customInitData() override;
  void onTopPanelHide() override;
  void onTopPanelShow() override;
  AssistantData* getAssistant() override;
  void refreshCardSet() override;
  bool canAdjustCardGroup() override;
  void showTopMenu() override;
  void onStartBtnTouched(engine::Ref* sender, engine::ui::TouchEventType phase) override;
  void onBackgroundTouched(engine::Ref* sender, engine::ui::TouchEventType phase) override;
  CardGroupData* getCardGroupData() override;
  void receiveAniEvent(engine::Ref* object) override;

  // ---- operations of this screen ----
  virtual void loadAllBattleAniIfNeed();
  virtual void updatePrepareBars(float dt);
  virtual void clearAllOnExit();
  virtual void startBattleAnimationFinished() { realStartBattle(); }
  virtual void battleLogicFinish();
  virtual int getAniSpeedSettingKey() const;
  virtual void loadAutoInfo();
  virtual void saveAutoInfo();
  virtual void refreshAuto();
  virtual void playBattleFinishAni();
  virtual bool shouldPauseGameLogic() { return false; }

  void addSuperSkill(BattleCardSkill* skill);
  void run(float dt);
  void requestStartBattle();
  void requestEndBattle();
  void onReceiveStartBattle(engine::Ref* object);
  void onReceiveEndBattle(engine::Ref* object);
  void onReceiveTutorialComplete(engine::Ref* object);
  void onDropCard(engine::Ref* object);
  void startPlayRecord(NormalRecordData* record);
  void setAniSpeed(int speed);
  void touchBattleCards(int position);
  void pauseBattle();
  void resumeBattle();
  void initDialogs();
  void updateDialogs();
  void saveDialogs();
  void onReceiveStoryNext();

  // ---- story battles and the tutorials of this screen (BattleLayerStory*.cpp) ----
  static constexpr int kMaxTutorialCompleteResends = 3;
  void initFakeBattleInTutorial();
  void initFakeBattleCards();
  void initFakeBattleInStory();
  void placeStoryEnemies(int embattleId);
  void placeStoryCards(int mapId);
  void registerEvent(int type, const StoryDat* row);
  void prepare10101BattleSettleData();
  void prepare10102BattleSettleData();
  void prepare10103BattleSettleData();
  bool checkEvents();
  void appearStoryCards(const StoryDat* row);
  void onFakeAppearAniFinish(BattleCard* card);
  void activateSuperSkillTutorialArrow(int position);
  void deactivateSuperSkillTutorialArrow();
  bool checkStoryTutorial();
  void showLoseConditionStoryTutorial();
  void showEnemyNumStoryTutorial();
  void deactivateStoryTutorial();
  void checkTutorial(engine::Ref* object);
  bool isDragTankTutorial();
  bool isDrag10103Tutorial();
  BattleCardView* getTutorialDragTank();
  BattleCardView* getTutorial10103PurpleCard();
  void tutorialMoveCard();
  void tutorial10103MoveCard();
  bool moveCardToPos(BattleCardView* view, int position) override;
  bool isCardViewTouchDataValid(CardData* card) override;
  void showCardDetailWhenTouchCardView(CardData* card) override;
  void refreshCardView() override;
  void reloadPageViews() override;
  void checkBranchTutorial();
  void checkChangePosTutorial();
  void checkMeleeTutorial();
  void checkSpeedTutorial();
  void checkHealTutorial();
  void checkLoseTutorial();
  void updateChangePosTutorialDrag();
  void updateMeleeTutorialDrag();
  void updateSpeedTutorialDrag();
  void updateHealTutorialDrag();
  void updateLoseTutorialDrag();
  BattleCardView* getChangePosTutorialTarget();
  BattleCardView* getMeleeTutorialTarget();
  BattleCardView* getSpeedTutorialTarget();
  BattleCardView* getHealTutorialTarget(bool& inPage);
  BattleCardView* getLoseTutorialTarget();
  void updateBranchTutorial();
  void finishBattleBranchTutorial(int kind);
  void resetBranchTutorial();
  void activateBranchTutorialFinger(const engine::Vec2& from, const engine::Vec2& to);
  void deactivateBranchTutorialFinger();
  void deactivateTutorial();
  bool isStoryBattle() const { return m_storyBattle; }
  bool isEventPaused() const { return m_eventPause; }
  bool isStoryHintShown() const { return m_storyHintShown; }
  size_t getStoryEventIndex() const { return m_storyEventIndex; }
  const std::vector<BattleStoryEvent>& getStoryEvents() const { return m_storyEvents; }
  int getTutorialCompleteRequests() const { return m_tutorialCompleteRequests; }
  engine::Sprite* getBranchFinger() const { return m_branchFinger; }
  zr::animation::ZRCharaInst* getClickHint() const { return m_clickHint; }

  // ---- read by the tests ----
  int getState() const { return m_state; }
  int getShownMapId() const { return m_mapId; }
  int getBattleSpeed() const { return m_speed; }
  bool isAuto() const { return m_auto; }
  bool isPaused() const { return m_paused; }
  bool isTickScheduled() const { return m_tickScheduled; }
  int getSuperSkillPause() const { return m_superSkillPause; }
  // 0 the lane marker, 1 the marker on the taught card.
  TutorialSubView1* getBranchMarker(int i) const { return i == 0 || i == 1 ? m_branchMarkers[i] : nullptr; }
  int getFinishCount() const { return m_finishCount; }
  int getEndRequestCount() const { return m_endRequests; }
  engine::Array* getPlayerBattleCards() const { return m_playerCards; }
  engine::Array* getEnemyBattleCards() const { return m_enemyCards; }
  size_t getPendingSuperSkillCount() const { return m_pendingSupers.size(); }

  // Width of the throne area left of the field that the camera pans over.
  static float getBattleAreaLeftWidth();

 protected:
  void skipAnimationOnEnter();
  void initEnemyCardViews();
  void initBattleCard();
  void realStartBattle();
  void startBattleLogic();
  void stopBattleLogic();
  void refreshTimerBar();
  void refreshAniSpeed();
  void loadAniSpeed();
  void saveAniSpeed();
  void refreshFreeSuper();
  void showBattleUI();
  void hideAllUIInPrepareState();
  void placeRunningUI(std::initializer_list<const char*> shownPieces);
  void showAllUIInPrepareState();
  void showLeftEye();
  void hideLeftEye();
  bool isBattlePiece(engine::Node* node) const;
  bool showNextFinishDialog();
  void playStartBattleAnimation(int tag);
  void playSuperSkill();
  void playSuperSkillEffect();
  void resetSuperSkillTargetsZValue();
  void resetSuperSkillDatas();
  // The rules set up for a battle of the type, shown on this field.
  void initBattleLogic(int battleType);
  // No cards, the state given and a new battle's start, end and replay flags.
  void resetRunState(int state);
  // No battle or finish dialogs, none shown.
  void clearDialogs();
  // The VS animation's end: the instance gone unless it is the fight UI's,
  // the battle UI shown, the start 0.34 s later and the battle music.
  void finishVSAnimation(zr::animation::ZRCharaInst* instance, const std::function<void()>& showUI);
  void resetFocus();
  void playWinAnimation();
  void playLoseAnimation();
  void playWinLose(const char* animation, const char* sound);
  void moveCameraToThrone();
  void moveDropCard(engine::Node* node);
  void onMoveDropCardFinish(engine::Node* node);
  void endReady();
  void leaveForNextScreen();
  void quitRecord();
  void releaseShield(const char* key);
  void raiseShield(const char* key);
  void clearBattleCard();
  BattleCard* createWithEnemyInfo(const EnemyInfoDat* row, int camp, int column, int lane);
  BattleCard* createWithCard(CardData* card, int role, int position);
  void createWithEnemyRandomData(const BattleMonsterData* monster);
  void onEnemyCardViewTouched(BattleCardView* view, engine::ui::TouchEventType phase);
  BattleCard* addBattleCard(BattleCard* card);
  void keepBattleStream();
  void restoreBattleStream();

  std::unique_ptr<EnemyEmbattleInfo> m_enemyInfo;
  std::unique_ptr<BattleLayerFieldView> m_fieldView;
  engine::Array* m_playerCards;
  engine::Array* m_enemyCards;
  engine::Array* m_keptAnimations;
  int m_state = kStateEntering;
  bool m_endReady = false;
  bool m_replay = false;
  // Once per battle: the start reply that began it, the end request that is
  // sent, and the finish; later replies change nothing.
  bool m_startAccepted = false;
  bool m_startRequested = false;
  bool m_endRequested = false;
  bool m_endReplied = false;
  int m_finishCount = 0;
  int m_endRequests = 0;
  int m_endResends = 0;
  int m_superSkillPause = 0;
  std::vector<BattleCardSkill*> m_pendingSupers;
  std::vector<BattleCardSkill*> m_shownSupers;
  std::map<BattleCard*, int> m_savedDepths;
  int m_speed = 1;
  bool m_auto = false;
  bool m_paused = false;
  bool m_tickScheduled = false;
  bool m_touchPickedDrop = false;
  // The battle's stream as the accepted start reply left it, and the read
  // position after the last tick: a repeated reply cannot reseed the battle.
  std::vector<BattleDialogDat*> m_battleDialogs;
  std::vector<BattleDialogDat*> m_finishDialogs;
  size_t m_battleDialogIndex = 0;
  size_t m_finishDialogIndex = 0;
  bool m_dialogShown = false;
  std::vector<int> m_keptStream;
  int m_keptReadIndex = 0;
  bool m_keptWin = false;

  // Story battles and tutorials.
  void resetStoryData();
  void startScriptedBattle(int step);
  void releaseStoryEvent();
  bool storyEventFires();
  int storyTouchOnField(int position);
  int branchDestination(int lane, bool offField, BattleCardView* target);
  // A card view's centre and a field cell's card position in this screen's space.
  engine::Vec2 viewCentreOnScreen(BattleCardView* view);
  engine::Vec2 cellOnScreen(int position);
  engine::Vec2 laneBubbleEntry(int lane, int entry);
  std::vector<BattleStoryEvent> m_storyEvents;
  size_t m_storyEventIndex = 0;
  size_t m_eventDialogIndex = 0;
  bool m_eventPause = false;
  bool m_storyHintShown = false;
  bool m_storyBattle = false;
  bool m_storyHintDone = false;
  bool m_scripted = false;
  bool m_tutorialCompleteDone = false;
  int m_tutorialCompleteRequests = 0;
  zr::animation::ZRCharaInst* m_clickHint = nullptr;
  engine::Sprite* m_branchFinger = nullptr;
  TutorialSubView1* m_dragMarker = nullptr;
  TutorialSubView1* m_branchMarkers[2] = {};
  TutorialSubView2* m_branchCallout = nullptr;
  TutorialSubView3* m_dragPanel = nullptr;
  engine::Sprite* m_moveCardPicture = nullptr;
  engine::Sprite* m_loseArrow = nullptr;
  BattleCardView* m_ghostCard = nullptr;
  static int s_loseTutorialNeed;
};
