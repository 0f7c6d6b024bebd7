// FragmentSingleView: the tile of a card or item fragment on the fragment
// screen: the made thing's head or picture, its name, the held and needed
// counts, the universal pieces a merge would use and the exchange button,
// which is grey while the fragments (with pieces) do not suffice.
#pragma once
#include "engine/ui/Widget.h"

class MaskSprite;
namespace engine::ui {
class Button;
class ImageView;
class Label;
}  // namespace engine::ui

class FragmentSingleView : public engine::ui::Widget {
 public:
  static constexpr float kWidth = 180;
  static constexpr float kHeight = 232;

  static FragmentSingleView* create();
  bool init() override;

  void load(int fragmentId);
  int getFragmentId() const { return m_fragmentId; }
  // Whether a point in the tile's parent space falls on the exchange button
  // (only while the tile is enabled and the button takes touches) or on the head.
  bool isExchangeHit(const engine::Vec2& inParent) const;
  bool isHeadHit(const engine::Vec2& inParent) const;

  engine::ui::Button* getExchangeButton() const { return m_button; }
  engine::ui::Widget* getNumLabel() const { return m_num; }
  engine::ui::Widget* getNameLabel() const { return m_name; }
  engine::ui::Widget* getPiecesTitle() const { return m_allTitle; }
  engine::ui::Widget* getPiecesValue() const { return m_allValue; }

 private:
  bool hits(const engine::ui::Widget* part, const engine::Vec2& inParent) const;

  engine::ui::Widget* m_root = nullptr;
  engine::ui::Widget* m_name = nullptr;
  engine::ui::Widget* m_num = nullptr;
  engine::ui::ImageView* m_fragImg = nullptr;
  engine::ui::ImageView* m_headBg = nullptr;
  MaskSprite* m_head = nullptr;
  engine::ui::ImageView* m_picture = nullptr;
  engine::ui::Widget* m_allTitle = nullptr;
  engine::ui::Widget* m_allValue = nullptr;
  engine::ui::Button* m_button = nullptr;
  engine::ui::Widget* m_exchangeLabel = nullptr;
  int m_fragmentId = 0;
};
