// The world map's character animations: the ambient effects over the map
// picture, the money box on the gift button, the mark on the last open flag
// and the opening of a new big map.
#include "screens/hub/SelectMapLayer.h"

#include "animation/ZRCharaInst.h"
#include "animation/ZRCharactorManager.h"
#include "app/UIUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "screens/hub/MapFlagView.h"

using engine::Node;
using engine::Vec2;
using zr::animation::ZRCharaInst;
using zr::animation::ZRCharactorManager;

namespace {
constexpr const char* kMainFile = "animation/ui_main.chr";
// Measured inside the flag's picture, and shared by the mark and the opening so that both sit on
// the same spot.
const Vec2 kOnFlag(68, 16);

struct Ambient {
  const char* name;
  float x, y;
};
// Here y counts down from the top of the map, unlike kFlagPos; addAmbientAnimations turns it
// round.
const Ambient kAmbient[] = {{"ui_mapeffect_a", 136, 490},  {"ui_mapeffect_b", 180, 286},  {"ui_mapeffect_c", 596, 344},
                            {"ui_mapeffect_d", 782, 178},  {"ui_mapeffect_e", 1088, 308}, {"ui_mapeffect_f", 1236, 158},
                            {"ui_mapeffect_g", 1162, 510}, {"ui_mapeffect_h", 1544, 148}, {"ui_mapeffect_i", 1720, 440},
                            {"ui_mapeffect_j", 220, 406},  {"ui_mapeffect_k", 548, 218},  {"ui_mapeffect_l", 818, 460},
                            {"ui_mapeffect_m", 432, 442},  {"ui_mapeffect_n", 1426, 396}};

// The flag's picture (the button's renderer), null when it has none.
Node* flagPicture(MapFlagView* flag) {
  return flag && flag->getFlagButton() ? flag->getFlagButton()->getVirtualRenderer() : nullptr;
}

// The extra reference keeps the animation alive while it has no parent, as when it moves from one
// flag to another. The caller owns it, and the destructor gives it back.
ZRCharaInst* retainedInstance() {
  ZRCharaInst* ani = ZRCharactorManager::SharedCharactorManager()->createInstanceOfId(kMainFile, nullptr);
  if (ani) ani->retain();
  return ani;
}
}  // namespace

// Each animation leaves its flag picture before the reference is dropped. m_rewardAni is left out
// because only its parent, the gift button, holds it.
SelectMapLayer::~SelectMapLayer() {
  for (ZRCharaInst* ani : {m_flagAni, m_openAni}) {
    if (!ani) continue;
    ani->removeFromParentAndCleanup(true);
    ani->release();
  }
  if (m_freewillHint) m_freewillHint->release();
}

void SelectMapLayer::addAmbientAnimations() {
  engine::ui::Layout* layer = engine::ui::Layout::create();
  if (!layer) return;
  const engine::Size inner = m_scroll->getInnerContainerSize();
  layer->setSize(inner);
  // The layer covers the whole map, so it must not take the touches meant for scrolling.
  layer->setTouchEnabled(false);
  m_scroll->addChild(layer, 0);
  const float lower = UIUtil::getUIFileResourceType() == 2 ? 64 : 0;
  for (const Ambient& a : kAmbient) {
    ZRCharaInst* ani = ZRCharactorManager::SharedCharactorManager()->createInstanceOfId(kMainFile, layer);
    if (!ani) return;
    // With a container 640 high, a y of 490 becomes 150. With one 768 high and the 64 taken off it
    // becomes 214, which is 64 higher, the same shift getFlagPos gives the flags.
    ani->setPosition(Vec2(a.x, inner.height - a.y - lower));
    ani->playAniByName(a.name, true);
  }
}

void SelectMapLayer::addRewardAnimation() {
  m_rewardAni = ZRCharactorManager::SharedCharactorManager()->createInstanceOfId(kMainFile, m_rewardBtn);
  if (!m_rewardAni) return;
  const engine::Size box = m_rewardBtn->getSize();
  m_rewardAni->setPosition(Vec2(box.width / 2, box.height / 2));
  m_rewardAni->playAniByName("ui_moneybox", true);
}

// Moves the one mark to another flag. The old picture is made visible first, while it can still be
// reached as the mark's parent; then the new picture is hidden and the animation stands in its
// place. An index of -1 just takes the mark away, and m_animatedFlag stays -1 unless every step
// succeeds.
void SelectMapLayer::activateUIAnimation(int index) {
  m_animatedFlag = -1;
  if (m_flagAni && m_flagAni->getParent()) {
    m_flagAni->getParent()->setOpacity(255);
    m_flagAni->removeFromParentAndCleanup(true);
  }
  Node* picture = index >= 0 && index < kFlagCount ? flagPicture(m_flags[index]) : nullptr;
  if (!picture) return;
  if (!m_flagAni && !(m_flagAni = retainedInstance())) return;
  picture->setOpacity(0);
  picture->addChild(m_flagAni);
  m_flagAni->setPosition(kOnFlag);
  m_flagAni->playAniByName("ui_mapflag", true);
  m_animatedFlag = index;
}

void SelectMapLayer::activateOpenAnimation(int index) {
  Node* picture = index >= 0 && index < kFlagCount ? flagPicture(m_flags[index]) : nullptr;
  if (!picture) return;
  // Noted before the animation is created, so the flag is recorded even if creation fails.
  m_openedFlag = index;
  if (!m_openAni && !(m_openAni = retainedInstance())) return;
  // The instance is reused, so it must leave the flag it last played on before it joins this one.
  m_openAni->removeFromParentAndCleanup(true);
  picture->addChild(m_openAni, 1);
  m_openAni->setPosition(kOnFlag);
  m_openAni->playAniByName("ui_mapopen", false);
}
