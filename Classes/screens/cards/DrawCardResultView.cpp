/*
 * Shows the outcome of one or ten draws and reveals the results one at a time over a darkened
 * panel. loadResult keeps the result array, fills the final widgets behind the cover and starts
 * the reveal. Each reveal ends in onAnimationFinish, which may pause for a gained-card dialog
 * before checkIfNeedPlayNextAni moves m_aniIndex on and plays the next or ends the run. Skipping
 * jumps the index to the end. init must have succeeded first, as later code uses the widgets it
 * finds without checking them.
 */
#include "screens/cards/DrawCardResultView.h"

#include "animation/ZRCharaInst.h"
#include "animation/ZRCharactorManager.h"
#include "app/GameScene.h"
#include "app/GameState.h"
#include "app/ResourceHelper.h"
#include "app/SoundManager.h"
#include "app/UIDataSharer.h"
#include "app/UIUtil.h"
#include "app/dialogs/PopUpAnimationLayer.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"
#include "app/widgets/MoneyView.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/CardInfoDat.h"
#include "data/config/ItemInfoConfig.h"
#include "data/config/ItemInfoDat.h"
#include "data/model/CardData.h"
#include "data/model/GameData.h"
#include "data/model/PlayerData.h"
#include "data/model/VipData.h"
#include "data/model/WireValue.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "network/NetManager.h"
#include "screens/cards/MainCardPieceView.h"
#include "screens/cards/MainCardView.h"
#include "screens/cards/MainItemView.h"
#include "screens/cards/QuestGainCardPopUp.h"
#include "screens/cards/SendOnce.h"
#include "screens/cards/StarView.h"
#include "screens/cards/WidgetText.h"
#include "screens/hub/HubTutorial.h"

using namespace engine;
using zr::animation::ZRCharaInst;

namespace {
constexpr const char* kAniFile = "animation/ui_main.chr";
constexpr float kBigScale = 0.75f;
const char* loc(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }

bool isCardFragment(int itemId) {
  // The id is checked to be an item before the item table is asked; other ids simply count as no
  // fragment.
  ItemInfoDat* row = ResourceHelper::isItem(itemId) ? GetItemInfoConfig()->getDatByID(itemId) : nullptr;
  return row && row->isCardFrag();
}

// Builds a card for display from type and level alone; it is not looked up in the player's bag.
CardData* displayCard(int type, int level) {
  CardData* card = CardData::create();
  card->loadWithData(0, 0, type, level, 1, 1, 100000);
  return card;
}

// The laid-out size of a card face (the big face is twice the normal one).
Size faceSize(const MainCardView* card) {
  const float k = card->isBig() ? 2.0f : 1.0f;
  return Size(card->getRootViewWidth() * k, card->getRootViewHeight() * k);
}

// Each widget is centred on its parent's point (0, 0) or in the container.
void centre(ui::Widget* w, const Size& box, float scale, const Size& own) {
  // Works out the lower-left corner that centres the scaled widget. A box 200 wide and a widget
  // 300 wide at scale 0.75 give 100 - 112.5 = -12.5, so the widget overhangs equally on both
  // sides.
  w->setPosition(Vec2(box.width / 2 - own.width * scale / 2, box.height / 2 - own.height * scale / 2));
}
}  // namespace

DrawCardResultView::DrawCardResultView() : m_draw(std::make_unique<SendOnce>(kDrawRoute)) {}

DrawCardResultView::~DrawCardResultView() {
  // Balances the retain taken in loadResult.
  if (m_results) m_results->release();
}

