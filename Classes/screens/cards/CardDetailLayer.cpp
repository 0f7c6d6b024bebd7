/*
 * Fills the card detail page from one card and reacts to its taps. init binds the widgets and must
 * succeed before anything else runs. setType then picks the mode, and loadCard takes hold of the
 * card and refreshes numbers, skills, lock and buttons, so the mode has to be set first for the
 * buttons to match it. The touch handlers work from that held card and look its owned copy up in
 * the bag by uid. Growth mode hands the uid to the next screen through UIDataSharer, while the
 * deck modes change the group's captain and close the page.
 */
#include "screens/cards/CardDetailLayer.h"

#include <algorithm>

#include "app/GameScene.h"
#include "app/ResourceHelper.h"
#include "app/UIDataSharer.h"
#include "app/UIUtil.h"
#include "app/widgets/TextBoxFit.h"
#include "app/dialogs/PopUpAnimationLayer.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"
#include "battle/rules/BattleCard.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/CardInfoDat.h"
#include "data/config/SkillInfoConfig.h"
#include "data/config/SkillInfoDat.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/CardGroupData.h"
#include "data/model/GameData.h"
#include "data/model/LadderCardGroupData.h"
#include "data/model/LadderData.h"
#include "data/model/TutorialData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/ScrollView.h"
#include "network/NetManager.h"
#include "screens/cards/CardDetailMode.h"
#include "screens/cards/CardDetailSkillInfoView.h"
#include "screens/cards/MainCardView.h"
#include "screens/cards/SendOnce.h"
#include "screens/cards/StarView.h"
#include "screens/cards/WidgetText.h"

using namespace engine;

namespace {

// Used both to build m_lockSend and to register the observer in addNotificationListener, so
// request and reply stay under one name.
constexpr const char* kLockRoute = "gamelogic.cardHandler.lock";
// Marks the bubble timer among the actions run on this layer. The entry animation's sequence runs
// here too, without this tag, so hiding bubbles does not cut it short.
constexpr int kBubbleActionTag = 7104;
// The super skill's description starts at its own size and steps down to a
// floor that still reads, keeping this margin from the panel's edges.
constexpr float kSuperDescFontSize = 18;
constexpr float kSuperDescFloorSize = 11;
constexpr float kSuperDescMargin = 4;
// The story steps down only a little: past that it scrolls at a readable size.
constexpr float kStoryFontSize = 17, kStoryFloorSize = 14;

const char* loc(const std::string& key) { return LocalizationUtil::getInstance()->getDataByKey(key); }

// Gives null for a null card; callers also take null to mean that the card has no config row and
// stop there.
CardInfoDat* rowOf(const CardData* card) { return card ? GetCardInfoConfig()->getDatByID(card->getType()) : nullptr; }

// Touch and brightness change together, so a button that looks dim also ignores taps.
void enable(ui::Button* button, bool on) {
  if (!button) return;
  button->setTouchEnabled(on);
  button->setBright(on);
}

}  // namespace

// Created here and not in init, so isLockInFlight can use it without a null check.
CardDetailLayer::CardDetailLayer() : m_lockSend(std::make_unique<SendOnce>(kLockRoute)) {}

// Balances the retain taken in setCardData.
CardDetailLayer::~CardDetailLayer() {
  if (m_card) m_card->release();
}

