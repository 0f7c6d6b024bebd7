// PvpEnemyView: one opponent tile of the ladder screen: rank, level, nick,
// combat value, the leader card's head (touch: its card detail) and the
// challenge button, which hands the opponent to the ladder screen found
// through the tile's user data.
#pragma once
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {
class Button;
class ImageView;
class Label;
class LabelBMFont;
}  // namespace ui
}  // namespace engine
class LadderEnemy;
class MaskSprite;

class PvpEnemyView : public engine::ui::Widget {
 public:
  static PvpEnemyView* create();
  ~PvpEnemyView() override;
  bool init() override;

  // Null: nothing; else keeps the opponent and redraws.
  void load(LadderEnemy* enemy);
  void refresh();
  LadderEnemy* getEnemy() const { return m_enemy; }
  engine::ui::Button* getChallengeBtn() const { return m_fight; }
  MaskSprite* getHead() const { return m_head; }

  void onFightTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onHeadTouched(engine::Ref* sender, engine::ui::TouchEventType event);

 private:
  LadderEnemy* m_enemy = nullptr;  // retained
  engine::ui::Widget* m_root = nullptr;
  engine::ui::LabelBMFont* m_rank = nullptr;
  engine::ui::Label* m_level = nullptr;
  engine::ui::Label* m_name = nullptr;
  engine::ui::Label* m_combat = nullptr;
  engine::ui::ImageView* m_headBg = nullptr;
  MaskSprite* m_head = nullptr;
  engine::ui::Button* m_fight = nullptr;
};