bool DrawCardResultView::init() {
  if (!BaseLayer::init() || !loadLayout("DrawCardResultView")) return false;
  getTouchGroup()->setTouchPriority(kTouchPriority);
  if (ui::Widget* panel = getWidgetByName("panel")) panel->setTouchEnabled(true);
  m_single = getWidgetByName("single_draw_result");
  m_singleContainer = getWidgetByName("single_draw_result_container");
  m_ten = getWidgetByName("ten_draw_result");
  m_aniPanel = getWidgetByName("ani_panel");
  m_skip = getWidgetByName("exit_ani_btn");
  if (!m_single || !m_singleContainer || !m_ten || !m_aniPanel || !m_skip) return false;
  WidgetText::set(getWidgetByName("single_draw_title"), loc("Single_Draw_Title"));
  // Taps are taken by the container, not by the widgets inside it, whose own buttons slotIn turns
  // off. onResultTouched then works out what the container shows.
  m_singleContainer->setTouchEnabled(true);
  m_singleContainer->addTouchEventListener(this, ui::toucheventselector(&DrawCardResultView::onResultTouched));
  for (int i = 0; i < 10; ++i) {
    // The number in the name is also the index of the result shown there, so container 3 holds the
    // fourth result.
    m_tenContainers[i] = getWidgetByName(StringUtil::stringWithFormat("ten_draw_result_container%d", i));
    if (!m_tenContainers[i]) return false;
    m_tenContainers[i]->setTouchEnabled(true);
    m_tenContainers[i]->addTouchEventListener(this, ui::toucheventselector(&DrawCardResultView::onResultTouched));
  }
  struct Button {
    const char* name;
    void (DrawCardResultView::*handler)(Ref*, ui::TouchEventType);
  };
  for (const Button& b : {Button{"draw_again", &DrawCardResultView::onContinueTouched},
                          Button{"share_btn", &DrawCardResultView::onShareTouchedEx},
                          Button{"return_btn", &DrawCardResultView::onReturnTouched},
                          Button{"exit_ani_btn", &DrawCardResultView::onExitAniTouched}}) {
    ui::Widget* w = getWidgetByName(b.name);
    if (!w) return false;
    w->addTouchEventListener(this, static_cast<ui::SEL_TouchEvent>(b.handler));
  }
  if (auto* again = getWidget<ui::Button>("draw_again")) {
    UIUtil::setUIButtonBasicAttr(again, "Arial Black.ttf", 24, UIUtil::getColorByType(kColorTypeDarkBrown));
    UIUtil::setUIButtonBold(again, 0.8f);
  }
  WidgetText::set(getWidgetByName("draw_label"), loc("Shop_DrawResultContinue"));
  WidgetText::set(getWidgetByName("share_label"), loc("Share_Txt"));
  WidgetText::set(getWidgetByName("exit_ani_label"), loc("DRAWCARD_SKIP"));
  // The order matters: the index is passed on as the counter's type, and refreshPlayerInfo writes
  // coins, gems and friend points to 0, 1 and 2.
  const char* panels[3] = {"coin_panel", "gem_panel", "fp_panel"};
  for (int i = 0; i < 3; ++i) {
    ui::Widget* panel = getWidgetByName(panels[i]);
    m_counters[i] = MoneyView::create();
    if (!panel || !m_counters[i]) return false;
    m_counters[i]->setType(i, true);
    if (i == 2) m_counters[i]->setBackgroundIsLight(false);
    panel->addChild(m_counters[i]);
  }
  m_aniPanel->setTouchEnabled(true);
  m_aniPanel->setVisible(true);
  m_aniCover = getWidgetByName("ani_cover");
  setAnimating(false);
  m_single->setEnabled(false);
  m_single->setVisible(false);
  m_ten->setEnabled(false);
  m_ten->setVisible(false);
  return true;
}

void DrawCardResultView::addNotificationListener() {
  NotificationCenter* c = NotificationCenter::getInstance();
  c->addObserver(this, [this](Ref*) { refreshPlayerInfo(); }, "onCoinChange");
  // Resumes a reveal that onAnimationFinish paused for the dialog.
  c->addObserver(this, callfuncO(&DrawCardResultView::onGainCardClosed), QuestGainCardPopUp::kCloseNotification);
}

