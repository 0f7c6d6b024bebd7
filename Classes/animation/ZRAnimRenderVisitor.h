// ZRAnimRenderVisitor: draws one frame of an instance's animation: composes
// transforms and colours down through nested animations, writes one quad per
// visible image into the instance's pooled texture atlases (one per texture
// run), collects the keyframe events passed, keeps the clocks of nested
// animations on their own time, and moves attached nodes with their layers.
// One visitor serves every instance; a render runs from begin to end.
#pragma once
#include <string>
#include <vector>

#include "animation/ZRAnimVisitor.h"
#include "engine/Geometry.h"
#include "engine/TextureAtlas.h"

namespace engine {
class Dictionary;
class String;
}

namespace zr::animation {

class ZRAffineTransformStack;
class ZRAnimaStatus;
class ZRCharaInst;
class ZRColorStack;
class ZRStack;

class ZRAnimRenderVisitor : public ZRAnimVisitor {
 public:
  // Nesting levels drawn at most: an animation that shows itself, or two
  // that show each other, stop here instead of recursing without end.
  static constexpr size_t kMaxNestingDepth = 16;
  // Events one render collects at most (a hostile file can put one on every
  // key of thousands of layers).
  static constexpr size_t kMaxEventsPerRender = 1024;

  ZRAnimRenderVisitor();
  ~ZRAnimRenderVisitor() override;

  // The object is the instance to render.
  void begin(engine::Ref* object) override;
  void end() override;
  void visitAnima(ZRAnimation* animation, bool firstVisit, float frame) override;
  void visitLayer(ZRLayer* layer, bool firstVisit, float frame) override;
  void visitNullKey(ZRNullKeyframe* contentKey, ZRKeyframe* generalKey, float frame) override;
  void visitImageKey(ZRImageKeyframe* contentKey, ZRKeyframe* generalKey, float frame) override;
  void visitAnimaKey(ZRAnimaKeyframe* contentKey, ZRKeyframe* generalKey, float frame) override;

  virtual float getLocalScale() const { return m_localScale; }
  virtual void setLocalScale(float s) { m_localScale = s; }
  virtual float getGlobalScale() const { return m_globalScale; }
  virtual void setGlobalScale(float s) { m_globalScale = s; }
  virtual const engine::Vec2& getGlobalTranslate() const { return m_globalTranslate; }
  virtual void setGlobalTranslate(const engine::Vec2& t) { m_globalTranslate = t; }
  virtual const engine::AffineTransform& getLayerTransform() const { return m_layerTransform; }
  virtual void setLayerTransform(const engine::AffineTransform& t) { m_layerTransform = t; }
  virtual const engine::Color4F& getLayerColor() const { return m_layerColor; }
  virtual void setLayerColor(const engine::Color4F& c) { m_layerColor = c; }

  void clearCacheDataForObj(engine::Ref* object);
  // For destructors: through the manager's visitor when a manager exists.
  static void clearCacheDataForDestroyed(engine::Ref* object);
  // The key's transform at the frame, composed under the top of the stack.
  void makeTransform(engine::AffineTransform& out, ZRKeyframe* key, float frame);
  // Hands over the events of the last render (each retained once) in order.
  void takeEvents(std::vector<engine::String*>& out);
  engine::Dictionary* getClocks() const { return m_clocks; }

 private:
  void fireEventPassed(ZRLayer* layer, ZRKeyframe* fromKey, ZRKeyframe* toKey);
  void raise(engine::String* event);
  void visitOnOwnClock(ZRAnimation* animation, bool firstVisit, float frame);
  ZRAnimaStatus* topStatus() const;

  int m_atlasIndex = -1;
  engine::TextureAtlas* m_atlas = nullptr;
  ZRCharaInst* m_instance = nullptr;
  engine::V3F_C4B_T2F_Quad m_quad;
  ZRAffineTransformStack* m_transforms;
  ZRColorStack* m_colors;
  ZRStack* m_statuses;
  ZRStack* m_nodes;
  engine::Dictionary* m_clocks;
  engine::Dictionary* m_currentClock = nullptr;
  double m_deltaTime = 0;
  // The clock value of a clock dictionary sits under key 0, which no
  // object identity takes.
  static constexpr intptr_t kElapsedKey = 0;
  float m_localScale = 1;
  float m_globalScale = 1;
  engine::Vec2 m_globalTranslate;
  engine::AffineTransform m_layerTransform;
  engine::Color4F m_layerColor;
  std::vector<engine::String*> m_events;
};

}  // namespace zr::animation
