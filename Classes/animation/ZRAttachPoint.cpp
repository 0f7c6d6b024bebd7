#include "animation/ZRAttachPoint.h"

#include <cmath>

#include "animation/ZRColor.h"
#include "animation/ZRLayer.h"
#include "animation/ZRTransformProtocol.h"
#include "engine/Array.h"
#include "engine/Node.h"

namespace zr::animation {

namespace {

constexpr float kRadToDeg = 57.29578f;

float skewAngle(float along, float across) {
  if (std::fabs(along) < 1e-7f && std::fabs(across) < 1e-7f) return 0;
  return std::atan2(across, along) * kRadToDeg;
}

}  // namespace

ZRAttachPoint* ZRAttachPoint::create(const std::string& layerName) {
  auto* p = new ZRAttachPoint(layerName);
  p->autorelease();
  return p;
}

ZRAttachPoint::ZRAttachPoint(const std::string& layerName) : m_nodes(new engine::Array), m_layerName(layerName) {}

ZRAttachPoint::~ZRAttachPoint() {
  m_nodes->release();
  engine::safeRelease(m_layerInst);
}

void ZRAttachPoint::setLayerInst(ZRLayer* layer) { engine::safeAssign(m_layerInst, layer); }

void ZRAttachPoint::attach(engine::Node* node) {
  if (node && !m_nodes->containsObject(node)) m_nodes->addObject(node);
}

void ZRAttachPoint::remove(engine::Node* node) { m_nodes->removeObject(node); }

// The engine node has no skew of its own: the skew angles are kept for the
// transform protocol's nodes; ordinary nodes take scale, position and the
// rotation the skew amounts to when both angles agree.
void ZRAttachPoint::apply(const engine::AffineTransform& t, const engine::Color4F& colour) {
  if (!m_layerInst) return;
  for (engine::Ref* r : *m_nodes) {
    auto* node = static_cast<engine::Node*>(r);
    if (auto* p = dynamic_cast<ZRTransformProtocol*>(node)) {
      p->setLayerTransform(t);
      continue;
    }
    float skewX = skewAngle(t.a, t.c);
    float skewY = skewAngle(t.d, t.b);
    node->setScaleX(t.a);
    node->setScaleY(t.d);
    if (std::fabs(skewX + skewY) < 1e-4f && std::fabs(skewX) > 1e-4f) {
      // A pure rotation; the engine's rotation is clockwise.
      node->setScaleX(std::sqrt(t.a * t.a + t.b * t.b));
      node->setScaleY(std::sqrt(t.c * t.c + t.d * t.d));
      node->setRotation(skewX);
    }
    node->setPosition(engine::Vec2(t.tx, t.ty));
    node->setColor(engine::Color3B(colorByte(colour.r), colorByte(colour.g), colorByte(colour.b)));
    node->setOpacity(colorByte(colour.a));
  }
}

}  // namespace zr::animation
