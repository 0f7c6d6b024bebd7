/*
 * Shows one card as a tile and can be loaded again with another card, so each load resets what the
 * previous one left behind. loadCard takes a reference to the card, fills in pictures and texts
 * and ends by refreshing the legend glows. updateCard is meant to be called repeatedly afterwards:
 * it keeps the level current and alternates it with the phase while the card asks for flashing.
 * Glows and the big-type overlay are children of the card button, created on first need and then
 * hidden and shown again rather than rebuilt.
 */
#include "battle/BattleCardView.h"

#include <cstdio>

#include "animation/ZRCharaInst.h"
#include "animation/ZRCharactorManager.h"
#include "app/ResourceHelper.h"
#include "app/ScreenHost.h"
#include "app/UIDataSharer.h"
#include "battle/rules/BattleTypes.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/CardInfoDat.h"
#include "data/model/CardData.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelBMFont.h"

using engine::ui::Helper;

BattleCardView* BattleCardView::create() {
  auto* view = new BattleCardView();
  if (!view->init()) {
    delete view;
    return nullptr;
  }
  view->autorelease();
  return view;
}

// Gives back the reference loadCard took on the card last shown.
BattleCardView::~BattleCardView() {
  if (m_card) m_card->release();
}

// Fails when the template, the button, one of the three labels or the count image is missing. The
// remaining pictures are optional, which is why later methods test them for null before use.
bool BattleCardView::init() {
  if (!engine::ui::Widget::init()) return false;
  engine::ui::Widget* model = ScreenHost::templateOf("UI/BattleCardView.json");
  m_root = model ? model->clone() : nullptr;
  if (!m_root) return false;
  m_root->setPosition(engine::Vec2(0, 0));
  addChild(m_root, 0);
  // The size is the fixed 86 by 106 of getRootSize, not the size stored in the layout.
  setContentSize(getRootSize());
  // Placed by its lower-left corner, as the field's card-button positions are given.
  setAnchorPoint(engine::Vec2(0, 0));
  m_cardButton = Helper::requireWidgetAs<engine::ui::Button>(m_root, "bg_button");
  m_cardImage = Helper::requireWidgetAs<engine::ui::ImageView>(m_root, "card_image");
  m_classImage = Helper::requireWidgetAs<engine::ui::ImageView>(m_root, "class_img");
  m_classBgImage = Helper::requireWidgetAs<engine::ui::ImageView>(m_root, "class_bg_img");
  m_roleImage = Helper::requireWidgetAs<engine::ui::ImageView>(m_root, "role_img");
  m_countImage = Helper::requireWidgetAs<engine::ui::ImageView>(m_root, "cardnum_image");
  m_hpBar = Helper::requireWidgetAs<engine::ui::ImageView>(m_root, "hp_bar");
  m_levelLabel = Helper::requireWidgetAs<engine::ui::LabelBMFont>(m_root, "lv_label");
  m_phaseLabel = Helper::requireWidgetAs<engine::ui::LabelBMFont>(m_root, "phase_label");
  m_countLabel = Helper::requireWidgetAs<engine::ui::LabelBMFont>(m_root, "cardnum_label");
  if (!m_cardButton || !m_levelLabel || !m_phaseLabel || !m_countLabel || !m_countImage) return false;
  // Lets code that holds only the button, such as a touch handler, get back to this view. The
  // pointer owns nothing and is valid only as long as the view lives.
  m_cardButton->setUserData(this);
  m_cardButton->setPressedActionEnabled(false);
  m_levelLabel->setColor(engine::Color3B(255, 241, 211));
  m_countLabel->setColor(engine::Color3B(255, 241, 211));
  return true;
}

