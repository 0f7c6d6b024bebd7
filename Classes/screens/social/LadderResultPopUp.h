// LadderResultPopUp: the dialog the ladder screen shows after a fight: won
// or lost, the ranks climbed, and the gems of a new best rank.
#pragma once
#include "app/dialogs/PopUpAnimationLayer.h"
#include "engine/ui/Widget.h"
#include "engine/Geometry.h"

namespace engine {
namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui
}  // namespace engine
class LadderBattleData;

class LadderResultPopUp : public PopUpAnimationLayer {
 public:
  // How far the description drops when no rank line stands above it.
  static constexpr float kDescDrop = 60;

  ZR_POPUP_CREATE_FUNC(LadderResultPopUp, "LadderResultPopUp")
  bool initWithFile(const char* stem) override;
  void onPopUpDidHide() override;

  // Null: nothing.
  void loadLadderBattleData(LadderBattleData* data);
  void onCloseTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  const engine::Vec2& getDescLayoutPosition() const { return m_descPos; }

 private:
  void showGain(bool on);

  engine::ui::Label* m_title = nullptr;
  engine::ui::ImageView* m_titleBg = nullptr;
  engine::ui::Label* m_desc = nullptr;
  engine::ui::Label* m_desc2 = nullptr;
  engine::ui::Label* m_gain = nullptr;
  engine::ui::Label* m_upRank = nullptr;
  engine::ui::ImageView* m_upImg = nullptr;
  engine::ui::ImageView* m_rewardImg = nullptr;
  engine::ui::Label* m_rewardNum = nullptr;
  engine::Vec2 m_descPos;
};
