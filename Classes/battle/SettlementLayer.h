// SettlementLayer: the battle result screen. It counts up the gained
// experience and coins from the settle record, opens the level-up screen
// once when the player gained a level, shows the drops, runs the
// post-battle draw of up to three face-down cards (free, coins, gems), leads
// the tutorial through its draw, offers an assisting stranger as a friend
// and routes the player on. A loss shows the advice panel instead.
#pragma once
#include "app/BaseLayer.h"
#include "engine/Geometry.h"

namespace engine::ui {
class Button;
class Label;
class LoadingBar;
class PageView;
}
class BattleAddFriendView;
class CommonPopUpView;
class MainCardPieceView;
class MainCardView;
class MainItemView;
class MoneyView;
struct SettleResult;

class SettlementLayer : public BaseLayer {
 public:
  static constexpr const char* kGoodPopupTouch = "settle_good_popup_touch";
  static constexpr int kCardBacks = 3;
  // The bar's counter grows by a 25th of the level's need each frame, never
  // by less than one point (needs of 0, below 25, or missing rows).
  static constexpr int kBarSteps = 25;
  // The card backs fly in for this long on a win; a loss waits less.
  static constexpr float kFlyInWin = 0.85f;
  static constexpr float kFlyInLoss = 0.15f;
  // The friend offer's z on this screen.
  static constexpr int kFriendViewZ = 100;
  // The revealed object's views in a card container, by kind.
  static constexpr int kDrawCardViewTag = 999;
  static constexpr int kDrawPieceViewTag = 777;
  static constexpr int kDrawItemViewTag = 888;
  static constexpr int kDrawViewZ = 2;

  ZR_SCREEN_CREATE_FUNC(SettlementLayer)
  ~SettlementLayer() override;

  bool init() override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void addNotificationListener() override;
  void registerTouchProtects() override;

  void jumpToNextLevel();
  void leave(int reason);
  void refreshCost();
  void onCardBackTouched(int index);
  void onUseGemDrawConfirm();
  void refreshDrawBtnStatus();
  void onReceiveDrawCardMsg(engine::Ref* object);
  void onReceiveBattleDrawInfo(engine::Ref* object);
  void onReceiveGiveUpBattleDraw(engine::Ref* object);
  void onPlayerLevelUpClosed();
  // The answer to the step completion sent on leaving in the tutorial.
  void onReceiveTutorialComplete(engine::Ref* object);
  void onGemDialogButton(engine::Node* button, CommonPopUpView* dialog);
  // The tutorial's pointer or text for its current step and sub-step.
  void checkTutorial();
  // The card backs have landed: they take touches and the price line shows.
  void onFlyAnimationFinish();
  // A revealed object has finished popping in.
  void onButtonAnimationFinish();
  void playHitEffect();
  // The detail of a drawn object: the owned card, the card a fragment
  // makes, or the item.
  void showDrawnDetail(int slot);
  // The gained-card dialog of a drawn card of more than three stars.
  void showGainGoodCardPopUp(int cardType);
  // The views a card container shows a drawn card, card fragment or other
  // object in; each is made hidden on first use.
  MainCardView* getDrawCardView(int i);
  MainCardPieceView* getDrawCardPieceView(int i);
  MainItemView* getDrawItemView(int i);

  // ---- read by the tests ----
  int getShownLevel() const { return m_shownLevel; }
  int getShownExp() const { return m_shownExp; }
  int getShownExpGain() const { return m_shownExpGain; }
  int getShownCoinGain() const { return m_shownCoinGain; }
  int getTotalExp() const { return m_totalExp; }
  int getBaseExp() const { return m_baseExp; }
  int getBonusExp() const { return m_bonusExp; }
  int getBaseCoin() const { return m_baseCoin; }
  int getVipCoin() const { return m_vipCoin; }
  int getLumoCoin() const { return m_lumoCoin; }
  BattleAddFriendView* getFriendView() const { return m_friendView; }
  engine::ui::Button* getCardBack(int i) const { return i >= 0 && i < kCardBacks ? m_backs[i] : nullptr; }
  engine::ui::Button* getNextButton() const { return m_next; }
  // Where the layout puts a card back: its fly-in ends there.
  engine::Vec2 getCardBackPlace(int i) const { return i >= 0 && i < kCardBacks ? m_backPlaces[i] : engine::Vec2(); }
  int getLevelUpShownCount() const { return m_levelUpShown; }
  bool isDrawPending() const { return m_drawPending; }
  int getMapId() const { return m_mapId; }
  bool getJustUnlock() const { return m_justUnlock; }
  bool isLeaving() const { return m_leaving; }
  engine::ui::PageView* getDropPages() const { return m_dropPages; }
  engine::ui::Widget* findWidget(const std::string& name) const { return getWidgetByName(name); }

