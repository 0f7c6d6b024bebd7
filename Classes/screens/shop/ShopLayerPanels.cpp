// The shop's four panels: building them once, and their redraws.
#include <algorithm>
#include <string>
#include <vector>

#include "animation/ZRCharaInst.h"
#include "animation/ZRCharactorManager.h"
#include "app/GameScene.h"
#include "app/ResourceHelper.h"
#include "app/SoundManager.h"
#include "app/UIUtil.h"
#include "app/dialogs/DialogText.h"
#include "app/widgets/TableCellView.h"
#include "data/config/DrawCardConfig.h"
#include "data/config/DrawCardDat.h"
#include "data/config/ShopConfig.h"
#include "data/config/ShopDat.h"
#include "data/config/ShopRandomConfig.h"
#include "data/config/ShopRandomDat.h"
#include "data/config/ShopSlotConfig.h"
#include "data/config/ShopSlotDat.h"
#include "data/config/VipConfig.h"
#include "data/config/VipDat.h"
#include "data/model/CardData.h"
#include "data/model/GameData.h"
#include "data/model/IapData.h"
#include "data/model/IapItem.h"
#include "data/model/LuckyData.h"
#include "data/model/PlayerData.h"
#include "data/model/ShopData.h"
#include "data/model/ShopItem.h"
#include "data/model/ShopItemVipDummy.h"
#include "data/model/Shops.h"
#include "data/model/VipData.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "screens/cards/ItemPopUpView.h"
#include "screens/shop/IapSubView.h"
#include "screens/shop/ShopLayer.h"
#include "screens/shop/ShopText.h"
#include "screens/shop/VipCell.h"
#include "screens/shop/VipShopSubView.h"

using namespace engine;
using shoptext::loc;
using zr::animation::ZRCharaInst;

namespace {

// Draw types run from 1 to 4 in the order of kDrawNames: gem one, gem ten, friend-point one,
// friend-point ten. The arrays use index 0 to 3, so index i stands for type i + 1.
constexpr int kDrawTypes = 4;
constexpr float kRowHeight = 286;
constexpr float kTimerShift = 10;
const char* const kDrawNames[kDrawTypes] = {"gem_one_draw", "gem_ten_draw", "coin_one_draw", "coin_ten_draw"};

// The price of a draw type; 0 when the table has no row for it.
int priceOf(int drawType) {
  DrawCardDat* row = GetDrawCardConfig()->getDatByDrawType(drawType);
  return row ? row->getPrice() : 0;
}

// Whole draws a balance pays for: 650 at a price of 300 gives 2. A price of 0, which priceOf
// returns for a missing row, gives 0 and avoids dividing by zero.
int affordable(int money, int price) { return price > 0 ? money / price : 0; }

// The new animation belongs to its parent through addChild; callers keep a plain pointer that is
// valid as long as the parent holds it. Null comes back when the parent or the instance is
// missing.
ZRCharaInst* makeAni(Node* parent, const Vec2& at) {
  if (!parent) return nullptr;
  ZRCharaInst* ani = zr::animation::ZRCharactorManager::SharedCharactorManager()->createInstanceOfId(
      "animation/ui_main.chr", nullptr);
  if (!ani) return nullptr;
  ani->setPosition(at);
  parent->addChild(ani);
  return ani;
}

// The middle in the widget's own coordinates, fit for placing a child of it.
Vec2 centreOf(ui::Widget* w) { return Vec2(w->getSize().width / 2, w->getSize().height / 2); }

}  // namespace

// ---------------------------------------------------------------------------
// Building

