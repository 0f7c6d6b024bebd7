/*
 * Shows a chosen card beside a preview of what it evolves into, with the material card, items and
 * coins the step costs. The choices live as card uids in UIDataSharer, so they survive the trip to
 * the card-set screen and back; refresh() reads them again and rebuilds the whole view. Server
 * replies and notifications arrive through the observers and mostly end in a refresh or in
 * dropping the cards. m_before and m_after are held by explicit retains, so any code that replaces
 * them must release the old one. Leaving for good means resetting the shared choices as well as
 * clearing the cards.
 */
#include "screens/cards/EvolutionLayer.h"

#include "app/GameScene.h"
#include "app/ResourceHelper.h"
#include "app/UIDataSharer.h"
#include "app/UIUtil.h"
#include "app/dialogs/PopUpAnimationLayer.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"
#include "app/widgets/CombatValuePanel.h"
#include "app/widgets/MoneyView.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/CardInfoDat.h"
#include "data/config/EvoConfig.h"
#include "data/config/EvoDat.h"
#include "data/config/ItemInfoConfig.h"
#include "data/config/ItemInfoDat.h"
#include "data/config/SkillInfoConfig.h"
#include "data/config/SkillInfoDat.h"
#include "data/model/BagData.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/CardGroupData.h"
#include "data/model/GameData.h"
#include "data/model/PlayerData.h"
#include "data/model/SyncUIData.h"
#include "data/model/VipData.h"
#include "engine/ActionInterval.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "network/NetManager.h"
#include "screens/cards/CardSetMode.h"
#include "screens/cards/ItemPopUpView.h"
#include "screens/cards/MainCardView.h"
#include "screens/cards/SendOnce.h"
#include "screens/cards/TutorialCompleteReply.h"
#include "screens/cards/WidgetText.h"
#include "screens/hub/HubTutorial.h"

using namespace engine;

namespace {

constexpr const char* kTutorialRoute = "gamelogic.tutorialHandler.stepComplete";
const Color3B kGreen(123, 213, 43);

const char* loc(const std::string& key) { return LocalizationUtil::getInstance()->getDataByKey(key); }

// Gives null both for no card and for a card type without a config row, so callers need a single
// check.
CardInfoDat* rowOf(const CardData* card) { return card ? GetCardInfoConfig()->getDatByID(card->getType()) : nullptr; }

std::string skillName(int id) {
  SkillInfoDat* skill = GetSkillInfoConfig()->getDatByID(id);
  return skill ? skill->getSkillName() : std::string();
}

// Touch and brightness change together, so a widget that looks grey is also one that takes no
// taps.
void enable(ui::Widget* w, bool on) {
  if (!w) return;
  w->setTouchEnabled(on);
  w->setBright(on);
}

}  // namespace

// Each SendOnce is tied to one route, so an evolution and an item purchase are tracked as in
// flight independently of each other.
EvolutionLayer::EvolutionLayer()
    : m_evolveSend(std::make_unique<SendOnce>(kRoute)),
      m_buySend(std::make_unique<SendOnce>(kBuyRoute)),
      m_tutorialComplete(std::make_unique<TutorialCompleteReply>(3)) {}

EvolutionLayer::~EvolutionLayer() {
  if (m_before) m_before->release();
  if (m_after) m_after->release();
  if (m_clickHint) m_clickHint->release();
}

bool EvolutionLayer::isEvolveInFlight() const { return m_evolveSend->isInFlight(); }
bool EvolutionLayer::isBuyInFlight() const { return m_buySend->isInFlight(); }
// The animation's node is itself the state: no separate flag has to be kept in step, but the node
// must carry kAnimationTag and be a direct child for this to hold.
bool EvolutionLayer::isAnimating() const { return getChildByTag(kAnimationTag) != nullptr; }

