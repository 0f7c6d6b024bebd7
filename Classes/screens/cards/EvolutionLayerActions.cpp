// EvolutionLayer's spending actions (buying an item, evolving with or without
// gems), their checks and replies, the evolution animation and the tutorial.
#include "animation/ZRCharaInst.h"
#include "animation/ZRCharactorManager.h"
#include "app/GameScene.h"
#include "app/ResourceHelper.h"
#include "app/widgets/MoneyView.h"
#include "app/SoundManager.h"
#include "app/UIDataSharer.h"
#include "app/UIUtil.h"
#include "app/dialogs/CommonPopUpView.h"
#include "app/dialogs/PopUpAnimationLayer.h"
#include "app/util/LocalizationUtil.h"
#include "app/widgets/CombatValuePanel.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/CardInfoDat.h"
#include "data/config/EvoConfig.h"
#include "data/config/EvoDat.h"
#include "data/config/ItemInfoConfig.h"
#include "data/config/ItemInfoDat.h"
#include "data/config/TutorialConfig.h"
#include "data/model/BagData.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/CardGroupData.h"
#include "data/model/GameData.h"
#include "data/model/LadderCardGroupData.h"
#include "data/model/LadderData.h"
#include "data/model/PlayerData.h"
#include "data/model/QuestData.h"
#include "data/model/QuestsData.h"
#include "data/model/TutorialData.h"
#include "data/model/VipData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Dictionary.h"
#include "engine/ui/Button.h"
#include "network/NetManager.h"
#include "screens/cards/EvolutionLayer.h"
#include "screens/cards/MainCardView.h"
#include "screens/cards/SendOnce.h"
#include "screens/cards/TutorialCompleteReply.h"
#include "screens/cards/WidgetText.h"
#include "screens/hub/FreewillFinger.h"
#include "screens/hub/HubTutorial.h"

using namespace engine;
using zr::animation::ZRAnimation;
using zr::animation::ZRCharaInst;
using zr::animation::ZRCharactorManager;

namespace {

const char* loc(const std::string& key) { return LocalizationUtil::getInstance()->getDataByKey(key); }
void toast(const char* key) { GameScene::getInstance()->showMsg(loc(key)); }

// Gives null for a null card as well as for a type the table does not know, so callers test the
// card itself first when the two cases need different messages.
CardInfoDat* rowOf(const CardData* card) { return card ? GetCardInfoConfig()->getDatByID(card->getType()) : nullptr; }

// Index 0 and 1 pick the first two items and every other index falls through to the third, so
// callers must check the range before they call.
int itemOf(const EvoDat* r, int i) { return i == 0 ? r->getEvoItem1() : i == 1 ? r->getEvoItem2() : r->getEvoItem3(); }
int countOf(const EvoDat* r, int i) {
  return i == 0 ? r->getEvoItemNum1() : i == 1 ? r->getEvoItemNum2() : r->getEvoItemNum3();
}

// Without a current group the panel counts to 0, and without a panel nothing happens.
void combatValueToCurrentGroup(bool animated) {
  CardGroupData* group = GetGameData()->getCardBagData()->getCurrCardGroup();
  if (CombatValuePanel* panel = GameScene::getInstance()->getCombatValuePanel())
    panel->loadCombatValue(group ? group->getCombatValue() : 0, animated);
}

}  // namespace

