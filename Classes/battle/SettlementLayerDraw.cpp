// The post-battle draw on the battle result screen: the price line, the
// touches on the card backs, the draw requests and their replies, and the
// reveal of a drawn object.
#include "animation/ZRCharaInst.h"
#include "animation/ZRCharactorManager.h"
#include "app/GameScene.h"
#include "app/GameState.h"
#include "app/ResourceHelper.h"
#include "app/SoundManager.h"
#include "app/UIUtil.h"
#include "app/dialogs/CommonPopUpView.h"
#include "app/util/LocalizationUtil.h"
#include "app/widgets/MoneyView.h"
#include "battle/SettlementLayer.h"
#include "battle/rules/BattleData.h"
#include "battle/rules/BattleDrawCardData.h"
#include "battle/rules/BattleDrawResult.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/CardInfoDat.h"
#include "data/config/ItemInfoConfig.h"
#include "data/config/ItemInfoDat.h"
#include "data/config/MapInfoConfig.h"
#include "data/config/TutorialConfig.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/GameData.h"
#include "data/model/PlayerData.h"
#include "data/model/TutorialData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "network/NetManager.h"
#include "screens/cards/MainCardPieceView.h"
#include "screens/cards/MainCardView.h"
#include "screens/cards/MainItemView.h"
#include "screens/cards/QuestGainCardPopUp.h"
#include "screens/login/TutorialLayer.h"

#include <algorithm>

namespace {

// Runs a draw from the tap on a face-down card to the revealed object. onCardBackTouched asks the
// server through sendDraw or, in the tutorial, writes a scripted result itself; a draw that
// succeeds then goes through refreshDrawBtnStatus, which turns the card, and refreshCost, which
// prices the next one. The link between these steps is the card back's tag: it holds the result
// slot drawn for that back and must be set before refreshDrawBtnStatus runs. Result slots follow
// the order of drawing, containers the place on the screen, and m_shownSlots leads from a
// container to its result slot.
const char* text(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }

BattleDrawCardData* drawState() { return GetGameData()->getBattleDrawCard(); }

constexpr const char* kRevealFile = "animation/ui_main.chr";
// Equals the length of the object's pop-in, so the lower half of a high reveal starts as the
// object settles.
constexpr float kHighLoopDelay = 0.73f;
// The pop-in in refreshDrawBtnStatus takes 0.3 + 0.2 + 0.16 + 0.07 = 0.73 seconds; the dialog has
// to wait a little longer than that.
constexpr float kGoodCardDelay = 0.8f;

// A card of rarity 3 or more with four stars or more, or an item of rarity 4
// or more, turns with the high reveal.
bool isHighReveal(int objId) {
  const int rarity = ResourceHelper::getObjAniRarity(objId);
  if (ResourceHelper::isCard(objId)) {
    const CardInfoDat* row = GetCardInfoConfig()->getDatByID(objId);
    // A card without a config row fails this test and turns with the low reveal.
    return rarity >= 3 && row && row->getStars() >= 4;
  }
  return ResourceHelper::isItem(objId) && rarity >= 4;
}

// The two halves of the turning card around the revealed object.
void playReveal(engine::ui::Widget* container, bool high) {
  // The upper half goes in at z 3 and the lower at z 0, so the object at kDrawViewZ, which is 2,
  // shows between them. A half that cannot be created is left out and the reveal goes on.
  auto* manager = zr::animation::ZRCharactorManager::SharedCharactorManager();
  const engine::Vec2 centre(container->getContentSize().width / 2, container->getContentSize().height / 2);
  if (zr::animation::ZRCharaInst* up = manager->createInstanceOfId(kRevealFile, nullptr)) {
    up->setPosition(centre);
    container->addChild(up, 3);
    up->playAniByName(high ? "ui_scard_h_up" : "ui_secard_l_up", 0, 30, false);
  }
  zr::animation::ZRCharaInst* down = manager->createInstanceOfId(kRevealFile, nullptr);
  if (!down) return;
  down->setPosition(centre);
  container->addChild(down, 0);
  if (!high) {
    down->playAniByName("ui_secard_l_down", 0, 30, false);
    return;
  }
  // The delay runs on the lower half itself, the same node the callback captures.
  down->runAction(engine::Sequence::create(
      {engine::DelayTime::create(kHighLoopDelay),
       engine::CallFunc::create([down] { down->playAniByName("ui_scard_h_down", 0, 30, true); })}));
}

// A card fragment is shown as the card it makes.
bool isCardFragment(int objId) {
  // The item table is asked only for item ids, and an id without a row counts as no fragment.
  const ItemInfoDat* row = ResourceHelper::isItem(objId) ? GetItemInfoConfig()->getDatByID(objId) : nullptr;
  return row && row->isCardFrag();
}

// The revealed view takes the size of the card back it replaces, never
// growing past its own.
float fitScale(const engine::ui::Widget* view, const engine::ui::Widget* back) {
  // The smaller ratio is used for both axes, so the view keeps its proportions. A 200 x 300 view
  // over a 100 x 180 back gives min(1, 0.5, 0.6) = 0.5, while an 80 x 100 view stays at 1. Without
  // a back, or with an empty size on either side, the scale is 1, which also avoids a division by
  // zero.
  const engine::Size own = view->getSize();
  const engine::Size room = back ? back->getSize() : own;
  if (own.width <= 0 || own.height <= 0 || room.width <= 0 || room.height <= 0) return 1.0f;
  return std::min({1.0f, room.width / own.width, room.height / own.height});
}

}  // namespace

