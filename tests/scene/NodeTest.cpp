// The scene graph: anchor/scale/rotation transforms and space conversion,
// children ordered by z then arrival, cascading opacity and colour, enter and
// exit reaching the subtree, a sibling removed by a stage callback, removal
// with and without clean-up, refusal of a second parent or an ancestor, and
// scene replacement at the next frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/ActionInterval.h"
#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Scheduler.h"

using namespace engine;
using zr::test::SceneTest;

namespace {

// Builds small node trees and checks what they report: converted points, child order, displayed
// opacity and colour, stage callbacks and quads drawn. Points are compared within 1e-3 because
// rotation leaves float error. Adding to or removing from a node on stage fires the enter and exit
// callbacks at once, so only the scene replacement and drawing tests step a frame. Probe nodes
// write those callbacks into a vector owned by the test, which must outlive them.
void expectNear(const Vec2& a, const Vec2& b) {
  EXPECT_NEAR(a.x, b.x, 1e-3);
  EXPECT_NEAR(a.y, b.y, 1e-3);
}

using NodeTransform = SceneTest;

TEST_F(NodeTransform, AnchorScaleRotationAndBack) {
  Node* parent = Node::create();
  parent->setPosition(Vec2(100, 50));
  parent->setScale(2);
  Node* child = Node::create();
  child->setContentSize(Size(10, 20));
  child->setAnchorPoint(Vec2(0.5f, 0.5f));
  child->setPosition(Vec2(10, 10));
  child->setRotation(90);  // clockwise
  parent->addChild(child);
  scene->addChild(parent);

  // The child's centre sits at its position; (10, 10) in the parent is (120, 70) in the world.
  expectNear(child->convertToWorldSpace(Vec2(5, 10)), Vec2(120, 70));
  // Rotated clockwise, the child's local +y points along world +x.
  Vec2 up = child->convertToWorldSpace(Vec2(5, 20)) - child->convertToWorldSpace(Vec2(5, 10));
  // Ten units in the child, doubled by the parent's scale, give 20.
  expectNear(up, Vec2(20, 0));
  expectNear(child->convertToNodeSpace(Vec2(120, 70)), Vec2(5, 10));
  // The AR form measures from the anchor point, here the centre (5, 10), so the same world point
  // becomes the origin.
  expectNear(child->convertToNodeSpaceAR(Vec2(120, 70)), Vec2(0, 0));
  // The box is in the parent's space, so the parent's scale of 2 does not show; the quarter turn
  // only swaps 10 by 20 into 20 by 10.
  Rect box = child->boundingBox();
  EXPECT_NEAR(box.size.width, 20, 1e-3);
  EXPECT_NEAR(box.size.height, 10, 1e-3);
}

// The layer's local origin has to land on its position. If its anchor counted, the origin would
// shift by anchor times size.
TEST_F(NodeTransform, LayerPositionIgnoresAnchor) {
  Layer* layer = Layer::create();
  layer->setPosition(Vec2(30, 40));
  scene->addChild(layer);
  expectNear(layer->convertToWorldSpace(Vec2()), Vec2(30, 40));
}

using NodeTree = SceneTest;

TEST_F(NodeTree, ChildrenOrderByZThenArrival) {
  Node* p = Node::create();
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  // The arguments after the node are z and tag. a and c share z 1, so only their order of arrival
  // separates them, while b goes first with -1.
  p->addChild(a, 1, 1);
  p->addChild(b, -1, 2);
  p->addChild(c, 1, 3);
  ASSERT_EQ(p->getChildren(), (std::vector<Node*>{b, a, c}));
  // Changing z has to re-sort the children: 2 puts a behind c.
  a->setZOrder(2);
  EXPECT_EQ(p->getChildren(), (std::vector<Node*>{b, c, a}));
  EXPECT_EQ(p->getChildByTag(3), c);
  EXPECT_EQ(p->getChildByTag(Node::kInvalidTag), nullptr);
}

TEST_F(NodeTree, SecondParentAndSelfAreRefused) {
  Node* p = Node::create();
  Node* q = Node::create();
  Node* child = Node::create();
  p->addChild(child);
  // A refused addChild reports nothing to the caller, so the test makes all the bad calls first
  // and then checks that the tree has not changed.
  q->addChild(child);
  p->addChild(p);
  // An ancestor as a child would make a cycle.
  Node* grandchild = Node::create();
  child->addChild(grandchild);
  // p is two levels up, so the check must walk the whole parent chain and not just compare with
  // the direct parent.
  grandchild->addChild(p);
  EXPECT_EQ(child->getParent(), p);
  EXPECT_EQ(q->getChildrenCount(), 0u);
  EXPECT_EQ(p->getChildrenCount(), 1u);
  EXPECT_EQ(p->getParent(), nullptr);
  EXPECT_EQ(grandchild->getChildrenCount(), 0u);
}

TEST_F(NodeTree, CascadingOpacityAndColour) {
  Node* p = Node::create();
  Node* c = Node::create();
  p->addChild(c);
  p->setOpacity(128);
  // Cascading is off until enabled, so the parent's 128 does not reach the child yet.
  EXPECT_EQ(c->getDisplayedOpacity(), 255);
  p->setCascadeOpacityEnabled(true);
  // Enabling it updates children that are already attached, without another setOpacity.
  EXPECT_EQ(c->getDisplayedOpacity(), 128);
  c->setOpacity(128);
  // The two opacities multiply: 128 * 128 / 255 is about 64.
  EXPECT_EQ(c->getDisplayedOpacity(), 64);
  p->setCascadeColorEnabled(true);
  p->setColor(Color3B(255, 0, 128));
  EXPECT_EQ(c->getDisplayedColor(), Color3B(255, 0, 128));
  p->removeChild(c, true);
  // Without a parent only the child's own opacity counts, so the displayed value must be worked
  // out again on removal.
  EXPECT_EQ(c->getDisplayedOpacity(), 128);
}

// Logs after the base call on entering and before it on leaving. The base calls pass the event to
// the children, so a subtree logs children first on the way in and parent first on the way out.
class StageProbe : public Node {
 public:
  static StageProbe* create(std::vector<std::string>* log, const std::string& name) {
    auto* p = new StageProbe;
    p->m_log = log;
    p->m_label = name;
    p->autorelease();
    return p;
  }
  void onEnter() override {
    Node::onEnter();
    m_log->push_back("enter " + m_label);
  }
  void onExit() override {
    m_log->push_back("exit " + m_label);
    Node::onExit();
  }

