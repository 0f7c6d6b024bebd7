/*
 * Creates a head sprite with its mask and later loads pictures into it; a null sprite is skipped
 * in both steps.
 */
#include "screens/cards/HeadIcon.h"

#include "app/widgets/MaskSprite.h"

namespace HeadIcon {

MaskSprite* create() {
  MaskSprite* head = MaskSprite::create();
  if (head) head->initWithFileAndMask("", kMask);
  return head;
}

void show(MaskSprite* head, const std::string& picture) {
  if (head) head->loadTextureFile(picture.c_str());
}

}  // namespace HeadIcon
