// ManualBattleSelectView: the manual battle's companion widget. Before the
// battle it shows the chosen cards in fifteen containers (a touch on a
// filled one gives the card back); during the battle it shows the time bar
// and, once, the banner that the enemy's last wave approaches.
#pragma once
#include "engine/ui/Widget.h"

namespace engine {
class Array;
}
namespace engine::ui {
class ImageView;
class Label;
class Layout;
class LoadingBar;
}
class ManualBattleLayer;

class ManualBattleSelectView : public engine::ui::Widget {
 public:
  static constexpr int kContainerCount = 15;
  static constexpr int kCardViewTag = 5985042;
  static constexpr float kBannerRemaining = 30;

  static ManualBattleSelectView* create();
  ManualBattleSelectView();
  ~ManualBattleSelectView() override;
  bool init() override;

  // The screen whose selection this shows (not retained).
  void setOwner(ManualBattleLayer* owner) { m_owner = owner; }

  void initOnEnter();
  void refresh();
  void clear();
  void updateCardLabels();
  void hideUIWhenStartBattle();
  void showUIWhenStartBattle();
  void setMaxTime(int seconds);
  void setCurTurn(int turn);
  void addCardViewInParent(engine::Node* node);

  // ---- read by the tests ----
  int getMaxTime() const { return m_maxTime; }
  float getBarPercent() const;
  bool isBannerShown() const { return m_bannerShown; }
  engine::ui::Widget* getContainer(int i) const { return m_containers[i]; }
  engine::ui::Widget* getBarBackground() const { return m_barBg; }
  engine::ui::Widget* getBarHead() const { return m_barHead; }
  engine::ui::Layout* getBanner() const { return m_banner; }

 private:
  void onContainerTouched(engine::Ref* sender, engine::ui::TouchEventType phase);

  ManualBattleLayer* m_owner = nullptr;
  engine::ui::Widget* m_root = nullptr;
  engine::ui::Label* m_title = nullptr;
  engine::ui::Widget* m_containers[kContainerCount] = {};
  engine::ui::Widget* m_bg = nullptr;
  engine::ui::Widget* m_barBg = nullptr;
  engine::ui::LoadingBar* m_bar = nullptr;
  engine::ui::Widget* m_barHead = nullptr;
  engine::ui::Layout* m_banner = nullptr;
  engine::Array* m_viewPool;
  engine::Vec2 m_barShown;
  engine::Vec2 m_barHidden;
  int m_maxTime = 0;
  bool m_bannerShown = false;
};
