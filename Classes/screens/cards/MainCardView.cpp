#include "screens/cards/MainCardView.h"

#include "animation/ZRCharaInst.h"
#include "animation/ZRCharactorManager.h"
#include "app/GameScene.h"
#include "app/ResourceHelper.h"
#include "app/ScreenHost.h"
#include "app/UIDataSharer.h"
#include "app/UIUtil.h"
#include "app/dialogs/PopUpAnimationLayer.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/CardInfoDat.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/GameData.h"
#include "data/model/TutorialData.h"
#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "screens/cards/CardDetailLayer.h"
#include "screens/cards/CardDetailMode.h"
#include "screens/cards/CardGlow.h"
#include "screens/cards/StarView.h"
#include "screens/hub/HubTutorial.h"

using namespace engine;
using zr::animation::ZRCharaInst;
using zr::animation::ZRCharactorManager;

namespace {

constexpr const char* kLegendFile = "animation/ui_orangecard.chr";

// Gives null both for a null card and for a type without a config row, so callers need a single
// check.
CardInfoDat* rowOf(const CardData* card) { return card ? GetCardInfoConfig()->getDatByID(card->getType()) : nullptr; }

}  // namespace

MainCardView* MainCardView::create() { return createWithFile(kNormalFile); }
MainCardView* MainCardView::createBig() { return createWithFile(kBigFile); }

MainCardView* MainCardView::createWithFile(const std::string& file) {
  auto* view = new MainCardView;
  if (view->initWithFile(file)) {
    view->autorelease();
    return view;
  }
  delete view;
  return nullptr;
}

MainCardView::~MainCardView() {
  if (m_card) m_card->release();
}

bool MainCardView::initWithFile(const std::string& file) {
  if (!Widget::init()) return false;
  // Anything but the normal file counts as big; this later picks the textures, the effect scale
  // and whether stars and a battle mark exist.
  m_big = file != kNormalFile;
  ui::Widget* model = ScreenHost::templateOf(file);
  if (!model) return false;
  // The view mounts its own copy, so the changes below do not reach the template.
  m_root = model->clone();
  m_root->setPosition(Vec2(0, 0));
  m_root->setTouchEnabled(false);
  m_root->addTouchEventListener(this, ui::toucheventselector(&MainCardView::onCardTouched));
  m_bgButton = ui::Helper::requireWidgetAs<ui::Button>(m_root, "card_bg_button");
  if (!m_bgButton) return false;
  m_bgButton->setPressedActionEnabled(false);
  // The root takes the button's size before this widget takes the root's, so the view measures as
  // large as the card face. Swapping the two steps would pass on the size from the layout.
  m_root->setSize(m_bgButton->getSize());
  addChild(m_root);
  setSize(m_root->getSize());
  setAnchorPoint(m_root->getAnchorPoint());

  m_classImg = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, "card_class_img");
  m_cardImage = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, "card_img");
  if (!m_big && m_cardImage) m_cardImage->setPosition(m_cardImage->getPosition() + Vec2(0, 2));
  m_classBadge = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, "card_class_bg_img");
  if (m_classBadge) m_classBadge->addTouchEventListener(this, ui::toucheventselector(&MainCardView::onCardTypeTouched));
  m_levelLabel = ui::Helper::requireWidgetAs<ui::LabelBMFont>(m_root, "lv_label");
  // The big card's layout draws the level twice as large: its pop returns there.
  if (m_levelLabel) m_levelScale = m_levelLabel->getScale();
  m_nameLabel = ui::Helper::requireWidget(m_root, "name_label");
  // The name is either a Label, which gets font and outline here, or another widget, which is only
  // scaled. setNameText() makes the same distinction when it writes the text.
  if (auto* text = dynamic_cast<ui::Label*>(m_nameLabel)) {
    UIUtil::setUILabelBasicAttr(text, "hanti.ttf", 42, Color3B(255, 255, 255));
    UIUtil::setUILabelStroke(text, Color3B(0, 0, 0), 4);
  } else if (m_nameLabel) {
    m_nameLabel->setScale(0.9f);
  }
  // On a big card m_starView and m_battleImg stay null, which is why the methods using them check
  // first.
  if (!m_big) {
    m_starView = StarView::create();
    if (m_starView) {
      m_starView->setAlignment(StarView::kAlignRight);
      m_bgButton->addChild(m_starView, 20);
      m_starView->setScale(0.6f);
      m_starView->setSpacing(-2);
      // The row's place is given from the card face's centre.
      const Size& face = m_bgButton->getSize();
      m_starView->setPosition(Vec2(face.width / 2 - 49, face.height / 2 + 81));
    }
    m_battleImg = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, "battle_img");
  }
  m_detailButton = dynamic_cast<ui::Button*>(ui::Helper::seekWidgetByName(m_root, "detail_button"));
  if (m_detailButton) {
    UIUtil::setUIButtonBasicAttr(m_detailButton, "Arial Black.ttf", 20, Color3B(255, 255, 255));
    UIUtil::setUIButtonStroke(m_detailButton, Color3B(0, 0, 0), 2);
    m_detailButton->setTitleText(LocalizationUtil::getInstance()->getDataByKey("CardView_Detail"));
    m_detailButton->setPressedActionEnabled(false);
    m_detailButton->addTouchEventListener(this, ui::toucheventselector(&MainCardView::onDetailTouched));
  }
  m_selected = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, "selected_image");
  // All three jewels are mandatory because refreshStage() uses them without a null check.
  for (int i = 0; i < 3; ++i) {
    m_jewels[i] = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, StringUtil::stringWithFormat("jewel%d", i));
    if (!m_jewels[i]) return false;
  }
  // The first position and the spacing are recorded once, because refreshStage() moves the jewels
  // and the layout's values could not be read back from them afterwards.
  m_firstJewelX = m_jewels[0]->getPosition().x;
  m_jewelStep = m_jewels[1]->getPosition().x - m_firstJewelX;
  if (m_selected) m_selected->setVisible(false);
  // A new card takes no taps and shows no detail button until its owner turns them on.
  setButtonTouchEnabled(false);
  setDetailButtonVisible(false);
  return true;
}

