// PlayerLevelUpLayer: the announcement of a new player level over the
// battle result screen, listing what the new level brings (leadership,
// stamina refilled on the way, bag, friends, groups, columns, the
// activities that open). It closes on
// the first tap after its burst animation and then tells the result screen.
#pragma once
#include "animation/ZRCharaInstObserver.h"
#include "app/BaseLayer.h"

namespace zr::animation {
class ZRCharaInst;
}
namespace engine::ui {
class Label;
}

class PlayerLevelUpLayer : public BaseLayer, public zr::animation::ZRCharaInstObserver {
 public:
  static constexpr const char* kClosedNotification = "notify_playerlvup_close";
  ZR_SCREEN_CREATE_FUNC(PlayerLevelUpLayer)

  bool init() override;
  void onEnter() override;
  void onExit() override;
  void loadPlayerInfo(int oldLevel, int newLevel);
  void actionOnAnimationEnd(zr::animation::ZRAnimation* animation, zr::animation::ZRCharaInst* instance) override;
  void actionOnCustomEvent(engine::String*, zr::animation::ZRCharaInst*) override {}
  void onBgTouched(engine::Ref* sender, engine::ui::TouchEventType phase);

  bool isBurstFinished() const { return m_burstFinished; }
  zr::animation::ZRCharaInst* getLightAnimation() const { return m_light; }
  int getRowCount() const;
  engine::ui::Widget* getInfoPanel() const { return m_info; }

 private:
  void addPairRow(const std::string& title, int value, float& y, float size);
  void addStaminaRow(int value, float& y);
  void addTextRow(const std::string& text, float& y);

  zr::animation::ZRCharaInst* m_burst = nullptr;
  zr::animation::ZRCharaInst* m_light = nullptr;
  bool m_burstFinished = false;
  engine::ui::Widget* m_info = nullptr;
  engine::ui::Label* m_levelLabel = nullptr;
};
