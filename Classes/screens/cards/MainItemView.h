// MainItemView: any object id (currency, item, card) as an icon on a rarity
// background with a count and the fragment mark.
#pragma once
#include "engine/ui/Widget.h"

namespace engine::ui {
class Button;
class ImageView;
class LabelBMFont;
class Label;
}  // namespace engine::ui

class MainItemView : public engine::ui::Widget {
 public:
  static constexpr int kGlowTag = 43596;
  static MainItemView* create();
  bool init() override;

  virtual int getItemId() const { return m_objId; }
  virtual void setItemId(int id) { m_objId = id; }
  void loadItem(int objId, int count);
  void checkLightAnimation();
  engine::ui::Button* getButton() const { return m_bgButton; }
  engine::ui::Widget* getCountLabel() const { return m_countLabel; }
  engine::ui::ImageView* getFragMark() const { return m_fragMark; }

 private:
  int m_objId = 0;
  engine::ui::Widget* m_root = nullptr;
  engine::ui::Button* m_bgButton = nullptr;
  engine::ui::ImageView* m_icon = nullptr;
  engine::ui::ImageView* m_rarity = nullptr;
  engine::ui::Widget* m_countLabel = nullptr;
  engine::ui::ImageView* m_fragMark = nullptr;
};