void DrawCardResultView::onEnter() {
  BaseLayer::onEnter();
  refreshPlayerInfo();
}

void DrawCardResultView::onExit() {
  // Stops the running sequence, whose last step calls back into this object.
  stopAnimations();
  BaseLayer::onExit();
}

void DrawCardResultView::checkIfHasCompleteMainQuest() { GameScene::getInstance()->hideQuestPopup(); }

void DrawCardResultView::refreshPlayerInfo() {
  PlayerData* player = GetGameData()->getPlayerData();
  m_counters[0]->setNum(player->getCoin());
  m_counters[1]->setNum(player->getGem());
  m_counters[2]->setNum(player->getFriendPoint());
}

int DrawCardResultView::displayLevel(int drawType) {
  // The level shown depends on the draw type and the tutorial, not on the result's data: 30 in the
  // main tutorial and for draw types 1 and 2, otherwise 1.
  if (HubTutorial::inMainTutorial() || drawType == 1 || drawType == 2) return 30;
  return 1;
}

int DrawCardResultView::getResultCount() const { return m_results ? static_cast<int>(m_results->count()) : 0; }

// The panel's enabled flag is the only record of a running reveal; setAnimating sets it.
bool DrawCardResultView::isRevealing() const { return m_aniPanel->isEnabled(); }

int DrawCardResultView::resultItemId(int index) const {
  // Gives 0 when there are no results or the entry is not a dictionary. The index is not checked
  // here, so callers keep it below getResultCount.
  auto* d = m_results ? dynamic_cast<Dictionary*>(m_results->objectAtIndex(index)) : nullptr;
  int id = 0;
  if (d) WireValue::readInt(d, "itemId", id);
  return id;
}

int DrawCardResultView::resultCount(int index) const {
  auto* d = m_results ? dynamic_cast<Dictionary*>(m_results->objectAtIndex(index)) : nullptr;
  int n = 0;
  if (d) WireValue::readInt(d, "count", n);
  return n;
}

// ---------------------------------------------------------------------------
// Result widgets

DrawCardResultView::Slot DrawCardResultView::slotIn(ui::Widget* container, bool big) {
  // Finds the container's three widgets by tag and creates those not there yet, so a later draw
  // reuses them instead of stacking new ones on top. A widget that can't be created stays null,
  // which hideSlot and showInSlot accept.
  Slot s;
  const Size& box = container->getSize();
  s.card = dynamic_cast<MainCardView*>(container->getChildByTag(kCardTag));
  // The big flag counts only when the card is created; a card found by tag keeps its size. A
  // container must therefore be passed the same flag each time.
  if (!s.card && (s.card = big ? MainCardView::createBig() : MainCardView::create())) {
    s.card->setTag(kCardTag);
    s.card->setButtonTouchEnabled(false);
    const float scale = big ? kBigScale : 1.0f;
    s.card->setScale(scale);
    centre(s.card, box, scale, faceSize(s.card));
    container->addChild(s.card);
  }
  s.item = dynamic_cast<MainItemView*>(container->getChildByTag(kItemTag));
  if (!s.item && (s.item = MainItemView::create())) {
    s.item->setTag(kItemTag);
    if (s.item->getButton()) s.item->getButton()->setTouchEnabled(false);
    centre(s.item, box, 1, s.item->getSize());
    container->addChild(s.item);
  }
  s.frag = dynamic_cast<MainCardPieceView*>(container->getChildByTag(kFragTag));
  if (!s.frag && (s.frag = MainCardPieceView::create())) {
    s.frag->setTag(kFragTag);
    if (s.frag->getBgButton()) s.frag->getBgButton()->setTouchEnabled(false);
    centre(s.frag, box, 1, s.frag->getSize());
    container->addChild(s.frag);
  }
  return s;
}

