// DrawCardResultView: what one or ten card draws gave. Each result is
// revealed in turn by a short animation; a card of more than three stars
// stops the sequence with the gained-card dialog until that dialog closes.
// The final screen shows every result, the player's counters and buttons to
// draw again (once per tap, after the same card-bag check as the shop),
// share and return. A result list of any other size clears the screen.
#pragma once
#include <memory>

#include "animation/ZRCharaInstObserver.h"
#include "app/BaseLayer.h"

class MainCardView;
class MainCardPieceView;
class MainItemView;
class MoneyView;
class SendOnce;
class StarView;
namespace engine {
class Array;
}
namespace zr::animation {
class ZRCharaInst;
}

class DrawCardResultView : public BaseLayer {
 public:
  static constexpr int kTouchPriority = -70;
  static constexpr int kCardTag = 234;
  static constexpr int kItemTag = 349;
  static constexpr int kFragTag = 859;
  static constexpr int kStarTag = 586;
  static constexpr int kBaseTag = 3497;
  static constexpr int kBgAniTag = 3495;
  static constexpr int kRevealAniTag = 3496;
  static constexpr int kSkipVipLevel = 7;
  static constexpr const char* kDrawRoute = "gamelogic.cardHandler.draw";

  ZR_SCREEN_CREATE_FUNC(DrawCardResultView)
  DrawCardResultView();
  ~DrawCardResultView() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;
  void addNotificationListener() override;
  void checkIfHasCompleteMainQuest() override;

  // 1 or 10 results ({"itemId", "count"}); any other count clears the screen.
  void loadResult(engine::Array* results, int drawType);
  void refreshPlayerInfo();

  int getDrawType() const { return m_drawType; }
  int getAniIndex() const { return m_aniIndex; }
  int getResultCount() const;
  bool isRevealing() const;
  bool isWaitingForGainDialog() const { return m_waitingGainDialog; }
  static int displayLevel(int drawType);

  void playDrawCardAnimation();
  void onAnimationFinish();
  void checkIfNeedPlayNextAni();
  void checkTutorial();

  void onContinueTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onShareTouchedEx(engine::Ref* sender, engine::ui::TouchEventType event);
  void onReturnTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onResultTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onExitAniTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onGainCardClosed(engine::Ref* object);

 private:
  struct Slot {
    MainCardView* card = nullptr;
    MainItemView* item = nullptr;
    MainCardPieceView* frag = nullptr;
  };
  Slot slotIn(engine::ui::Widget* container, bool big);
  void showInSlot(const Slot& slot, int itemId, int count, bool glow);
  void hideSlot(const Slot& slot);
  void clearResults();
  void setAnimating(bool on);
  void stopAnimations();
  engine::Node* animationBase();
  zr::animation::ZRCharaInst* animation(int tag, int z);
  int resultItemId(int index) const;
  int resultCount(int index) const;

  engine::ui::Widget* m_single = nullptr;
  engine::ui::Widget* m_singleContainer = nullptr;
  engine::ui::Widget* m_ten = nullptr;
  engine::ui::Widget* m_tenContainers[10] = {};
  engine::ui::Widget* m_aniPanel = nullptr;
  engine::ui::Widget* m_skip = nullptr;
  engine::ui::Widget* m_aniCover = nullptr;
  MoneyView* m_counters[3] = {};
  engine::Array* m_results = nullptr;
  int m_aniIndex = 0;
  int m_drawType = 0;
  bool m_waitingGainDialog = false;
  std::unique_ptr<SendOnce> m_draw;
};