void MainCardView::setCardData(CardData* card) {
  if (card) card->retain();
  if (m_card) m_card->release();
  m_card = card;
}

void MainCardView::loadCard(CardData* card) {
  // A card without a config row is refused before it is bound, so the earlier card stays both
  // bound and drawn.
  if (!card || !rowOf(card)) return;
  setCardData(card);
  refresh();
}

void MainCardView::loadCard(CardInfoDat* row) {
  if (!row) return;
  // A bare config row has no card behind it, so a temporary CardData of that type is bound and
  // refresh() can draw both kinds of source the same way.
  CardData* card = CardData::create();
  card->loadWithData(0, 0, row->getCardType(), 30, 1, 1, 100000);
  setCardData(card);
  refresh();
}

void MainCardView::setNameText(const std::string& text, int quality) {
  // Colour types for names start four above the quality: quality 3 asks for colour 7.
  const Color3B colour = UIUtil::getColorByType(quality + 4);
  if (auto* label = dynamic_cast<ui::Label*>(m_nameLabel)) {
    label->setText(text);
    UIUtil::setUILabelColor(label, colour);
  } else if (auto* bm = dynamic_cast<ui::LabelBMFont*>(m_nameLabel)) {
    bm->setText(text);
    UIUtil::setLabelBMFontColor(bm, colour);
  }
}

