// AnimationMgr: plays effect animations at field cells (area casts, the
// waiting soul of a dead card) in the battle screen's effect layer and
// passes their keyframe events on as "battle_ani_event". One per process.
#pragma once
#include <string>

#include "animation/ZRCharaInstObserver.h"

namespace engine {
class Node;
}
namespace zr::animation {
class ZRCharaInst;
}

class AnimationMgr : public zr::animation::ZRCharaInstObserver {
 public:
  static constexpr const char* kEffectsFile = "animation/battle_effects.chr";

  void actionOnAnimationEnd(zr::animation::ZRAnimation* animation, zr::animation::ZRCharaInst* instance) override;
  void actionOnCustomEvent(engine::String* event, zr::animation::ZRCharaInst* instance) override;
  ~AnimationMgr() override = default;

  virtual engine::Node* getDefaultNode() const { return m_defaultNode; }
  // Not retained: the battle screen sets its layer and clears it on leaving.
  virtual void setDefaultNode(engine::Node* node) { m_defaultNode = node; }

  // Null without a default node or when the effects file cannot be read.
  zr::animation::ZRCharaInst* playGlobalAni(const std::string& name, float delay, float duration, int pos, int z);
  zr::animation::ZRCharaInst* playGlobalAni(const std::string& name, int pos, int z);
  void stopAndRemoveGlobalAni(zr::animation::ZRCharaInst* instance);

 private:
  engine::Node* m_defaultNode = nullptr;
};

AnimationMgr* GetAnimationMgr();
