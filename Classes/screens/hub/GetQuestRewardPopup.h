// GetQuestRewardPopup: the main-quest dialog the game scene shows for the
// current main quest: its name, description and up to three rewards, and a
// go-to button that leads to where the quest is done.
#pragma once
#include "app/dialogs/PopUpAnimationLayer.h"
#include "engine/Geometry.h"
#include "engine/ui/Widget.h"

namespace engine {
class Dictionary;
namespace ui {
class Label;
}
}  // namespace engine
class ObjView;
class QuestDat;

class GetQuestRewardPopup : public PopUpAnimationLayer {
 public:
  ZR_POPUP_CREATE_FUNC(GetQuestRewardPopup, "GetQuestRewardPopup")

  bool initWithFile(const char* stem) override;
  void addNotificationListener() override;
  void onPopUpWillShow() override;
  void onPopUpDidShow() override {}
  void onPopUpDidHide() override;
  void onEnter() override;
  void onExit() override;

  void load(QuestDat* row);
  void setHideName(bool hide);
  void loadRewardImg(ObjView* view, engine::ui::Label* label, int objId, int count);
  // Shared placing rule of one to three reward boxes over the kept positions.
  static void refreshMultiRewardLayout(engine::ui::Widget* const boxes[3], const engine::Vec2 kept[3], int n);
  void refreshMultiRewardLayout(int n) { refreshMultiRewardLayout(m_containers, m_keptPositions, n); }
  void gotoNextLayer();
  void checkFreewillTutorial();
  void onGotoTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onButtonTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onEventQuestComplete(engine::Dictionary* reply);

  QuestDat* getQuestDat() const { return m_row; }
  bool getNoRecheck() const { return m_noRecheck; }

 private:
  QuestDat* m_row = nullptr;  // not owned
  engine::Vec2 m_keptPositions[3];
  engine::ui::Widget* m_containers[3] = {nullptr, nullptr, nullptr};
  ObjView* m_icons[3] = {nullptr, nullptr, nullptr};
  engine::ui::Label* m_nums[3] = {nullptr, nullptr, nullptr};
  engine::ui::Label* m_title = nullptr;
  engine::ui::Label* m_desc = nullptr;
  engine::ui::Label* m_name = nullptr;
  engine::ui::Label* m_rewardTitle = nullptr;
  engine::ui::Label* m_okLabel = nullptr;
  engine::ui::Widget* m_container = nullptr;
  bool m_noRecheck = true;
};
