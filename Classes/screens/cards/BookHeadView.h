// BookHeadView: one head of the card book: the card's head in its quality
// frame when the player has met it, its class picture otherwise, dimmed
// unless the card is owned.
#pragma once
#include "engine/ui/Widget.h"

class MaskSprite;
namespace engine::ui {
class Button;
class ImageView;
}  // namespace engine::ui

class BookHeadView : public engine::ui::Widget {
 public:
  static constexpr int kStatusOwned = 2;
  static BookHeadView* create();
  bool init() override;

  // Redraws only when the type or the status changed.
  void loadCard(int cardType, int status);
  int getCardType() const { return m_cardType; }
  int getCardStatus() const { return m_status; }
  bool isTouched() const { return false; }
  engine::ui::Widget* getMask() const { return m_mask; }
  engine::ui::ImageView* getClassImg() const { return m_classImg; }
  MaskSprite* getHead() const { return m_head; }

 private:
  void refresh();
  engine::ui::Widget* m_root = nullptr;
  engine::ui::Button* m_frame = nullptr;
  engine::ui::Widget* m_mask = nullptr;
  engine::ui::ImageView* m_classImg = nullptr;
  engine::ui::Widget* m_container = nullptr;
  MaskSprite* m_head = nullptr;
  int m_cardType = 0;
  int m_status = 0;
};
