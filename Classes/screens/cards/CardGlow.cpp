#include "screens/cards/CardGlow.h"

#include "engine/ActionInterval.h"
#include "engine/Sprite.h"
#include "screens/cards/WidgetText.h"

using namespace engine;

namespace CardGlow {

void apply(Node* background, int tag, int quality, float scale) {
  if (!background) return;
  Node* glow = background->getChildByTag(tag);
  if (quality != 3 && quality != 4) {
    if (glow) {
      glow->stopAllActions();
      glow->setVisible(false);
    }
    return;
  }
  const char* file = quality == 3 ? "UI/shop_960/lightbg_blue.png" : "UI/shop_960/lightbg_purple.png";
  auto* sprite = dynamic_cast<Sprite*>(glow);
  if (!sprite) {
    sprite = Sprite::create(file);
    if (!sprite) return;
    sprite->setTag(tag);
    sprite->setScale(scale);
    const Size& s = background->getContentSize();
    sprite->setPosition(Vec2(s.width / 2, s.height / 2));
    background->addChild(sprite, -1);
  } else {
    WidgetText::setSpriteFile(sprite, file);
  }
  sprite->stopAllActions();
  sprite->runAction(RepeatForever::create(RotateBy::create(4.0f, 360.0f)));
  sprite->setVisible(true);
}

}  // namespace CardGlow