// Returns false when the layout, a required widget or a child view is missing; the page must not
// be used after that, since members may still be null.
bool CardDetailLayer::init() {
  if (!BaseLayer::init() || !loadLayout("CardDetailView")) return false;
  getTouchGroup()->setTouchPriority(-70);
  m_cardContainer = getWidgetByName("card_container");
  m_touchShield = getWidgetByName("touch_protect_panel");
  m_bg = getWidgetByName("bg");
  m_mainPanel = getWidgetByName("main_panel");
  m_button1 = getWidget<ui::Button>("card_sell_btn");
  m_button2 = getWidget<ui::Button>("card_enhance_btn");
  m_button1Label = getWidgetByName("card_sell_label");
  m_button2Label = getWidgetByName("card_enhance_label");
  m_kindImg = getWidget<ui::ImageView>("card_type_img");
  m_levelLabel = getWidgetByName("card_info_cur_level_label");
  m_maxLevelLabel = getWidgetByName("card_info_max_level_label");
  m_descLabel = getWidgetByName("card_desc_label");
  m_storyScroll = getWidget<ui::ScrollView>("card_desc_scroll");
  m_dropLabel = getWidgetByName("card_drop_label");
  m_leadLabel = getWidgetByName("card_lead_label");
  m_attackLabel = getWidgetByName("card_attack_label");
  m_hpLabel = getWidgetByName("card_hp_label");
  m_superPanel = getWidgetByName("superview_panel");
  m_superImg = getWidget<ui::ImageView>("superskillimg");
  m_superName = getWidgetByName("superskillname");
  m_superDesc = getWidgetByName("superskilldesc");
  m_lockButton = getWidget<ui::Button>("lock_button");
  m_lockImg = getWidget<ui::ImageView>("lock_img");
  m_typeInfoImg = getWidgetByName("type_info_img");
  m_typeInfoLabel = getWidgetByName("type_info_label");
  m_leadInfoImg = getWidgetByName("lead_info_img");
  m_attackInfoImg = getWidgetByName("attack_info_img");
  m_hpInfoImg = getWidgetByName("hp_info_img");
  m_skillInfoImg = getWidgetByName("skill_info_img");
  m_skillInfoLabel = getWidget<ui::Label>("skill_info_label");
  m_skillPanel = getWidgetByName("skill_panel");
  ui::Widget* starHolder = getWidgetByName("starview");
  // These widgets are used later without null checks, so a layout lacking one of them fails here.
  if (!m_cardContainer || !m_bg || !m_mainPanel || !m_button1 || !m_button2 || !m_lockButton || !m_skillPanel ||
      !starHolder || !m_skillInfoImg || !m_skillInfoLabel) {
    return false;
  }
  m_cardView = MainCardView::createWithFile(MainCardView::kBigFile);
  if (!m_cardView) return false;
  m_cardView->setUserData(this);
  m_cardContainer->addChild(m_cardView);
  // The layout's resting x, read before enterAnimation moves the container to the screen centre;
  // it is where the card slides back to.
  m_cardContainerX = m_cardContainer->getPosition().x;
  m_starView = StarView::create();
  // Stars are optional: without the view the page still opens, and loadCard skips them.
  if (m_starView) {
    starHolder->addChild(m_starView);
  }

  m_button1->addTouchEventListener(this, ui::toucheventselector(&CardDetailLayer::onButton1Touched));
  m_button2->addTouchEventListener(this, ui::toucheventselector(&CardDetailLayer::onButton2Touched));
  // Both buttons stay off until refreshButtons has a card to judge.
  enable(m_button1, false);
  enable(m_button2, false);
  m_lockButton->addTouchEventListener(this, ui::toucheventselector(&CardDetailLayer::onLockTouched));
  if (ui::Widget* panel = getWidgetByName("panel")) {
    panel->setTouchEnabled(true);
    panel->addTouchEventListener(this, ui::toucheventselector(&CardDetailLayer::onBgTouched));
  }
  if (m_levelLabel) m_levelLabel->setScale(0.8f);
  if (m_maxLevelLabel) m_maxLevelLabel->setScale(0.5f);
  if (auto* desc = dynamic_cast<ui::Label*>(m_descLabel)) desc->setFontSize(kStoryFontSize);
  if (auto* super = dynamic_cast<ui::Label*>(m_superDesc)) {
    // Hung from its top so that added lines grow downwards inside the panel.
    super->setAnchorPoint(Vec2(0, 1));
    super->setFontSize(kSuperDescFontSize);
  }
  if (auto* drop = dynamic_cast<ui::Label*>(m_dropLabel)) {
    // Brown, as the story above it: the page's own beige would hide it.
    UIUtil::setUILabelBasicAttr(drop, "Arial Black.ttf", 18, UIUtil::getColorByType(kColorTypeBrown));
    UIUtil::setUILabelShadow(drop, Size(1, -1));
  }
  WidgetText::set(getWidgetByName("lead_info_label"), loc("Cards_CostIntro"));
  WidgetText::set(getWidgetByName("attack_info_label"), loc("Cards_AtkIntro"));
  WidgetText::set(getWidgetByName("hp_info_label"), loc("Cards_HpIntro"));
  // The width is fixed and the height left at 0, so the text wraps and grows downwards;
  // onSkillTouched reads the resulting size to shape the bubble.
  m_skillInfoLabel->setTextAreaSize(Size(300, 0));
  const char* titles[][2] = {{"base_lv_title", "CardDetail_Lv"},
                             {"base_lead_title", "CardDetail_Lead"},
                             {"base_hp_title", "CardDetail_Hp"},
                             {"base_attack_title", "CardDetail_Attack"}};
  for (auto& t : titles) {
    auto* label = getWidget<ui::Label>(t[0]);
    if (!label) continue;
    UIUtil::setUILabelBasicAttr(label, "Arial Black.ttf", 22, Color3B(255, 255, 255));
    UIUtil::setUILabelStroke(label, Color3B(0, 0, 0), 1);
    label->setText(loc(t[1]));
  }
  // The three buttons share one handler, which tells them apart by these widget names.
  for (const char* name : {"lead_info_btn", "attack_info_btn", "hp_info_btn"}) {
    if (ui::Widget* b = getWidgetByName(name)) {
      b->setTouchEnabled(true);
      b->addTouchEventListener(this, ui::toucheventselector(&CardDetailLayer::onCardAttTouched));
    }
  }
  // Taps belong to the border inside each tile, not to the panel that holds them.
  m_skillPanel->setTouchEnabled(false);
  // Slot i holds the tile of type i + 1, placed i tile widths from the left, so type 3 starts at
  // twice the width. onSkillTouched computes the bubble's place from this same spacing.
  for (int i = 0; i < kSkillTiles; ++i) {
    m_skills[i] = CardDetailSkillInfoView::create(i + 1);
    if (!m_skills[i]) return false;
    m_skills[i]->setPosition(Vec2(i * m_skills[i]->getRootViewWidth(), 0));
    m_skills[i]->addTouchEvent(this, ui::toucheventselector(&CardDetailLayer::onSkillTouched));
    m_skillPanel->addChild(m_skills[i]);
  }
  hideAllBubbles();
  return true;
}