// Needed before showInSlot on a reused slot, since that method turns one widget on but never turns
// the others off. Without it a card from the last draw could stay over a new item.
void DrawCardResultView::hideSlot(const Slot& s) {
  for (ui::Widget* w : {static_cast<ui::Widget*>(s.card), static_cast<ui::Widget*>(s.item),
                        static_cast<ui::Widget*>(s.frag)}) {
    if (!w) continue;
    w->setEnabled(false);
    w->setVisible(false);
  }
}

void DrawCardResultView::showInSlot(const Slot& s, int itemId, int count, bool glow) {
  ui::Widget* shown = nullptr;
  // Card, then fragment, then plain item: a fragment is itself an item, so it has to be tested
  // before the general case. An id that fits neither of the first two, or whose widget is null,
  // falls through to the item widget.
  if (ResourceHelper::isCard(itemId) && s.card) {
    // Reads m_drawType, so loadResult must store the new draw type before it fills any slot.
    s.card->loadCard(displayCard(itemId, displayLevel(m_drawType)));
    if (glow) s.card->checkLightAnimation();
    shown = s.card;
  } else if (isCardFragment(itemId) && s.frag) {
    s.frag->load(itemId, count);
    if (glow) s.frag->checkLightAnimation();
    shown = s.frag;
  } else if (s.item) {
    s.item->loadItem(itemId, count);
    if (glow) s.item->checkLightAnimation();
    shown = s.item;
  }
  if (!shown) return;
  shown->setEnabled(true);
  shown->setVisible(true);
}

// Returns the view to its idle state: no results, both result panels hidden and no reveal running.
// The slot widgets stay in their containers for the next draw.
void DrawCardResultView::clearResults() {
  stopAnimations();
  if (m_results) m_results->release();
  m_results = nullptr;
  m_aniIndex = 0;
  m_waitingGainDialog = false;
  m_single->setEnabled(false);
  m_single->setVisible(false);
  m_ten->setEnabled(false);
  m_ten->setVisible(false);
  setAnimating(false);
}

void DrawCardResultView::loadResult(Array* results, int drawType) {
  const size_t n = results ? results->count() : 0;
  // The layout has places for exactly one or ten results. A null array counts as zero and ends
  // here too.
  if (n != 1 && n != 10) {
    // Nothing of an earlier draw may pass for this one's result.
    clearResults();
    return;
  }
  // Retained before the old array is released, because both may be the same object and releasing
  // first could destroy it.
  results->retain();
  if (m_results) m_results->release();
  m_results = results;
  m_drawType = drawType;
  m_aniIndex = 0;
  m_waitingGainDialog = false;
  if (n == 1) {
    m_ten->setEnabled(false);
    m_ten->setVisible(false);
    m_single->setEnabled(true);
    m_single->setVisible(true);
    const Slot s = slotIn(m_singleContainer, true);
    hideSlot(s);
    auto* stars = dynamic_cast<StarView*>(m_singleContainer->getChildByTag(kStarTag));
    if (!stars && (stars = StarView::create())) {
      stars->setTag(kStarTag);
      stars->setAlignment(StarView::kAlignCenter);
      m_singleContainer->addChild(stars);
    }
    // Hidden first and shown again only for a card with a config row, so an item drawn after a
    // card doesn't inherit its stars.
    if (stars) {
      stars->setEnabled(false);
      stars->setVisible(false);
    }
    const int id = resultItemId(0);
    showInSlot(s, id, resultCount(0), true);
    CardInfoDat* card = ResourceHelper::isCard(id) ? GetCardInfoConfig()->getDatByID(id) : nullptr;
    if (stars && card) {
      stars->loadStarNum(card->getStars());
      const float w = stars->getSize().width;
      // Centres the row with a shift of 3 to the right: a container 300 wide and stars 120 wide
      // give 90 + 3 = 93. The negative height places the row just below the container's bottom
      // edge.
      stars->setPosition(Vec2((m_singleContainer->getSize().width - w) / 2 + 3, -stars->getSize().height));
      stars->setEnabled(true);
      stars->setVisible(true);
    }
  } else {
    m_single->setEnabled(false);
    m_single->setVisible(false);
    m_ten->setEnabled(true);
    m_ten->setVisible(true);
    for (int i = 0; i < 10; ++i) {
      const Slot s = slotIn(m_tenContainers[i], false);
      hideSlot(s);
      // All ten are filled before the reveal begins, so ending it early needs no further loading.
      showInSlot(s, resultItemId(i), resultCount(i), true);
    }
  }
  if (ZRCharaInst* bg = animation(kBgAniTag, 2)) {
    bg->playAniByName("ui_cardgainbg", true);
    bg->setVisible(true);
  }
  setAnimating(true);
  VipData* vip = GetGameData()->getVipData();
  // The level must be above kSkipVipLevel, not equal to it. Without VIP data the skip button stays
  // hidden.
  const bool canSkip = vip && vip->getVipLv() > kSkipVipLevel;
  m_skip->setEnabled(canSkip);
  m_skip->setVisible(canSkip);
  // Comes last because it reads the results, the index and the draw type set above.
  playDrawCardAnimation();
}