void ShopLayer::buildDrawPanel() {
  m_drawContainer = getWidgetByName("drawcard_container");
  // Finds a countdown label and creates its caption beside it, in the same parent. Both are handed
  // back by reference. Without the label no caption is made, so checking the timer pointer covers
  // the title as well.
  auto timerPair = [this](const char* name, ui::Label*& timer, ui::Label*& title) {
    timer = getWidget<ui::Label>(name);
    if (!timer) return;
    UIUtil::setUILabelBasicAttr(timer, "comic sans ms.ttf", 16, Color3B(255, 255, 255));
    // The time is anchored at its right edge and the caption at its left. Given the same position,
    // they meet there and read as one line however long the time gets.
    timer->setAnchorPoint(Vec2(1, 0.5f));
    title = ui::Label::create();
    UIUtil::setUILabelBasicAttr(title, "comic sans ms.ttf", 16, Color3B(255, 255, 255));
    title->setAnchorPoint(Vec2(0, 0.5f));
    title->setText(loc("ShopTag_FreeTimer"));
    timer->getParent()->addChild(title);
  };
  timerPair("free_draw_timer", m_gemTimer, m_gemTimerTitle);
  if (m_gemTimer) {
    // Shift the timer first; the caption copies the shifted position.
    m_gemTimer->setPositionX(m_gemTimer->getPositionX() + kTimerShift);
    m_gemTimerTitle->setPosition(m_gemTimer->getPosition());
  }
  timerPair("coin_free_draw_timer", m_coinTimer, m_coinTimerTitle);
  if (m_coinTimer) {
    // Two positions are kept because refreshDrawCardPanel uses this label in two ways: centred
    // text at the original x, a countdown ending at x + 10 where the caption begins.
    m_coinTimerX = m_coinTimer->getPositionX();
    m_coinTimerX10 = m_coinTimerX + kTimerShift;
    m_coinTimerTitle->setPosition(Vec2(m_coinTimerX10, m_coinTimer->getPositionY()));
  }
  m_luckyTip = getWidget<ui::Label>("gem_draw_tip");
  UIUtil::setUILabelBasicAttr(m_luckyTip, "Arial Black.ttf", 18, Color3B(255, 255, 255));
  UIUtil::setUILabelShadow(m_luckyTip, Size(1, -1));
  for (int i = 0; i < kDrawTypes; ++i) {
    std::string n = kDrawNames[i];
    m_costImgs[i] = getWidget<ui::ImageView>(n + "_cost_img");
    m_costLabels[i] = getWidget<ui::Label>(n + "_cost_label");
    UIUtil::setUILabelBasicAttr(m_costLabels[i], "Arial Black.ttf", 30, Color3B(255, 255, 255));
    m_drawButtons[i] = getWidget<ui::Button>(n + "_btn");
    if (m_drawButtons[i]) {
      // The tag is the draw type that onDrawCardTouched sends, so the button at index 2 asks for
      // type 3.
      m_drawButtons[i]->setTag(i + 1);
      m_drawButtons[i]->setTouchEnabled(true);
      m_drawButtons[i]->addTouchEventListener(this, ui::toucheventselector(&ShopLayer::onDrawCardTouched));
    }
    m_drawLabels[i] = getWidget<ui::LabelBMFont>(n + "_label");
    // Even indexes are single draws, odd ones ten draws.
    if (m_drawLabels[i]) m_drawLabels[i]->setText(loc(i % 2 == 0 ? "Shop_OneDraw" : "Shop_TenDraw"));
  }
  // Read before the first placeCostPair moves the icons. Taking the current position at each
  // redraw instead would make the pairs drift.
  if (m_costImgs[0]) m_gemOneCostX = m_costImgs[0]->getPositionX();
  if (m_costImgs[1]) m_gemTenCostX = m_costImgs[1]->getPositionX();
  if (auto* title = getWidget<ui::Label>("coin_draw_title")) title->setText(loc("Shop_FPDraw"));
  // The panels' glows sit 20 below each picture's middle (a picture's own
  // origin is its lower left corner, which put them at the panel's corner).
  for (int i = 0; i < 2; ++i) {
    ui::Widget* bg = getWidgetByName(i == 0 ? "gem_draw_bg" : "coin_draw_bg");
    if (bg) m_bgAni[i] = makeAni(bg, centreOf(bg) + Vec2(0, -20));
  }
  if (ui::Widget* tipImg = getWidgetByName("gem_draw_tip_img")) m_luckyAni = makeAni(tipImg, centreOf(tipImg));
}

// Builds one page for either kind of goods. Tiles are tagged 0 to tiles - 1, and the redraws find
// them by that tag. m_page must be set already, since it gives the page its size.
ui::Layout* ShopLayer::makePage(bool iap, int tiles) {
  ui::Layout* page = ui::Layout::create();
  page->setSize(m_page->getSize());
  for (int i = 0; i < tiles; ++i) {
    ui::Widget* tile = iap ? static_cast<ui::Widget*>(IapSubView::create())
                           : static_cast<ui::Widget*>(VipShopSubView::create());
    if (!tile) continue;
    tile->setTag(i);
    // Two rows of 210-point tiles fill the 432-point page: 222 apart, the
    // lower one on the page's bottom edge.
    tile->setPosition(Vec2((i % 3) * 248.0f, (1 - i / 3) * 222.0f));
    page->addChild(tile);
  }
  return page;
}