// A reply that is not a Dictionary reaches onReceiveLockMsg as null.
void CardDetailLayer::addNotificationListener() {
  BaseLayer::addNotificationListener();
  NotificationCenter::getInstance()->addObserver(
      this, [this](Ref* reply) { onReceiveLockMsg(dynamic_cast<Dictionary*>(reply)); }, kLockRoute);
}

// Retains the new card before releasing the old one, so passing the card already held cannot free
// it in between. Null just lets go of the current card.
void CardDetailLayer::setCardData(CardData* card) {
  if (card) card->retain();
  if (m_card) m_card->release();
  m_card = card;
}

// A mode outside the enum, such as -1 or 6, falls back to plain. Growth shows both buttons, plain
// shows neither, and the deck and ladder modes show only the second. This sets captions and
// visibility; whether a button can be pressed is decided in refreshButtons, which runs from
// loadCard.
void CardDetailLayer::setType(int mode) {
  m_mode = mode >= 0 && mode < kCardDetailModeCount ? mode : kCardDetailPlain;
  const bool growth = m_mode == kCardDetailGrowth;
  WidgetText::set(m_button2Label, loc(m_mode == kCardDetailPlain ? "" : growth ? "Upgrade_Title" : "CardDetail_PromoteToLead"));
  WidgetText::set(m_button1Label, growth ? loc("Evo_Title") : "");
  m_button1->setVisible(growth);
  m_button2->setVisible(m_mode != kCardDetailPlain);
}

// Types count from 1, so type 1 is m_skills[0]; 0 or 5 gives null.
CardDetailSkillInfoView* CardDetailLayer::getSkillTile(int type) const {
  return type >= 1 && type <= kSkillTiles ? m_skills[type - 1] : nullptr;
}