void SettlementLayer::showGainGoodCardPopUp(int cardType) {
  GameScene* scene = GameScene::getInstance();
  // Ends the protection refreshDrawBtnStatus switched on. It comes before the dialog is fetched,
  // so touches return even when no dialog is available.
  scene->disableTouchProtection(kGoodPopupTouch);
  if (auto* dialog = dynamic_cast<QuestGainCardPopUp*>(scene->popupByType(kPopUpQuestGainCard))) {
    dialog->showInParent(scene->getPopUpLayer(), 0);
    dialog->loadCardType(cardType, 1);
  }
}

namespace {

// Null when the scene has no tutorial layer, so callers test the result.
TutorialLayer* overlay() { return dynamic_cast<TutorialLayer*>(GameScene::getInstance()->getTutorialLayer()); }

}  // namespace

// Derives the whole price line and both buttons from the win flag and the number of draws taken,
// so it has to be called again after either changes. On a win, 0 draws shows the free caption, 1
// the coin price, 2 the gem price, and 3 hides the panel. A loss hides the panel and the share
// button and leaves the next button usable.
void SettlementLayer::refreshCost() {
  bool win = GetGameData()->getBattleData()->getIsWin();
  int times = drawState()->getDrawTimes();
  engine::ui::Widget* panel = getWidgetByName("reroll_panel");
  auto* title = getWidget<engine::ui::Label>("reroll_title");
  auto* icon = getWidget<engine::ui::ImageView>("reroll_cost_img");
  auto* value = getWidget<engine::ui::Label>("reroll_value");
  const MapInfoDat* map = GetMapInfoConfig()->getDatByID(m_mapId);
  bool priced = win && (times == 1 || times == 2);
  if (panel) panel->setVisible(win && times < 3);
  if (icon) icon->setVisible(priced);
  if (value) value->setVisible(priced);
  if (title && panel && win && times == 0) {
    title->setText(text("BattleSettle_DrawFree"));
    title->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    title->setPosition(engine::Vec2(panel->getContentSize().width / 2, panel->getContentSize().height / 2));
  } else if (title && panel && priced) {
    title->setText(text("BattleSettle_DrawCost"));
    // With the anchor on the right edge, the title's x below is where its text ends.
    title->setAnchorPoint(engine::Vec2(1, 0.5f));
    if (icon) icon->loadTexture(times == 1 ? "UI/main_960/icon_coin.png" : "UI/main_960/icon_gem.png");
    int price = map ? (times == 1 ? map->getDrawCostCoin() : map->getDrawCostGem()) : 0;
    if (value) value->setText(std::to_string(price));
    // The widths are read only after the texts and the icon are set, since they depend on them.
    // The three parts are then centred as one row: in a panel 400 wide, widths of 100, 40 and 60
    // give left = 100, the title ending at 200, the icon centred on 220 and the value placed at
    // 240.
    float titleW = title->getContentSize().width;
    float iconW = icon ? icon->getContentSize().width : 0;
    float valueW = value ? value->getContentSize().width : 0;
    float w = titleW + iconW + valueW;
    float left = panel->getContentSize().width / 2 - w / 2;
    float y = panel->getContentSize().height / 2;
    title->setPosition(engine::Vec2(left + titleW, y));
    if (icon) icon->setPosition(engine::Vec2(left + titleW + iconW / 2, y));
    if (value) value->setPosition(engine::Vec2(left + titleW + iconW, y));
  }
  // The free draw must be taken before leaving: the buttons stay grey.
  bool blocked = win && times == 0;
  for (engine::ui::Button* button : {m_next, m_share}) {
    if (!button) continue;
    // The next button shows after a loss too, the share button only after a win.
    button->setVisible(button == m_next || win);
    button->setTouchEnabled(!blocked && (button == m_next || win));
    button->setBright(!blocked);
    // Grey in the engine's greyscale, the caption with it.
    UIUtil::setUIButtonGrayscaleEnable(button, blocked);
    UIUtil::setUILabelGrayscaleEnable(button == m_next ? m_nextLabel : m_shareLabel, blocked);
  }
}

