// Node: the element of the scene graph. It places its content through
// position, anchor, scale and rotation relative to its parent, carries a
// colour and an opacity that may cascade to its children, orders its children
// by z order (then by order of arrival), and runs actions and scheduled
// callbacks only while it is on the running scene.
#pragma once
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Action;
class ActionManager;
class Renderer;
class Scheduler;
class ShaderProgram;
class Touch;

class Node : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  static Node* create();
  Node();
  ~Node() override;
  virtual bool init() { return true; }

  // Geometry.
  virtual void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return m_position; }
  float getPositionX() const { return m_position.x; }
  float getPositionY() const { return m_position.y; }
  void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
  void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }
  virtual void setAnchorPoint(const Vec2& anchor);
  const Vec2& getAnchorPoint() const { return m_anchorPoint; }
  Vec2 getAnchorPointInPoints() const;
  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const { return m_contentSize; }
  virtual void setScale(float scale);
  virtual void setScaleX(float scale);
  virtual void setScaleY(float scale);
  float getScale() const { return m_scaleX; }
  float getScaleX() const { return m_scaleX; }
  float getScaleY() const { return m_scaleY; }
  // Degrees, clockwise.
  virtual void setRotation(float degrees);
  float getRotation() const { return m_rotation; }
  // The position places the bottom-left corner instead of the anchor (layers, scenes).
  void ignoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchor; }
  virtual void setVisible(bool visible) { m_visible = visible; }
  bool isVisible() const { return m_visible; }

  // Colour and opacity. The displayed values include the parent's when the
  // parent cascades them.
  virtual void setOpacity(uint8_t opacity);
  uint8_t getOpacity() const { return m_realOpacity; }
  uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
  virtual void setColor(const Color3B& color);
  const Color3B& getColor() const { return m_realColor; }
  const Color3B& getDisplayedColor() const { return m_displayedColor; }
  void setCascadeOpacityEnabled(bool enabled);
  bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
  void setCascadeColorEnabled(bool enabled);
  bool isCascadeColorEnabled() const { return m_cascadeColor; }
  virtual void updateDisplayedOpacity(uint8_t parentOpacity);
  virtual void updateDisplayedColor(const Color3B& parentColor);

  // Tree.
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int zOrder);
  virtual void addChild(Node* child, int zOrder, int tag);
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  void removeFromParentAndCleanup(bool cleanup);
  void removeFromParent() { removeFromParentAndCleanup(true); }
  virtual void reorderChild(Node* child, int zOrder);
  // Sorted by z order, then by order of arrival.
  const std::vector<Node*>& getChildren() const;
  size_t getChildrenCount() const { return m_children.size(); }
  Node* getChildByTag(int tag) const;
  Node* getParent() const { return m_parent; }
  virtual void setZOrder(int zOrder);
  int getZOrder() const { return m_zOrder; }
  void setTag(int tag) { m_tag = tag; }
  int getTag() const { return m_tag; }
  void setUserData(void* data) { m_userData = data; }
  void* getUserData() const { return m_userData; }
  // Retained.
  void setUserObject(Ref* object);
  Ref* getUserObject() const { return m_userObject; }
  void setName(const std::string& name) { m_name = name; }
  const std::string& getName() const { return m_name; }

  // Stage.
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  bool isRunning() const { return m_running; }
  // Stops every action and schedule of this node and its subtree.
  virtual void cleanup();

  // Actions (through the director's action manager).
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t numberOfRunningActions() const;

  // Schedules (through the director's scheduler).
  void scheduleUpdate() { scheduleUpdateWithPriority(0); }
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  virtual void update(float dt) {}
  void schedule(SEL_SCHEDULE selector, float interval = 0);
  void schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay);
  void scheduleOnce(SEL_SCHEDULE selector, float delay);
  void unschedule(SEL_SCHEDULE selector);
  bool isScheduled(SEL_SCHEDULE selector) const;
  void unscheduleAllSelectors();

  // Pause and resume this node's schedules and actions; the recursive forms
  // cover the whole subtree (a battle pause).
  void pauseSchedulerAndActions();
  void resumeSchedulerAndActions();
  void pauseSchedulerAndActionsRecursive();
  void resumeSchedulerAndActionsRecursive();

  // Transforms and spaces.
  AffineTransform nodeToParentTransform() const;
  AffineTransform nodeToWorldTransform() const;
  AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
  Vec2 convertTouchToNodeSpace(const Touch* touch) const;
  // The content rectangle in the parent's space.
  Rect boundingBox() const;
  // The transform of the last visit (world space).
  const AffineTransform& getWorldTransform() const { return m_worldTransform; }

  // Per-node program for the software renderer; null means the plain program.
  void setShaderProgram(ShaderProgram* program);
  ShaderProgram* getShaderProgram() const { return m_shaderProgram; }

  // Drawing: visit orders the subtree (negative z first, then this node, then
  // the rest) and hands it to the renderer.
  virtual void visit(Renderer& renderer, const AffineTransform& parentTransform);
  // Into the director's current renderer, under the parent's world transform.
  void visit();
  virtual void draw(Renderer& renderer) {}

  Scheduler* getScheduler() const;
  ActionManager* getActionManager() const;

 protected:
  void sortChildrenIfNeeded() const;
  void insertChild(Node* child, int zOrder);
  void detachChild(Node* child, size_t index, bool cleanup);

  Vec2 m_position;
  Vec2 m_anchorPoint;
  Size m_contentSize;
  float m_scaleX = 1, m_scaleY = 1;
  float m_rotation = 0;
  bool m_ignoreAnchor = false;
  bool m_visible = true;
  uint8_t m_realOpacity = 255, m_displayedOpacity = 255;
  Color3B m_realColor, m_displayedColor;
  bool m_cascadeOpacity = false, m_cascadeColor = false;
  int m_zOrder = 0;
  unsigned long m_orderOfArrival = 0;
  int m_tag = kInvalidTag;
  void* m_userData = nullptr;
  Ref* m_userObject = nullptr;
  std::string m_name;
  Node* m_parent = nullptr;
  mutable std::vector<Node*> m_children;
  mutable bool m_reorderDirty = false;
  bool m_running = false;
  ShaderProgram* m_shaderProgram = nullptr;
  AffineTransform m_worldTransform;
};

}  // namespace engine
