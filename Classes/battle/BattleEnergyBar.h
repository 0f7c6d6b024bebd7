// BattleEnergyBar: the player's energy as five segments of 6000 with a
// count badge of full segments, and glows when a segment fills: the badge
// pops, the new segment flashes, and then all full segments glow together.
#pragma once
#include "animation/ZRCharaInstObserver.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
class ImageView;
class Layout;
}
namespace zr::animation {
class ZRCharaInst;
}

class BattleEnergyBar : public engine::ui::Widget, public zr::animation::ZRCharaInstObserver {
 public:
  static constexpr int kEnergyPerSegment = 6000;
  static constexpr int kSegments = 5;

  static BattleEnergyBar* create();
  ~BattleEnergyBar() override;

  bool init() override;
  // Shows an energy value; values outside 0..30000 are held to that range.
  void loadEnergy(int energy);
  // Forgets the shown energy and count without touching the display.
  void reset();

  void actionOnAnimationEnd(zr::animation::ZRAnimation* animation, zr::animation::ZRCharaInst* instance) override;
  void actionOnCustomEvent(engine::String*, zr::animation::ZRCharaInst*) override {}

  int getShownEnergy() const { return m_energy; }
  int getShownCount() const { return m_count; }
  engine::ui::ImageView* getBadge() const { return m_badge; }
  zr::animation::ZRCharaInst* getBadgeAni() const { return m_badgeAni; }
  engine::ui::Layout* getSegment(int i) const { return m_segments[i]; }
  zr::animation::ZRCharaInst* getSegmentAni(int i) const { return m_segmentAnis[i]; }

 private:
  engine::ui::Widget* m_root = nullptr;
  engine::ui::ImageView* m_badge = nullptr;
  zr::animation::ZRCharaInst* m_badgeAni = nullptr;
  engine::ui::Layout* m_segments[kSegments] = {};
  zr::animation::ZRCharaInst* m_segmentAnis[kSegments] = {};
  int m_energy = 0;
  int m_count = 0;
};
