// ShopLayer: the shop, laid over any screen by the game scene: card draws
// (paid, free with countdowns, the lucky meter), recharge offers bought
// through the publisher SDK, the VIP levels with their rewards, and the gem
// mart's goods, one tab each, with red dots counting the draws the player
// can afford.
#pragma once
#include <memory>

#include "app/BaseLayer.h"
#include "engine/TableView.h"
#include "screens/shop/ShopTab.h"

namespace engine {
class Array;
namespace ui {
class Button;
class ImageView;
class Label;
class LabelBMFont;
class Layout;
class LoadingBar;
class PageView;
class Widget;
}  // namespace ui
}  // namespace engine

namespace zr::animation {
class ZRCharaInst;
}

class IapItem;
class MoneyView;
class SendOnce;

class ShopLayer : public BaseLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
 public:
  static constexpr int kTabs = 4;
  static constexpr int kTilesPerPage = 6;
  static constexpr int kResultZ = 100;
  static constexpr int kFreeCoinDraws = 5;

  ZR_SCREEN_CREATE_FUNC(ShopLayer)
  ShopLayer();
  ~ShopLayer() override;
  bool init() override;
  void onEnter() override;
  void update(float dt) override;
  void addNotificationListener() override;

  void setCurrentTag(int tab);
  int getCurrentTag() const { return m_tab; }
  // The draw panels' glows: 0 the gem panel's, 1 the friend-point panel's.
  zr::animation::ZRCharaInst* getDrawPanelAnimation(int i) const { return i == 0 || i == 1 ? m_bgAni[i] : nullptr; }
  void refresh();
  void refreshDrawCardPanel();
  void refreshIAPPanel();
  void refreshVIPPanel();
  void refreshOtherPanel();
  void refreshNoticeImg();
  void refreshPlayerInfo();
  void refreshIapLeftRightBtn();
  void quitThisLayer();
  // The main tutorial's scripted draw and way out of the shop.
  void checkTutorial();
  // Takes a draw result screen left inside the shop away.
  void removeDrawResult();

  // The VIP list.
  engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned int idx) override;
  engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int idx) override;
  unsigned int numberOfCellsInTableView(engine::TableView* table) override;
  void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
  int getRow(int index) const;

  // Touches.
  void onReturnTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onTabTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onDrawCardTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onArrowTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onGoToIapTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onShowCardTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onIapRewardTouched(engine::Ref* sender, engine::ui::TouchEventType event);

  // Replies and events.
  void onReceiveDrawCard(engine::Dictionary* reply);
  void onReceiveBuyLimit(engine::Dictionary* reply);
  void onReceiveIapList(engine::Dictionary* reply);
  void onEventAddGem(engine::Ref* object);
  void onEventVipLvUp(engine::Ref* object);
  void onReceiveCanBuyMonthCard(engine::Dictionary* reply);
  void onReceiveMonthCardRemainDays(engine::Dictionary* reply);
  void onReceiveSecretShopInfo(engine::Dictionary* reply);
  void onReceiveSecretShopBuyItem(engine::Dictionary* reply);
  void onReceiveLuckyInfo(engine::Dictionary* reply);
  void onEventLuckyChange(engine::Ref* object);
  void onReceiveTutorialComplete(engine::Dictionary* reply);

  // What the last successful draw brought, for the draw result screen.
  engine::Array* getLastDropList() const { return m_lastDrops; }
  int getLastResultDrawType() const { return m_lastResultType; }
  int getResultShowCount() const { return m_resultShows; }
  engine::Array* getOtherItems() const { return m_otherItems; }
  engine::ui::PageView* getPageView() const { return m_page; }
  engine::TableView* getVipTable() const { return m_vipTable; }
  bool isGemGlowOn() const { return m_gemGlow[0] != nullptr; }
  bool isCoinGlowOn() const { return m_coinGlow[0] != nullptr; }

 private:
  void buildDrawPanel();
  void buildIapPanel();
  void buildVipPanel();
  engine::ui::Layout* makePage(bool iap, int tiles);
  engine::ui::Layout* getOtherPages(int index);
  void showDrawResult(engine::Array* drops, int type);
  void setGlow(engine::ui::Button* button, zr::animation::ZRCharaInst* glow[2], bool on);
  void placeCostPair(engine::ui::ImageView* icon, engine::ui::Label* label, float x0, float y);
  void setDrawLabel(engine::ui::LabelBMFont* label, bool free, const char* paidKey);
  void refreshGemTimer();
  void refreshCoinTimer();
  void drawInTutorial();

  int m_tab = kShopTabDrawCard;
  float m_tabBaseY = 0;
  float m_gemOneCostX = 0;
  float m_gemTenCostX = 0;
  float m_coinTimerX = 0;
  float m_coinTimerX10 = 0;
  engine::Vec2 m_noticePos;
  engine::Vec2 m_gemOneNoticePos;

  engine::ui::Button* m_tabButtons[kTabs] = {};
  MoneyView* m_coin = nullptr;
  MoneyView* m_gem = nullptr;
  MoneyView* m_fp = nullptr;

  engine::ui::Widget* m_drawContainer = nullptr;
  engine::ui::Label* m_gemTimer = nullptr;
  engine::ui::Label* m_gemTimerTitle = nullptr;
  engine::ui::Label* m_coinTimer = nullptr;
  engine::ui::Label* m_coinTimerTitle = nullptr;
  engine::ui::Label* m_luckyTip = nullptr;
  engine::ui::ImageView* m_costImgs[4] = {};
  engine::ui::Label* m_costLabels[4] = {};
  engine::ui::Button* m_drawButtons[4] = {};
  engine::ui::LabelBMFont* m_drawLabels[4] = {};
  zr::animation::ZRCharaInst* m_bgAni[2] = {};
  zr::animation::ZRCharaInst* m_luckyAni = nullptr;
  zr::animation::ZRCharaInst* m_gemGlow[2] = {};
  zr::animation::ZRCharaInst* m_coinGlow[2] = {};

  engine::ui::Widget* m_iapContainer = nullptr;
  engine::ui::Button* m_left = nullptr;
  engine::ui::Button* m_right = nullptr;
  engine::ui::PageView* m_page = nullptr;
  engine::ui::Layout* m_iapPages[2] = {};
  engine::Array* m_otherPages = nullptr;
  engine::Array* m_otherItems = nullptr;
  engine::ui::Widget* m_iapRewardLabel = nullptr;
  engine::ui::Widget* m_iapRewardImg = nullptr;

  engine::ui::Widget* m_vipContainer = nullptr;
  engine::ui::Label* m_vipValue = nullptr;
  engine::ui::Label* m_vipDesc = nullptr;
  engine::ui::LoadingBar* m_vipBar = nullptr;
  engine::ui::Label* m_vipExp = nullptr;
  engine::TableView* m_vipTable = nullptr;

  engine::ui::ImageView* m_notices[5] = {};
  engine::ui::LabelBMFont* m_noticeLabels[5] = {};

  engine::Array* m_lastDrops = nullptr;
  int m_lastResultType = 0;
  int m_resultShows = 0;
  // The tutorial's completion: sent once until answered, and the step it
  // carried (-1: none asked), so that only its answer closes the shop.
  std::unique_ptr<SendOnce> m_tutorialSend;
  int m_tutorialStepSent = -1;
};
