// QuestGainCardPopUp: the celebration of a gained card of more than three
// stars: the card big, its name in its rarity's colour, star animations in
// front and behind, and a share button. A tap anywhere else closes it; on
// closing it posts "notify_gaingoodcard_close", which the screens that show
// several in a row wait for.
#pragma once
#include "animation/ZRCharaInstObserver.h"
#include "app/dialogs/PopUpAnimationLayer.h"
#include "engine/ui/Widget.h"

class MainCardView;
namespace engine::ui {
class Button;
class Label;
}  // namespace engine::ui
namespace zr::animation {
class ZRCharaInst;
}

class QuestGainCardPopUp : public PopUpAnimationLayer, public zr::animation::ZRCharaInstObserver {
 public:
  static constexpr const char* kCloseNotification = "notify_gaingoodcard_close";
  static constexpr int kShareTag = 123456;

  ZR_POPUP_CREATE_FUNC(QuestGainCardPopUp, "QuestGainCardView")
  bool initWithFile(const char* stem) override;
  void onEnter() override;
  void onExit() override;
  void onPopUpDidShow() override;
  void onPopUpDidHide() override;

  void loadCardType(int cardType, int level);
  int getCardType() const { return m_cardType; }
  bool isAnimationEnded() const { return m_aniEnded; }
  MainCardView* getCard() const { return m_card; }
  engine::ui::Button* getShareButton() const { return m_share; }
  zr::animation::ZRCharaInst* getFrontAnimation() const { return m_front; }

  void onBackgroudTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onShareTouched();
  void actionOnAnimationEnd(zr::animation::ZRAnimation* animation, zr::animation::ZRCharaInst* instance) override;
  void actionOnCustomEvent(engine::String*, zr::animation::ZRCharaInst*) override {}

 private:
  void clearAnimations();

  engine::ui::Label* m_title = nullptr;
  engine::ui::Widget* m_container = nullptr;
  MainCardView* m_card = nullptr;
  engine::ui::Widget* m_backAni = nullptr;
  engine::ui::Widget* m_frontAni = nullptr;
  engine::ui::Button* m_share = nullptr;
  zr::animation::ZRCharaInst* m_front = nullptr;
  int m_cardType = 0;
  bool m_aniEnded = false;
};