// The touched button's tag is the index of the item to buy. The shortage is worked out here, but
// the request goes out only from onBuyItemConfirmed, once the player has accepted the price.
void EvolutionLayer::onItemAddTouched(Ref* sender, ui::TouchEventType event) {
  auto* button = dynamic_cast<ui::Widget*>(sender);
  if (event != ui::TOUCH_EVENT_ENDED || !button) return;
  PopUpAnimationLayer::playButtonSound();
  if (!GetGameData()->getVipData()->canUseGemReplaceEvoItem() || !m_before) {
    toast("Error_VipNotEnough");
    return;
  }
  const EvoDat* recipe = recipeOf(m_before);
  refreshEvoItems(recipe);
  const int i = button->getTag();
  // An index outside 0 to 2 has to stop here, because itemOf and countOf would quietly treat it as
  // the third item.
  if (!recipe || i < 0 || i >= kItems) return;
  ItemInfoDat* item = GetItemInfoConfig()->getDatByID(itemOf(recipe, i));
  const int need = countOf(recipe, i);
  const int owned = GetGameData()->getBagData()->getItemNumById(itemOf(recipe, i));
  if (!item || need < 1) return;
  // Owning exactly the needed number is enough, so below this check the shortage is at least 1.
  if (owned >= need) {
    toast("Error_EvoItemEnough");
    return;
  }
  // Kept in members because the dialog's callback receives just the button and the dialog. With 5
  // needed and 2 owned, the count to buy is 3.
  m_buyItemId = item->getItemId();
  m_buyCount = need - owned;
  const std::string text =
      LocalizationUtil::getInstance()->getFormattedDataByKey("EvoBuyItemConfirm", m_buyCount, item->getItemName());
  CommonPopUpView* dialog = CommonPopUpView::create();
  if (!dialog) return;
  // Multiplied in 64 bits and capped, since setupCost gets an int: 300000000 gems times 10 would
  // be 3000000000 and is shown as 2147483647. The cap touches the displayed price alone, as the
  // request carries the item id and count.
  const long long price = static_cast<long long>(item->getReplacePrice()) * m_buyCount;
  dialog->setupCost(text.c_str(), kObjIdGem, price > 2147483647 ? 2147483647 : static_cast<int>(price), this,
                    popupselector(&EvolutionLayer::onBuyItemConfirmed));
  dialog->showInParent(GameScene::getInstance()->getPopUpLayer(), 0);
}

void EvolutionLayer::onBuyItemConfirmed(Node* button, CommonPopUpView*) {
  // Tag 0 is the accepting button in all the dialogs of this screen. An item id of 0 means that no
  // purchase was prepared.
  if (!button || button->getTag() != 0 || m_buyItemId == 0) return;
  // Copied to locals so that the lambda holds its own values and does not read the members, which
  // the next touch on an add button overwrites.
  const int item = m_buyItemId, count = m_buyCount;
  m_buySend->send([item, count] { return NetManager::getInstance()->requestBuyItem(item, count); });
}

void EvolutionLayer::onReceiveItemAddMsg(Dictionary* reply) {
  NetManager* net = NetManager::getInstance();
  if (net->isMsgSuccess(reply)) refresh();
  else if (net->getLogicErrorCode(reply) == kMsgCodeClientTimeout) toast("NETWORK_MSG_TIMEOUT");
}