// ---------------------------------------------------------------------------
// Reveal

void DrawCardResultView::setAnimating(bool on) {
  m_aniPanel->setEnabled(on);
  // The panel stays visible; its cover darkens the results only while revealing.
  if (m_aniCover) m_aniCover->setVisible(on);
}

Node* DrawCardResultView::animationBase() {
  // One base node is made on first use and kept. It carries the moving content and the timed
  // sequence, so stopping its actions stops the reveal.
  Node* base = m_aniPanel->getChildByTag(kBaseTag);
  if (base) return base;
  base = Node::create();
  base->setTag(kBaseTag);
  base->setAnchorPoint(Vec2(0.5f, 0.5f));
  // Drawn above the two effects, which loadResult and playDrawCardAnimation add at 2 and 1.
  m_aniPanel->addChild(base, 3);
  return base;
}

ZRCharaInst* DrawCardResultView::animation(int tag, int z) {
  // Each tag has one instance, created and positioned on first use and then replayed. The result
  // is null if the manager can't create one, so callers check it and go on without the effect.
  if (auto* inst = dynamic_cast<ZRCharaInst*>(m_aniPanel->getChildByTag(tag))) return inst;
  ZRCharaInst* inst = zr::animation::ZRCharactorManager::SharedCharactorManager()->createInstanceOfId(kAniFile, nullptr);
  if (!inst) return nullptr;
  inst->setTag(tag);
  inst->setPosition(m_aniPanel->convertToNodeSpace(UIUtil::getScreenCenter()));
  m_aniPanel->addChild(inst, z);
  return inst;
}

