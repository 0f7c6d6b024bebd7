/*
 * Stateless helpers that row views call to build a head, show a card on it, animate its level
 * label and test touches. addHead creates the sprite once, and showCard later swaps its texture
 * and the frame around it. flashLevel is meant to be called repeatedly, as it reads the shared
 * label type and opacity afresh on each call. Most helpers accept null widgets, so a row may leave
 * parts out.
 */
#include "screens/social/RowParts.h"

#include "app/ResourceHelper.h"
#include "app/UIDataSharer.h"
#include "app/util/StringUtil.h"
#include "app/widgets/MaskSprite.h"
#include "data/model/CardData.h"
#include "engine/ui/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"

using namespace engine;

namespace RowParts {

MaskSprite* addHead(ui::Widget* frame) {
  if (!frame) return nullptr;
  MaskSprite* head = MaskSprite::create();
  if (!head || !head->initWithFileAndMask(kHeadMask, kHeadMask)) return nullptr;
  head->setPosition(frame->getSize().width / 2, frame->getSize().height / 2);
  frame->addChild(head, -1);
  return head;
}

void showCard(ui::Widget* frame, MaskSprite* head, ui::Label* level, const CardData* card) {
  if (!card) return;
  std::string picture = ResourceHelper::getCardHeadImgName(card->getType());
  // An empty picture name keeps the old head, while the frame and the level below still change to
  // the new card.
  if (head && !picture.empty()) head->loadTextureFile(picture.c_str());
  if (auto* image = dynamic_cast<ui::ImageView*>(frame)) {
    image->loadTexture(ResourceHelper::getHeadBgImg(card->getQuality()));
  }
  setText(level, StringUtil::stringWithFormat("Lv%d", card->getLevel()));
}

void flashLevel(ui::Label* label, const CardData* card) {
  if (!label) return;
  if (!card) {
    // Without a card the text stays, but a label caught halfway through a fade becomes fully
    // opaque again.
    label->setOpacity(255);
    return;
  }
  UIDataSharer* sharer = UIDataSharer::getInstance();
  if (card->canLvLabelFlash()) {
    label->setText(sharer->getCardLabelType() == 1 ? card->getPhaseString()
                                                  : StringUtil::stringWithFormat("Lv%d", card->getLevel()));
    label->setOpacity(static_cast<int>(sharer->getCardLabelOpacity()));
  } else {
    label->setText(StringUtil::stringWithFormat("Lv%d", card->getLevel()));
    label->setOpacity(255);
  }
}

bool touched(const ui::Widget* widget, const Vec2& world, float scale) {
  if (!widget || !widget->isVisible() || !widget->isEnabled() || !widget->getParent()) return false;
  // The position is given in the parent's space, so the parent converts it. The box below is
  // centred on that point, which fits a widget anchored at its middle.
  Vec2 origin = widget->getParent()->convertToWorldSpace(widget->getPosition());
  const Size& s = widget->getSize();
  // The scale shrinks or widens the box only: an 80 by 40 widget at scale 0.5 reaches 20 to each
  // side and 10 up and down, edges included.
  float halfW = s.width * scale / 2;
  float halfH = s.height * scale / 2;
  return world.x >= origin.x - halfW && world.x <= origin.x + halfW && world.y >= origin.y - halfH &&
         world.y <= origin.y + halfH;
}

void setOn(ui::Widget* widget, bool on) {
  if (!widget) return;
  widget->setEnabled(on);
  widget->setVisible(on);
}

void setText(ui::Label* label, const std::string& text) {
  if (label) label->setText(text);
}

}  // namespace RowParts
