// ZRAnimation: one named animation of a character: its cycle length in
// frames and its layers, drawn first to last.
#pragma once
#include <cstddef>
#include <string>

#include "engine/Ref.h"

namespace engine {
class Array;
class String;
}

namespace zr::animation {

class ZRContentKeyframe;
class ZRLayer;

class ZRAnimation : public engine::Ref {
 public:
  static ZRAnimation* create(int length);
  explicit ZRAnimation(int length);
  // Clones every layer.
  ZRAnimation(const ZRAnimation& other);
  ~ZRAnimation() override;

  virtual int getLength() const { return m_length; }
  virtual engine::Array* getLayers() const { return m_layers; }

  // Autoreleased.
  ZRAnimation* clone() const;
  ZRLayer* getLayerByName(const std::string& name) const;
  // The layer count when absent.
  size_t findLayerByName(const char* name) const;
  // A null layer name replaces on every layer; an absent one changes nothing.
  void replaceContent(engine::String* contentName, const char* layerName, ZRContentKeyframe* templateKey);
  bool replaceLayer(const std::string& name, ZRLayer* layer);
  // Before the named layer, so it draws beneath it.
  bool insertLayer(ZRLayer* layer, const std::string& name);

 private:
  int m_length;
  engine::Array* m_layers;
};

}  // namespace zr::animation