// The index must lie between 0 and kCardBacks - 1. A back that already has a result slot opens its
// detail; any other tap tries to draw.
void SettlementLayer::onCardBackTouched(int index) {
  SoundManager::getInstance()->playButtonTouchEffect();
  engine::ui::Button* back = m_backs[index];
  if (!back) return;
  if (back->getTag() >= 0) {
    showDrawnDetail(back->getTag());
    return;
  }
  // The number of draws taken is also the slot the next result will fill: 0 for the first draw, 2
  // for the third.
  int n = drawState()->getDrawTimes();
  // A draw needs an open slot and no answer still awaited.
  if (!drawState()->canDraw() || m_drawPending || m_leaving) return;
  if (GetGameData()->getTutorialData()->isInTutorial()) {
    // Tag, result and count are all written before the refreshes, which read them. On the first
    // tap n is 0: the back gets tag 0, slot 0 is filled, the count becomes 1, and refreshCost
    // moves from the free caption to the coin price.
    back->setTag(n);
    prepareFakeDrawData(n);
    // The overlay blocks the screen while the card turns; the reveal's end
    // moves the tutorial on.
    if (TutorialLayer* layer = overlay()) {
      layer->reset();
      layer->enableTutorialTouch();
    }
    drawState()->setDrawTimes(n + 1);
    refreshDrawBtnStatus();
    refreshCost();
    return;
  }
  // Kept until the reply, whose handler uses it to tag the back that was tapped.
  m_touchedBack = index;
  const MapInfoDat* map = GetMapInfoConfig()->getDatByID(m_mapId);
  // Only the second draw costs coins, so only there can a shortage of coins lead to the offer to
  // pay in gems. Nothing is sent until the player confirms.
  if (n == 1 && map && GetGameData()->getPlayerData()->getCoin() < map->getDrawCostCoin()) {
    std::string message = LocalizationUtil::getInstance()->getFormattedDataByKey("UseGemDrawSettleCardDesc",
                                                                                  map->getDrawCostGem());
    GameScene::getInstance()->showCommonPopUp(message.c_str(), "", 1, this,
                                              static_cast<SEL_PopUpButton>(&SettlementLayer::onGemDialogButton),
                                              true);
    return;
  }
  // The third draw is paid in gems, the second in coins.
  sendDraw(n == 2);
}

void SettlementLayer::prepareFakeDrawData(int slot) {
  PlayerData* player = GetGameData()->getPlayerData();
  // Only the first two taps on map 10101 have scripted cards; a null here falls through to the
  // coins below.
  CardData* card = m_mapId == 10101 && slot < 2 ? GetTutorialConfig()->getFakeDrawResult(slot) : nullptr;
  if (card) {
    // The card joins the bag before the reveal, because loadDrawView looks it up there by its uid.
    GetGameData()->getCardBagData()->addCardData(card);
    drawState()->parseDrawResult(card->getType(), 1, card->getUid(), slot);
    if (slot == 1) player->setCoin(TutorialData::getCoinInTutorialStart(2));
    return;
  }
  // Every other scripted tap (the third on the first map, the later maps)
  // turns up coins, so no tap in the tutorial reveals nothing.
  drawState()->parseDrawResult(0, 500, 0, slot);
  if (m_mapId == 10102 || m_mapId == 10103)
    player->setCoin(TutorialData::getCoinInTutorialStart(m_mapId == 10102 ? 5 : 7));
}

