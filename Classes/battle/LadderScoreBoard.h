// LadderScoreBoard: the board at the top of a ladder or friend battle: both
// players' names, captain heads and the count of cards each side has brought
// over the far edge. The left side is camp 1, the right side camp 0.
#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Integer;
}
namespace engine::ui {
class Label;
}
class MaskSprite;

class LadderScoreBoard : public engine::ui::Widget {
 public:
  static LadderScoreBoard* create();
  bool init() override;

  // Scores back to 0, the names and both captain heads (type 0: no head).
  void load(const std::string& leftName, const std::string& rightName, int leftCardType, int rightCardType);
  // The label shows the value and pops.
  void addScore(engine::ui::Label* label, int value);
  // One point for the camp (1 left, else right); a null camp changes nothing.
  void addScoreOfCamp(engine::Integer* camp);
  engine::Vec2 getLeftScoreLabelWorldPos() const;
  engine::Vec2 getRightScoreLabelWorldPos() const;
  static engine::Color3B getDefenseScoreColor() { return engine::Color3B(0, 204, 29); }
  static engine::Color3B getOffenseScoreColor() { return engine::Color3B(255, 9, 0); }

  int getLeftScore() const { return m_leftScore; }
  int getRightScore() const { return m_rightScore; }
  engine::ui::Label* getLeftScoreLabel() const { return m_leftScoreLabel; }
  engine::ui::Label* getRightScoreLabel() const { return m_rightScoreLabel; }
  engine::ui::Label* getLeftNameLabel() const { return m_leftName; }
  engine::ui::Label* getRightNameLabel() const { return m_rightName; }

 private:
  void loadHead(engine::ui::Widget* frame, MaskSprite* head, int cardType);

  engine::ui::Widget* m_root = nullptr;
  engine::ui::Widget* m_leftHeadBg = nullptr;
  engine::ui::Widget* m_rightHeadBg = nullptr;
  MaskSprite* m_leftHead = nullptr;
  MaskSprite* m_rightHead = nullptr;
  engine::ui::Label* m_leftScoreLabel = nullptr;
  engine::ui::Label* m_rightScoreLabel = nullptr;
  engine::ui::Label* m_leftName = nullptr;
  engine::ui::Label* m_rightName = nullptr;
  int m_leftScore = 0;
  int m_rightScore = 0;
  float m_baseScale = 0.7f;
};
