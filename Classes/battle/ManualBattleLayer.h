// ManualBattleLayer: the screen of a manual battle. Before the battle the
// player picks 5 to 15 owned cards; during it those cards arrive in a column
// at the side, up to three at once and then one every 9 s of battle time in
// random order, and the player drags each onto a free cell of the field
// while the enemy advances. The field, rules tick, drops, finish and menus
// are the battle screen's.
#pragma once
#include <vector>

#include "battle/BattleLayer.h"

namespace engine {
class Sprite;
}
namespace engine::ui {
class Layout;
}
class ManualBattleSelectView;

class ManualBattleLayer : public BattleLayer {
 public:
  static constexpr int kMinSelected = 5;
  static constexpr int kMaxSelected = 15;
  static constexpr int kMaxOffered = 5;
  static constexpr int kFirstOffers = 3;
  static constexpr float kOfferInterval = 9;
  static constexpr int kTutorialMap = 50101;
  static constexpr int kTutorialActivity = 7;

  ZR_SCREEN_CREATE_FUNC(ManualBattleLayer)
  ManualBattleLayer();
  ~ManualBattleLayer() override;

  bool init() override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void addNotificationListener() override;

  void onWinLoseAnimationFinish(zr::animation::ZRCharaInst* instance) override;
  void onVSAnimationFinish(zr::animation::ZRCharaInst* instance) override;
  void customInitUI() override;
  void customInitData() override;
  void updateCardLabels() override;
  bool canAdjustCardGroup() override;
  bool isCardViewTouchDataValid(CardData* card) override;
  void showCardDetailWhenTouchCardView(CardData* card) override;
  bool moveCardToPos(BattleCardView* view, int position) override;
  bool showInOffFieldCards(CardData* card) override;
  void showSkillRange(int cardType, int position) override;
  void hideSkillRange() override;
  void onCardViewTouched(engine::Ref* sender, engine::ui::TouchEventType phase) override;
  void onStartBtnTouched(engine::Ref* sender, engine::ui::TouchEventType phase) override;
  CardGroupData* getCardGroupData() override { return nullptr; }
  void clearAllOnExit() override;
  void startBattleAnimationFinished() override;
  void battleLogicFinish() override;
  int getAniSpeedSettingKey() const override;
  void loadAutoInfo() override;
  void saveAutoInfo() override {}
  bool shouldPauseGameLogic() override { return m_pauseForTutorial; }

  void selectCard(int uid);
  void unselectedCard(int uid);
  void onReceiveBegin(engine::Ref* object);
  void onReceiveEnd(engine::Ref* object);
  void checkTutorial(engine::Ref* sender);
  void resetManualTutorial();

  // ---- read by the tests ----
  const std::vector<int>& getSelectedUids() const { return m_selected; }
  const std::vector<int>& getWaitingUids() const { return m_waiting; }
  const std::vector<int>& getOfferedUids() const { return m_offered; }
  float getOfferTimer() const { return m_offerTimer; }
  ManualBattleSelectView* getSelectView() const { return m_selectView; }
  engine::ui::Layout* getColumnPanel() const { return m_column; }
  engine::Array* getColumnViews() const { return m_columnViews; }
  int getBeginRequestCount() const { return m_beginRequests; }
  bool isPausedForTutorial() const { return m_pauseForTutorial; }
  int getTutorialTargetPos() const { return m_tutorialPos; }
  int getTutorialTargetUid() const { return m_tutorialUid; }

 private:
  void loadCachedData();
  void saveCachedData();
  void startManualBattle();
  void hidePrepareUI();
  void showBattleUIInManualBattle();
  void showCard(int offset);
  void updateOfferTimer(float dt);
  bool putCardsInBattle(int position, CardData* card);
  void refreshCardViewsInBattle();
  void recycleColumnView(BattleCardView* view);
  BattleCardView* popColumnView();
  void requestEnd();
  void checkShouldPauseGameInTutorial();
  void showManualTutorialFinger();
  bool tutorialApplies() const;
  void setPiece(const char* name, bool shown, bool animated);
  void disableWidget(const char* name, bool enabled);
  int pieceIndex(const char* name) const;
  float columnHeight() const;

  ManualBattleSelectView* m_selectView = nullptr;
  std::vector<int> m_waiting;
  std::vector<int> m_offered;
  float m_offerTimer = 0;
  // The rules' turn the offer timer last counted to.
  int m_lastOfferTurn = 0;
  engine::ui::Layout* m_column = nullptr;
  engine::Array* m_viewPool;
  engine::Array* m_columnViews;
  int m_tutorialPos = -1;
  int m_tutorialUid = -1;
  engine::Sprite* m_finger = nullptr;
  bool m_pauseForTutorial = false;
  std::vector<int> m_selected;
  bool m_beginSent = false;
  int m_beginRequests = 0;
  bool m_manualEndSent = false;
  bool m_manualEndDone = false;
};