bool EvolutionLayer::init() {
  if (!BaseLayer::init() || !loadLayout("EvolutionView")) return false;
  m_confirm = getWidget<ui::Button>("confirm_button");
  m_confirmLabel = getWidgetByName("confirm_label");
  m_costLabel = getWidgetByName("cost_label");
  m_shield = getWidgetByName(kShield);
  ui::Widget* coinPanel = getWidgetByName("coin_panel");
  ui::Widget* gemPanel = getWidgetByName("gem_panel");
  // These widgets are used later without null checks, so a layout lacking one of them must fail
  // here.
  if (!m_confirm || !m_costLabel || !m_shield || !coinPanel || !gemPanel) return false;
  setShield(false);
  if (auto* l = dynamic_cast<ui::Label*>(m_confirmLabel)) {
    UIUtil::setUILabelBasicAttr(l, "Arial Black.ttf", 24, UIUtil::getColorByType(3));
    UIUtil::setUILabelBold(l, 0.8f);
    l->setText(loc("Evo_ConfirmButton"));
  }
  if (auto* l = dynamic_cast<ui::Label*>(m_costLabel)) {
    UIUtil::setUILabelBasicAttr(l, "Arial Black.ttf", 20, Color3B(255, 255, 255));
    UIUtil::setUILabelBoldStroke(l, Color3B(0, 0, 0), 2, 1);
  }
  WidgetText::set(getWidgetByName("cost_title"), loc("Evo_Cost"));
  WidgetText::set(getWidgetByName("evo_title_label1"), loc("Evo_Before"));
  WidgetText::set(getWidgetByName("evo_title_label2"), loc("Evo_After"));
  WidgetText::set(getWidgetByName("evo_card_add_label1"), loc("Evo_ChooseCard"));
  WidgetText::set(getWidgetByName("evo_resource_title"), loc("Evo_Need"));
  if (auto* l = getWidget<ui::Label>("evo_detail_info"))
    UIUtil::setUILabelBasicAttr(l, "Arial Black.ttf", 20, UIUtil::getColorByType(2));
  m_coinView = MoneyView::create();
  m_gemView = MoneyView::create();
  if (!m_coinView || !m_gemView) return false;
  m_coinView->setType(kObjIdCoin, true);
  m_gemView->setType(kObjIdGem, false);
  coinPanel->addChild(m_coinView);
  gemPanel->addChild(m_gemView);
  for (int i = 0; i < kItems; ++i) {
    const std::string n = std::to_string(i + 1);
    m_itemNum[i] = getWidgetByName("evo_item_num_" + n);
    m_itemFrame[i] = getWidget<ui::Button>("evo_item_bg_button_" + n);
    m_itemImg[i] = getWidgetByName("evo_item_" + n);
    m_itemAdd[i] = getWidget<ui::Button>("evo_add_button" + n);
    if (!m_itemNum[i] || !m_itemFrame[i] || !m_itemImg[i] || !m_itemAdd[i]) return false;
    if (auto* l = dynamic_cast<ui::Label*>(m_itemNum[i])) {
      UIUtil::setUILabelBasicAttr(l, "Arial Black.ttf", 30, Color3B(255, 255, 255));
      UIUtil::setUILabelStroke(l, Color3B(0, 0, 0), 2);
    }
    // The add button's tag is its slot index, 0 to 2, whereas the frame's tag is later set to an
    // item id by refreshEvoItems. The two are not interchangeable.
    m_itemAdd[i]->setTag(i);
    m_itemAdd[i]->addTouchEventListener(this, ui::toucheventselector(&EvolutionLayer::onItemAddTouched));
    m_itemFrame[i]->addTouchEventListener(this, ui::toucheventselector(&EvolutionLayer::onButtonTouched));
  }
  // All of these share one handler that tells them apart by widget name, so a renamed widget in
  // the layout needs the same change here and in onButtonTouched.
  for (const char* name : {"evolution_return_btn", "to_upgrade_layer_btn", "tip_btn", "evo_card_button1",
                           "evo_detail_button", "evo_card_button2", "evo_resource_button"}) {
    ui::Widget* b = getWidgetByName(name);
    if (!b) return false;
    b->addTouchEventListener(this, ui::toucheventselector(&EvolutionLayer::onButtonTouched));
  }
  m_confirm->addTouchEventListener(this, ui::toucheventselector(&EvolutionLayer::onEvoBtnTouched));
  // Pairs each layout container with the member that receives its card view. The views start
  // hidden and with their own buttons off; taps are taken by the separate evo_card_button and
  // evo_resource_button widgets.
  struct Holder {
    const char* name;
    MainCardView** view;
    float scale;
  } holders[] = {{"evo_card_container1", &m_beforeView, 1.0f},
                 {"evo_card_container2", &m_afterView, 1.0f},
                 {"evo_resource_container", &m_resView, 0.64f}};
  for (Holder& h : holders) {
    ui::Widget* holder = getWidgetByName(h.name);
    if (!holder || !(*h.view = MainCardView::create())) return false;
    (*h.view)->setScale(h.scale);
    (*h.view)->setForceHideStatusImg(true);
    (*h.view)->enableCascadeOpacity();
    (*h.view)->setButtonTouchEnabled(false);
    (*h.view)->setVisible(false);
    holder->addChild(*h.view);
  }
  return true;
}

