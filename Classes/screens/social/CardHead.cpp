/*
 * Lays a masked card head on a frame picture, fills both for a card type and tests touches on the
 * frame. The caller keeps the head that attach returns and passes it to show on later loads, as
 * nothing is stored here.
 */
#include "screens/social/CardHead.h"

#include <cmath>
#include <string>

#include "app/ResourceHelper.h"
#include "app/widgets/MaskSprite.h"
#include "data/config/CardInfoConfig.h"
#include "engine/Touch.h"
#include "engine/ui/ImageView.h"
#include "screens/cards/HeadIcon.h"

using namespace engine;

namespace CardHead {

MaskSprite* attach(ui::ImageView* frame) {
  if (!frame) return nullptr;
  MaskSprite* head = HeadIcon::create();
  if (!head) return nullptr;
  const Size& s = frame->getContentSize();
  head->setPosition(Vec2(s.width / 2, s.height / 2));
  frame->addChild(head, -1);
  return head;
}

bool show(ui::ImageView* frame, MaskSprite* head, int cardType) {
  std::string picture = cardType > 0 && GetCardInfoConfig()->getDatByID(cardType)
                            ? ResourceHelper::getCardHeadImgName(cardType)
                            : std::string();
  if (head) head->setVisible(!picture.empty());
  // Leaves before the frame is touched: a cleared row hides its head but keeps the frame picture
  // it had.
  if (picture.empty()) return false;
  if (frame) frame->loadTexture(ResourceHelper::getHeadBgImg(ResourceHelper::getObjRarity(cardType)));
  HeadIcon::show(head, picture);
  return true;
}

bool isTouched(const Node* frame, const Touch* touch) {
  if (!frame || !touch || !frame->isVisible()) return false;
  const Size& s = frame->getContentSize();
  // Node space starts at the lower left corner of the content.
  Vec2 p = frame->convertToNodeSpace(touch->getLocation());
  p.x -= s.width / 2;
  p.y -= s.height / 2;
  // The edges count as inside: on a 100 by 80 frame the corner (100, 80) becomes (50, 40) and
  // passes, while (101, 80) becomes (51, 40) and fails.
  return std::fabs(p.x) <= s.width / 2 && std::fabs(p.y) <= s.height / 2;
}

}  // namespace CardHead