void MainCardView::refresh() {
  // A row is found only when a card is bound, so the unchecked uses of m_card below depend on this
  // test.
  CardInfoDat* row = rowOf(m_card);
  if (!row) return;
  if (m_starView) m_starView->loadStarNum(row->getStars());
  if (m_levelLabel) m_levelLabel->setText(std::to_string(m_card->getLevel()));
  setNameText(row->getCardName(), row->getQuality());
  if (m_big) {
    if (m_cardImage) m_cardImage->loadTexture(m_card->getDetailPicture());
    // The two layouts differ in folder and padding: quality 3 gives detail_card3_bg.png here and
    // card_bg03.png on the normal face.
    m_bgButton->loadTextures(StringUtil::stringWithFormat("UI/carddetail_960/detail_card%d_bg.png", row->getQuality()),
                             "", "");
    if (m_classImg) m_classImg->loadTexture(ResourceHelper::getCardClassBigImgName(row->getCardClass()));
  } else {
    if (m_cardImage) m_cardImage->loadTexture(m_card->getNormalPicture());
    m_bgButton->loadTextures(StringUtil::stringWithFormat("UI/main_960/card_bg%02d.png", row->getQuality()), "", "");
    if (m_classImg) m_classImg->loadTexture(ResourceHelper::getCardClassMainImgName(row->getCardClass()));
    setBattleImg();
  }
  refreshStage(row->getPhase(), row->getQuality());
  refreshLegendAnimation();
}

void MainCardView::updateCard() {
  if (!m_root->isVisible() || !m_root->isEnabled() || !m_root->getParent() || !m_card || !m_levelLabel) return;
  UIDataSharer* sharer = UIDataSharer::getInstance();
  if (m_card->canLvLabelFlash()) {
    // Text choice and opacity come from the shared UIDataSharer rather than from this view, so
    // flashing cards updated together switch between phase and level in step.
    m_levelLabel->setText(sharer->getCardLabelType() == 1 ? m_card->getPhaseString()
                                                          : std::to_string(m_card->getLevel()));
    // The shared opacity has to lie within 0 to 255 for the cast to keep its value.
    m_levelLabel->setOpacity(static_cast<uint8_t>(sharer->getCardLabelOpacity()));
  } else {
    m_levelLabel->setText(std::to_string(m_card->getLevel()));
    // Restores full opacity, since an earlier flash may have left the label faded.
    m_levelLabel->setOpacity(255);
  }
}

void MainCardView::scaleLvAnimation() {
  if (!m_card || !m_levelLabel) return;
  refresh();
  // The pop is relative to the layout's scale: a label at 2 grows to 3 and returns to 2, over 0.4
  // seconds in all.
  m_levelLabel->runAction(
      Sequence::create({ScaleTo::create(0.2f, 1.5f * m_levelScale), ScaleTo::create(0.2f, m_levelScale)}));
}

void MainCardView::stopScaleLvAnimation() {
  if (!m_levelLabel) return;
  m_levelLabel->stopAllActions();
  // Stopping in the middle of a pop leaves an in-between scale, so it is set back explicitly.
  m_levelLabel->setScale(m_levelScale);
}

void MainCardView::checkLightAnimation() {
  CardInfoDat* row = rowOf(m_card);
  // Without a bound card or config row the glow is asked for with quality 0.
  CardGlow::apply(m_bgButton, kGlowTag, row ? row->getQuality() : 0, m_big ? 2.0f : 1.0f);
}

void MainCardView::refreshLegendAnimation() {
  const int status = m_card ? m_card->getLegendAniStatus() : -1;
  // Every effect is first stopped and hidden, then those the status reaches are switched on again.
  // Status 1 brings back the first two, 2 or more all three, and -1 none, so a card with a lower
  // status does not keep its predecessor's effects.
  for (int tag : kLegendTags) deactivateLegendAni(tag);
  if (status >= 0) activateLegendAni(kLegendTags[0], 1, "ui_cardorangedown_1");
  if (status >= 1) activateLegendAni(kLegendTags[1], 1, "ui_cardorangedown_2");
  if (status >= 2) activateLegendAni(kLegendTags[2], 3, "ui_cardorangeup");
}