// The button with tag 0 confirms; any other button, or none, cancels.
void SettlementLayer::onGemDialogButton(engine::Node* button, CommonPopUpView*) {
  if (button && button->getTag() == 0) {
    onUseGemDrawConfirm();
  } else {
    m_touchedBack = -1;  // Cancel: the card back stays face down
  }
}

void SettlementLayer::onUseGemDrawConfirm() { sendDraw(true); }

// The flag is true for draws paid in gems, meaning the third draw or a second one confirmed in the
// dialog, and false for the free and the coin draw. Setting m_drawPending first makes
// onCardBackTouched refuse further draws until the reply clears it.
void SettlementLayer::sendDraw(bool useCoin) {
  m_drawPending = true;
  NetManager::getInstance()->requestBattleDraw(useCoin);
}

void SettlementLayer::onReceiveDrawCardMsg(engine::Ref* object) {
  auto* reply = dynamic_cast<engine::Dictionary*>(object);
  NetManager* net = NetManager::getInstance();
  // Cleared whatever the reply says, so a failed draw can be tried again.
  m_drawPending = false;
  if (net->isMsgSuccess(reply)) {
    // The count is taken to include this draw already, so a count of 1 gives slot 0 and a count of
    // 3 gives slot 2. The lower bound keeps a count of 0 from producing -1, which would mark the
    // back as not drawn.
    if (m_touchedBack >= 0 && m_backs[m_touchedBack])
      m_backs[m_touchedBack]->setTag(std::max(drawState()->getDrawTimes() - 1, 0));
    m_touchedBack = -1;
    refreshDrawBtnStatus();
    if (m_coinView) m_coinView->setNum(GetGameData()->getPlayerData()->getCoin());
    if (m_gemView) m_gemView->setNum(GetGameData()->getPlayerData()->getGem());
    refreshCost();
    return;
  }
  int code = net->getLogicErrorCode(reply);
  if (code == -9999) {
    GameScene::getInstance()->showCommonPopUp(text("NETWORK_MSG_TIMEOUT"), "", 0, nullptr, nullptr, true);
    // The server may have drawn all the same: its count decides what the
    // next tap asks for, so the screen takes it before offering the card again.
    net->requestBattleDrawInfo();
  } else if (code == 2009) {
    // Code 2009 leads onward in all three reply handlers of this screen's draw.
    jumpToNextLevel();
  } else if (code == 4002 && drawState()->getDrawTimes() == 0) {
    // Code 4002 asks for the draw state only while no draw is counted here; otherwise the screen
    // stays as it is.
    net->requestBattleDrawInfo();
  }
}

// Turns each tagged back whose result has arrived. Here i is the result slot and slot is the
// position on the screen: if the right-hand card, index 2, is tapped first, its tag is 0, so
// result 0 appears in container 2 and m_shownSlots[2] becomes 0.
void SettlementLayer::refreshDrawBtnStatus() {
  for (int i = 0; i < kCardBacks; ++i) {
    engine::ui::Button* back = nullptr;
    for (engine::ui::Button* b : m_backs)
      if (b && b->getTag() == i) back = b;
    BattleDrawResult* result = drawState()->getDrawResult(i);
    // A turned back is hidden below, so the visibility test keeps later calls from revealing the
    // same card twice.
    if (!back || !back->isVisible() || !result || !result->isDrawn()) continue;
    back->setVisible(false);
    back->setTouchEnabled(false);
    int slot = 0;
    for (int k = 0; k < kCardBacks; ++k)
      if (m_backs[k] == back) slot = k;
    engine::ui::Widget* container = m_containers[slot];
    if (!container) continue;
    const bool high = isHighReveal(result->getDropId());
    playReveal(container, high);
    SoundManager::getInstance()->playEffect(high ? "sound/effect/UI/rollcardH.mp3" : "sound/effect/UI/rollcardN.mp3",
                                            false);
    m_shownSlots[slot] = i;
    engine::ui::Widget* view = loadDrawView(slot, i);
    if (view) {
      // The object pops in once the card has turned.
      using namespace engine;
      const float fit = fitScale(view, back);
      // A view is reused once made, so actions left on it are stopped before the new pop-in
      // starts.
      view->stopAllActions();
      view->setVisible(false);
      view->setScale(fit * 1.25f);
      // The object appears after 0.3 seconds at 1.25 times its fitted scale, swells to 1.4 times,
      // where the hit sounds, and settles at the fitted scale. With a fit of 0.5 that is 0.625,
      // 0.7 and 0.5. In the tutorial the last callback moves the script on, so the sequence has to
      // run to its end.
      view->runAction(Sequence::create({DelayTime::create(0.3f), Show::create(), DelayTime::create(0.2f),
                                        ScaleTo::create(0.16f, fit * 1.4f), CallFunc::create([this] { playHitEffect(); }),
                                        ScaleTo::create(0.07f, fit),
                                        CallFunc::create([this] { onButtonAnimationFinish(); })}));
    }
    // A card of more than three stars is shown in its own dialog once turned.
    if (ResourceHelper::needShowGainGoodCardPopUp(result->getDropId())) {
      const int cardType = result->getDropId();
      // Holds off touches while the card turns; showGainGoodCardPopUp lifts this after
      // kGoodCardDelay.
      GameScene::getInstance()->enableTouchProtection(kGoodPopupTouch);
      runAction(engine::Sequence::create(
          {engine::DelayTime::create(kGoodCardDelay),
           engine::CallFunc::create([this, cardType] { showGainGoodCardPopUp(cardType); })}));
    }
  }
}

