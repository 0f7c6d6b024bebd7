/*
 * Holds a character's sheet names and animations in two containers it owns, and binds the
 * animations' keys once the sheets are loaded. A parser fills both containers first, then build
 * runs over them. Destruction undoes the links between animations before the containers go.
 */
#include "animation/ZRCharactor.h"

#include "animation/ZRAnimBuildVisitor.h"
#include "animation/ZRAnimaKeyframe.h"
#include "animation/ZRAnimation.h"
#include "animation/ZRLayer.h"
#include "animation/ZRCharactorManager.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/String.h"

namespace zr::animation {

ZRCharactor::ZRCharactor() : m_plists(new engine::Array), m_animas(new engine::Dictionary) {}

ZRCharactor::~ZRCharactor() {
  // Must come before the releases: the walk reads m_animas, and animations that show each other
  // would otherwise outlive the dictionary.
  unbindNestedAnimations(m_animas);
  m_plists->release();
  m_animas->release();
}

void ZRCharactor::unbindNestedAnimations(engine::Dictionary* animas) {
  for (const engine::DictElement& e : animas->elements()) {
    for (engine::Ref* l : *static_cast<ZRAnimation*>(e.object)->getLayers()) {
      for (engine::Ref* k : *static_cast<ZRLayer*>(l)->getContentKeys()) {
        if (auto* nested = dynamic_cast<ZRAnimaKeyframe*>(k)) nested->setAnima(nullptr);
      }
    }
  }
}

void ZRCharactor::build() {
  ZRCharactorManager* m = ZRCharactorManager::SharedCharactorManager();
  for (engine::Ref* p : *m_plists) m->loadPlist(static_cast<engine::String*>(p));
  ZRAnimBuildVisitor* b = m->getBuilder();
  b->begin(m_animas);
  for (const engine::DictElement& e : m_animas->elements()) {
    b->visitAnima(static_cast<ZRAnimation*>(e.object), true, 0);
  }
  b->end();
}

}  // namespace zr::animation
