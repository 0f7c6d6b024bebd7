// MainCardPieceView: a card fragment shown as the card it forms, with its
// stars, class, rarity frame and count.
#pragma once
#include "engine/ui/Widget.h"

class StarView;
namespace engine::ui {
class Button;
class ImageView;
}  // namespace engine::ui

class MainCardPieceView : public engine::ui::Widget {
 public:
  // Tag passed to CardGlow together with the background button.
  static constexpr int kGlowTag = 43596;
  static MainCardPieceView* create();
  bool init() override;

  void load(int itemId, int count);
  void checkLightAnimation();
  engine::ui::Button* getBgButton() const { return m_bgButton; }
  engine::ui::Widget* getCountLabel() const { return m_countLabel; }
  engine::ui::ImageView* getFragMark() const { return m_fragMark; }
  int getCardType() const { return m_cardType; }
  StarView* getStarView() const { return m_starView; }

 private:
  engine::ui::Widget* m_root = nullptr;
  engine::ui::ImageView* m_rarity = nullptr;
  engine::ui::ImageView* m_classImg = nullptr;
  engine::ui::ImageView* m_classBadge = nullptr;
  engine::ui::ImageView* m_cardImage = nullptr;
  // May be null, in which case load() lets the count run to the button's full width.
  engine::ui::ImageView* m_fragMark = nullptr;
  engine::ui::Widget* m_countLabel = nullptr;
  engine::ui::Button* m_bgButton = nullptr;
  StarView* m_starView = nullptr;
  // Id given to the last load(), even one that named no card fragment; 0 before the first.
  int m_itemId = 0;
  // Written only once both the item row and the card row are found, so a load that stops early
  // leaves the previous type here.
  int m_cardType = 0;
};