void ShopLayer::buildIapPanel() {
  m_iapContainer = getWidgetByName("iap_container");
  m_left = getWidget<ui::Button>("iap_left_btn");
  m_right = getWidget<ui::Button>("iap_right_btn");
  for (ui::Button* arrow : {m_left, m_right}) {
    if (!arrow) continue;
    arrow->setTouchEnabled(true);
    arrow->addTouchEventListener(this, ui::toucheventselector(&ShopLayer::onArrowTouched));
  }
  m_page = getWidget<ui::PageView>("iap_page");
  if (!m_page) return;
  // Covers page changes that do not come from the arrows, such as a swipe.
  m_page->addEventListenerPageView([this](Ref*, ui::PageViewEventType) { refreshIapLeftRightBtn(); });
  m_iapPages[0] = makePage(true, kTilesPerPage);
  m_iapPages[1] = makePage(true, 1);
  // The shop holds its own reference because refreshIAPPanel and refreshOtherPanel take all pages
  // out of the page view; otherwise the removal would destroy them.
  for (ui::Layout* page : m_iapPages) page->retain();
}

void ShopLayer::buildVipPanel() {
  m_vipContainer = getWidgetByName("vip_container");
  if (auto* title = getWidget<ui::Label>("vip_title")) title->setText("VIP");
  m_vipValue = getWidget<ui::Label>("vip_value");
  m_vipDesc = getWidget<ui::Label>("vip_desc_label");
  m_vipBar = getWidget<ui::LoadingBar>("vip_bar");
  m_vipExp = getWidget<ui::Label>("vip_exp_label");
  if (auto* go = getWidget<ui::Button>("vip_iap_btn")) {
    go->setTouchEnabled(true);
    go->addTouchEventListener(this, ui::toucheventselector(&ShopLayer::onGoToIapTouched));
  }
  if (auto* label = getWidget<ui::Label>("vip_iap_label")) label->setText(loc("Shop_VipGoToIap"));
  m_iapRewardLabel = getWidgetByName("iap_reward_label");
  if (auto* label = dynamic_cast<ui::Label*>(m_iapRewardLabel)) {
    UIUtil::setUILabelBasicAttr(label, "Arial Black.ttf", 20, Color3B(255, 255, 255));
    label->setText(loc("Shop_IapReward"));
  }
  m_iapRewardImg = getWidgetByName("iap_reward_img");
  if (auto* img = dynamic_cast<ui::ImageView*>(m_iapRewardImg)) {
    img->loadTexture("UI/friend_960/friend_touxiangdi04.png");
    img->setTouchEnabled(true);
    img->addTouchEventListener(this, ui::toucheventselector(&ShopLayer::onIapRewardTouched));
    // The card head goes in at a negative z order, so the frame texture is drawn over it.
    if (Sprite* head = Sprite::create(ResourceHelper::getCardHeadImgName(14014))) {
      head->setPosition(centreOf(img));
      img->addChild(head, -1);
    }
  }
  ui::Widget* box = getWidgetByName("vip_tableview_container");
  if (!box) return;
  // The shop is the table's data source and delegate. The table gets the touch group's priority,
  // the one init set to keep touches from the screens below.
  m_vipTable = placeColumnTable(box, VipCell::getRootViewSize().width, this, this, getTouchGroup()->getTouchPriority());
  if (m_vipTable) m_vipTable->reloadData();
}

// ---------------------------------------------------------------------------
// Red dots and the draw panel

void ShopLayer::refreshNoticeImg() {
  PlayerData* p = GetGameData()->getPlayerData();
  const int a = p->canFreeDrawCard() ? 1 : 0;
  const int g1 = affordable(p->getGem(), priceOf(1));
  const int g10 = affordable(p->getGem(), priceOf(2));
  const int f1 = affordable(p->getFriendPoint(), priceOf(3));
  const int f10 = affordable(p->getFriendPoint(), priceOf(4));
  const int counts[5] = {a + g1 + g10 + f1 + f10, a + g1, g10, f1, f10};
  for (int i = 0; i < 5; ++i) UIUtil::refreshRedPointNotice(m_notices[i], m_noticeLabels[i], counts[i]);
}