// The card's run-time type picks the source, and no card gives 0. Skill descriptions are built
// with this value too, so their text follows the attack printed on the page.
int CardDetailLayer::shownAttack() const {
  if (auto* fighter = dynamic_cast<const BattleCard*>(m_card)) return fighter->getAttack();
  return m_card ? m_card->getActualAttack() : 0;
}

int CardDetailLayer::shownHp() const {
  if (auto* fighter = dynamic_cast<const BattleCard*>(m_card)) return fighter->getHP();
  return m_card ? m_card->getActualHp() : 0;
}

// A card without a config row returns before anything changes, leaving the previous card on the
// page.
void CardDetailLayer::loadCard(CardData* card) {
  CardInfoDat* row = rowOf(card);
  if (!row) return;
  // Must come before the steps below: the shown attack and HP and the refresh methods all read
  // m_card, not the parameter.
  setCardData(card);
  m_cardView->loadCard(card);
  WidgetText::set(m_typeInfoLabel, loc(StringUtil::stringWithFormat("HeroClassIntro_%d", row->getCardClass())));
  // An open bubble would still describe the previous card.
  hideAllBubbles();
  WidgetText::set(m_levelLabel, StringUtil::stringWithFormat("Lv%d", card->getLevel()));
  if (m_maxLevelLabel) {
    // A level limit of 0 means no cap, so the "/n" part is hidden.
    m_maxLevelLabel->setVisible(row->getLevelLimit() != 0);
    if (row->getLevelLimit() != 0 && m_levelLabel) {
      WidgetText::set(m_maxLevelLabel, StringUtil::stringWithFormat("/%d", row->getLevelLimit()));
      const Vec2 at = m_levelLabel->getPosition();
      // Puts the cap right after the level text, whose width is multiplied by its scale from init:
      // at x 100 and 50 wide, the cap goes to 100 + 50 * 0.8 = 140. The level text has to be set
      // first, as its width depends on it.
      m_maxLevelLabel->setPosition(Vec2(at.x + m_levelLabel->getSize().width * m_levelLabel->getScaleX(),
                                        m_maxLevelLabel->getPosition().y));
    }
  }
  WidgetText::set(m_attackLabel, std::to_string(shownAttack()));
  WidgetText::set(m_hpLabel, std::to_string(shownHp()));
  WidgetText::set(m_leadLabel, std::to_string(row->getLead()));
  if (SkillInfoDat* super = GetSkillInfoConfig()->getDatByID(row->getSuperSkillId())) {
    m_superPanel->setVisible(true);
    WidgetText::set(m_superName, super->getSkillName());
    if (m_superImg) m_superImg->loadTexture(super->getFullPathOfImg());
    // The super skill is described at a fixed level of 1, with the attack shown on the page.
    const std::string desc = ResourceHelper::getSkillDesc(super->getSkillId(), 1, shownAttack());
    showSuperSkillDesc(desc);
  } else if (m_superPanel) {
    m_superPanel->setVisible(false);
  }
  // Indexed by big type minus 1. Types 4, 5 and 6 share one picture and type 7 takes the fifth; a
  // type outside 1 to 7 leaves the picture as it was.
  static const char* kKinds[] = {"UI/carddetail_960/text_cardtype1.png", "UI/carddetail_960/text_cardtype2.png",
                                 "UI/carddetail_960/text_cardtype3.png", "UI/carddetail_960/text_cardtype4.png",
                                 "UI/carddetail_960/text_cardtype4.png", "UI/carddetail_960/text_cardtype4.png",
                                 "UI/carddetail_960/text_cardtype5.png"};
  if (m_kindImg && row->getBigType() >= 1 && row->getBigType() <= 7) m_kindImg->loadTexture(kKinds[row->getBigType() - 1]);
  showStory(row->getCardDetail());
  const std::string source = loc(StringUtil::stringWithFormat("CardGet_%d", row->getCardType()));
  WidgetText::set(m_dropLabel, source);
  // A card with no source text hides the label.
  if (m_dropLabel) m_dropLabel->setVisible(!source.empty());
  if (m_starView) m_starView->loadStarNum(row->getStars());
  refreshSkill();
  refreshLock();
  refreshButtons();
}

