/*
 * Announces a rise in player level with a burst animation and a list of gains. loadPlayerInfo()
 * compares the config rows of the two levels and adds a row for each gain, every row helper
 * lowering a shared y for the next one. onEnter() starts the burst with this layer as its
 * delegate, and the end of that animation sets the flag that lets a tap remove the layer. onExit()
 * posts the closing notification, brings the music back up and drops the rows, so a layer entered
 * again needs loadPlayerInfo() again.
 */
#include "battle/PlayerLevelUpLayer.h"

#include "animation/ZRCharaInst.h"
#include "animation/ZRCharactorManager.h"
#include "app/SoundManager.h"
#include "app/UIUtil.h"
#include "app/util/LocalizationUtil.h"
#include "data/config/ActivityConfig.h"
#include "data/config/PlayerConfig.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"

namespace {

const char* text(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }

// The anchor ax also picks the alignment and the font: 1 ends the text at its x, 0 starts it there
// in the second font, and other values centre it.
engine::ui::Label* rowLabel(const std::string& value, float size, const engine::Color3B& colour, float ax) {
  auto* label = engine::ui::Label::create();
  label->setFontName(ax == 0 ? "comic sans ms.ttf" : "Arial Black.ttf");
  label->setFontSize(static_cast<int>(size));
  label->setColor(colour);
  label->setText(value);
  label->setAnchorPoint(engine::Vec2(ax, 0.5f));
  label->setTextHorizontalAlignment(ax == 1    ? engine::TextHAlignment::RIGHT
                                    : ax == 0 ? engine::TextHAlignment::LEFT
                                              : engine::TextHAlignment::CENTER);
  UIUtil::setUILabelBoldStroke(label, engine::Color3B(0, 0, 0), 2, 1);
  return label;
}

// The plus sign is written whatever the value, so callers pass gains above zero.
engine::ui::Label* valueLabel(int value, float size) {
  return rowLabel("+" + std::to_string(value), size, engine::Color3B(123, 213, 43), 0);
}

}  // namespace

bool PlayerLevelUpLayer::init() {
  if (!BaseLayer::init() || !loadLayout("PlayerLvUpView")) return false;
  getTouchGroup()->setTouchPriority(-70);
  if (engine::ui::Widget* panel = getWidgetByName("panel"))
    panel->addTouchEventListener([this](engine::Ref* s, engine::ui::TouchEventType p) { onBgTouched(s, p); });
  m_info = getWidgetByName("info_panel");
  // The list must not take taps itself, since the closing tap is heard by the panel.
  if (m_info) m_info->setTouchEnabled(false);
  m_levelLabel = getWidget<engine::ui::Label>("levelup_label");
  if (m_levelLabel) {
    UIUtil::setUILabelStroke(m_levelLabel, m_levelLabel->getColor(), 3);
    UIUtil::setUILabelShadow(m_levelLabel, engine::Size(-2, -4));
  }
  return true;
}