// Font and text change together. paidKey is used only when the draw is not free.
void ShopLayer::setDrawLabel(ui::LabelBMFont* label, bool free, const char* paidKey) {
  if (!label) return;
  label->setFntFile(free ? "UI/font/hanti_green24.fnt" : "UI/font/yellowbtn.fnt");
  label->setText(loc(free ? "Shop_FreeDraw" : paidKey));
}

// Switches the pair of glows at a button's upper and lower edge. Repeated calls with the same
// state change nothing, which matters because refreshDrawCardPanel calls it on each redraw.
void ShopLayer::setGlow(ui::Button* button, ZRCharaInst* glow[2], bool on) {
  if (!on) {
    for (int i = 0; i < 2; ++i) {
      if (glow[i]) glow[i]->removeFromParentAndCleanup(true);
      // The pointer must be cleared: the removed animation is no longer held by the button, and a
      // null glow[0] is what allows a new pair later.
      glow[i] = nullptr;
    }
    return;
  }
  if (!button || glow[0]) return;
  const float half = button->getSize().height / 2;
  for (int i = 0; i < 2; ++i) {
    // For a button 80 high the glows sit at y 80 and y 0; the lower one is mirrored by its
    // negative x scale.
    glow[i] = makeAni(button, Vec2(button->getSize().width / 2, i == 0 ? half * 2 : 0));
    if (!glow[i]) continue;
    glow[i]->setScaleX(i == 0 ? 0.7f : -0.7f);
    glow[i]->playAniByName("ui_button", 0, 30, true);
  }
}

// Centres icon and label as one group on x0, with x as the seam between them. Icon 40 wide, label
// 60, x0 200: the seam is 200 + 50 - 60 = 190, the icon covers 150 to 190 and the label 190 to
// 250, whose middle is 200 again. Call it after the text is set, since the label's width enters
// the sum.
void ShopLayer::placeCostPair(ui::ImageView* icon, ui::Label* label, float x0, float y) {
  if (!icon || !label) return;
  const float wi = icon->getSize().width * icon->getScaleX();
  const float wl = label->getContentSize().width;
  const float x = x0 + (wi + wl) / 2 - wl;
  icon->setPosition(Vec2(x - wi / 2, y));
  label->setAnchorPoint(Vec2(0, 0.5f));
  label->setPosition(Vec2(x, y));
}

// The label's visibility serves as the remembered state: visible means a countdown was running at
// the last redraw. Each frame compares it with the player data and only a change causes a full
// redraw; otherwise just the time text is renewed.
void ShopLayer::refreshGemTimer() {
  if (!m_gemTimer) return;
  PlayerData* p = GetGameData()->getPlayerData();
  if (m_gemTimer->isVisible()) {
    if (p->canFreeDrawCard()) {
      // Hidden here as well, because refreshDrawCardPanel can return before it reaches these
      // labels.
      m_gemTimer->setVisible(false);
      m_gemTimerTitle->setVisible(false);
      refreshDrawCardPanel();
    } else {
      m_gemTimer->setText(ResourceHelper::getTimeString(static_cast<int>(p->getFreeDrawCD())));
    }
  } else if (!p->canFreeDrawCard()) {
    // The free draw has been used since the last redraw, so the countdown has to appear.
    refreshDrawCardPanel();
  }
}

// Works like refreshGemTimer, but reads the state from the caption: the friend-point label itself
// also shows the remaining count or the used-up text, so its own visibility says nothing about a
// running countdown.
void ShopLayer::refreshCoinTimer() {
  if (!m_coinTimerTitle) return;
  PlayerData* p = GetGameData()->getPlayerData();
  const bool left = p->getCoinFreeDrawCount() > 0;
  const bool running = !p->canCoinFreeDrawCard();
  if (m_coinTimerTitle->isVisible()) {
    // A countdown is shown only with free draws left and the wait still on; when either ends, the
    // panel is redrawn in its new state.
    if (!left || !running) {
      m_coinTimerTitle->setVisible(false);
      refreshDrawCardPanel();
    } else {
      m_coinTimer->setText(ResourceHelper::getTimeString(static_cast<int>(p->getCoinFreeDrawCD())));
    }
  } else if (left && running) {
    refreshDrawCardPanel();
  }
}