// The two normal deck modes edit the bag's current group and the two ladder modes the ladder's
// own. Plain and growth give null, which callers read as having no captain to set.
CardGroupData* CardDetailLayer::groupOfMode() const {
  switch (m_mode) {
    case kCardDetailFromEmbattle:
    case kCardDetailFromGroupEdit:
      return GetGameData()->getCardBagData()->getCurrCardGroup();
    case kCardDetailFromLadderEmbattle:
    case kCardDetailFromLadderGroupEdit:
      return GetGameData()->getLadderData()->getLadderCardGroup();
    default:
      return nullptr;
  }
}

// Turns both buttons off first and back on only where a rule allows it, so no state is left over
// from the last card. In growth mode only big type 1 qualifies, and the first button also needs a
// next card to evolve into. In a deck mode the card must be in the group and not already its
// captain.
void CardDetailLayer::refreshButtons() {
  CardInfoDat* row = rowOf(m_card);
  enable(m_button1, false);
  enable(m_button2, false);
  if (!row) return;
  if (m_mode == kCardDetailGrowth) {
    if (row->getBigType() != 1) return;
    enable(m_button2, true);
    enable(m_button1, row->getNextCardID() > 0);
  } else if (CardGroupData* group = groupOfMode()) {
    enable(m_button2, group->containCard(m_card->getUid()) && group->getCaptainId() != m_card->getUid());
  }
}

// A long story wraps and shrinks a little; what still does not fit scrolls
// in its box, whole, from its first line. A short one sits in the box's middle.
void CardDetailLayer::showStory(const std::string& story) {
  auto* label = dynamic_cast<ui::Label*>(m_descLabel);
  // Without a text label or a scroll box there is nothing to fit, so the text is just set.
  if (!label || !m_storyScroll) {
    WidgetText::set(m_descLabel, story);
    return;
  }
  const Size room = m_storyScroll->getSize();
  TextBoxFit::shrink(label, story, room, kStoryFontSize, kStoryFloorSize);
  // The inner area is never lower than the box. In a box 100 high, a text of 160 makes it 160 and
  // scrolls, while a text of 40 keeps it at 100 and is centred at 50.
  const float inner = std::max(room.height, label->getSize().height);
  m_storyScroll->setInnerContainerSize(Size(room.width, inner));
  label->setAnchorPoint(Vec2(0.5f, 0.5f));
  label->setPosition(Vec2(room.width / 2, inner / 2));
  // Comes after the inner size is set, so that a long story opens at its first line under the new
  // extent.
  m_storyScroll->jumpToTop();
}

// The description wraps at the panel's width and shrinks until it fits
// under the skill's name; what still does not fit ends in "...".
void CardDetailLayer::showSuperSkillDesc(const std::string& desc) {
  if (!m_superDesc) return;
  m_superDesc->setVisible(!desc.empty());
  auto* label = dynamic_cast<ui::Label*>(m_superDesc);
  if (!label || !m_superPanel) {
    WidgetText::set(m_superDesc, desc);
    return;
  }
  // The label hangs from its top-left corner, as init sets it, so its y is the height left beneath
  // it. In a panel 300 wide, a label at (20, 90) gets 300 - 20 - 4 = 276 by 90 - 4 = 86.
  const Size room(m_superPanel->getSize().width - label->getPositionX() - kSuperDescMargin,
                  label->getPositionY() - kSuperDescMargin);
  TextBoxFit::fit(label, desc, room, kSuperDescFontSize, kSuperDescFloorSize);
}

void CardDetailLayer::refreshSkill() {
  CardInfoDat* row = rowOf(m_card);
  if (!row) return;
  // The three arrays run in tile order, for types 1 to 4. Common and captain skills pass 0 for
  // level and cap, because their tiles show neither.
  const int ids[] = {row->getCommonSkillId(), row->getSpecialSkillId(), row->getPassiveSkillId(),
                     row->getCaptainSkillId()};
  const int levels[] = {0, m_card->getSpecialSkillLv(), m_card->getPassiveSkillLv(), 0};
  const int caps[] = {0, row->getSpecialSkillLvLimit(), row->getPassiveSkillLvLimit(), 0};
  for (int i = 0; i < kSkillTiles; ++i) {
    // An id below 1 means the card has no such skill; its tile is hidden and disabled but the
    // others keep their places.
    const bool on = ids[i] >= 1;
    m_skills[i]->setEnabled(on);
    m_skills[i]->setVisible(on);
    if (on) m_skills[i]->loadSkill(ids[i], levels[i], caps[i]);
  }
}