// Takes a result slot, not a container index. During the tutorial, or before the slot is drawn, it
// opens nothing.
void SettlementLayer::showDrawnDetail(int slot) {
  BattleDrawResult* result = drawState()->getDrawResult(slot);
  if (GetGameData()->getTutorialData()->isInTutorial() || !result || !result->isDrawn()) return;
  GameScene* scene = GameScene::getInstance();
  const int id = result->getDropId();
  if (ResourceHelper::isCard(id)) {
    // The detail needs the owned card, so a uid that is not in the bag opens nothing.
    if (CardData* card = GetGameData()->getCardBagData()->getCardByUid(result->getCardId())) scene->showCardDetail(card, 0);
  } else if (isCardFragment(id)) {
    // A card fragment opens the card it makes.
    scene->showCardDetail(GetItemInfoConfig()->getDatByID(id)->getSynthesisId(), 0);
  } else if (ResourceHelper::isItem(id)) {
    scene->showItemDetail(id, 2, -1, 0);
  }
}

void SettlementLayer::playHitEffect() {
  SoundManager::getInstance()->playEffect("sound/effect/skill/aoe_01_cast.mp3", false);
}

void SettlementLayer::onButtonAnimationFinish() {
  if (!GetGameData()->getTutorialData()->isInTutorial()) return;
  if (TutorialLayer* layer = overlay()) layer->moveToNextStep();
}

// Answers the request made after a timeout or code 4002. Only backs that already carry a tag can
// turn here, while the price line follows the count in any case. Errors other than 2009 change
// nothing.
void SettlementLayer::onReceiveBattleDrawInfo(engine::Ref* object) {
  auto* reply = dynamic_cast<engine::Dictionary*>(object);
  NetManager* net = NetManager::getInstance();
  if (net->isMsgSuccess(reply)) {
    refreshDrawBtnStatus();
    refreshCost();
  } else if (net->getLogicErrorCode(reply) == 2009) {
    jumpToNextLevel();
  }
}

void SettlementLayer::onReceiveGiveUpBattleDraw(engine::Ref* object) {
  auto* reply = dynamic_cast<engine::Dictionary*>(object);
  NetManager* net = NetManager::getInstance();
  int code = net->getLogicErrorCode(reply);
  if (net->isMsgSuccess(reply) || code == 2009) {
    jumpToNextLevel();
    return;
  }
  // The player stays on this screen, and while the flag is set onCardBackTouched refuses to draw.
  m_leaving = false;
  if (code == -9999) GameScene::getInstance()->showDisconnectPopUp(nullptr);
}

