// ZRAttachPoint: ordinary scene nodes glued to one named layer of an
// instance's current animation; each render moves and tints them with it.
#pragma once
#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {
class Array;
class Node;
}

namespace zr::animation {

class ZRLayer;

class ZRAttachPoint : public engine::Ref {
 public:
  static ZRAttachPoint* create(const std::string& layerName);
  explicit ZRAttachPoint(const std::string& layerName);
  ~ZRAttachPoint() override;

  virtual const std::string& getAnimaName() const { return m_animaName; }
  virtual void setAnimaName(const std::string& name) { m_animaName = name; }
  virtual const std::string& getLayerName() const { return m_layerName; }
  virtual void setLayerName(const std::string& name) { m_layerName = name; }
  virtual ZRLayer* getLayerInst() const { return m_layerInst; }
  virtual void setLayerInst(ZRLayer* layer);

  void attach(engine::Node* node);
  void remove(engine::Node* node);
  engine::Array* getNodes() const { return m_nodes; }
  void apply(const engine::AffineTransform& transform, const engine::Color4F& colour);

 private:
  engine::Array* m_nodes;
  ZRLayer* m_layerInst = nullptr;
  std::string m_layerName;
  std::string m_animaName;
};

}  // namespace zr::animation