void EvolutionLayer::addNotificationListener() {
  BaseLayer::addNotificationListener();
  NotificationCenter* nc = NotificationCenter::getInstance();
  // Used for jumps away from this screen. Both halves are needed: with the shared ids left in
  // place, the next refresh would load the same card again.
  auto clear = [this](Ref*) {
    UIDataSharer::getInstance()->resetEvoData();
    clearCards();
  };
  nc->addObserver(this, [this](Ref* r) { onReceiveEvoMsg(dynamic_cast<Dictionary*>(r)); }, kRoute);
  nc->addObserver(this, clear, "notify_itempopup_jumplevel");
  nc->addObserver(this, clear, "notify.gotoNext.goto");
  nc->addObserver(this, [this](Ref*) { checkTutorial(); }, HubTutorial::kNextStepNotification);
  nc->addObserver(this, [this](Ref* r) { onReceiveTutorialComplete(dynamic_cast<Dictionary*>(r)); }, kTutorialRoute);
  nc->addObserver(this, [this](Ref*) { m_gemView->setNum(GetGameData()->getPlayerData()->getGem()); }, "onCoinChange");
  // Locking a card alters data shown here, so a successful reply redraws; a failed one leaves the
  // view as it is.
  nc->addObserver(this, [this](Ref* r) {
    if (NetManager::getInstance()->isMsgSuccess(dynamic_cast<Dictionary*>(r))) refresh();
  }, "gamelogic.cardHandler.lock");
  // Buying an item and both kinds of composition can raise the owned item counts, so their replies
  // go to one handler.
  for (const char* route : {kBuyRoute, "gamelogic.itemHandler.compositeItem", "gamelogic.itemHandler.compositeItemFragment"})
    nc->addObserver(this, [this](Ref* r) { onReceiveItemAddMsg(dynamic_cast<Dictionary*>(r)); }, route);
}

void EvolutionLayer::onEnter() {
  BaseLayer::onEnter();
  // During the main tutorial neither the card groups nor the bag are synchronised from here.
  if (!HubTutorial::inMainTutorial()) {
    GetGameData()->getCardBagData()->syncCardGroups();
    SyncUIData* sync = GetGameData()->getSyncUIData();
    if (sync && sync->isNeedSync(kSyncUIDataTypeBag)) {
      NetManager::getInstance()->requestBagInfo();
      // Marked as synced as soon as the request is out, so entering again does not ask a second
      // time unless the bag is flagged anew.
      sync->synced(kSyncUIDataTypeBag);
    }
  }
  // The view is rebuilt before the tutorial check, so that the check meets widgets already in
  // their current state.
  refresh();
  checkTutorial();
  if (CombatValuePanel* panel = GameScene::getInstance()->getCombatValuePanel()) {
    CardGroupData* group = GetGameData()->getCardBagData()->getCurrCardGroup();
    panel->loadCombatValue(group ? group->getCombatValue() : 0, false);
  }
  checkFreewillTutorial();
}

void EvolutionLayer::onExit() {
  // Leaving mid-animation ends it as its last frame would.
  if (isAnimating()) finishAnimation();
  BaseLayer::onExit();
}

// Visibility and touch are switched together, so the shield takes touches just while it is shown.
void EvolutionLayer::setShield(bool on) {
  m_shield->setVisible(on);
  m_shield->setTouchEnabled(on);
}

// Nulling both pointers after the release lets this run twice in a row, and keeps the destructor
// from releasing the same card again. The shared uids are left alone; callers that leave the
// screen reset those themselves.
void EvolutionLayer::clearCards() {
  if (m_before) m_before->release();
  if (m_after) m_after->release();
  m_before = m_after = nullptr;
}

// The recipe is keyed by the card row's next item id, not by the card type. Null means no card, no
// row or no recipe, and refresh() then shows a cost of 0 and no items.
const EvoDat* EvolutionLayer::recipeOf(const CardData* card) const {
  CardInfoDat* row = rowOf(card);
  return row ? GetEvoConfig()->getDatById(row->getNextItemId()) : nullptr;
}