void EvolutionLayer::onEvoBtnTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  // During the main tutorial no evolve request is sent. The tutorial step is reported instead, and
  // onReceiveTutorialComplete plays the same animation on locally changed cards.
  if (HubTutorial::inMainTutorial()) {
    m_tutorialComplete->send();
    return;
  }
  // A second press is ignored while a request is out or the burst is playing, because
  // finishAnimation still has to reset the chosen cards.
  if (m_evolveSend->isInFlight() || isAnimating()) return;
  // The card and its tables first: nothing below reads a row that is not there.
  CardInfoDat* row = rowOf(m_before);
  // rowOf gives null for a missing card too, so the card is tested before its row. The other way
  // round, an empty slot would be reported as a level that is too low.
  if (!m_before) {
    toast("Error_EvoSelectCard");
    return;
  }
  if (!row) {
    toast("Error_CardLvNotEnough");
    return;
  }
  // The leadership sum below reads the row of the card after evolution without a further check, so
  // this test must stay above it.
  if (!m_after || !rowOf(m_after) || !recipeOf(m_before)) {
    toast("Evo_CannotEvo_Resource");
    return;
  }
  const int leadGain = rowOf(m_after)->getLead() - row->getLead();
  const int leadership = GetGameData()->getPlayerData()->getLeadership();
  CardBagData* bag = GetGameData()->getCardBagData();
  std::vector<CardGroupData*> groups;
  // Collects card groups 0 to 3 and the ladder group, leaving out those that do not exist, so the
  // loop below can use each pointer directly.
  for (int id = 0; id < 4; ++id)
    if (CardGroupData* g = bag->getCardGroup(id)) groups.push_back(g);
  if (CardGroupData* ladder = GetGameData()->getLadderData()->getLadderCardGroup()) groups.push_back(ladder);
  for (CardGroupData* g : groups) {
    // The gain counts just for groups that hold this card. With leadership 100, a group needing 98
    // and a gain of 3, the need is 101 and the warning appears; a need of exactly 100 passes. A
    // group already over the limit warns even without the card.
    const int need = g->getCurrentNeedLeadership() + (g->containCard(m_before->getUid()) ? leadGain : 0);
    if (need <= leadership) continue;
    // One group over the limit is enough: the first one found opens the dialog and ends the check.
    // Accepting it continues in onLeadershipConfirmed, which goes on to checkStars.
    CommonPopUpView* dialog = CommonPopUpView::create();
    if (!dialog) return;
    dialog->setup(loc("Evo_LeadershipWarning"), nullptr, kAlertModeOkCancel, this,
                  popupselector(&EvolutionLayer::onLeadershipConfirmed), true);
    dialog->showInParent(GameScene::getInstance()->getPopUpLayer(), 0);
    return;
  }
  checkStars();
}

void EvolutionLayer::onLeadershipConfirmed(Node* button, CommonPopUpView*) {
  if (button && button->getTag() == 0) checkStars();
}

// Asks for confirmation when the recipe's type is 1 or 3 and the material has 5 stars. With no
// usable material there is no warning, and checkResource then tells the player what is missing.
void EvolutionLayer::checkStars() {
  const EvoDat* recipe = recipeOf(m_before);
  CardData* material = GetGameData()->getCardBagData()->getCardByUid(ownedMaterialUid());
  CardInfoDat* materialRow = rowOf(material);
  if (recipe && (recipe->getEvoType() == 1 || recipe->getEvoType() == 3) && materialRow && materialRow->getStars() == 5) {
    CommonPopUpView* dialog = CommonPopUpView::create();
    if (!dialog) return;
    dialog->setup(loc("Evo_5StarWarning"), nullptr, kAlertModeOkCancel, this,
                  popupselector(&EvolutionLayer::onStarsConfirmed), true);
    dialog->showInParent(GameScene::getInstance()->getPopUpLayer(), 0);
    return;
  }
  checkResource();
}

void EvolutionLayer::onStarsConfirmed(Node* button, CommonPopUpView*) {
  if (!button || button->getTag() != 0) return;
  // Accepting the warning during the evolution guide also completes the current sub step and takes
  // the finger away, before checkResource looks at the sub step itself.
  if (FreewillTutorialData* guide = HubTutorial::guide(); guide && guide->getStep() == kEvolutionGuide) {
    guide->setSubStepComplete();
    FreewillFinger::remove(m_clickHint);
  }
  checkResource();
}