void MainCardView::activateLegendAni(int tag, int z, const std::string& name) {
  auto* effect = dynamic_cast<ZRCharaInst*>(m_bgButton->getChildByTag(tag));
  if (!effect) {
    effect = ZRCharactorManager::SharedCharactorManager()->createInstanceOfId(kLegendFile, nullptr);
    // Without the effect's character file the card simply shows no effect.
    if (!effect) return;
    m_bgButton->addChild(effect, z);
    effect->setScale(m_big ? 1.0f : 0.39f);
    effect->setTag(tag);
    effect->playAniByName(name, true);
  } else if (effect->numberOfRunningActions() == 0) {
    effect->stopAllActions();
    effect->playAniByName(name, true);
  }
  effect->setVisible(true);
}

void MainCardView::deactivateLegendAni(int tag) {
  // The effect is hidden but remains a child under its tag, where activateLegendAni() finds it
  // again instead of creating a second one.
  if (Node* effect = m_bgButton->getChildByTag(tag)) {
    effect->stopAllActions();
    effect->setVisible(false);
  }
}

void MainCardView::refreshStage(int phase, int quality) {
  // Phase 99 hides the whole row and leaves textures and positions as they were.
  if (phase == 99) {
    for (auto* jewel : m_jewels) jewel->setVisible(false);
    return;
  }
  const float y = m_jewels[0]->getPosition().y;
  const float x0 = m_firstJewelX, s = m_jewelStep;
  for (int i = 0; i < 3; ++i) {
    // Visible jewels are taken from the front: phase 2 shows jewels 0 and 1 and hides jewel 2.
    m_jewels[i]->setVisible(i < phase);
    m_jewels[i]->loadTexture(StringUtil::stringWithFormat("UI/carddetail_960/detail_jewel%d.png", quality));
  }
  // The visible jewels are centred over the three slots. With a first x of 10 and a step of 20,
  // one jewel sits at 30, two sit at 20 and 40, and three at 10, 30 and 50.
  switch (phase) {
    case 1:
      m_jewels[0]->setPosition(Vec2(x0 + s, y));
      break;
    case 2:
      m_jewels[0]->setPosition(Vec2(x0 + 0.5f * s, y));
      m_jewels[1]->setPosition(Vec2(x0 + 1.5f * s, y));
      break;
    // Phase 0 shows no jewel but puts all three back in their layout slots, as phase 3 does.
    case 0:
    case 3:
      for (int i = 0; i < 3; ++i) m_jewels[i]->setPosition(Vec2(x0 + i * s, y));
      break;
    // Any other phase keeps the positions of the previous call.
    default:
      break;
  }
}

void MainCardView::setEvoResClassAndQuality(int cardClass, int quality, int phase) {
  if (m_levelLabel) m_levelLabel->setVisible(false);
  if (m_classBadge) m_classBadge->setVisible(false);
  if (m_starView) m_starView->setVisible(false);
  if (m_nameLabel) m_nameLabel->setVisible(false);
  m_bgButton->loadTextures(StringUtil::stringWithFormat("UI/main_960/card_bg%02d.png", quality), "", "");
  if (m_cardImage) m_cardImage->loadTexture(StringUtil::stringWithFormat("UI/evolution_960/medium_job%02d.png", cardClass));
  refreshStage(phase, quality);
  refreshLegendAnimation();
}

// Shows the hidden parts again over background 01 with no jewels. The class picture stays until a
// loadCard() or refresh() draws a card.
void MainCardView::resetEvo() {
  if (m_levelLabel) m_levelLabel->setVisible(true);
  if (m_classBadge) m_classBadge->setVisible(true);
  if (m_starView) m_starView->setVisible(true);
  if (m_nameLabel) m_nameLabel->setVisible(true);
  m_bgButton->loadTextures("UI/main_960/card_bg01.png", "", "");
  refreshStage(0, 3);
  refreshLegendAnimation();
}

void MainCardView::setBattleImg() {
  if (!m_battleImg) return;
  // The mark needs a bound card, no forced hiding and a uid that is in a card group; the first
  // test also guards the getUid() call.
  m_battleImg->setVisible(m_card && !m_forceHideStatus &&
                          GetGameData()->getCardBagData()->isInCardGroup(m_card->getUid()));
}