 private:
  void refreshOnEnter();
  void refreshBar();
  static int needOf(int level);
  void sendDraw(bool useCoin);
  void prepareFakeDrawData(int slot);
  bool isWin() const;
  // Marks the won level complete and opens the levels that follow it; true
  // when one was opened. A first clear of a normal level is remembered for
  // its first-pass reward.
  bool isJustUnlock();
  // The login found an open draw: the screen is rebuilt for its map.
  void prepareForDataWhenJumpToSettle();
  // The next campaign screen and level after a campaign battle.
  void routeCampaign();
  // The battle's drops, seven to a page, appearing one after another.
  void refreshDrops();
  void onPageViewAniFinish();
  void refreshDropArrows();
  // The gains split into their base and their VIP and messenger bonuses.
  void splitBonuses(const SettleResult& s);
  void refreshLuck();
  // The bonus labels' and the VIP badge's look.
  void initBonusLabels();
  // The card backs and their shadows fly in from below.
  void playFlyIn();
  void showVipBadge();
  // A bonus label shown with a short pop.
  void popLabel(const char* name, int value);
  // The tutorial's branch after a lost battle on big map 2.
  void checkLoseBranch();
  // The assisting stranger offered as a friend; true when the offer shows.
  bool offerAssistant();
  // A drawn object's view for container i, made on first use: centred,
  // sized to the card back it replaces, taking the touch that opens the
  // detail of the result slot it shows.
  engine::ui::Widget* placeDrawView(int i, engine::ui::Widget* view, int tag);
  // The view of result slot `slot` in container i, loaded; null when the
  // object has no view.
  engine::ui::Widget* loadDrawView(int i, int slot);
  void hideDrawViews(int i);

  int m_mapId = 0;
  int m_reason = 0;
  int m_touchedBack = -1;
  bool m_justUnlock = false;
  bool m_drawPending = false;
  bool m_leaving = false;
  float m_clock = 0;
  int m_totalExp = 0;
  int m_baseExp = 0;
  int m_bonusExp = 0;
  int m_baseCoin = 0;
  int m_vipCoin = 0;
  int m_lumoCoin = 0;
  int m_shownExpGain = 0;
  int m_shownCoinGain = 0;
  int m_shownLevel = 0;
  int m_shownExp = 0;
  bool m_barAnimating = false;
  bool m_expAnimating = false;
  bool m_coinAnimating = false;
  int m_levelUpShown = 0;
  bool m_unlockShown = false;
  engine::ui::Button* m_backs[kCardBacks] = {};
  engine::ui::Widget* m_shadows[kCardBacks] = {};
  // Where the layout puts each card back and shadow; the fly-in ends there.
  engine::Vec2 m_backPlaces[kCardBacks];
  engine::Vec2 m_shadowPlaces[kCardBacks];
  float m_shadowScales[kCardBacks] = {1, 1, 1};
  engine::ui::Widget* m_containers[kCardBacks] = {};
  // The result slot each container shows, -1 while its card is face down.
  int m_shownSlots[kCardBacks] = {-1, -1, -1};
  engine::ui::Button* m_next = nullptr;
  engine::ui::Button* m_share = nullptr;
  // Kept: the tutorial lifts the next button out of the layout's tree.
  engine::ui::Label* m_nextLabel = nullptr;
  engine::ui::Label* m_shareLabel = nullptr;
  engine::ui::LoadingBar* m_bar = nullptr;
  engine::ui::PageView* m_dropPages = nullptr;
  engine::ui::Label* m_levelLabel = nullptr;
  engine::ui::Label* m_expLabel = nullptr;
  engine::ui::Label* m_coinLabel = nullptr;
  MoneyView* m_coinView = nullptr;
  MoneyView* m_gemView = nullptr;
  BattleAddFriendView* m_friendView = nullptr;  // retained, made on first need
};