// Works on the bag's copy found by uid, as the shown card need not be one the player owns. With no
// owned copy the button is off and the icon shows unlocked; the tutorial and big types other than
// 1 also turn the button off.
void CardDetailLayer::refreshLock() {
  CardData* owned = m_card ? GetGameData()->getCardBagData()->getCardByUid(m_card->getUid()) : nullptr;
  const bool on = owned && owned->getBigType() == 1 && !GetGameData()->getTutorialData()->isInTutorial();
  m_lockButton->setTouchEnabled(on);
  m_lockButton->setBright(on);
  if (m_lockImg) {
    m_lockImg->loadTexture(owned && owned->isLock() ? "UI/carddetail_960/iconlock1.png"
                                                    : "UI/carddetail_960/iconlock.png");
  }
}

bool CardDetailLayer::isLockInFlight() const { return m_lockSend->isInFlight(); }

// Asks for the opposite of the owned card's present state. The icon is not touched here; it
// changes once onReceiveLockMsg runs.
void CardDetailLayer::onLockTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED || !m_card) return;
  PopUpAnimationLayer::playButtonSound();
  CardData* owned = GetGameData()->getCardBagData()->getCardByUid(m_card->getUid());
  if (!owned || owned->getBigType() != 1) return;
  const int uid = owned->getUid();
  const bool lock = !owned->isLock();
  // Captures plain values and not the card pointer, so the request does not depend on how long the
  // card lives.
  m_lockSend->send([uid, lock] { return NetManager::getInstance()->requestLockCard(uid, lock); });
}

// Message and icon come from the bag's card and not from the reply, so the bag must already hold
// the new state when this runs. A failed reply, or one that arrives after clearCardData, changes
// nothing.
void CardDetailLayer::onReceiveLockMsg(Dictionary* reply) {
  if (!NetManager::getInstance()->isMsgSuccess(reply) || !m_card) return;
  CardData* owned = GetGameData()->getCardBagData()->getCardByUid(m_card->getUid());
  if (owned) GameScene::getInstance()->showMsg(loc(owned->isLock() ? "CardLock" : "CardUnlock"));
  refreshLock();
}

// In growth mode opens the upgrade screen for this card, unless its uid is below 1. In a deck mode
// makes the card captain if the group holds it, and closes the page either way. Plain mode has no
// group, so nothing happens.
void CardDetailLayer::onButton2Touched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED || !m_card) return;
  PopUpAnimationLayer::playButtonSound();
  if (m_mode == kCardDetailGrowth) {
    if (m_card->getUid() < 1) return;
    // The uid is stored before the state change, so that the next screen can find it.
    UIDataSharer::getInstance()->setUpgradeMainCardId(m_card->getUid());
    GameScene::getInstance()->setNextState(kGameStateUpgrade, 0);
    return;
  }
  if (CardGroupData* group = groupOfMode()) {
    // The deployment and deck screens redraw their cards from the group on entry.
    if (group->containCard(m_card->getUid())) group->setCaptainId(m_card->getUid());
    exitThisLayer();
  }
}

// Acts in growth mode alone, and only for a card with a uid of 1 or more. The main card and its
// candidate materials are handed over before the state change.
void CardDetailLayer::onButton1Touched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED || !m_card) return;
  PopUpAnimationLayer::playButtonSound();
  if (m_mode != kCardDetailGrowth || m_card->getUid() < 1) return;
  UIDataSharer* sharer = UIDataSharer::getInstance();
  sharer->setEvoMainCardId(m_card->getUid());
  sharer->setEvoResourceCards(GetGameData()->getCardBagData()->getEvoResourceCards(m_card->getUid()));
  // Clears the chosen material, so a pick made for an earlier card is not carried over.
  sharer->setEvoResourceCardId(0);
  GameScene::getInstance()->setNextState(kGameStateEvolution, 0);
}