// Redraws prices, buttons, countdowns and the lucky meter from the player data. Texts come first
// and placement after, because the position of each price depends on its width. update calls this
// when a countdown changes state, so the visibility set here must agree with what the two timer
// methods test.
void ShopLayer::refreshDrawCardPanel() {
  if (!m_drawContainer || !m_costLabels[0]) return;
  PlayerData* p = GetGameData()->getPlayerData();
  // Gem single draw.
  const bool gemFree = p->canFreeDrawCard();
  // A free draw shows a price of 0 and lights the glow; the table price returns once it is used.
  m_costLabels[0]->setText(gemFree ? "0" : std::to_string(priceOf(1)));
  setGlow(m_drawButtons[0], m_gemGlow, gemFree);
  if (m_gemTimer) {
    m_gemTimer->setVisible(!gemFree);
    m_gemTimerTitle->setVisible(!gemFree);
    if (!gemFree) m_gemTimer->setText(ResourceHelper::getTimeString(static_cast<int>(p->getFreeDrawCD())));
  }
  setDrawLabel(m_drawLabels[0], gemFree, "Shop_OneDraw");
  // Friendship-point single draw: free, waiting, or no free draw left today.
  const int left = p->getCoinFreeDrawCount();
  // Both conditions are needed: the wait must be over and the day's count must not be used up.
  const bool coinFree = p->canCoinFreeDrawCard() && left > 0;
  m_costLabels[2]->setText(coinFree ? "0" : std::to_string(priceOf(3)));
  setGlow(m_drawButtons[2], m_coinGlow, coinFree);
  setDrawLabel(m_drawLabels[2], coinFree, "Shop_OneDraw");
  if (m_coinTimer) {
    // Sets the white colour again on each redraw, because the used-up state below tints the same
    // label.
    UIUtil::setUILabelBasicAttr(m_coinTimer, "comic sans ms.ttf", 16, Color3B(255, 255, 255));
    // Free now: the label is centred and shows the remaining count out of kFreeCoinDraws, for
    // example 3 and 5, with the caption hidden.
    if (coinFree) {
      m_coinTimer->setAnchorPoint(Vec2(0.5f, 0.5f));
      m_coinTimer->setPositionX(m_coinTimerX);
      m_coinTimer->setText(DialogText::format("Draw_Times_Txt", left, kFreeCoinDraws));
      m_coinTimerTitle->setVisible(false);
    } else if (left > 0) {
      // Waiting: the label is anchored at its right edge again and ends where the caption begins.
      m_coinTimer->setAnchorPoint(Vec2(1, 0.5f));
      m_coinTimer->setPositionX(m_coinTimerX10);
      m_coinTimer->setText(ResourceHelper::getTimeString(static_cast<int>(p->getCoinFreeDrawCD())));
      m_coinTimerTitle->setVisible(true);
    } else {
      // None left: the centred text has no countdown next to it, and the hidden caption stops
      // refreshCoinTimer from overwriting it with a time.
      m_coinTimer->setAnchorPoint(Vec2(0.5f, 0.5f));
      m_coinTimer->setPositionX(m_coinTimerX);
      m_coinTimer->setText(loc("Draw_Times_Run_out_Txt"));
      UIUtil::setUILabelColor(m_coinTimer, Color3B(247, 211, 185));
      m_coinTimerTitle->setVisible(false);
    }
  }
  // Ten draws have no free variant, so they show the table price in every state.
  m_costLabels[1]->setText(std::to_string(priceOf(2)));
  if (m_costLabels[3]) m_costLabels[3]->setText(std::to_string(priceOf(4)));
  // Both panels use the gem panel's measurements: types 1 and 3 share one x, types 2 and 4 the
  // other, and the first price label gives the height for all four.
  const float y = m_costLabels[0]->getPositionY();
  for (int i = 0; i < kDrawTypes; ++i) {
    placeCostPair(m_costImgs[i], m_costLabels[i], i % 2 == 0 ? m_gemOneCostX : m_gemTenCostX, y);
  }
  LuckyData* luck = GetGameData()->getLuckyData();
  if (m_luckyTip) {
    m_luckyTip->setText(luck->isDrawCardLuckyFull() ? loc("Shop_LukcyFull")
                                                    : DialogText::format("Shop_LukcyDesc", luck->getRemainTimesToFull()));
  }
  if (m_luckyAni) {
    // The marker is visible and playing only while the meter is full; otherwise it is hidden and
    // its animation stopped.
    m_luckyAni->setVisible(luck->isDrawCardLuckyFull());
    if (luck->isDrawCardLuckyFull()) {
      m_luckyAni->playAniByName("ui_nextsel", true);
    } else {
      m_luckyAni->forceStop();
    }
  }
  refreshNoticeImg();
}

