/*
 * Keeps a tree of reference-counted nodes and carries stage changes, colour, opacity, transforms
 * and drawing down through it. A parent holds one reference to each child, taken in addChild and
 * given back in detachChild or the destructor. While a node is running, children added to it enter
 * the stage at once; schedules and actions started off stage begin paused and are resumed by
 * onEnter. Child order is sorted lazily, when getChildren or visit needs it. Each visit stores the
 * world transform before draw uses it.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Renderer.h"
#include "engine/Scheduler.h"
#include "engine/ShaderProgram.h"
#include "engine/Touch.h"

namespace engine {

namespace {
unsigned long g_orderOfArrival = 0;
constexpr float kPi = 3.14159265358979323846f;

// The children as they are now, held: a child's stage callback may remove a
// sibling (and so free it) while the others are still to be called.
class HeldChildren {
 public:
  explicit HeldChildren(const std::vector<Node*>& children) : m_nodes(children) {
    for (Node* n : m_nodes) n->retain();
  }
  ~HeldChildren() {
    for (Node* n : m_nodes) n->release();
  }
  // A copy would release the nodes a second time without having retained them.
  HeldChildren(const HeldChildren&) = delete;
  HeldChildren& operator=(const HeldChildren&) = delete;
  const std::vector<Node*>& nodes() const { return m_nodes; }

 private:
  std::vector<Node*> m_nodes;
};
}  // namespace

// The returned node is autoreleased, so a caller that wants to keep it must retain it or add it to
// a parent. A failed init deletes it directly, before it enters any pool.
Node* Node::create() {
  Node* node = new Node;
  if (node->init()) return static_cast<Node*>(node->autorelease());
  delete node;
  return nullptr;
}

Node::Node() = default;

Node::~Node() {
  // Schedules capture this node; none may outlive it.
  Director* director = Director::getInstance();
  director->getScheduler()->unscheduleAllForTarget(this);
  director->getActionManager()->forgetTarget(this);
  // A child that someone else still holds outlives this node, so its parent pointer is cleared
  // before the reference is given up. No onExit or cleanup is called on the children here.
  for (Node* child : m_children) {
    child->m_parent = nullptr;
    child->release();
  }
  m_children.clear();
  safeRelease(m_userObject);
  safeRelease(m_shaderProgram);
}

Scheduler* Node::getScheduler() const { return Director::getInstance()->getScheduler(); }
ActionManager* Node::getActionManager() const { return Director::getInstance()->getActionManager(); }

void Node::setPosition(const Vec2& position) { m_position = position; }
void Node::setAnchorPoint(const Vec2& anchor) { m_anchorPoint = anchor; }
Vec2 Node::getAnchorPointInPoints() const {
  return Vec2(m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height);
}
void Node::setContentSize(const Size& size) { m_contentSize = size; }
void Node::setScale(float scale) { m_scaleX = m_scaleY = scale; }
void Node::setScaleX(float scale) { m_scaleX = scale; }
void Node::setScaleY(float scale) { m_scaleY = scale; }
void Node::setRotation(float degrees) { m_rotation = degrees; }
void Node::ignoreAnchorPointForPosition(bool ignore) { m_ignoreAnchor = ignore; }

// Colour and opacity ------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
  m_realOpacity = opacity;
  // Only a parent that cascades dims this node; otherwise the factor is 255, which leaves the
  // opacity as set.
  updateDisplayedOpacity(m_parent && m_parent->m_cascadeOpacity ? m_parent->m_displayedOpacity : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
  // The product is computed as int, so it cannot overflow a byte, and the division truncates: 128
  // under a parent showing 128 gives 16384 / 255 = 64.
  m_displayedOpacity = static_cast<uint8_t>(m_realOpacity * parentOpacity / 255);
  uint8_t passed = m_cascadeOpacity ? m_displayedOpacity : 255;
  for (Node* child : m_children) child->updateDisplayedOpacity(passed);
}

void Node::setColor(const Color3B& color) {
  m_realColor = color;
  updateDisplayedColor(m_parent && m_parent->m_cascadeColor ? m_parent->m_displayedColor : Color3B::WHITE);
}

// Works like updateDisplayedOpacity, channel by channel, with white as the neutral factor. The
// real colour is left alone, so it can be recomputed under another parent.
void Node::updateDisplayedColor(const Color3B& parent) {
  m_displayedColor = Color3B(static_cast<uint8_t>(m_realColor.r * parent.r / 255),
                             static_cast<uint8_t>(m_realColor.g * parent.g / 255),
                             static_cast<uint8_t>(m_realColor.b * parent.b / 255));
  Color3B passed = m_cascadeColor ? m_displayedColor : Color3B::WHITE;
  for (Node* child : m_children) child->updateDisplayedColor(passed);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
  // The switch governs what the children receive, not this node's own displayed value, so only
  // they are refreshed. Turning it off restores them to their own opacity.
  m_cascadeOpacity = enabled;
  uint8_t passed = enabled ? m_displayedOpacity : 255;
  for (Node* child : m_children) child->updateDisplayedOpacity(passed);
}

void Node::setCascadeColorEnabled(bool enabled) {
  m_cascadeColor = enabled;
  Color3B passed = enabled ? m_displayedColor : Color3B::WHITE;
  for (Node* child : m_children) child->updateDisplayedColor(passed);
}

// Tree ----------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->m_zOrder : 0, child ? child->m_tag : kInvalidTag); }
void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->m_tag : kInvalidTag); }

void Node::addChild(Node* child, int zOrder, int tag) {
  // A child with a parent, this node itself or one of its ancestors would
  // corrupt the tree (an ancestor makes a cycle that every visit follows).
  if (!child || child->m_parent) return;
  for (const Node* p = this; p; p = p->m_parent) {
    if (p == child) return;
  }
  child->retain();
  child->m_tag = tag;
  insertChild(child, zOrder);
  child->m_parent = this;
  // Recomputed before the child enters the stage, so its callbacks already see the colour and
  // opacity it has under this parent.
  child->updateDisplayedOpacity(m_cascadeOpacity ? m_displayedOpacity : 255);
  child->updateDisplayedColor(m_cascadeColor ? m_displayedColor : Color3B::WHITE);
  if (m_running) {
    child->onEnter();
    child->onEnterTransitionDidFinish();
  }
}

void Node::insertChild(Node* child, int zOrder) {
  child->m_zOrder = zOrder;
  // The arrival number breaks ties between equal z-orders, so later additions are drawn on top.
  // Sorting waits for the dirty flag to be checked, and adding many children in a row costs one
  // sort.
  child->m_orderOfArrival = ++g_orderOfArrival;
  m_children.push_back(child);
  m_reorderDirty = true;
}

void Node::detachChild(Node* child, size_t index, bool cleanup) {
  // The exit callbacks and cleanup run while the child still has its parent, so they can reach it.
  if (m_running) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (cleanup) child->cleanup();
  child->m_parent = nullptr;
  // The index may have moved if onExit changed the tree.
  auto it = std::find(m_children.begin(), m_children.end(), child);
  if (it != m_children.end()) m_children.erase(it);
  // Without a parent the neutral factors apply, so the child shows its own opacity and colour
  // again. The release comes last because it may destroy the child.
  child->updateDisplayedOpacity(255);
  child->updateDisplayedColor(Color3B::WHITE);
  child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
  if (!child) return;
  auto it = std::find(m_children.begin(), m_children.end(), child);
  if (it == m_children.end()) return;
  detachChild(child, static_cast<size_t>(it - m_children.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
  // With duplicate tags only the first match in sorted order goes, that is, the one with the
  // lowest z-order, then the earliest arrival.
  if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  // removeChild erases from m_children, so the loop runs over a retained copy. An exit callback
  // may already have removed a later child or moved it to another parent, which the m_parent test
  // detects.
  std::vector<Node*> children = m_children;
  for (Node* child : children) child->retain();
  for (Node* child : children) {
    if (child->m_parent == this) removeChild(child, cleanup);
  }
  for (Node* child : children) child->release();
}

void Node::removeFromParentAndCleanup(bool cleanup) {
  // The parent may hold the last reference, so this node can be gone when the call returns.
  if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
  if (!child || child->m_parent != this) return;
  child->m_zOrder = zOrder;
  // A fresh number puts the child above its siblings of equal z-order, even if the z-order is
  // unchanged: with arrivals 1, 2, 3 at z 0, reordering the first makes it 4, and it is drawn
  // last.
  child->m_orderOfArrival = ++g_orderOfArrival;
  m_reorderDirty = true;
}

void Node::setZOrder(int zOrder) {
  if (m_parent) {
    // Goes through the parent because its list has to be marked for sorting; a node without one
    // just stores the value.
    m_parent->reorderChild(this, zOrder);
  } else {
    m_zOrder = zOrder;
  }
}

void Node::sortChildrenIfNeeded() const {
  if (!m_reorderDirty) return;
  std::stable_sort(m_children.begin(), m_children.end(), [](const Node* a, const Node* b) {
    if (a->m_zOrder != b->m_zOrder) return a->m_zOrder < b->m_zOrder;
    return a->m_orderOfArrival < b->m_orderOfArrival;
  });
  m_reorderDirty = false;
}

// Returns the live list, not a copy. Adding or removing children while looping over it invalidates
// the loop, which is why the stage callbacks go through HeldChildren.
const std::vector<Node*>& Node::getChildren() const {
  sortChildrenIfNeeded();
  return m_children;
}

Node* Node::getChildByTag(int tag) const {
  if (tag == kInvalidTag) return nullptr;
  for (Node* child : getChildren()) {
    if (child->m_tag == tag) return child;
  }
  return nullptr;
}

void Node::setUserObject(Ref* object) { safeAssign(m_userObject, object); }
void Node::setShaderProgram(ShaderProgram* program) { safeAssign(m_shaderProgram, program); }

// Stage ---------------------------------------------------------------------

// A child removed by a sibling's callback has already left the stage (or
// never got there) and is skipped.
void Node::onEnter() {
  // Set before the children enter: a child added by one of their callbacks then gets its onEnter
  // from addChild, and since it is not in the held list it is not entered twice.
  m_running = true;
  HeldChildren children(getChildren());
  for (Node* child : children.nodes()) {
    if (child->m_parent == this) child->onEnter();
  }
  resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
  HeldChildren children(getChildren());
  for (Node* child : children.nodes()) {
    if (child->m_parent == this) child->onEnterTransitionDidFinish();
  }
}

void Node::onExitTransitionDidStart() {
  HeldChildren children(getChildren());
  for (Node* child : children.nodes()) {
    if (child->m_parent == this) child->onExitTransitionDidStart();
  }
}

void Node::onExit() {
  // Paused rather than removed, so a node taken out without cleanup can be added again and carry
  // on when onEnter resumes it.
  pauseSchedulerAndActions();
  m_running = false;
  // A child removed here by a sibling was detached off stage, so without
  // this call it would stay running.
  HeldChildren children(getChildren());
  for (Node* child : children.nodes()) {
    if (child->m_running) child->onExit();
  }
}

// Drops the actions and schedules of the whole subtree for good, where onExit only pauses them.
void Node::cleanup() {
  stopAllActions();
  unscheduleAllSelectors();
  HeldChildren children(m_children);
  for (Node* child : children.nodes()) child->cleanup();
}

// Actions and schedules -----------------------------------------------------

Action* Node::runAction(Action* action) {
  if (!action) return nullptr;
  // Off stage the action is added paused, so it doesn't advance before onEnter resumes this node.
  // The scheduling calls below pass the same flag.
  getActionManager()->addAction(action, this, !m_running);
  return action;
}

void Node::stopAllActions() { getActionManager()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { getActionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return getActionManager()->getActionByTag(tag, this); }
size_t Node::numberOfRunningActions() const { return getActionManager()->numberOfRunningActionsInTarget(this); }

void Node::scheduleUpdateWithPriority(int priority) {
  // The callback captures this node without retaining it; the destructor's unscheduling is what
  // keeps it from being called too late.
  getScheduler()->scheduleUpdate(this, priority, !m_running, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { getScheduler()->unscheduleUpdate(this); }

void Node::schedule(SEL_SCHEDULE selector, float interval) {
  schedule(selector, interval, Scheduler::kRepeatForever, 0);
}

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned int repeat, float delay) {
  getScheduler()->schedule(selector, this, interval, repeat, delay, !m_running);
}

void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0, 0, delay); }
void Node::unschedule(SEL_SCHEDULE selector) { getScheduler()->unschedule(selector, this); }
bool Node::isScheduled(SEL_SCHEDULE selector) const {
  return getScheduler()->isScheduled(selector, const_cast<Node*>(this));
}
void Node::unscheduleAllSelectors() { getScheduler()->unscheduleAllForTarget(this); }

void Node::pauseSchedulerAndActions() {
  getScheduler()->pauseTarget(this);
  getActionManager()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
  getScheduler()->resumeTarget(this);
  getActionManager()->resumeTarget(this);
}

// Leaves m_running as it is: the subtree stays on stage and only its time stops. A node's next
// onEnter resumes it as well.
void Node::pauseSchedulerAndActionsRecursive() {
  pauseSchedulerAndActions();
  for (Node* child : m_children) child->pauseSchedulerAndActionsRecursive();
}

void Node::resumeSchedulerAndActionsRecursive() {
  resumeSchedulerAndActions();
  for (Node* child : m_children) child->resumeSchedulerAndActionsRecursive();
}

// Transforms ----------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const {
  Vec2 anchor = getAnchorPointInPoints();
  float x = m_position.x, y = m_position.y;
  // Adding the anchor offset here cancels its subtraction below at scale 1 without rotation, so
  // the position then names the origin corner instead of the anchor.
  if (m_ignoreAnchor) {
    x += anchor.x;
    y += anchor.y;
  }
  // The minus makes positive degrees turn clockwise where y points up: at 90, the point (1, 0)
  // goes to (0, -1).
  float radians = -m_rotation * kPi / 180.0f;
  float c = 1, s = 0;
  if (m_rotation != 0) {
    c = std::cos(radians);
    s = std::sin(radians);
  }
  AffineTransform t;
  t.a = c * m_scaleX;
  t.b = s * m_scaleX;
  t.c = -s * m_scaleY;
  t.d = c * m_scaleY;
  // The translation is chosen so that the anchor lands on (x, y). For size 100 by 40, anchor (0.5,
  // 0.5), position (200, 100) and scale 2, tx = 200 - 2 * 50 = 100 and ty = 100 - 2 * 20 = 60, and
  // the anchor (50, 20) maps back to (200, 100).
  t.tx = x - (t.a * anchor.x + t.c * anchor.y);
  t.ty = y - (t.b * anchor.x + t.d * anchor.y);
  return t;
}

AffineTransform Node::nodeToWorldTransform() const {
  AffineTransform t = nodeToParentTransform();
  // Each ancestor goes on the left, the same order as in visit. This is worked out from the
  // current properties, so it is right even when m_worldTransform still dates from the last visit.
  for (const Node* p = m_parent; p; p = p->m_parent) t = p->nodeToParentTransform().concat(t);
  return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }
// The AR forms measure from the anchor instead of the origin corner: with the anchor at (50, 20),
// a world point that maps to (60, 20) gives (10, 0).
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
  return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
  return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}
Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
  return touch ? convertToNodeSpace(touch->getLocation()) : Vec2();
}

Rect Node::boundingBox() const {
  // The box is in the parent's coordinates and covers this node's content size only, not its
  // children.
  return nodeToParentTransform().applyToRect(Rect(0, 0, m_contentSize.width, m_contentSize.height));
}

// Drawing -------------------------------------------------------------------

void Node::visit() {
  // Starts from the parent's transform, so a branch can be drawn by itself and still land where it
  // belongs.
  visit(*Director::getInstance()->getRenderer(),
        m_parent ? m_parent->nodeToWorldTransform() : AffineTransform::identity());
}

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform) {
  // Hiding a node hides its whole subtree, and their stored world transforms stay as the last
  // visit left them.
  if (!m_visible) return;
  m_worldTransform = parentTransform.concat(nodeToParentTransform());
  sortChildrenIfNeeded();
  // A copy: drawing code may not change the tree, but a renderer callback could.
  std::vector<Node*> children = m_children;
  size_t i = 0;
  // Relies on the sort above, since it stops at the first z-order that isn't negative. Children at
  // -1, 0 and 3 give the order -1, this node, 0, 3, so a child at 0 covers its parent.
  for (; i < children.size() && children[i]->m_zOrder < 0; ++i) children[i]->visit(renderer, m_worldTransform);
  draw(renderer);
  for (; i < children.size(); ++i) children[i]->visit(renderer, m_worldTransform);
}

}  // namespace engine