// The stored uid may outlive the card, for instance once it has been used up or sold, so it counts
// only while the card is still in the player's bag. 0 stands for no material chosen.
int EvolutionLayer::ownedMaterialUid() const {
  const int uid = UIDataSharer::getInstance()->getEvoResourceCardId();
  return uid != 0 && GetGameData()->getCardBagData()->isMyCard(uid) ? uid : 0;
}

// Fills side 1 (before) or side 2 (after). The side number is the suffix of the widget names, as
// in evo_card_hp_label2, while skill names sit in a twin label with a further _0, as in
// evo_card_passive_skill_label1_0. A null card hides the whole side.
void EvolutionLayer::fillSide(int side, CardData* card) {
  const std::string s = std::to_string(side);
  CardInfoDat* row = rowOf(card);
  auto label = [&](const std::string& name) { return getWidgetByName("evo_card_" + name + s); };
  const char* names[] = {"name", "level_value", "attack_label", "hp_label", "special_skill_label",
                         "passive_skill_label"};
  for (const char* n : names) {
    if (ui::Widget* w = label(n)) w->setVisible(card != nullptr);
  }
  for (const char* n : {"special_skill_label", "passive_skill_label"}) {
    if (ui::Widget* w = getWidgetByName(std::string("evo_card_") + n + s + "_0")) w->setVisible(card != nullptr);
  }
  MainCardView* view = side == 1 ? m_beforeView : m_afterView;
  view->setVisible(card != nullptr);
  if (!card || !row) return;
  view->loadCard(card);
  std::string name = row->getCardName();
  // Only phases 1 to 9 add their suffix to the name; a card at phase 0 shows its plain name.
  if (row->getPhase() >= 1 && row->getPhase() <= 9) name += row->getPhaseString();
  WidgetText::set(label("name"), name);
  // Quality maps to a colour type by an offset of 4, so quality 3 uses colour type 7.
  if (auto* l = dynamic_cast<ui::Label*>(label("name"))) UIUtil::setUILabelColor(l, UIUtil::getColorByType(row->getQuality() + 4));
  WidgetText::set(label("level_value"), StringUtil::stringWithFormat("%d/%d", card->getLevel(), row->getLevelLimit()));
  WidgetText::set(label("attack_label"), std::to_string(card->getBaseAttack()));
  WidgetText::set(label("hp_label"), std::to_string(card->getBaseHP()));
  WidgetText::set(label("special_skill_label"),
                  StringUtil::stringWithFormat("%d/%d", card->getSpecialSkillLv(), row->getSpecialSkillLvLimit()));
  WidgetText::set(label("passive_skill_label"),
                  StringUtil::stringWithFormat("%d/%d", card->getPassiveSkillLv(), row->getPassiveSkillLvLimit()));
  WidgetText::set(getWidgetByName("evo_card_special_skill_label" + s + "_0"), skillName(row->getSpecialSkillId()));
  WidgetText::set(getWidgetByName("evo_card_passive_skill_label" + s + "_0"), skillName(row->getPassiveSkillId()));
  // The values of the evolved card are green to set them apart from the current ones.
  if (side == 2) {
    for (const char* n : {"level_value", "attack_label", "hp_label", "special_skill_label", "passive_skill_label"})
      if (auto* l = dynamic_cast<ui::Label*>(label(n))) UIUtil::setUILabelColor(l, kGreen);
  }
}

void EvolutionLayer::enableMaterialParts(bool on) {
  for (int i = 0; i < kItems; ++i) {
    // A frame is enabled only while visible, so hidden slots stay inert even when the rest is
    // switched on. Visibility must therefore be settled before this is called.
    enable(m_itemFrame[i], on && m_itemFrame[i]->isVisible());
    enable(m_itemAdd[i], on);
  }
  enable(getWidgetByName("evo_detail_button"), on);
  if (ui::Widget* info = getWidgetByName("evo_detail_info")) info->setVisible(on);
}