// The result is in world space, unlike getViewCenter. Without the class background it falls back
// to the view's own origin.
engine::Vec2 BattleCardView::getCardClassBgCentre() const {
  if (!m_classBgImage) return convertToWorldSpace(engine::Vec2(0, 0));
  engine::Size size = m_classBgImage->getContentSize();
  return m_classBgImage->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

// The centre in the parent's coordinates. Adding half the size is right only because init set the
// anchor to the lower-left corner: a view at (10, 20) has its centre at (53, 73). Scale is not
// taken into account.
engine::Vec2 BattleCardView::getViewCenter() const {
  engine::Size s = getContentSize();
  return getPosition() + engine::Vec2(s.width / 2, s.height / 2);
}

void BattleCardView::loadCard(CardData* card) {
  if (!card) return;
  // The new card is retained before the old one is released. When the same card is loaded again,
  // the other order could destroy it in between.
  card->retain();
  if (m_card) m_card->release();
  m_card = card;
  // The button's tag holds the card's uid, so the card can be identified from the button alone.
  m_cardButton->setTag(card->getUid());
  // A pooled view must not keep the count of the card it showed before.
  m_count = 1;
  m_countLabel->setVisible(false);
  m_countImage->setVisible(false);
  const CardInfoDat* row = GetCardInfoConfig()->getDatByID(card->getType());
  // The configured quality wins; the card's own value is used only when its type has no row. It
  // picks the class background, the button picture and the overlay.
  int quality = row ? row->getQuality() : card->getQuality();
  m_levelLabel->setText(std::to_string(card->getLevel()));
  m_phaseLabel->setText(card->getPhaseString());
  if (m_cardImage) m_cardImage->loadTexture(card->getFightPicture() + ".png");
  if (m_classImage) m_classImage->loadTexture(ResourceHelper::getCardClassImgName(card->getCardClass()));
  char name[64];
  std::snprintf(name, sizeof name, "UI/battlecard_960/fight_cardjob%d.png", quality);
  if (m_classBgImage) m_classBgImage->loadTexture(name);
  std::snprintf(name, sizeof name, "UI/battlecard_960/fight_card_bg%d.png", quality);
  m_cardButton->loadTextures(name, name, name);
  if (row && row->getBigType() == 3) {
    // The overlay is made for the first card of big type 3 and kept for later ones, with z order 5
    // to put it above the glows at 1 and 3.
    if (!m_bigTypeOverlay) {
      m_bigTypeOverlay = engine::Sprite::create();
      engine::Size s = m_cardButton->getContentSize();
      m_bigTypeOverlay->setPosition(engine::Vec2(s.width / 2, s.height / 2));
      m_cardButton->addChild(m_bigTypeOverlay, 5);
    }
    std::snprintf(name, sizeof name, "UI/battlecard_960/fight_card_bgb%d.png", quality);
    m_bigTypeOverlay->initWithFile(name);
    m_bigTypeOverlay->setVisible(true);
  } else if (m_bigTypeOverlay) {
    // A reused view may still carry the overlay of its previous card, so it is hidden for any
    // other big type.
    m_bigTypeOverlay->setVisible(false);
  }
  refreshLegendAnimation();
}

// Does nothing for a view that has no card, is hidden or disabled, or has no parent, so such views
// may stay in an update loop.
void BattleCardView::updateCard() {
  if (!m_card || !isVisible() || !isEnabled() || !getParent()) return;
  if (m_card->canLvLabelFlash()) {
    // Opacity and label choice come from one shared object rather than from this view, so all
    // flashing tiles change in step.
    UIDataSharer* sharer = UIDataSharer::getInstance();
    auto opacity = static_cast<uint8_t>(sharer->getCardLabelOpacity());
    if (sharer->getCardLabelType() != 0) {
      m_phaseLabel->setText(m_card->getPhaseString());
      m_phaseLabel->setOpacity(opacity);
      m_levelLabel->setVisible(false);
      m_phaseLabel->setVisible(true);
    } else {
      m_levelLabel->setText(std::to_string(m_card->getLevel()));
      m_levelLabel->setOpacity(opacity);
      m_levelLabel->setVisible(true);
      m_phaseLabel->setVisible(false);
    }
    return;
  }
  m_levelLabel->setText(std::to_string(m_card->getLevel()));
  // Flashing may have stopped while the label was partly faded, so full opacity is set again here.
  m_levelLabel->setOpacity(255);
  m_levelLabel->setVisible(true);
  m_phaseLabel->setVisible(false);
}

// Lasts only until the next updateCard that gets past its checks, since that shows one of the two
// labels again.
void BattleCardView::hideLabels() {
  m_levelLabel->setVisible(false);
  m_phaseLabel->setVisible(false);
}

void BattleCardView::setIsEnemy(bool enemy) {
  if (m_hpBar)
    m_hpBar->loadTexture(enemy ? "UI/battlecard_960/fight_line_red.png" : "UI/battlecard_960/fight_line_green.png");
}

// A normal card hides the role picture, while captain and friend each load their own. Any other
// value leaves the picture as it was.
void BattleCardView::setRole(int role) {
  if (!m_roleImage) return;
  if (role == kCardRoleNormal) {
    m_roleImage->setVisible(false);
  } else if (role == kCardRoleCaptain || role == kCardRoleFriend) {
    m_roleImage->loadTexture(role == kCardRoleCaptain ? "UI/battlecard_960/fight_card_caption.png"
                                                      : "UI/battlecard_960/fight_card_friend.png");
    m_roleImage->setVisible(true);
  }
}

// A count of 1 or less is only stored, as a single card carries no number. Hiding a number shown
// earlier is left to loadCard.
void BattleCardView::setNum(int n) {
  m_count = n;
  if (n <= 1) return;
  m_countLabel->setText(std::to_string(n));
  m_countLabel->setVisible(true);
  m_countImage->setVisible(true);
}

// Adds to the stored count and always shows the total. After loadCard the count is 1, so addNum(1)
// shows 2.
void BattleCardView::addNum(int n) {
  m_count += n;
  m_countLabel->setText(std::to_string(m_count));
  m_countLabel->setVisible(true);
  m_countImage->setVisible(true);
}

// Finds the glow by its tag on the button and creates it only if it is not there yet. An animation
// still playing is left alone so that it does not jump back to its start; a stopped one is started
// again. If the instance cannot be created, the tile simply has no glow.
void BattleCardView::activateLegendAni(int tag, int z, const std::string& name) {
  auto* glow = dynamic_cast<zr::animation::ZRCharaInst*>(m_cardButton->getChildByTag(tag));
  if (!glow) {
    glow = zr::animation::ZRCharactorManager::SharedCharactorManager()->createInstanceOfId(
        "animation/ui_orangecard_l.chr", nullptr);
    if (!glow) return;
    engine::Size s = m_cardButton->getContentSize();
    glow->setPosition(engine::Vec2(s.width / 2, s.height / 2));
    m_cardButton->addChild(glow, z, tag);
    glow->playAniByName(name, true);
  } else if (!glow->getActionByTag(zr::animation::ZRCharaInst::kPlayActionTag)) {
    glow->stopAllActions();
    glow->playAniByName(name, true);
  }
  glow->setVisible(true);
}

// The glow stays attached to the button, stopped and hidden, so activateLegendAni can use it
// again.
void BattleCardView::deactivateLegendAni(int tag) {
  engine::Node* glow = m_cardButton->getChildByTag(tag);
  if (!glow) return;
  glow->stopAllActions();
  glow->setVisible(false);
}

// Stages add up: 0 shows the first glow, 1 the first two, and 2 or more all three. Every glow is
// switched off beforehand, so a card with a lower stage, or no card (-1), keeps none of the
// earlier ones. That also stops their animations, so the ones needed start afresh.
void BattleCardView::refreshLegendAnimation() {
  int stage = m_card ? m_card->getLegendAniStatus() : -1;
  for (int tag : kLegendTags) deactivateLegendAni(tag);
  if (stage >= 0) activateLegendAni(kLegendTags[0], 1, "ui_cardorangedown_l1");
  if (stage >= 1) activateLegendAni(kLegendTags[1], 1, "ui_cardorangedown_l2");
  if (stage >= 2) activateLegendAni(kLegendTags[2], 3, "ui_cardorangeup_l");
}