// The last gate before sending. It checks the chosen material, then the coins, then the card's own
// condition code, and the first failure decides the message.
void EvolutionLayer::checkResource() {
  // Sub step 10 is the one where checkFreewillTutorial points at the confirm button. It is
  // completed before the checks, so it counts even if one of them then stops the evolution.
  if (FreewillTutorialData* guide = HubTutorial::guide();
      guide && guide->getStep() == kEvolutionGuide && guide->getSubStep() == 10) {
    guide->setSubStepComplete();
    FreewillFinger::remove(m_clickHint);
  }
  const EvoDat* recipe = recipeOf(m_before);
  if (!m_before || !recipe) {
    toast("Error_EvoSelectCard");
    return;
  }
  UIDataSharer* sharer = UIDataSharer::getInstance();
  if (sharer->getEvoResourceCardId() == 0) {
    toast("Error_EvoSelectFodder");
    return;
  }
  // A material spent or sold since it was chosen is chosen again.
  if (ownedMaterialUid() == 0) {
    sharer->setEvoResourceCardId(0);
    refresh();
    toast("Error_EvoSelectFodder");
    return;
  }
  // Coins equal to the cost are enough; one fewer opens the popup.
  if (GetGameData()->getPlayerData()->getCoin() < recipe->getEvoCost()) {
    GameScene::getInstance()->showCoinNotEnoughPopUp();
    return;
  }
  // Codes 2 to 5 refuse with a message, code 1 offers payment in gems, and any other value sends
  // the evolution without gems.
  switch (m_before->getEvoCondition()) {
    case 5: toast("Error_CardLvNotEnough"); return;
    case 2: toast("Evo_CannotEvo_InGroup"); return;
    case 4: toast("Evo_CannotEvo_Resource"); return;
    case 3: toast("Evo_CannotEvo_Lock"); return;
    case 1: {
      const int cost = m_before->getEvoGemReplaceCost();
      const std::string text = LocalizationUtil::getInstance()->getFormattedDataByKey("Evo_DiamondEvo", cost);
      CommonPopUpView* dialog = CommonPopUpView::create();
      if (!dialog) return;
      dialog->setupCost(text.c_str(), kObjIdGem, cost, this, popupselector(&EvolutionLayer::onGemReplaceConfirmed));
      dialog->showInParent(GameScene::getInstance()->getPopUpLayer(), 0);
      return;
    }
    default: sendEvolve(false); return;
  }
}

void EvolutionLayer::onGemReplaceConfirmed(Node* button, CommonPopUpView*) {
  if (!button || button->getTag() != 0) return;
  // The VIP right is checked after the player accepts, since the dialog opens for code 1 without
  // looking at it.
  if (!GetGameData()->getVipData()->canUseGemReplaceEvoItem()) {
    toast("Error_VipNotEnough");
    return;
  }
  sendEvolve(true);
}

// The lambda captures plain ids rather than the card pointer, so building the request does not
// depend on m_before still being valid. The gem price is not sent, just the flag.
void EvolutionLayer::sendEvolve(bool useGems) {
  if (!m_before) return;
  const int uid = m_before->getUid();
  const int material = UIDataSharer::getInstance()->getEvoResourceCardId();
  m_evolveSend->send([uid, material, useGems] { return NetManager::getInstance()->requestCardEvo(uid, material, useGems); });
}

void EvolutionLayer::onReceiveEvoMsg(Dictionary* reply) {
  NetManager* net = NetManager::getInstance();
  if (net->isMsgSuccess(reply)) {
    onEvoSuccess();
    return;
  }
  // Every failure allows popups again. The success path above returns first, because it keeps them
  // off until finishAnimation.
  GetGameData()->setEnableShowPopup(true);
  const int code = net->getLogicErrorCode(reply);
  if (code == kMsgCodeCoinNotEnough) {
    GameScene::getInstance()->showCoinNotEnoughPopUp();
  } else if (code == kMsgCodeClientTimeout) {
    toast("NETWORK_MSG_TIMEOUT");
  } else if (code == kMsgCodeCardDataStale) {
    // The chosen cards and their views are dropped before the full card list is requested, so the
    // screen does not keep showing a choice made from outdated data.
    UIDataSharer::getInstance()->resetEvoData();
    clearCards();
    refresh();
    net->requestAllCardInfo();
  }
}