// Shows the chosen material card or, with none chosen, a hint at what the recipe accepts. Types 1
// and 3 ask for a quality and phase, type 3 also for the main card's class, with 0 passed as the
// class for type 1. Types 2 and 4 name a particular card, which is looked up and shown in grey.
void EvolutionLayer::loadResourceView(const EvoDat* recipe) {
  CardData* owned = GetGameData()->getCardBagData()->getCardByUid(ownedMaterialUid());
  CardInfoDat* row = rowOf(m_before);
  // Clears the grey tint that an earlier placeholder may have left on this reused view.
  m_resView->setColor(Color3B(255, 255, 255));
  if (owned) {
    m_resView->resetEvo();
    m_resView->loadCard(owned);
  } else if (recipe && row) {
    switch (recipe->getEvoType()) {
      case 1: m_resView->setEvoResClassAndQuality(0, row->getQuality(), row->getPhase()); break;
      case 3: m_resView->setEvoResClassAndQuality(row->getCardClass(), row->getQuality(), row->getPhase()); break;
      case 2:
      case 4:
        if (CardInfoDat* like = GetCardInfoConfig()->getDatByEvoResource(row->getEvoId(), row->getQuality(),
                                                                        recipe->getEvoType() == 2 ? 0 : 1)) {
          CardData* shown = CardData::create();
          // A throwaway card, with level and both skill levels at 1, made just to give the view
          // something to draw. It never enters the bag and is not the player's, so tapping it
          // opens no detail.
          shown->loadWithData(0, 0, like->getCardType(), 1, 1, 1, 100000);
          m_resView->resetEvo();
          m_resView->loadCard(shown);
          m_resView->setColor(Color3B(128, 128, 128));
        }
        break;
      default: break;
    }
  }
  m_resView->setVisible(true);
}

