/*
 * Sums up the enemy cards of one lane into at most three bubbles, each with a class picture and a
 * count, and explains a class when its bubble is touched. init clones the layout and keeps
 * pointers to its widgets; load then groups the lane's cards and fills as many bubbles as there
 * are groups. Each bubble's tag carries its class from load to the touch handler, which builds the
 * text key from it. Instances close one another's tips through a shared notification, which they
 * listen to only between onEnter and onExit.
 */
#include "battle/BattleBubble.h"

#include <cstdio>
#include <map>

#include "app/ResourceHelper.h"
#include "app/ScreenHost.h"
#include "app/UIUtil.h"
#include "app/util/LocalizationUtil.h"
#include "battle/rules/EnemyEmbattleInfo.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/CardInfoDat.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"

using engine::ui::Helper;

// Returns null when init fails. The bubble is autoreleased, so the caller has to add it to a
// parent or retain it to keep it.
BattleBubble* BattleBubble::create() {
  auto* bubble = new BattleBubble();
  if (!bubble->init()) {
    delete bubble;
    return nullptr;
  }
  bubble->autorelease();
  return bubble;
}

BattleBubble::~BattleBubble() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

bool BattleBubble::init() {
  if (!engine::ui::Widget::init()) return false;
  // The template is cloned, so this instance can move and refill its widgets without changing the
  // model other instances are made from.
  engine::ui::Widget* model = ScreenHost::templateOf("UI/BattleBubble.json");
  m_root = model ? model->clone() : nullptr;
  if (!m_root) return false;
  m_root->setTouchEnabled(false);
  m_root->setContentSize(engine::Size(82, 102));
  m_root->setPosition(engine::Vec2(0, 0));
  addChild(m_root, 0);
  setContentSize(m_root->getContentSize());
  setAnchorPoint(m_root->getAnchorPoint());
  // The layout must name its widgets by index, such as bubble1, class1 and num1 for the second
  // group. One missing widget fails the whole init, which lets load use the arrays without checks.
  for (int i = 0; i < kBubbles; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "bubble%d", i);
    m_bubbles[i] = Helper::requireWidgetAs<engine::ui::ImageView>(m_root, name);
    std::snprintf(name, sizeof name, "class%d", i);
    m_classes[i] = Helper::requireWidgetAs<engine::ui::ImageView>(m_root, name);
    std::snprintf(name, sizeof name, "num%d", i);
    m_counts[i] = Helper::requireWidgetAs<engine::ui::LabelBMFont>(m_root, name);
    if (!m_bubbles[i] || !m_classes[i] || !m_counts[i]) return false;
    m_bubbles[i]->setTouchEnabled(true);
    m_bubbles[i]->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::TouchEventType type) { onBubbleTouched(sender, type); });
  }
  m_tipBg = Helper::requireWidget(m_root, "descbg");
  m_tipLabel = Helper::requireWidgetAs<engine::ui::Label>(m_root, "desc");
  if (!m_tipBg || !m_tipLabel) return false;
  m_tipLabel->setFontName("Arial Black.ttf");
  m_tipLabel->setFontSize(18);
  m_tipLabel->setColor(engine::Color3B(255, 255, 255));
  resetClassTip();
  // load moves the first bubble when it stands alone, so its place in the layout is kept here to
  // be restored.
  m_firstX = m_bubbles[0]->getPositionX();
  m_firstY = m_bubbles[0]->getPositionY();
  return true;
}

void BattleBubble::onEnter() {
  engine::ui::Widget::onEnter();
  engine::NotificationCenter::getInstance()->addObserver(
      this,
      [this](engine::Ref* poster) {
        // The instance that posted the event is about to show its own tip, so it ignores the
        // message while the others close theirs.
        if (poster != this) resetClassTip();
      },
      kTouchEvent);
}

void BattleBubble::onExit() {
  engine::NotificationCenter::getInstance()->removeAllObservers(this);
  engine::ui::Widget::onExit();
}

