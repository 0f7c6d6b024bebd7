/*
 * Shows energy as coloured segments, a count badge and glow animations, all of which come from one
 * layout and one animation file. loadEnergy stores the value, redraws the badge and segments from
 * it, and starts the fill effects if the count of full segments rose. When an effect ends, the
 * animation calls back into actionOnAnimationEnd, which hides it or starts the shared loop.
 * Widgets or animations that could not be made stay null, so each use checks them first.
 */
#include "battle/BattleEnergyBar.h"

#include <algorithm>
#include <cstdio>

#include "animation/ZRCharaInst.h"
#include "animation/ZRCharactorManager.h"
#include "battle/BattleLayoutRoot.h"
#include "engine/ActionInterval.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"

using zr::animation::ZRCharaInst;

namespace {
const char* const kGlowFile = "animation/nqt.chr";
}

BattleEnergyBar* BattleEnergyBar::create() {
  auto* bar = new BattleEnergyBar();
  if (!bar->init()) {
    delete bar;
    return nullptr;
  }
  bar->autorelease();
  return bar;
}

BattleEnergyBar::~BattleEnergyBar() {
  // The glows report to this bar; they go with it.
  if (m_badgeAni) m_badgeAni->setDelegate(nullptr);
  for (ZRCharaInst* ani : m_segmentAnis) {
    if (ani) ani->setDelegate(nullptr);
  }
}

bool BattleEnergyBar::init() {
  if (!engine::ui::Widget::init()) return false;
  m_root = attachLayoutRoot(this, "UI/BattleBar.json");
  if (!m_root) return false;
  m_root->setTouchEnabled(false);
  setAnchorPoint(engine::Vec2(0, 0));
  auto* manager = zr::animation::ZRCharactorManager::SharedCharactorManager();
  // The cast gives null when the widget is not an image; the bar then works without a badge and
  // without its glow.
  m_badge = dynamic_cast<engine::ui::ImageView*>(engine::ui::Helper::requireWidget(m_root, "num"));
  if (m_badge) {
    m_badge->setVisible(false);
    m_badgeAni = manager->createInstanceOfId(kGlowFile, nullptr);
    if (m_badgeAni) {
      engine::Size s = m_badge->getContentSize();
      m_badgeAni->setPosition(engine::Vec2(s.width / 2, s.height / 2));
      m_badgeAni->setVisible(false);
      m_badgeAni->setDelegate(this);
      m_badge->addChild(m_badgeAni, 1);
    }
  }
  engine::ui::Widget* background = engine::ui::Helper::requireWidget(m_root, "barbg");
  for (int i = 0; i < kSegments; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "energy%d", i + 1);
    m_segments[i] = dynamic_cast<engine::ui::Layout*>(engine::ui::Helper::requireWidget(m_root, name));
    if (!m_segments[i] || !background) continue;
    m_segments[i]->setVisible(false);
    ZRCharaInst* ani = manager->createInstanceOfId(kGlowFile, nullptr);
    if (!ani) continue;
    engine::Size s = m_segments[i]->getContentSize();
    // The glow is a child of the background, not of its segment, because loadEnergy squeezes
    // segments with setScaleX and would squeeze a child glow too.
    ani->setPosition(m_segments[i]->getPosition() + engine::Vec2(s.width / 2, s.height / 2));
    ani->setVisible(false);
    ani->setDelegate(this);
    // The tag carries the segment index back to actionOnAnimationEnd.
    ani->setTag(i);
    background->addChild(ani, 3);
    m_segmentAnis[i] = ani;
  }
  return true;
}

// With 13500, n is 2: two segments are full and the third is scaled to 1500 / 6000 = 0.25. Coming
// from 11000, the old count was 1, so the badge pops and the glow at index 1 flashes.
void BattleEnergyBar::loadEnergy(int energy) {
  energy = std::clamp(energy, 0, kEnergyPerSegment * kSegments);
  int old = m_energy;
  m_energy = energy;
  int n = energy / kEnergyPerSegment;
  if (n != m_count) {
    m_count = n;
    if (m_badge) {
      if (n == 0) {
        m_badge->setVisible(false);
      } else {
        char picture[48];
        std::snprintf(picture, sizeof picture, "UI/battlebar_960/pow%d.png", n);
        m_badge->loadTexture(picture);
        m_badge->setVisible(true);
      }
    }
  }
  for (int i = 0; i < kSegments; ++i) {
    if (m_segments[i]) m_segments[i]->setVisible(false);
    if (m_segmentAnis[i]) m_segmentAnis[i]->setVisible(false);
  }
  for (int i = 0; i < n; ++i) {
    if (!m_segments[i]) continue;
    m_segments[i]->setScaleX(1.0f);
    m_segments[i]->setVisible(true);
    m_segments[i]->setBackGroundColor(engine::Color3B(202, 230, 50));
    if (m_segmentAnis[i]) m_segmentAnis[i]->setVisible(true);
  }
  // At 30000 n is 5, one past the last index, so there is no partly filled segment to draw.
  if (n <= kSegments - 1 && m_segments[n]) {
    m_segments[n]->setScaleX(static_cast<float>(energy % kEnergyPerSegment) / kEnergyPerSegment);
    m_segments[n]->setBackGroundColor(engine::Color3B(98, 139, 73));
    m_segments[n]->setVisible(true);
  }
  // Taken from the old energy because m_count already holds the new count here.
  int oldCount = old / kEnergyPerSegment;
  if (n > oldCount) {
    if (m_badge) {
      // A pop still running is stopped and the scale put back to 1, so quick fills do not build on
      // a half-grown badge.
      m_badge->stopAllActions();
      m_badge->setScale(1.0f);
      m_badge->runAction(engine::Sequence::create({engine::ScaleTo::create(0.1f, 1.3f), engine::ScaleTo::create(0.1f, 1.0f)}));
    }
    if (m_badgeAni) {
      m_badgeAni->setVisible(true);
      m_badgeAni->playAniByName("nqt_a", false);
    }
    if (oldCount <= kSegments - 1 && m_segmentAnis[oldCount]) {
      m_segmentAnis[oldCount]->playAniByName("nqt_b", false);
      m_segmentAnis[oldCount]->setVisible(true);
    }
  }
}

// The next loadEnergy of 6000 or more counts as a fill from zero and plays the pop and flash
// again.
void BattleEnergyBar::reset() {
  m_energy = 0;
  m_count = 0;
}

void BattleEnergyBar::actionOnAnimationEnd(zr::animation::ZRAnimation*, ZRCharaInst* instance) {
  if (!instance) return;
  const std::string& name = instance->getCurrentAnimationName();
  if (name == "nqt_a") {
    instance->setVisible(false);
  } else if (name == "nqt_b") {
    instance->setVisible(false);
    // The completed segments glow together again from the start.
    for (int i = 0; i <= instance->getTag() && i < kSegments; ++i) {
      if (!m_segmentAnis[i]) continue;
      m_segmentAnis[i]->stopAllActions();
      m_segmentAnis[i]->playAniByName("nqt_c", true);
    }
  }
}