// Also forgets the last shown card in UIDataSharer, which closing through the captain button does
// not do.
void CardDetailLayer::onBgTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  UIDataSharer::getInstance()->setLastCardDetail(nullptr);
  exitThisLayer();
}

// Stops the pending timer as well as hiding the bubbles; otherwise an old timer could hide a
// bubble opened after it.
void CardDetailLayer::hideAllBubbles() {
  stopActionByTag(kBubbleActionTag);
  for (ui::Widget* b : {m_typeInfoImg, m_leadInfoImg, m_attackInfoImg, m_hpInfoImg, m_skillInfoImg}) {
    if (b) b->setVisible(false);
  }
}

// Hiding comes first because it also covers the bubble about to show. Tapping again restarts the
// wait: shown at 0 s and tapped at 3 s, a bubble stays until 7 s. A null bubble leaves the current
// one alone.
void CardDetailLayer::showBubble(ui::Widget* bubble) {
  if (!bubble) return;
  hideAllBubbles();
  bubble->setVisible(true);
  // One timer on the page for whichever bubble shows: a new bubble cancels the last one's hide.
  Action* hide = Sequence::create({DelayTime::create(kBubbleSeconds), CallFunc::create([bubble] { bubble->setVisible(false); })});
  hide->setTag(kBubbleActionTag);
  runAction(hide);
}

// Call it after loadCard, which writes this bubble's text but hides all bubbles.
void CardDetailLayer::showCardInfo() { showBubble(m_typeInfoImg); }

void CardDetailLayer::onCardAttTouched(Ref* sender, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  auto* button = dynamic_cast<ui::Widget*>(sender);
  if (!button) return;
  const std::string& name = button->getName();
  // Any name other than the first two falls to the HP bubble; init attaches this handler only to
  // the three info buttons.
  showBubble(name == "lead_info_btn" ? m_leadInfoImg : name == "attack_info_btn" ? m_attackInfoImg : m_hpInfoImg);
}

// The sender is a tile's border, whose tag is the tile's type. Common and captain skills keep the
// default level of 1, and an unknown tag does nothing.
void CardDetailLayer::onSkillTouched(Ref* sender, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED || !m_card) return;
  auto* border = dynamic_cast<ui::Widget*>(sender);
  if (!border) return;
  const int tag = border->getTag();
  int skill = 0, level = 1;
  switch (tag) {
    case CardDetailSkillInfoView::kCommon: skill = m_card->getCommonSkillId(); break;
    case CardDetailSkillInfoView::kSpecial: skill = m_card->getSpecialSkillId(); level = m_card->getSpecialSkillLv(); break;
    case CardDetailSkillInfoView::kPassive: skill = m_card->getPassiveSkillId(); level = m_card->getPassiveSkillLv(); break;
    case CardDetailSkillInfoView::kCaptain: skill = m_card->getCaptainSkillId(); break;
    default: return;
  }
  const std::string text = ResourceHelper::getSkillDesc(skill, level, shownAttack());
  // With nothing to say, no bubble opens and one already showing stays until its timer ends.
  if (text.empty()) return;
  m_skillInfoLabel->setText(text);
  const Size textSize = m_skillInfoLabel->getSize();
  // Adds 10 to the text's width and 30 to its height, with a minimum of 300 by 64. A text of 300
  // by 50 gives 310 by 80.
  const float w = std::max(300.0f, textSize.width + 10), h = std::max(64.0f, textSize.height + 30);
  m_skillInfoImg->setSize(Size(w, h));
  // Half of the height the minimum adds, which keeps a short text in the middle. A text 20 high
  // needs 50 but gets 64, so it is lowered by 7 and its top sits at 64 - 5 - 7 = 52; a taller text
  // gives 0.
  const float lowered = (h - (textSize.height + 30)) / 2;
  m_skillInfoLabel->setAnchorPoint(Vec2(0, 1));
  m_skillInfoLabel->setPosition(Vec2(5, h - 5 - lowered));
  const float tileW = m_skills[0]->getRootViewWidth(), tileH = m_skills[0]->getRootViewHeight();
  const Vec2 panel = m_skillPanel->convertToWorldSpace(Vec2(0, 0));
  const bool left = tag <= 2;
  // Starts at the tapped tile's centre and moves a quarter of the bubble's width inwards: right
  // for the first two tiles, left for the others. With tiles 100 wide, the panel at 0 and a bubble
  // of 310, tile 2 gives 150 + 77.5 = 227.5 and tile 3 gives 250 - 77.5 = 172.5.
  float x = panel.x + (tag - 1 + 0.5f) * tileW + (left ? 0.25f : -0.25f) * w;
  // The bubble's lower edge overlaps the tile's top by 6. Both coordinates are for the bubble's
  // centre, which is why its anchor is set to the middle below.
  float y = panel.y + tileH + h / 2 - 6;
  ui::Widget* parent = m_skillInfoImg->getWidgetParent();
  // The position was worked out in world space, so it is converted to the space of the bubble's
  // parent.
  const Vec2 local = parent ? parent->convertToNodeSpace(Vec2(x, y)) : Vec2(x, y);
  m_skillInfoImg->setAnchorPoint(Vec2(0.5f, 0.5f));
  m_skillInfoImg->setPosition(local);
  // The bubble is mirrored for the left tiles, and the label is mirrored a second time so that its
  // text reads normally.
  m_skillInfoImg->setScaleX(left ? -1.0f : 1.0f);
  m_skillInfoLabel->setScaleX(left ? -1.0f : 1.0f);
  // A mirrored label extends towards lower x from its anchor, so it starts at the far side: in a
  // bubble 310 wide, a 300 wide text anchored at 305 reaches back to 5.
  if (left) m_skillInfoLabel->setPosition(Vec2(w - 5, m_skillInfoLabel->getPosition().y));
  showBubble(m_skillInfoImg);
}

