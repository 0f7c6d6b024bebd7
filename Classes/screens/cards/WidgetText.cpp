/*
 * Sets and reads label text through a plain widget pointer by casting it to the two label kinds in
 * turn, so a null or other widget is skipped or reads as empty, and swaps the texture of a sprite.
 */
#include "screens/cards/WidgetText.h"

#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"

namespace WidgetText {

void set(engine::ui::Widget* label, const std::string& text) {
  if (auto* ttf = dynamic_cast<engine::ui::Label*>(label)) {
    ttf->setText(text);
  } else if (auto* bm = dynamic_cast<engine::ui::LabelBMFont*>(label)) {
    bm->setText(text);
  }
}

std::string get(const engine::ui::Widget* label) {
  if (auto* ttf = dynamic_cast<const engine::ui::Label*>(label)) return ttf->getStringValue();
  if (auto* bm = dynamic_cast<const engine::ui::LabelBMFont*>(label)) return bm->getStringValue();
  return std::string();
}

void setCount(engine::ui::Widget* label, int count) {
  if (!label) return;
  label->setVisible(count != 0);
  if (count != 0) set(label, "x" + std::to_string(count));
}

bool setSpriteFile(engine::Sprite* sprite, const std::string& file) {
  engine::Texture2D* texture = sprite && !file.empty() ? engine::TextureCache::getInstance()->addImage(file) : nullptr;
  if (!texture) return false;
  sprite->setTexture(texture);
  // The rectangle is reset to the whole new texture, as the sprite may have shown a picture of
  // another size before.
  sprite->setTextureRect(engine::Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
  return true;
}

}  // namespace WidgetText