// ---------------------------------------------------------------------------
// Recharge

void ShopLayer::refreshIAPPanel() {
  Array* offers = GetGameData()->getIapData()->getIapList();
  // Until offers have arrived the whole container is off. onReceiveIapList runs the redraw again
  // when they come.
  if (!offers || offers->count() == 0) {
    if (m_iapContainer) m_iapContainer->setEnabled(false);
    return;
  }
  if (m_iapContainer) m_iapContainer->setEnabled(true);
  const int vip = GetGameData()->getVipData()->getVipLv();
  // The reward hint is shown up to VIP level 1 and goes away from level 2 on.
  shoptext::enable(m_iapRewardLabel, vip <= 1);
  shoptext::enable(m_iapRewardImg, vip <= 1);
  // Read before the pages are removed, so that a redraw, for example after a month card reply,
  // keeps the player on the same page.
  const int remembered = m_page->getCurPageIndex();
  m_page->removeAllPages();
  m_page->addPage(m_iapPages[0]);
  m_page->addPage(m_iapPages[1]);
  m_page->jumpToPage(remembered >= 1 ? 1 : 0);
  // All tiles are hidden first, then those with an offer are shown, so a shorter list leaves no
  // old tile behind.
  for (ui::Layout* page : m_iapPages) {
    for (Node* tile : page->getChildren()) shoptext::enable(dynamic_cast<ui::Widget*>(tile), false);
  }
  // Six tiles on page one, one on page two: later offers are not shown.
  for (unsigned int j = 0; j < offers->count(); ++j) {
    // Offer 5 is page 0, tile 5; offer 6 is page 1, tile 0. Offer 7 would be tile 1 of page 1,
    // which does not exist, so the lookup finds nothing and it is skipped.
    const int page = static_cast<int>(j) / kTilesPerPage;
    if (page > 1) break;
    auto* tile = dynamic_cast<IapSubView*>(m_iapPages[page]->getChildByTag(static_cast<int>(j) % kTilesPerPage));
    if (!tile) continue;
    tile->loadIapId(dynamic_cast<IapItem*>(offers->objectAtIndex(j)));
    shoptext::enable(tile, true);
  }
  refreshIapLeftRightBtn();
}

// An arrow works only if there is a page on its side: on the first of two pages left is off and
// right is on. With no pages last is -1 and both are off.
void ShopLayer::refreshIapLeftRightBtn() {
  if (!m_page) return;
  const int index = m_page->getCurPageIndex();
  const int last = static_cast<int>(m_page->getPages()->count()) - 1;
  auto set = [](ui::Button* arrow, bool on) {
    if (!arrow) return;
    arrow->setTouchEnabled(on);
    arrow->setBright(on);
  };
  set(m_left, index > 0);
  set(m_right, index < last);
}

void ShopLayer::onArrowTouched(Ref* sender, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED || !m_page) return;
  SoundManager::getInstance()->playButtonTouchEffect();
  // Both arrows share this handler, and the sender tells the direction.
  const int step = sender == m_left ? -1 : 1;
  const int next = m_page->getCurPageIndex() + step;
  // The target is checked against the current page count, so a tap at either end scrolls nowhere.
  if (next >= 0 && next < static_cast<int>(m_page->getPages()->count())) m_page->scrollToPage(next);
  refreshIapLeftRightBtn();
}

// ---------------------------------------------------------------------------
// VIP