 private:
  std::vector<std::string>* m_log = nullptr;
  std::string m_label;
};

TEST_F(NodeTree, EnterAndExitReachTheSubtree) {
  std::vector<std::string> log;
  StageProbe* a = StageProbe::create(&log, "a");
  a->addChild(StageProbe::create(&log, "b"));
  scene->addChild(a);
  EXPECT_TRUE(a->isRunning());
  EXPECT_EQ(log, (std::vector<std::string>{"enter b", "enter a"}));
  log.clear();
  a->removeFromParent();
  EXPECT_EQ(log, (std::vector<std::string>{"exit a", "exit b"}));
}

// Removes a sibling from the shared parent when it enters or leaves the stage.
class SiblingRemover : public Node {
 public:
  // The victim is not retained, so the pointer is good only while something else, here the shared
  // parent, still holds it.
  static SiblingRemover* create(Node* victim, bool onEntering) {
    auto* r = new SiblingRemover;
    r->m_victim = victim;
    r->m_onEntering = onEntering;
    r->autorelease();
    return r;
  }
  void onEnter() override {
    Node::onEnter();
    if (m_onEntering) m_victim->removeFromParent();
  }
  // Removes the sibling before its own exit, while the parent is still passing the exit on to its
  // children.
  void onExit() override {
    if (!m_onEntering) m_victim->removeFromParent();
    Node::onExit();
  }