void DrawCardResultView::playDrawCardAnimation() {
  if (m_aniIndex >= getResultCount()) return;
  const int id = resultItemId(m_aniIndex);
  const int rarity = ResourceHelper::getObjAniRarity(id);
  if (ZRCharaInst* reveal = animation(kRevealAniTag, 1)) {
    // Rarities 1, 2 and 3 have their own effect; every other value gets the purple one.
    const char* name = rarity == 1 ? "ui_cardgainwhite" : rarity == 2 ? "ui_cardgaingreen"
                                                     : rarity == 3 ? "ui_cardgainblue" : "ui_cardgainpurple";
    reveal->playAniByName(name, false);
    reveal->setVisible(true);
  }
  // The sound splits elsewhere than the effect: rarity 3 already gets the second sound.
  SoundManager::getInstance()->playEffect(rarity < 3 ? "sound/effect/UI/lotteryN.mp3" : "sound/effect/UI/lotteryH.mp3",
                                          false);
  // The base node holds a card, a fragment and an item widget of its own,
  // each centred on it; the matching one shows.
  Node* base = animationBase();
  // slotIn needs a widget as container and the base is a plain node, so a holder is placed between
  // them.
  auto* holder = dynamic_cast<ui::Widget*>(base->getChildByTag(1));
  if (!holder) {
    holder = ui::Widget::create();
    holder->setTag(1);
    base->addChild(holder);
  }
  const Slot s = slotIn(holder, true);
  for (ui::Widget* w : {static_cast<ui::Widget*>(s.card), static_cast<ui::Widget*>(s.item),
                        static_cast<ui::Widget*>(s.frag)}) {
    // Puts each widget's middle on the base's origin, so the base can move and scale it about its
    // centre. A widget of 150 by 210 at scale 1 goes to (-75, -105).
    if (w) w->setPosition(Vec2(-w->getSize().width * w->getScaleX() / 2, -w->getSize().height * w->getScaleY() / 2));
  }
  if (s.card) {
    // Replaces the loop's position for the card with one from its laid-out face: a root view 150
    // wide doubles to 300, and 300 * 0.75 / 2 puts it at -112.5.
    const Size face = faceSize(s.card);
    s.card->setPosition(Vec2(-face.width * kBigScale / 2, -face.height * kBigScale / 2));
  }
  hideSlot(s);
  showInSlot(s, id, resultCount(m_aniIndex), false);
  const Vec2 mid = m_aniPanel->convertToNodeSpace(UIUtil::getScreenCenter());
  // An earlier sequence must end before a new one starts, or both would call onAnimationFinish and
  // the index would advance twice.
  base->stopAllActions();
  base->setPosition(Vec2(mid.x, -60));
  base->setScale(0.5f);
  base->setVisible(true);
  // How long the result rests in the middle. With 0.16 s to arrive and 0.34 s to shrink away, a
  // reveal takes 1.0 s for rarity 1 or 2, 1.17 s for 3 and 3.0 s for the rest.
  const float stay = rarity == 1 || rarity == 2 ? 0.5f : rarity == 3 ? 0.67f : 2.5f;
  base->runAction(Sequence::create({
      Spawn::create({MoveTo::create(0.16f, mid), ScaleTo::create(0.16f, 1.0f)}),
      DelayTime::create(stay),
      ScaleTo::create(0.34f, 0.0f),
      CallFunc::create([this] { onAnimationFinish(); }),
  }));
}

void DrawCardResultView::onAnimationFinish() {
  // Does nothing once the index has reached the end, as it has after a skip.
  if (m_aniIndex >= getResultCount()) return;
  const int id = resultItemId(m_aniIndex);
  CardInfoDat* card = ResourceHelper::isCard(id) ? GetCardInfoConfig()->getDatByID(id) : nullptr;
  // Cards marked in the config also get the gained-card dialog. The method then returns without
  // advancing, and the closing notification continues the run. If the dialog can't be obtained,
  // the reveal moves straight on.
  if (card && card->needShowInPopUpWhenGain()) {
    GameScene* scene = GameScene::getInstance();
    if (auto* gained = dynamic_cast<QuestGainCardPopUp*>(scene->popupByType(kPopUpQuestGainCard))) {
      // Set before the dialog opens, so its closing is recognised whenever the notification comes.
      m_waitingGainDialog = true;
      gained->showInParent(scene->getPopUpLayer(), 0);
      gained->loadCardType(id, displayLevel(m_drawType));
      return;
    }
  }
  checkIfNeedPlayNextAni();
}

void DrawCardResultView::onGainCardClosed(Ref*) {
  // Another screen's gained-card dialog closing is not this reveal's cue.
  if (!m_waitingGainDialog) return;
  // Cleared before going on, so a second notification can't skip a result.
  m_waitingGainDialog = false;
  checkIfNeedPlayNextAni();
}

void DrawCardResultView::checkIfNeedPlayNextAni() {
  // With ten results the index runs from 0 to 9; after the last reveal it becomes 10, which ends
  // the run.
  ++m_aniIndex;
  if (m_aniIndex < getResultCount()) {
    playDrawCardAnimation();
    return;
  }
  setAnimating(false);
  stopAnimations();
  checkTutorial();
}