void ShopLayer::refreshVIPPanel() {
  const int lv = GetGameData()->getVipData()->getVipLv();
  const int exp = GetGameData()->getVipData()->getVipExp();
  const int maxLv = GetVipConfig()->getMaxVipLv();
  if (m_vipValue) m_vipValue->setText(std::to_string(lv));
  // The level being worked towards, held at the top level: with 10 levels, 3 gives 4, and both 9
  // and 10 give 10.
  const int nextLv = lv + 1 < maxLv ? lv + 1 : maxLv;
  // A missing next row needs nothing: the bar shows full.
  VipDat* next = GetVipConfig()->getDatByVipLv(nextLv);
  const int needed = next ? next->getGem() : 0;
  // At the top level the requirement itself is shown, so the text reads full whatever the stored
  // experience is.
  const int shown = lv >= maxLv ? needed : exp;
  if (m_vipExp) m_vipExp->setText(std::to_string(shown) + "/" + std::to_string(needed));
  // Whole percent, capped at 100: 125 of 500 gives 25. A requirement of 0 counts as full and is
  // kept out of the division.
  if (m_vipBar) m_vipBar->setPercent(needed > 0 ? std::min(100, shown * 100 / needed) : 100);
  if (m_vipDesc) {
    m_vipDesc->setVisible(lv < maxLv);
    if (lv < maxLv) m_vipDesc->setText(DialogText::format("Shop_VipDesc", needed - exp));
  }
  if (!m_vipTable) return;
  m_vipTable->reloadData();
  // Index of the row for the player's level, since rows run from the highest level at index 0
  // downwards. With 10 levels and the player at 3, k is 7, which getRow maps back to level 3.
  // Level 0 has no row of its own, so it uses level 1's, at index 9.
  const int k = maxLv - lv - (lv == 0 ? 1 : 0);
  // Set after the reload, as a jump without animation. With row k starting k * 286 above the
  // content's lower edge, this offset brings it to the top of the view.
  m_vipTable->setContentOffset(Vec2(0, (m_vipTable->getViewSize().height - kRowHeight) - k * kRowHeight), false);
  for (unsigned int i = 0; i < numberOfCellsInTableView(m_vipTable); ++i) {
    TableViewCell* cell = m_vipTable->cellAtIndex(i);
    // Rows without a live cell are skipped here; tableCellAtIndex fills them when they are asked
    // for.
    auto* row = cell ? dynamic_cast<VipCell*>(cell->getChildByTag(VipCell::kCellTag)) : nullptr;
    if (!row) continue;
    row->setHighlight(row->getVipLv() == lv);
    row->refreshGainButton();
  }
}

// Zero-based level of a table index, counted from the top level: with 10 levels, index 0 gives 9
// and index 9 gives 0. Callers add 1 for the actual VIP level.
int ShopLayer::getRow(int index) const { return GetVipConfig()->getMaxVipLv() - index - 1; }

Size ShopLayer::tableCellSizeForIndex(TableView*, unsigned int) { return VipCell::getRootViewSize(); }

unsigned int ShopLayer::numberOfCellsInTableView(TableView*) {
  // The lower bound of 0 matters because a negative maximum would turn into a huge count when cast
  // to unsigned.
  return static_cast<unsigned int>(std::max(0, GetVipConfig()->getMaxVipLv()));
}

TableViewCell* ShopLayer::tableCellAtIndex(TableView* table, unsigned int idx) {
  // A reused cell already holds its VipCell, found by tag; only a fresh one gets a new child.
  // Contents and highlight are then set for both, so nothing of the former level remains.
  TableViewCell* cell = table->dequeueCell();
  if (!cell) {
    cell = TableViewCell::create();
    if (VipCell* row = VipCell::create()) {
      row->setTag(VipCell::kCellTag);
      cell->addChild(row);
    }
  }
  if (auto* row = dynamic_cast<VipCell*>(cell->getChildByTag(VipCell::kCellTag))) {
    const int lv = getRow(static_cast<int>(idx)) + 1;
    row->loadVipLv(lv);
    row->setHighlight(lv == GetGameData()->getVipData()->getVipLv());
  }
  return cell;
}

void ShopLayer::tableCellTouched(TableView* table, TableViewCell* cell) {
  auto* row = cell ? dynamic_cast<VipCell*>(cell->getChildByTag(VipCell::kCellTag)) : nullptr;
  if (!row) return;
  // The row works out from the touch point which reward was hit. An id that is neither card nor
  // item opens nothing and makes no sound.
  const int id = row->getTouchedRewardItemId(table->getTouch());
  if (ResourceHelper::isCard(id)) {
    SoundManager::getInstance()->playButtonTouchEffect();
    GameScene::getInstance()->showCardDetail(id, 0);
  } else if (ResourceHelper::isItem(id)) {
    SoundManager::getInstance()->playButtonTouchEffect();
    GameScene::getInstance()->showItemDetail(id, kItemPopUpPlain, -1, 0);
  }
}

// ---------------------------------------------------------------------------
// Other goods