engine::ui::ImageView* BattleBubble::getBubble(int i) const { return i >= 0 && i < kBubbles ? m_bubbles[i] : nullptr; }

// The running action is stopped first; otherwise it could go on changing the tip after it has been
// hidden.
void BattleBubble::resetClassTip() {
  m_tipBg->stopAllActions();
  m_tipBg->setVisible(false);
  m_tipBg->setOpacity(0);
}

// Refills the bubbles from scratch. All of them are hidden and made untouchable first, so a lane
// with fewer groups than before, or none, leaves no old bubble behind.
void BattleBubble::load(const RowEmbattleInfo& lane) {
  for (engine::ui::ImageView* bubble : m_bubbles) {
    bubble->setVisible(false);
    bubble->setTouchEnabled(false);
  }
  // Keyed by class first, then big type: BigType + 256 x CardClass.
  struct Group {
    int count = 0;
    int cardClass = 0;
    int bigType = 0;
  };
  std::map<int, Group> groups;
  for (const auto& entry : lane.getCards()) {
    const CardInfoDat* row = GetCardInfoConfig()->getDatByID(entry.first);
    if (!row) continue;
    // Cards sharing class and big type add up in one group. Class 2 with big type 3 gets key 3 +
    // 512 = 515, and the map's ascending order puts lower classes in the first bubbles.
    Group& g = groups[row->getBigType() + 256 * row->getCardClass()];
    g.count += entry.second.count;
    g.cardClass = row->getCardClass();
    g.bigType = row->getBigType();
  }
  float rootHeight = m_root->getContentSize().height;
  // A single group is centred on the root's height, 102 / 2 = 51; with more groups the first
  // bubble returns to its layout place.
  m_bubbles[0]->setPosition(groups.size() == 1 ? engine::Vec2(m_firstX, rootHeight / 2)
                                               : engine::Vec2(m_firstX, m_firstY));
  int i = 0;
  for (const auto& entry : groups) {
    // Groups beyond the third are not shown, which drops those with the highest keys.
    if (i >= kBubbles) break;
    const Group& g = entry.second;
    m_counts[i]->setText("x" + std::to_string(g.count));
    m_classes[i]->loadTexture(ResourceHelper::getCardClassBubbleImgName(g.cardClass));
    m_bubbles[i]->setTag(g.cardClass);
    m_bubbles[i]->loadTexture(g.bigType == 3 ? "UI/battle_960/fight_bubble1.png" : "UI/battle_960/fight_bubble.png");
    m_bubbles[i]->setVisible(true);
    m_bubbles[i]->setTouchEnabled(true);
    ++i;
  }
}

// Reacts only when the touch ends on the bubble. The event is posted before the tip is set up, and
// the other instances answer it by closing theirs.
void BattleBubble::onBubbleTouched(engine::Ref* sender, engine::ui::TouchEventType type) {
  if (type != engine::ui::TOUCH_EVENT_ENDED) return;
  auto* bubble = dynamic_cast<engine::ui::ImageView*>(sender);
  if (!bubble) return;
  engine::NotificationCenter::getInstance()->postNotification(kTouchEvent, this);
  char key[40];
  std::snprintf(key, sizeof key, "MonsterClassIntro_%d", bubble->getTag());
  m_tipLabel->setText(LocalizationUtil::getInstance()->getDataByKey(key));
  engine::Size tip = m_tipBg->getContentSize();
  engine::Size b = bubble->getContentSize();
  // Shifts the tip left by half of both widths, so with centred anchors its right edge meets the
  // bubble's left edge. A tip 200 wide beside a bubble 60 wide is centred 130 to its left.
  m_tipBg->setPosition(engine::Vec2(bubble->getPositionX() - tip.width * 0.5f - b.width * 0.5f,
                                    bubble->getPositionY() + tip.height * 0.2f));
  // Ends an animation still running from an earlier touch, so two of them never drive the tip at
  // once.
  m_tipBg->stopAllActions();
  m_tipBg->runAction(UIUtil::getTipAction());
}