// Rebuilds everything from the shared main-card uid and may be called at any time. A uid of 0, or
// one whose card is gone, leads to the empty state with the choose-a-card hint.
void EvolutionLayer::refresh() {
  PlayerData* player = GetGameData()->getPlayerData();
  m_coinView->setNum(player->getCoin());
  m_gemView->setNum(player->getGem());
  UIDataSharer* sharer = UIDataSharer::getInstance();
  const int uid = sharer->getEvoMainCardId();
  CardData* before = uid != 0 ? GetGameData()->getCardBagData()->getCardByUid(uid) : nullptr;
  if (uid == 0) resetFreewillTutorial();
  // Stops the repeating fades of the previous pass. Without this each refresh would add another
  // pair of actions working on the same opacity.
  for (int side = 1; side <= 2; ++side) {
    for (const char* n : {"special_skill_label", "passive_skill_label"}) {
      const std::string base = std::string("evo_card_") + n + std::to_string(side);
      for (const std::string& name : {base, base + "_0"})
        if (ui::Widget* w = getWidgetByName(name)) w->stopAllActions();
    }
  }
  // The lookup may return the very card already held, so the new reference is taken before the old
  // one is given up; the other way round could free it in between.
  if (before) before->retain();
  if (m_before) m_before->release();
  m_before = before;
  CardInfoDat* row = rowOf(m_before);
  const EvoDat* recipe = recipeOf(m_before);
  if (m_before && row) {
    if (m_after) m_after->release();
    m_after = nullptr;
    // A card whose next id has no config row cannot be previewed: m_after stays null and side 2 is
    // hidden.
    if (GetCardInfoConfig()->getDatByID(row->getNextCardID())) {
      m_after = CardData::create();
      // The preview keeps the owner, level and both skill levels of the current card and changes
      // the card type, so the two sides differ by what the evolution itself brings.
      m_after->loadWithData(0, m_before->getOwnerId(), row->getNextCardID(), m_before->getLevel(),
                            m_before->getSpecialSkillLv(), m_before->getPassiveSkillLv(), 100000);
      m_after->retain();
    }
    fillSide(1, m_before);
    fillSide(2, m_after);
    CardInfoDat* next = rowOf(m_after);
    for (int side = 1; side <= 2; ++side) {
      const std::string s = std::to_string(side);
      // The skill name is brought in only where evolution swaps the skill for another. With no
      // next card nothing differs and the levels simply stay visible.
      struct Pair {
        const char* name;
        bool differs;
      } pairs[] = {{"special_skill_label", next && next->getSpecialSkillId() != row->getSpecialSkillId()},
                   {"passive_skill_label", next && next->getPassiveSkillId() != row->getPassiveSkillId()}};
      for (const Pair& p : pairs) {
        ui::Widget* level = getWidgetByName(std::string("evo_card_") + p.name + s);
        ui::Widget* name = getWidgetByName(std::string("evo_card_") + p.name + s + "_0");
        if (!level || !name) continue;
        // Set before the early exit on purpose: a fade stopped halfway leaves an odd opacity, and
        // this puts back the level shown and the name hidden.
        level->setOpacity(255);
        name->setOpacity(0);
        if (!p.differs) continue;
        // Both loops last 4 seconds and must stay equal or they drift apart. The level fades out
        // in second 1, is gone for seconds 2 and 3 and returns in second 4; the name waits through
        // second 1, fades in during second 2 and out during second 3, then waits. The two are thus
        // never visible together.
        level->runAction(RepeatForever::create(Sequence::create(
            {FadeOut::create(1), DelayTime::create(2), FadeIn::create(1)})));
        name->runAction(RepeatForever::create(Sequence::create(
            {DelayTime::create(1), FadeIn::create(1), FadeOut::create(1), DelayTime::create(1)})));
      }
    }
    if (ui::Widget* w = getWidgetByName("evo_card_add_img1")) w->setVisible(false);
    if (ui::Widget* w = getWidgetByName("evo_card_add_label1")) w->setVisible(false);
    loadResourceView(recipe);
    refreshEvoItems(recipe);
    WidgetText::set(m_costLabel, std::to_string(recipe ? recipe->getEvoCost() : 0));
    enable(getWidgetByName("evo_resource_button"), true);
    enable(getWidgetByName("evo_detail_button"), true);
    WidgetText::set(getWidgetByName("evo_detail_info"), ResourceHelper::getCardEvoConditionDesc(m_before->getType()));
    if (ui::Widget* info = getWidgetByName("evo_detail_info")) info->setVisible(true);
  } else {
    if (!m_before && !m_after) clearCards();
    fillSide(1, nullptr);
    // m_after is not dropped in this branch, so a result from an earlier refresh remains on side 2
    // after the main card is gone, until clearCards() or the next choice.
    fillSide(2, m_after);
    if (ui::Widget* w = getWidgetByName("evo_card_add_img1")) w->setVisible(true);
    if (ui::Widget* w = getWidgetByName("evo_card_add_label1")) w->setVisible(true);
    m_resView->setVisible(false);
    for (int i = 0; i < kItems; ++i) {
      m_itemFrame[i]->setVisible(false);
      m_itemNum[i]->setVisible(false);
      m_itemImg[i]->setVisible(false);
      m_itemAdd[i]->setVisible(false);
    }
    // Comes after the frames were hidden, as enableMaterialParts looks at their visibility.
    enableMaterialParts(false);
    enable(getWidgetByName("evo_resource_button"), false);
    WidgetText::set(m_costLabel, "0");
  }
  // Confirm depends on a main card being chosen and nothing else; missing materials, items or
  // coins do not grey it out.
  const bool on = m_before != nullptr;
  enable(m_confirm, on);
  if (m_confirmLabel) m_confirmLabel->setColor(on ? UIUtil::getColorByType(3) : Color3B(128, 128, 128));
}

// Fills the item slots from the recipe. A slot is used when its count is at least 1 and the item
// has a config row; otherwise it is hidden and disabled. Owning 2 of 5 shows 2/5 in a warning
// colour with the add button on, while owning 5 or more shows white with the button off.
void EvolutionLayer::refreshEvoItems(const EvoDat* recipe) {
  const int pairs[kItems][2] = {{recipe ? recipe->getEvoItem1() : 0, recipe ? recipe->getEvoItemNum1() : 0},
                                {recipe ? recipe->getEvoItem2() : 0, recipe ? recipe->getEvoItemNum2() : 0},
                                {recipe ? recipe->getEvoItem3() : 0, recipe ? recipe->getEvoItemNum3() : 0}};
  BagData* bag = GetGameData()->getBagData();
  // Whether gems may stand in for missing items depends on the VIP data, and it changes only the
  // colour of a shortage here: type 10 if they may, type 1 if not.
  const bool gems = GetGameData()->getVipData()->canUseGemReplaceEvoItem();
  for (int i = 0; i < kItems; ++i) {
    ItemInfoDat* item = pairs[i][1] >= 1 ? GetItemInfoConfig()->getDatByID(pairs[i][0]) : nullptr;
    m_itemFrame[i]->setVisible(item != nullptr);
    m_itemNum[i]->setVisible(item != nullptr);
    m_itemImg[i]->setVisible(item != nullptr);
    m_itemAdd[i]->setVisible(item != nullptr);
    if (!item) {
      enable(m_itemFrame[i], false);
      enable(m_itemAdd[i], false);
      continue;
    }
    const int owned = bag->getItemNumById(item->getItemId());
    const int need = pairs[i][1];
    WidgetText::set(m_itemNum[i], StringUtil::stringWithFormat("%d/%d", owned, need));
    if (auto* l = dynamic_cast<ui::Label*>(m_itemNum[i])) {
      UIUtil::setUILabelColor(l, owned >= need ? Color3B(255, 255, 255) : UIUtil::getColorByType(gems ? 10 : 1));
    }
    const std::string frame = StringUtil::stringWithFormat("UI/item_960/prop_kindbg%02d.png", item->getQuality());
    m_itemFrame[i]->loadTextures(frame, frame, frame);
    // onButtonTouched reads the item id back from this tag to open the item's detail.
    m_itemFrame[i]->setTag(item->getItemId());
    enable(m_itemFrame[i], true);
    if (auto* img = dynamic_cast<ui::ImageView*>(m_itemImg[i])) img->loadTexture(item->getPicture());
    enable(m_itemAdd[i], owned < need);
  }
}