ui::Layout* ShopLayer::getOtherPages(int index) {
  while (static_cast<int>(m_otherPages->count()) <= index) m_otherPages->addObject(makePage(false, kTilesPerPage));
  // Pages are made on first need and kept in m_otherPages for later redraws. The loop above has
  // filled the array up to this index, so the access is in range for any index from 0.
  return dynamic_cast<ui::Layout*>(m_otherPages->objectAtIndex(static_cast<unsigned int>(index)));
}

// Rebuilds the goods in two passes: first the list in m_otherItems, with the server's items ahead
// of the locked placeholders, then the tiles from that list. It takes the page view over from the
// recharge offers, so the reward hint is switched off and their pages are removed; the shop's own
// references keep those pages alive.
void ShopLayer::refreshOtherPanel() {
  if (!m_page) return;
  shoptext::enable(m_iapRewardLabel, false);
  shoptext::enable(m_iapRewardImg, false);
  if (m_iapContainer) m_iapContainer->setEnabled(true);
  const int remembered = m_page->getCurPageIndex();
  m_page->removeAllPages();
  m_otherItems->removeAllObjects();
  std::vector<ShopItem*> entries;
  std::vector<int> taken;
  if (ShopData* shop = GetGameData()->getShops()->getShopByType(kShopTypeGemMart)) {
    for (const DictElement& e : shop->getShopItems()->elements()) {
      if (auto* item = dynamic_cast<ShopItem*>(e.object)) entries.push_back(item);
    }
  }
  // The items come out of a dictionary, so their order on screen has to be set by slot here.
  std::sort(entries.begin(), entries.end(), [](ShopItem* a, ShopItem* b) { return a->getSlot() < b->getSlot(); });
  for (ShopItem* item : entries) {
    m_otherItems->addObject(item);
    // Remembers which slots are filled, so that the next pass adds no placeholder for them.
    taken.push_back(item->getSlot());
  }
  // Slots the server did not list: locked placeholders, in slot order.
  if (ShopDat* info = GetShopConfig()->getShopInfo(kShopTypeGemMart)) {
    for (const auto& kv : GetShopSlotConfig()->getInfo(info->getGroupId())) {
      ShopSlotDat* slot = kv.second;
      if (!slot || std::find(taken.begin(), taken.end(), slot->getSlotId()) != taken.end()) continue;
      ShopRandomDat* random = GetShopRandomConfig()->getInfo(slot->getRandomId());
      // Without a row in the random table there is no item or count to show, so the slot is left
      // out.
      if (!random) continue;
      ShopItemVipDummy* dummy = ShopItemVipDummy::create();
      // The slot's parameter becomes the VIP level of the placeholder.
      dummy->setVipLv(slot->getParam());
      dummy->setSlot(slot->getSlotId());
      dummy->setItemId(random->getItemId());
      dummy->setCount(random->getItemCount());
      m_otherItems->addObject(dummy);
    }
  }
  const int count = static_cast<int>(m_otherItems->count());
  // Rounds up: 13 entries need (13 + 5) / 6 = 3 pages, 12 need 2, and an empty list needs none.
  const int pages = (count + kTilesPerPage - 1) / kTilesPerPage;
  for (ui::Button* arrow : {m_left, m_right}) {
    if (arrow) arrow->setVisible(pages > 1);
  }
  for (int i = 0; i < count; ++i) {
    ui::Layout* page = getOtherPages(i / kTilesPerPage);
    // The first entry of a page prepares it: its tiles are hidden, then it joins the page view. On
    // a last page with one entry the other five tiles stay hidden instead of showing goods from an
    // earlier redraw.
    if (i % kTilesPerPage == 0) {
      for (Node* tile : page->getChildren()) shoptext::enable(dynamic_cast<ui::Widget*>(tile), false);
      m_page->addPage(page);
    }
    if (auto* tile = dynamic_cast<VipShopSubView*>(page->getChildByTag(i % kTilesPerPage))) {
      tile->loadShopItem(dynamic_cast<ShopItem*>(m_otherItems->objectAtIndex(static_cast<unsigned int>(i))));
      shoptext::enable(tile, true);
    }
  }
  // The remembered page may no longer exist: page 2 remembered with two pages left becomes index
  // 1. Without any page there is nothing to jump to.
  if (pages > 0) m_page->jumpToPage(std::min(std::max(remembered, 0), pages - 1));
  refreshIapLeftRightBtn();
}