void CardDetailLayer::onEnter() {
  BaseLayer::onEnter();
  enterAnimation();
}

// The background unfolds from zero height while the card slides from the screen centre to its
// resting place. The shield takes touches and the main panel stays hidden until
// enterAnimationFinish. The target is the x saved in init, so entering again lands right even if
// an earlier slide was cut off.
void CardDetailLayer::enterAnimation() {
  if (m_touchShield) m_touchShield->setTouchEnabled(true);
  m_mainPanel->setVisible(false);
  m_cardContainer->setVisible(true);
  m_bg->setScaleX(1);
  m_bg->setScaleY(0);
  m_bg->runAction(ScaleTo::create(0.2f, 1.0f, 1.0f));
  const float y = m_cardContainer->getPosition().y;
  ui::Widget* parent = m_cardContainer->getWidgetParent();
  const float centre = parent ? parent->convertToNodeSpace(UIUtil::getScreenCenter()).x : UIUtil::getScreenCenter().x;
  m_cardContainer->setPosition(Vec2(centre, y));
  m_cardContainer->runAction(MoveTo::create(0.2f, Vec2(m_cardContainerX, y)));
  // Waits as long as the scale and move above last; change the three durations together, or the
  // panel appears while the card is still moving.
  runAction(Sequence::create({DelayTime::create(0.2f), CallFunc::create([this] { enterAnimationFinish(); })}));
}

void CardDetailLayer::enterAnimationFinish() {
  if (m_touchShield) m_touchShield->setTouchEnabled(false);
  m_mainPanel->setVisible(true);
}

void CardDetailLayer::update(float) { m_cardView->updateCard(); }

// Posting from here covers every way off the scene, through exitThisLayer or along with a parent.
void CardDetailLayer::onExit() {
  NotificationCenter::getInstance()->postNotification(kCloseNotification, nullptr);
  BaseLayer::onExit();
}

// Drops the card from the page and the big card view. The button, lock and skill handlers then
// return early until another card is loaded.
void CardDetailLayer::clearCardData() {
  setCardData(nullptr);
  m_cardView->setCardData(nullptr);
}

// Passing false keeps the layer's actions and callbacks, so a page that is still held elsewhere
// can be added again.
void CardDetailLayer::exitThisLayer() { removeFromParentAndCleanup(false); }