// Passes the tick on to views that hold a real card. The material view is skipped while it shows a
// placeholder, because ownedMaterialUid() is then 0.
void EvolutionLayer::update(float) {
  if (m_before) m_beforeView->updateCard();
  if (m_after) m_afterView->updateCard();
  if (ownedMaterialUid() != 0) m_resView->updateCard();
}

// Acts on the end of a touch and dispatches by widget name. The item frames are matched by their
// common prefix, with the tag giving the item.
void EvolutionLayer::onButtonTouched(Ref* sender, ui::TouchEventType event) {
  auto* button = dynamic_cast<ui::Widget*>(sender);
  if (event != ui::TOUCH_EVENT_ENDED || !button) return;
  PopUpAnimationLayer::playButtonSound();
  GameScene* scene = GameScene::getInstance();
  UIDataSharer* sharer = UIDataSharer::getInstance();
  FreewillTutorialData* guide = HubTutorial::guide();
  const std::string& name = button->getName();
  if (name == "evolution_return_btn") {
    // Tutorial progress is recorded before the state change here and in the branches below, so the
    // next screen starts with the new step already set.
    if (HubTutorial::subStep() == 40) HubTutorial::moveOn();
    sharer->resetEvoData();
    clearCards();
    // Falls back to the strengthen screen when there is no earlier state to return to.
    if (!scene->goToLastGameState()) scene->setNextState(kGameStateStrengthen, 0);
  } else if (name == "to_upgrade_layer_btn") {
    sharer->resetEvoData();
    clearCards();
    scene->setNextState(kGameStateUpgrade, 0);
  } else if (name == "tip_btn") {
    if (PopUpAnimationLayer* dialog = scene->popupByType(kPopUpEvolutionRule)) dialog->showInParent(this, 100);
  } else if (name == "evo_card_button1") {
    if (HubTutorial::inMainTutorial()) HubTutorial::moveOn();
    if (guide && guide->getStep() == kEvolutionGuide) guide->setSubStep(7);
    scene->setNextState(kGameStateCardSet, kCardSetEvolutionMain);
  } else if (name == "evo_detail_button") {
    // A material can be picked only for a chosen main card, since the recipe comes from that card.
    if (!m_before) return;
    if (HubTutorial::inMainTutorial()) HubTutorial::moveOn();
    if (guide && guide->getStep() == kEvolutionGuide) guide->setSubStep(9);
    scene->setNextState(kGameStateCardSet, kCardSetEvolutionResource);
  } else if (name == "evo_card_button2") {
    // m_after is null for a card that has no further evolution, and the tap then does nothing
    // beyond its sound.
    if (m_after) scene->showCardDetail(m_after, 0);
  } else if (name == "evo_resource_button") {
    if (CardData* owned = GetGameData()->getCardBagData()->getCardByUid(ownedMaterialUid()))
      scene->showCardDetail(owned, 0);
  } else if (name.rfind("evo_item_bg_button_", 0) == 0) {
    // Opened on its composition page; a drop-level jump comes back here.
    scene->showItemDetail(button->getTag(), kItemPopUpPlain, kGameStateEvolution, 1);
  }
}
