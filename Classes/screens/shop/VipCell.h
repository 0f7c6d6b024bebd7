// VipCell: one row of the shop's VIP list: a VIP level's name, privileges
// and reward (the reward quest 1500 + level), highlighted when it is the
// player's level; its button marks a reward already claimed.
#pragma once
#include "engine/ui/Widget.h"

namespace engine {
class Touch;
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
}  // namespace engine

class ObjView;

class VipCell : public engine::ui::Widget {
 public:
  static constexpr int kRewards = 6;
  static constexpr int kRewardQuestBase = 1500;
  static constexpr int kCellTag = 387443;

  static VipCell* create();
  bool init() override;
  static engine::Size getRootViewSize() { return engine::Size(942, 286); }

  // Nothing when the level is the one already shown.
  void loadVipLv(int lv);
  int getVipLv() const { return m_vipLv; }
  void setHighlight(bool on);
  void refreshGainButton();
  // The object id of the visible reward under the touch, else -1.
  int getTouchedRewardItemId(engine::Touch* touch) const;
  engine::ui::Button* getGainButton() const { return m_gain; }

 private:
  int m_vipLv = 0;
  engine::ui::Widget* m_root = nullptr;
  engine::ui::ImageView* m_bg = nullptr;
  engine::ui::Label* m_name = nullptr;
  engine::ui::Label* m_desc = nullptr;
  engine::ui::Label* m_rewardTitle = nullptr;
  engine::ui::Widget* m_containers[kRewards] = {};
  ObjView* m_icons[kRewards] = {};
  engine::ui::Label* m_nums[kRewards] = {};
  engine::ui::Button* m_gain = nullptr;
};
