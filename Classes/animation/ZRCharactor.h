// ZRCharactor: a loaded character: the sprite-sheet plists it draws from and
// its named animations.
#pragma once
#include "engine/Ref.h"

namespace engine {
class Array;
class Dictionary;
}

namespace zr::animation {

class ZRCharactor : public engine::Ref {
 public:
  ZRCharactor();
  ~ZRCharactor() override;
  virtual engine::Array* getPLists() const { return m_plists; }
  virtual engine::Dictionary* getAnimas() const { return m_animas; }
  // Loads the sprite sheets, then binds every animation's keys (build visitor).
  void build();
  // Nested keys retain the animations they show, so animations that show
  // each other (or themselves) would hold one another forever: the owner of
  // a set of animations lets those bindings go when it goes.
  static void unbindNestedAnimations(engine::Dictionary* animas);

 private:
  engine::Array* m_plists;
  engine::Dictionary* m_animas;
};

}  // namespace zr::animation