// Starts the burst and swaps the cards under it. Both a real evolve reply and the tutorial reply
// end up here, and finishAnimation undoes the temporary state set below.
void EvolutionLayer::onEvoSuccess() {
  combatValueToCurrentGroup(true);
  if (ZRCharaInst* ani = ZRCharactorManager::SharedCharactorManager()->createInstanceOfId("animation/ui_main.chr", nullptr)) {
    ani->setPosition(burstPoint());
    // The tag is how finishAnimation finds the burst again to remove it. The delegate is set
    // before playing so that the end of the animation is reported to this layer.
    ani->setTag(kAnimationTag);
    addChild(ani, 100);
    ani->setDelegate(this);
    ani->playAniByName("ui_evolution", false);
  }
  // Popups stay off while the burst plays; finishAnimation turns them on again.
  GetGameData()->setEnableShowPopup(false);
  m_beforeView->setVisible(true);
  // The old card disappears after 0.5 seconds and the new one appears at 0.8, which leaves 0.3
  // seconds with neither on view under the burst.
  m_beforeView->runAction(Sequence::create({DelayTime::create(0.5f), Hide::create()}));
  m_afterView->setVisible(false);
  m_afterView->runAction(Sequence::create({DelayTime::create(0.8f), Show::create()}));
  if (ui::Widget* w = getWidgetByName("evo_card_add_img1")) w->setVisible(false);
  if (ui::Widget* w = getWidgetByName("evo_card_add_label1")) w->setVisible(false);
  PlayerData* player = GetGameData()->getPlayerData();
  m_coinView->setNum(player->getCoin());
  m_gemView->setNum(player->getGem());
  enableMaterialParts(false);
  m_resView->setVisible(false);
  WidgetText::set(m_costLabel, "0");
  SoundManager::getInstance()->playEffect("sound/effect/UI/evolution.mp3", false);
  setShield(true);
  // If the burst could not be created, no end callback will come to lift the shield, so the finish
  // runs at once. It has to be last, since it reverses what the lines above set.
  if (!isAnimating()) finishAnimation();
}

// The burst is drawn from a point right of the two cards: 158 right of the
// card after's middle and 24 above it (the card before stands 330 further
// left), wherever the window's layout has put the cards.
Vec2 EvolutionLayer::burstPoint() {
  // With the card's middle at (480, 360) the burst starts at (638, 384), the same point used when
  // the widget is missing.
  constexpr float kRightOfAfter = 158, kAboveCards = 24;
  ui::Widget* after = getWidgetByName("evo_card_button2");
  if (!after) return Vec2(638, 384);
  const Size s = after->getSize();
  // Goes through world space because the burst is a child of this layer, while the button's own
  // coordinates are relative to itself.
  const Vec2 middle = convertToNodeSpace(after->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)));
  return middle + Vec2(kRightOfAfter, kAboveCards);
}

void EvolutionLayer::actionOnAnimationEnd(ZRAnimation*, ZRCharaInst* instance) {
  // The end of any other animation is ignored. A null instance has no name to compare and is taken
  // as the end of the burst.
  if (instance && instance->getCurrentAnimationName() != "ui_evolution") return;
  finishAnimation();
}

void EvolutionLayer::finishAnimation() {
  if (Node* ani = getChildByTag(kAnimationTag)) ani->removeFromParentAndCleanup(true);
  setShield(false);
  // Stopped before hiding: when the finish comes early, the delayed Show at 0.8 seconds would
  // otherwise bring the evolved card back.
  m_beforeView->stopAllActions();
  m_afterView->stopAllActions();
  m_beforeView->setVisible(false);
  m_afterView->setVisible(false);
  if (ui::Widget* w = getWidgetByName("evo_card_add_img1")) w->setVisible(true);
  if (ui::Widget* w = getWidgetByName("evo_card_add_label1")) w->setVisible(true);
  // The choice is cleared before refresh, so the screen is rebuilt for a new selection and not for
  // the cards just used.
  UIDataSharer::getInstance()->resetEvoData();
  refresh();
  GetGameData()->setEnableShowPopup(true);
  GameScene::getInstance()->checkIfHasCompleteMainQuest();
}