void DrawCardResultView::stopAnimations() {
  for (int tag : {kBgAniTag, kRevealAniTag}) {
    // Looks the effects up directly rather than through animation(), which would create the
    // missing ones just to stop them.
    if (auto* inst = dynamic_cast<ZRCharaInst*>(m_aniPanel->getChildByTag(tag))) {
      inst->forceStop();
      inst->setVisible(false);
    }
  }
  if (Node* base = m_aniPanel->getChildByTag(kBaseTag)) {
    // Also drops the pending call to onAnimationFinish, so nothing advances after a stop.
    base->stopAllActions();
    base->setVisible(false);
  }
}

void DrawCardResultView::checkTutorial() {
  if (HubTutorial::step() == 5 && HubTutorial::subStep() == 53) {
    HubTutorial::arrow(getWidgetByName("return_btn"), HubTutorial::kPointerClick02);
  } else {
    HubTutorial::deactivate();
  }
}

// ---------------------------------------------------------------------------
// Buttons

void DrawCardResultView::onExitAniTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  // Moves the index past the last result, which makes playDrawCardAnimation and onAnimationFinish
  // return at once if they are still called.
  m_aniIndex = getResultCount();
  // A gained-card dialog that closes after the skip must not restart the run.
  m_waitingGainDialog = false;
  setAnimating(false);
  stopAnimations();
}

void DrawCardResultView::onContinueTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  GameScene* scene = GameScene::getInstance();
  // The same check as the shop's draw buttons: a full card bag offers room first.
  if (!GetGameData()->getPlayerData()->canGetMoreCard()) {
    scene->showCardBagFullPopUp(kGameStateShop, 0);
    return;
  }
  // The repeat uses the last draw type held in the shared UI data, not m_drawType, which belongs
  // to the results on display.
  const int type = UIDataSharer::getInstance()->getLastDrawType();
  m_draw->send([type] { return NetManager::getInstance()->requestDrawCard(type); });
}

void DrawCardResultView::onShareTouchedEx(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  GameScene::getInstance()->showShareView();
}

void DrawCardResultView::onReturnTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  // Removal from the parent may drop the last reference, so the view holds itself until the
  // handler is done.
  retain();
  removeFromParentAndCleanup(false);
  if (HubTutorial::inMainTutorial()) HubTutorial::moveOn();
  release();
}

void DrawCardResultView::onResultTouched(Ref* sender, ui::TouchEventType event) {
  // Results can't be opened while the reveal is still running over them.
  if (event != ui::TOUCH_EVENT_ENDED || isRevealing()) return;
  auto* container = dynamic_cast<ui::Widget*>(sender);
  if (!container) return;
  GameScene* scene = GameScene::getInstance();
  auto* card = dynamic_cast<MainCardView*>(container->getChildByTag(kCardTag));
  auto* item = dynamic_cast<MainItemView*>(container->getChildByTag(kItemTag));
  auto* frag = dynamic_cast<MainCardPieceView*>(container->getChildByTag(kFragTag));
  // showInSlot enables just one of the three widgets, so the enabled flag tells what the container
  // shows. A fragment opens the detail of its card type, unless that type is 0.
  if (card && card->isEnabled() && card->getCardData()) {
    PopUpAnimationLayer::playButtonSound();
    scene->showCardDetail(card->getCardData(), 0);
  } else if (item && item->isEnabled()) {
    PopUpAnimationLayer::playButtonSound();
    scene->showItemDetail(item->getItemId(), 0, kGameStateDrawCardResult, 0);
  } else if (frag && frag->isEnabled() && frag->getCardType() != 0) {
    PopUpAnimationLayer::playButtonSound();
    scene->showCardDetail(frag->getCardType(), 0);
  }
}
