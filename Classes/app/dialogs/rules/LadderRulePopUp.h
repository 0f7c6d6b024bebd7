// LadderRulePopUp: the rule dialog of the ladder. Below the rules it shows
// the player's rank with a picture and the reward of the player's rank band,
// all rebuilt at every entry from the bottom up.
#pragma once
#include "app/dialogs/PopUpAnimationLayer.h"

namespace engine {
namespace ui {
class ImageView;
class Label;
class LabelBMFont;
class ScrollView;
}  // namespace ui
}  // namespace engine

class LadderRulePopUp : public PopUpAnimationLayer {
 public:
  static constexpr int kRewardIcons = 3;

  ZR_POPUP_CREATE_FUNC(LadderRulePopUp, "LadderRulePopUp")

  bool initWithFile(const char* stem) override;
  void onEnter() override;
  void onExit() override;
  void onPopUpDidHide() override;
  void loadMyInfo();

  engine::ui::Label* getTextLabel() const { return m_text; }
  engine::ui::Label* getRewardDescLabel() const { return m_rewardDesc; }
  engine::ui::LabelBMFont* getRankLabel() const { return m_rank; }
  engine::ui::ImageView* getPicture() const { return m_picture; }
  engine::ui::ImageView* getRewardIcon(int i) const { return m_icons[i]; }
  engine::ui::Label* getRewardCount(int i) const { return m_counts[i]; }
  engine::ui::ScrollView* getScroll() const { return m_scroll; }

 private:
  engine::ui::ScrollView* m_scroll = nullptr;
  engine::ui::Label* m_text = nullptr;
  engine::ui::Label* m_rewardDesc = nullptr;
  engine::ui::ImageView* m_icons[kRewardIcons] = {nullptr, nullptr, nullptr};
  engine::ui::Label* m_counts[kRewardIcons] = {nullptr, nullptr, nullptr};
  engine::ui::Label* m_topDesc = nullptr;
  engine::ui::LabelBMFont* m_rank = nullptr;
  engine::ui::ImageView* m_picture = nullptr;
};
