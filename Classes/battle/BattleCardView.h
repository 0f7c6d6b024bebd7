// BattleCardView: one card tile of the battle screens: the off-field card
// lists, the manual-battle choice and the dragged copy. It shows a card's
// picture, class, level or phase, role, count and legend glow, and keeps
// the shown card retained until it is replaced or the view goes.
#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
}
namespace engine::ui {
class Button;
class ImageView;
class LabelBMFont;
}
class CardData;

class BattleCardView : public engine::ui::Widget {
 public:
  static constexpr float kViewHeight = 106.0f;
  static constexpr int kLegendTags[3] = {1000000, 1000001, 1000002};

  static BattleCardView* create();
  ~BattleCardView() override;
  bool init() override;

  virtual int getType() const { return m_type; }
  virtual void setType(int type) { m_type = type; }

  engine::ui::Button* getCardButton() const { return m_cardButton; }
  engine::ui::ImageView* getCardClassBgImg() const { return m_classBgImage; }
  // The class background's centre on the window, where the tutorial's circles go.
  engine::Vec2 getCardClassBgCentre() const;
  float getViewHeight() const { return kViewHeight; }
  engine::Size getRootSize() const { return engine::Size(86, 106); }
  engine::Vec2 getViewCenter() const;

  // A null card changes nothing. A view taken from a pool starts with a
  // count of 1 and no count shown.
  void loadCard(CardData* card);
  CardData* getData() const { return m_card; }
  void updateCard();
  void hideLabels();
  void setIsEnemy(bool enemy);
  void setRole(int role);
  void setNum(int n);
  void addNum(int n);
  int getNum() const { return m_count; }

  void refreshLegendAnimation();
  void activateLegendAni(int tag, int z, const std::string& name);
  void deactivateLegendAni(int tag);

  engine::ui::LabelBMFont* getLevelLabel() const { return m_levelLabel; }
  engine::ui::LabelBMFont* getPhaseLabel() const { return m_phaseLabel; }
  engine::ui::LabelBMFont* getCountLabel() const { return m_countLabel; }
  engine::ui::ImageView* getCountImage() const { return m_countImage; }
  engine::ui::ImageView* getRoleImage() const { return m_roleImage; }

 private:
  engine::ui::Widget* m_root = nullptr;
  engine::ui::Button* m_cardButton = nullptr;
  engine::ui::ImageView* m_cardImage = nullptr;
  engine::ui::ImageView* m_classImage = nullptr;
  engine::ui::ImageView* m_classBgImage = nullptr;
  engine::ui::ImageView* m_roleImage = nullptr;
  engine::ui::ImageView* m_countImage = nullptr;
  engine::ui::ImageView* m_hpBar = nullptr;
  engine::ui::LabelBMFont* m_levelLabel = nullptr;
  engine::ui::LabelBMFont* m_phaseLabel = nullptr;
  engine::ui::LabelBMFont* m_countLabel = nullptr;
  engine::Sprite* m_bigTypeOverlay = nullptr;
  CardData* m_card = nullptr;
  int m_count = 1;
  int m_type = 0;
};