void PlayerLevelUpLayer::onEnter() {
  BaseLayer::onEnter();
  // Each entry waits for its own burst, even if an earlier one had finished.
  m_burstFinished = false;
  engine::ui::Widget* holder = getWidgetByName("ani_panel");
  auto* manager = zr::animation::ZRCharactorManager::SharedCharactorManager();
  if (holder) {
    engine::Vec2 centre(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
    m_burst = manager->createInstanceOfId("animation/ui_fight.chr", nullptr);
    if (m_burst) {
      // The burst alone reports to this layer. The light below loops, so its animation has no end
      // that could unlock closing.
      m_burst->setDelegate(this);
      m_burst->setPosition(centre);
      holder->addChild(m_burst, 1);
      m_burst->playAniByName("ui_upplayer", false);
    }
    m_light = manager->createInstanceOfId("animation/ui_fight.chr", nullptr);
    if (m_light) {
      m_light->setPosition(centre);
      m_light->setVisible(false);
      // Order 0 keeps the light behind the burst, which was added at 1.
      holder->addChild(m_light, 0);
      m_light->playAniByName("ui_upplayerlight", true);
      m_light->runAction(engine::Sequence::create(
          {engine::DelayTime::create(0.5f), engine::Show::create(), engine::ScaleTo::create(0.13f, 1.0f)}));
    }
  }
  // Without the burst picture nothing would ever let the screen close.
  if (!m_burst) m_burstFinished = true;
  if (m_levelLabel) {
    m_levelLabel->setVisible(false);
    m_levelLabel->runAction(engine::Sequence::create({engine::DelayTime::create(0.8f), engine::Show::create()}));
  }
  // The music is lowered just when effects can be heard, while onExit() restores it in either
  // case.
  if (SoundManager::getInstance()->isEffectEnable()) SoundManager::getInstance()->makeBGMVolumeSmaller();
  SoundManager::getInstance()->playEffect("sound/effect/UI/playerlvup.mp3", false);
}

void PlayerLevelUpLayer::onExit() {
  // Posted on every exit, not just after a tap, and before the clean-up, so observers run while
  // the rows and animations still exist.
  engine::NotificationCenter::getInstance()->postNotification(kClosedNotification, nullptr);
  SoundManager::getInstance()->restoreBGMVolume();
  if (m_info) m_info->removeAllChildren();
  for (zr::animation::ZRCharaInst* ani : {m_burst, m_light})
    if (ani) ani->removeFromParent();
  // These are plain pointers without a reference of their own, so they are cleared once the
  // instances have left their parent.
  m_burst = m_light = nullptr;
  BaseLayer::onExit();
}

void PlayerLevelUpLayer::actionOnAnimationEnd(zr::animation::ZRAnimation*, zr::animation::ZRCharaInst* instance) {
  // The name is compared so that the end of another animation does not unlock closing.
  if (instance && instance->getCurrentAnimationName() == "ui_upplayer") m_burstFinished = true;
}

void PlayerLevelUpLayer::onBgTouched(engine::Ref*, engine::ui::TouchEventType phase) {
  // A tap during the burst is dropped, not remembered; the player has to tap again afterwards.
  if (phase == engine::ui::TOUCH_EVENT_ENDED && m_burstFinished) removeFromParent();
}

// Counts widgets, not lines: a pair row adds two, a stamina row with its icon two, a text row one.
int PlayerLevelUpLayer::getRowCount() const { return m_info ? static_cast<int>(m_info->getChildren().size()) : 0; }

void PlayerLevelUpLayer::addPairRow(const std::string& title, int value, float& y, float size) {
  auto* t = rowLabel(title, size, engine::Color3B(255, 255, 255), 1);
  auto* v = valueLabel(value, size);
  float tw = t->getContentSize().width, vw = v->getContentSize().width;
  // The title ends at x and the value starts there, so x is shifted to centre the two together. In
  // a panel 300 wide with widths 100 and 40, x is 150 - (70 - 100) = 180, and the pair spans 80 to
  // 220.
  float x = m_info->getContentSize().width / 2 - ((tw + vw) / 2 - tw);
  t->setPosition(engine::Vec2(x, y));
  v->setPosition(engine::Vec2(x, y));
  m_info->addChild(t);
  m_info->addChild(v);
  y -= t->getContentSize().height + 6;
}

// The stamina row names no title: the stamina picture stands before its value.
void PlayerLevelUpLayer::addStaminaRow(int value, float& y) {
  auto* v = valueLabel(value, 20);
  float vw = v->getContentSize().width;
  float x = m_info->getContentSize().width / 2;
  if (auto* icon = engine::ui::ImageView::create(); icon && icon->loadTexture("UI/main_960/icon_tili.png")) {
    icon->setScale(0.35f);
    icon->setAnchorPoint(engine::Vec2(1, 0.5f));
    float pw = icon->getContentSize().width;
    // The icon is counted at 0.4 of its width though drawn at 0.35, which leaves a small margin on
    // its left. With an icon 100 wide, a value 60 wide and a panel 300 wide, x is 150 - (50 - 40)
    // = 140.
    x -= (vw + 0.4f * pw) / 2 - 0.4f * pw;
    icon->setPosition(engine::Vec2(x, y));
    m_info->addChild(icon);
  } else {
    // Without the icon the value is centred alone.
    x -= vw / 2;
  }
  v->setPosition(engine::Vec2(x, y));
  m_info->addChild(v);
  y -= v->getContentSize().height + 6;
}

void PlayerLevelUpLayer::addTextRow(const std::string& value, float& y) {
  auto* label = rowLabel(value, 20, engine::Color3B(255, 255, 255), 0.5f);
  label->setPosition(engine::Vec2(m_info->getContentSize().width / 2, y));
  m_info->addChild(label);
  y -= label->getContentSize().height + 6;
}

void PlayerLevelUpLayer::loadPlayerInfo(int oldLevel, int newLevel) {
  // Without a rise in level the call changes nothing, not even rows from an earlier call.
  if (oldLevel >= newLevel || !m_info) return;
  const PlayerDat* before = GetPlayerConfig()->getDatByLevel(oldLevel);
  const PlayerDat* after = GetPlayerConfig()->getDatByLevel(newLevel);
  if (m_levelLabel) m_levelLabel->setText(LocalizationUtil::getInstance()->getFormattedDataByKey("Level %d", newLevel));
  m_info->removeAllChildren();
  // Missing rows count as no change: the title and label still show.
  auto diff = [&](int (PlayerDat::*get)() const) { return before && after ? (after->*get)() - (before->*get)() : 0; };
  int stamina = 0;
  // Stamina is summed over every level gained, unlike the other gains, which compare just the two
  // ends. Going from 5 to 7 adds the rows of levels 6 and 7; a missing row adds nothing.
  for (int level = oldLevel + 1; level <= newLevel; ++level)
    if (const PlayerDat* row = GetPlayerConfig()->getDatByLevel(level)) stamina += row->getLevelUpRecoverStrength();
  float y = m_info->getContentSize().height - 30;
  bool leadRow = false;
  if (int lead = diff(&PlayerDat::getLeadership); lead >= 1) {
    addPairRow(text("PlayerLvUp_Lead"), lead, y, 32);
    y -= 5;
    leadRow = true;
  }
  // Must be taken before other rows are added: it marks where the leadership widgets end for the
  // delays below.
  const size_t leadWidgets = m_info->getChildren().size();
  if (stamina > 0) addStaminaRow(stamina, y);
  if (int bag = diff(&PlayerDat::getCardMax); bag > 0) addPairRow(text("PlayerLvUp_CardBag"), bag, y, 20);
  if (int friends = diff(&PlayerDat::getFriendMax); friends > 0) addPairRow(text("PlayerLvUp_Friend"), friends, y, 20);
  if (int groups = diff(&PlayerDat::getCardGroupNum); groups > 0)
    addPairRow(text("PlayerLvUp_CardGroup"), groups, y, 20);
  if (int columns = diff(&PlayerDat::getCardArrangeMax); columns > 0)
    addTextRow(LocalizationUtil::getInstance()->getFormattedDataByKey("PlayerLvUp_CardColumn", columns), y);
  if (ActivityConfig* acts = GetActivityConfig()) {
    for (int id : acts->getUnlockAct(oldLevel, newLevel)) {
      const ActivityDat* act = acts->getDatById(id);
      if (!act) continue;
      std::string kind = text(act->getEntrance() == 2 ? "Main_Act" : "Main_RewardActivity");
      addTextRow(LocalizationUtil::getInstance()->getFormattedDataByKey("PlayerLvUp_Act", kind.c_str(),
                                                                        act->getActivityName().c_str()),
                 y);
    }
  }
  // The leadership row comes first; the rest follow it a moment later.
  size_t index = 0;
  for (engine::Node* row : m_info->getChildren()) {
    // With a leadership row, its two widgets (indexes 0 and 1) appear after 0.4 seconds and the
    // rest after 0.6. Without one, every widget appears after 0.4.
    float delay = leadRow && index++ >= leadWidgets ? 0.6f : 0.4f;
    row->setVisible(false);
    row->runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::Show::create()}));
  }
}
