// GemNotEnoughPopUp: the player lacks gems. It tells how many gems are
// missing to the next VIP level, previews that level's reward and leads to
// the shop's recharge tab.
#pragma once
#include "app/dialogs/PopUpAnimationLayer.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {
class Label;
}
}  // namespace engine

class ObjView;
class QuestDat;

class GemNotEnoughPopUp : public PopUpAnimationLayer {
 public:
  static constexpr int kRewards = 6;
  static constexpr int kRewardQuestBase = 1501;

  ZR_POPUP_CREATE_FUNC(GemNotEnoughPopUp, "GemNotEnoughPopUp")
  bool initWithFile(const char* stem) override;
  void onEnter() override;
  void onExit() override;
  void onPopUpWillShow() override;
  void onPopUpDidHide() override;

  void refresh();
  void loadQuest(QuestDat* quest);
  void loadDesc(int vipLv, int vipExp);

  void onRewardTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onIapTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onCloseTouched(engine::Ref* sender, engine::ui::TouchEventType event);

 private:
  engine::ui::Widget* m_descPanel = nullptr;
  engine::ui::Widget* m_bg = nullptr;
  engine::ui::Widget* m_rewardPanel = nullptr;
  engine::ui::Label* m_rewardTitle = nullptr;
  engine::ui::Widget* m_containers[kRewards] = {};
  ObjView* m_icons[kRewards] = {};
  engine::ui::Label* m_nums[kRewards] = {};
};