// The tag is how the getters find the view again instead of making a second one. Null means there
// was no view or no container, and the getters pass that on.
engine::ui::Widget* SettlementLayer::placeDrawView(int i, engine::ui::Widget* view, int tag) {
  engine::ui::Widget* container = m_containers[i];
  if (!view || !container) return nullptr;
  view->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  view->setPosition(engine::Vec2(container->getSize().width / 2, container->getSize().height / 2));
  view->setVisible(false);
  // The turned card back is hidden: the object shown in its place takes the
  // touch that opens its detail.
  view->setTouchEnabled(true);
  // The listener keeps the container index and looks up the result slot at the moment of the
  // touch, so a reused view opens what it shows now. A container still at -1 ignores the touch.
  view->addTouchEventListener([this, i](engine::Ref*, engine::ui::TouchEventType phase) {
    if (phase != engine::ui::TOUCH_EVENT_ENDED || m_shownSlots[i] < 0) return;
    SoundManager::getInstance()->playButtonTouchEffect();
    showDrawnDetail(m_shownSlots[i]);
  });
  container->addChild(view, kDrawViewZ, tag);
  return view;
}

// The view comes back hidden when newly made; the caller loads it and decides when it shows.
MainCardView* SettlementLayer::getDrawCardView(int i) {
  if (i < 0 || i >= kCardBacks || !m_containers[i]) return nullptr;
  if (auto* view = dynamic_cast<MainCardView*>(m_containers[i]->getChildByTag(kDrawCardViewTag))) return view;
  MainCardView* view = MainCardView::create();
  return view && placeDrawView(i, view, kDrawCardViewTag) ? view : nullptr;
}

MainCardPieceView* SettlementLayer::getDrawCardPieceView(int i) {
  if (i < 0 || i >= kCardBacks || !m_containers[i]) return nullptr;
  if (auto* view = dynamic_cast<MainCardPieceView*>(m_containers[i]->getChildByTag(kDrawPieceViewTag))) return view;
  MainCardPieceView* view = MainCardPieceView::create();
  // The inner button gives up its touches so that they reach the view, which carries the detail
  // listener.
  if (view && view->getBgButton()) view->getBgButton()->setTouchEnabled(false);
  return view && placeDrawView(i, view, kDrawPieceViewTag) ? view : nullptr;
}

MainItemView* SettlementLayer::getDrawItemView(int i) {
  if (i < 0 || i >= kCardBacks || !m_containers[i]) return nullptr;
  if (auto* view = dynamic_cast<MainItemView*>(m_containers[i]->getChildByTag(kDrawItemViewTag))) return view;
  MainItemView* view = MainItemView::create();
  // As with the fragment view, the listener sits on the view and not on its button.
  if (view && view->getButton()) view->getButton()->setTouchEnabled(false);
  return view && placeDrawView(i, view, kDrawItemViewTag) ? view : nullptr;
}

// A container can hold one view of each kind, so all of them are hidden before another is loaded.
// Views not made yet are skipped, not created.
void SettlementLayer::hideDrawViews(int i) {
  engine::ui::Widget* container = i >= 0 && i < kCardBacks ? m_containers[i] : nullptr;
  if (!container) return;
  for (int tag : {kDrawCardViewTag, kDrawPieceViewTag, kDrawItemViewTag})
    if (engine::Node* view = container->getChildByTag(tag)) view->setVisible(false);
}

engine::ui::Widget* SettlementLayer::loadDrawView(int i, int slot) {
  BattleDrawResult* result = drawState()->getDrawResult(slot);
  if (!result) return nullptr;
  hideDrawViews(i);
  const int id = result->getDropId();
  if (ResourceHelper::isCard(id)) {
    // The owned card the draw made; a scripted or unknown one shows as drawn.
    CardData* card = GetGameData()->getCardBagData()->getCardByUid(result->getCardId());
    if (!card) {
      card = CardData::create();
      card->loadWithData(0, 0, id, 1, 1, 1, 100000);
    }
    MainCardView* view = getDrawCardView(i);
    if (view) view->loadCard(card);
    return view;
  }
  // Tested before the item view below, because fragments are items as well.
  if (isCardFragment(id)) {
    MainCardPieceView* view = getDrawCardPieceView(i);
    if (view) view->load(id, result->getDropCount());
    return view;
  }
  // Whatever is neither a card nor a fragment ends up here, the tutorial's coins among them.
  MainItemView* view = getDrawItemView(i);
  if (view) view->loadItem(id, result->getDropCount());
  return view;
}