// Points at the widget that belongs to the current main tutorial sub step. Unlisted sub steps of
// steps 3 and 4 change nothing, while any other step switches the tutorial display off.
void EvolutionLayer::checkTutorial() {
  const int step = HubTutorial::step(), sub = HubTutorial::subStep();
  if (step == 3) {
    if (sub == 34) HubTutorial::arrow(getWidgetByName("evo_card_button1"), HubTutorial::kPointerClick);
    if (sub == 36) HubTutorial::text("NewPlayer_Dialogue12");
    if (sub == 37) HubTutorial::arrow(getWidgetByName("evo_detail_button"), HubTutorial::kPointerClick);
    if (sub == 39) HubTutorial::arrow(m_confirm, HubTutorial::kPointerClick03);
  } else if (step == 4) {
    if (sub == 40) {
      HubTutorial::arrow(getWidgetByName("evolution_return_btn"), HubTutorial::kPointerClick02);
      setShield(false);
    }
  } else {
    HubTutorial::deactivate();
  }
}

void EvolutionLayer::onReceiveTutorialComplete(Dictionary* reply) {
  // The cards and coins are changed before onEvoSuccess, which reads the coin count and the
  // group's combat value for display.
  m_tutorialComplete->handle(reply, [this] {
    prepareFakeData();
    onEvoSuccess();
  });
}

void EvolutionLayer::prepareFakeData() {
  GetGameData()->getPlayerData()->setCoin(TutorialData::getCoinInTutorialStart(4));
  CardBagData* bag = GetGameData()->getCardBagData();
  // Uids and cards are gathered first and changed after the loop, because removing a card inside
  // it would alter the collection being walked.
  std::vector<int> removed;
  std::vector<CardData*> captains;
  for (const DictElement& e : bag->getCards()->elements()) {
    auto* card = static_cast<CardData*>(e.object);
    // The empty test limits this to one card of that type, so further copies stay in the bag.
    // Captain cards have no such limit.
    if (card->getType() == GetTutorialConfig()->getFakeDrawCardResult1() && removed.empty()) removed.push_back(card->getUid());
    if (card->getType() == GetTutorialConfig()->getCaptainId()) captains.push_back(card);
  }
  for (int uid : removed) bag->removeCard(uid);
  for (CardData* card : captains) {
    // The evolved form is the next type id, so type 100 would become 101. Type and level are both
    // set before refresh, so it works from the final values.
    card->setType(card->getType() + 1);
    card->setLevel(30);
    card->refresh();
  }
}

// Puts the guide back to sub step 6, the first one checkFreewillTutorial has a target for, as long
// as the linked quest is the current main quest.
void EvolutionLayer::resetFreewillTutorial() {
  QuestData* quest = GetGameData()->getQuestsData()->getCurMainQuest();
  FreewillTutorialData* guide = HubTutorial::guide();
  if (!guide || !quest || quest->getQuestId() != kEvolutionGuideQuest) return;
  guide->setStep(kEvolutionGuide);
  guide->setSubStep(6);
}

void EvolutionLayer::checkFreewillTutorial() {
  FreewillTutorialData* guide = HubTutorial::guide();
  if (!guide || guide->getStep() != kEvolutionGuide) return;
  const int sub = guide->getSubStep();
  // Sub steps 6, 8 and 10 lead from the card slot to the detail button and then to confirm. Those
  // in between have no target here and pass null.
  ui::Widget* target = sub == 6    ? getWidgetByName("evo_card_button1")
                       : sub == 8  ? getWidgetByName("evo_detail_button")
                       : sub == 10 ? static_cast<ui::Widget*>(m_confirm)
                                   : nullptr;
  FreewillFinger::pointAt(m_clickHint, target, sub == 10 ? HubTutorial::kPointerClick03 : HubTutorial::kPointerClick,
                          this, kClickHintZ, kClickHintTag);
}