 private:
  Node* m_victim = nullptr;
  bool m_onEntering = true;
};

TEST_F(NodeTree, SiblingRemovedByAStageCallbackIsNeitherFreedUnderTheLoopNorEntered) {
  std::vector<std::string> log;
  // Entering: the parent alone holds the victim, which the remover frees.
  Node* p = Node::create();
  StageProbe* victim = StageProbe::create(&log, "victim");
  // Added before the victim so that its onEnter runs first and the parent's loop has yet to reach
  // the victim.
  p->addChild(SiblingRemover::create(victim, true));
  p->addChild(victim);
  scene->addChild(p);
  // Only the log is read here, since the victim may already have been freed.
  EXPECT_EQ(std::count(log.begin(), log.end(), "enter victim"), 0);
  EXPECT_EQ(p->getChildrenCount(), 1u);

  // Leaving: the victim was detached off stage, and still leaves it.
  log.clear();
  Node* q = Node::create();
  StageProbe* leaving = StageProbe::create(&log, "leaving");
  q->addChild(SiblingRemover::create(leaving, false));
  q->addChild(leaving);
  scene->addChild(q);
  q->removeFromParent();
  // The log also holds the enter from joining the scene. The exit must appear exactly once,
  // neither lost nor repeated, though the victim was removed while its parent was leaving.
  EXPECT_EQ(log, (std::vector<std::string>{"enter leaving", "exit leaving"}));
}

TEST_F(NodeTree, RemovalWithoutCleanupKeepsActionsAndSchedules) {
  Node* kept = Node::create();
  Node* cleaned = Node::create();
  // The extra references keep both nodes valid for the checks made after they leave the scene.
  kept->retain();
  cleaned->retain();
  for (Node* n : {kept, cleaned}) {
    scene->addChild(n);
    n->runAction(MoveBy::create(1, Vec2(10, 0)));
  }
  kept->removeFromParentAndCleanup(false);
  cleaned->removeFromParentAndCleanup(true);
  EXPECT_EQ(kept->numberOfRunningActions(), 1u);
  EXPECT_EQ(cleaned->numberOfRunningActions(), 0u);
  kept->release();
  cleaned->release();
}

TEST_F(NodeTree, ReplacedSceneSwitchesAtTheNextFrame) {
  std::vector<std::string> log;
  scene->addChild(StageProbe::create(&log, "old"));
  Scene* next = Scene::create();
  next->addChild(StageProbe::create(&log, "new"));
  Director::getInstance()->replaceScene(next);
  // replaceScene only notes the new scene; the old one stays current until a frame runs.
  EXPECT_EQ(Director::getInstance()->getRunningScene(), scene);
  // Drops the "enter old" entry so that the log holds only the switch, where the old scene must
  // exit before the new one enters.
  log.clear();
  step(1, 0.1f);
  EXPECT_EQ(Director::getInstance()->getRunningScene(), next);
  EXPECT_EQ(log, (std::vector<std::string>{"exit old", "enter new"}));
  Director::getInstance()->end();  // the probes log into this test's vector
}

TEST_F(NodeTree, FrameVisitsVisibleNodesOnly) {
  Renderer counting;
  Director::getInstance()->setRenderer(&counting);
  LayerColor* shown = LayerColor::create(Color4B(255, 0, 0, 255), 10, 10);
  LayerColor* hidden = LayerColor::create(Color4B(0, 255, 0, 255), 10, 10);
  hidden->setVisible(false);
  scene->addChild(shown);
  scene->addChild(hidden);
  step(1, 0.1f);
  // The renderer is a local object, so the director must let go of it before the test returns.
  Director::getInstance()->setRenderer(nullptr);
  // One quad for the visible layer and none for the hidden one.
  EXPECT_EQ(counting.quadCount(), 1u);
}

}  // namespace