// Lasts only until setBattleImg() runs again, for example through refresh();
// setForceHideStatusImg() is the lasting form.
void MainCardView::hideBattleImg() {
  if (m_battleImg) m_battleImg->setVisible(false);
}

void MainCardView::setForceHideStatusImg(bool hide) {
  m_forceHideStatus = hide;
  setBattleImg();
}

void MainCardView::setIsSelected(bool selected) {
  if (m_selected) m_selected->setVisible(selected);
}

// The mark's visibility is itself the selection state, so a layout without the image never reports
// a selection.
bool MainCardView::isSelected() const { return m_selected && m_selected->isVisible(); }

// Sets both buttons alike and so overrides an earlier setDetailButtonEnabled(); call that one
// afterwards if they should differ.
void MainCardView::setButtonTouchEnabled(bool on) {
  m_bgButton->setTouchEnabled(on);
  if (m_detailButton) m_detailButton->setTouchEnabled(on);
}

void MainCardView::setDetailButtonVisible(bool on) {
  if (m_detailButton) m_detailButton->setVisible(on);
}

void MainCardView::setDetailButtonEnabled(bool on) {
  if (m_detailButton) m_detailButton->setTouchEnabled(on);
}

// Only the button turns, along with its children such as the stars and effects; the view's own
// rotation is unchanged.
void MainCardView::setCardRotate(int degrees) { m_bgButton->setRotation(static_cast<float>(degrees)); }

void MainCardView::enableCascadeOpacity() { UIUtil::enableCascadeOpacity(m_bgButton); }

void MainCardView::enableTutorialTouch() { m_root->setTouchEnabled(true); }

void MainCardView::onCardTouched(Ref*, ui::TouchEventType event) {
  // Only the tutorial makes the root touchable; the sub-step says what the
  // tap on the taught card does.
  if (event != ui::TOUCH_EVENT_ENDED || !m_card || !GetGameData()->getTutorialData()->isInTutorial()) return;
  UIDataSharer* sharer = UIDataSharer::getInstance();
  GameScene* scene = GameScene::getInstance();
  const int uid = m_card->getUid();
  // Sub-steps 25 and 35 record the main card for upgrade and evolution and open that screen. 27
  // adds an upgrade card and marks it without changing state, and 38 records the resource card and
  // goes to evolution.
  switch (HubTutorial::subStep()) {
    case 25:
      sharer->setUpgradeMainCardId(uid);
      scene->setNextState(kGameStateUpgrade, 0);
      break;
    case 27:
      sharer->addUpgradeCards(uid);
      setIsSelected(true);
      break;
    case 35:
      sharer->setEvoMainCardId(uid);
      sharer->setEvoResourceCards(GetGameData()->getCardBagData()->getEvoResourceCards(uid));
      // Clears the resource choice for the new main card; sub-step 38 fills it in.
      sharer->setEvoResourceCardId(0);
      scene->setNextState(kGameStateEvolution, 0);
      break;
    case 38:
      sharer->setEvoResourceCardId(uid);
      scene->setNextState(kGameStateEvolution, 0);
      break;
    default:
      // On any other sub-step the tap changes nothing, and the root stays touchable.
      return;
  }
  // Touch goes off before the tutorial advances, so one tap serves one step; a later step needs
  // enableTutorialTouch() again.
  m_root->setTouchEnabled(false);
  HubTutorial::moveOn();
}

void MainCardView::onDetailTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED || !m_card) return;
  GameScene::getInstance()->showCardDetail(m_card, kCardDetailPlain);
}

void MainCardView::onCardTypeTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  // The cast is unchecked, so whoever sets this view's user data must store a CardDetailLayer
  // pointer or null; with null the tap does nothing.
  if (auto* page = static_cast<CardDetailLayer*>(getUserData())) page->showCardInfo();
}
