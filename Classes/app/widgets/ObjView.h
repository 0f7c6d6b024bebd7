// ObjView: the icon of any object id: a card's masked head, an item, a
// fragment with its marker, or a currency, over a frame chosen by rarity.
// The image view's own picture is the frame.
#pragma once
#include <cstdint>

#include "engine/ui/ImageView.h"

namespace engine {
class Sprite;
}
class MaskSprite;

class ObjView : public engine::ui::ImageView {
 public:
  static ObjView* create();
  bool init() override;

  // Redraws only for a new id; loadForce always redraws.
  void load(int objId);
  void loadForce(int objId);
  int getObjId() const { return m_objId; }
  void setHideSelf(bool hide);
  void toBeDark(bool dark);

  MaskSprite* getIcon() const { return m_icon; }
  engine::Sprite* getFragmentMarker() const { return m_marker; }

 private:
  void refresh();
  void showMarker(bool on);
  void setFrameOpacity(uint8_t opacity);

  MaskSprite* m_icon = nullptr;
  engine::Sprite* m_marker = nullptr;
  int m_objId = -1;
  bool m_hideSelf = false;
};
