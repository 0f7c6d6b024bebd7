// MailDetailLayer: one mail: its title and text in a scroll view, up to
// three rewards and the collect button. Opening an unread mail marks it
// read; collecting keeps its rewards for the list screen, which shows them
// once the collection is confirmed.
#pragma once
#include "app/BaseLayer.h"

namespace engine {
namespace ui {
class Label;
class ScrollView;
}  // namespace ui
}  // namespace engine
class MailData;
class ObjView;

class MailDetailLayer : public BaseLayer {
 public:
  static constexpr int kRewardSlots = 3;
  static constexpr const char* kGainRewardsRoute = "gamelogic.mailHandler.gainRewards";

  ZR_SCREEN_CREATE_FUNC(MailDetailLayer)
  ~MailDetailLayer() override;

  bool init() override;
  void onEnter() override;
  void addNotificationListener() override;

  void loadMailId(int mailId);
  void onReturnTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onGainTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onReceiveGainRewards(engine::Ref* reply);

  MailData* getMail() const { return m_mail; }
  bool isCollecting() const { return m_collecting; }

 private:
  void setGainEnabled(bool enabled);

  MailData* m_mail = nullptr;
  ObjView* m_icons[kRewardSlots] = {};
  engine::ui::Label* m_nums[kRewardSlots] = {};
  engine::ui::Widget* m_rewardsBg = nullptr;
  engine::ui::Label* m_title = nullptr;
  engine::ui::Label* m_content = nullptr;
  engine::ui::ScrollView* m_scroll = nullptr;
  engine::ui::Widget* m_gainButton = nullptr;
  engine::ui::Widget* m_received = nullptr;
  // Set from a collect request to its reply: the button is inert meanwhile.
  bool m_collecting = false;
};
