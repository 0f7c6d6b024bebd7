// Instances on a stepped clock: play once, looped (the repeat-forever
// wrapper stepping the play action) and counted with auto-destroy; the fps
// cap; jump and its event; events reached and passed across a wrap; events
// delivered after the render to an observer that stops or destroys the
// instance; observers that go first; an invisible parent; nested animations
// on their own clock and one that shows itself; atlases per texture run and
// back to the pool; trimmed frame geometry; flips; attached nodes following
// a layer; own copies edited; forceStop; the manager's parser choice.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "animation/ZRAnimate.h"
#include "animation/ZRAnimation.h"
#include "animation/ZRCharaInst.h"
#include "animation/ZRCharaInstObserver.h"
#include "animation/ZRCharactor.h"
#include "animation/ZRLayer.h"
#include "engine/ActionInterval.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/SpriteFrame.h"
#include "engine/String.h"
#include "engine/Texture2D.h"
#include "engine/TextureAtlas.h"

using namespace zr::animation;
using engine::Vec2;

namespace {

// Records what an instance reports; optional reactions run inside the callbacks.
struct Recorder : ZRCharaInstObserver {
  // Both lists keep the order of the calls, so tests can compare whole sequences and also catch a
  // report made twice.
  std::vector<std::string> ends, events;
  // Left empty unless a test sets them, and an empty function is skipped because calling it would
  // throw.
  std::function<void(ZRCharaInst*)> onEvent, onEnd;
  void actionOnAnimationEnd(ZRAnimation* a, ZRCharaInst* inst) override {
    // The name is recorded before the reaction runs, so the report is kept even if the reaction
    // stops or removes the instance.
    ends.push_back(inst->getCurrentAnimationName());
    if (onEnd) onEnd(inst);
  }
  void actionOnCustomEvent(engine::String* e, ZRCharaInst* inst) override {
    // The text is copied into the list first, so nothing here depends on the event or the instance
    // once the reaction has run.
    events.push_back(e->getString());
    if (onEvent) onEvent(inst);
  }
};

std::string imageKey(int time, const char* image, const char* event = "", float tx = 0, float ty = 0,
                     const char* extra = "") {
  // Text beyond the buffer is cut off by snprintf, which would leave broken XML, so names and the
  // extra part must stay short.
  char buf[512];
  std::snprintf(buf, sizeof buf,
                "<Key type=\"ImageKey\"><Time>%d</Time><Image>%s</Image><Scale>1,1</Scale><Trans>%g,%g</Trans>"
                "<Color>#FFFFFFFF</Color><Event>%s</Event>%s</Key>",
                time, image, tx, ty, event, extra);
  return buf;
}

// The last argument becomes the TimeInher element: 1 lets the nested animation follow the outer
// time, 0 gives it its own clock.
std::string animaKey(int time, const char* anima, bool inherit) {
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "<Key type=\"AnimaKey\"><Time>%d</Time><Anima>%s</Anima><TimeInher>%d</TimeInher><Scale>1,1</Scale>"
                "<Color>#FFFFFFFF</Color></Key>",
                time, anima, inherit ? 1 : 0);
  return buf;
}

std::string node(const char* name, const std::string& keys) { return "<Node name=\"" + std::string(name) + "\">" + keys + "</Node>"; }
std::string anim(const char* name, int length, const std::string& nodes) {
  return "<Animation name=\"" + std::string(name) + "\" length=\"" + std::to_string(length) + "\">" + nodes + "</Animation>";
}

engine::Texture2D* texture(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  // Four bytes per pixel. The width is widened before multiplying, so the size is computed in
  // size_t and not in int.
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < px.size(); i += 4) px[i] = r, px[i + 1] = g, px[i + 2] = b, px[i + 3] = 255;
  engine::Texture2D* t = engine::Texture2D::create();
  t->initWithData(px.data(), w, h);
  return t;
}

class Play : public zr::test::AnimationTest {
 protected:
  void SetUp() override {
    // The base set-up has to come first, because the scene and the file writing used below belong
    // to the base fixture.
    AnimationTest::SetUp();
    texA = texture(32, 32, 255, 0, 0);
    // A second texture is needed because atlases are split by texture: a1 and a2 can share one
    // atlas, b cannot join them.
    texB = texture(16, 16, 0, 0, 255);
    auto* cache = engine::SpriteFrameCache::getInstance();
    cache->addSpriteFrame(engine::SpriteFrame::create(texA, engine::Rect(0, 0, 16, 16)), "a1.png");
    cache->addSpriteFrame(engine::SpriteFrame::create(texA, engine::Rect(16, 0, 16, 16)), "a2.png");
    cache->addSpriteFrame(engine::SpriteFrame::create(texB, engine::Rect(0, 0, 16, 16)), "b.png");
    // 10 x 10 drawn inside 20 x 20, centred (no offset).
    cache->addSpriteFrame(
        engine::SpriteFrame::create(texA, engine::Rect(0, 16, 10, 10), false, Vec2(0, 0), engine::Size(20, 20)),
        "trim.png");
    std::string xml = "<Charactor>";
    // Events sit at frames 0, 10 and 20. The last key at 29 has none, so a whole cycle raises
    // three.
    xml += anim("events", 30, node("l", imageKey(0, "a1.png", "A") + imageKey(10, "a1.png", "B") +
                                            imageKey(20, "a1.png", "C") + imageKey(29, "a1.png")));
    xml += anim("jump", 10, node("l", imageKey(0, "a1.png") + imageKey(5, "a1.png", "five") + imageKey(9, "a1.png")));
    xml += anim("runs", 10, node("x", imageKey(0, "a1.png")) + node("y", imageKey(0, "a2.png")) +
                                node("z", imageKey(0, "b.png")));
    xml += anim("onlyA", 10, node("x", imageKey(0, "a1.png")));
    xml += anim("trim", 1, node("t", imageKey(0, "trim.png")));
    // The translation runs in a straight line from (0, 0) to (100, 50) over ten frames, so frame f
    // is drawn at x = 10f and y = 5f.
    xml += anim("move", 10, node("slide", imageKey(0, "a1.png", "", 0, 0,
                                                   "<Interps><Interp type=\"linear\" target=\"Trans\"/></Interps>") +
                                              imageKey(10, "a1.png", "", 100, 50)));
    // The nested animation moves 10 units per frame up to 90 at frame 9, which lets tests read its
    // local frame from the x position.
    xml += anim("inner", 10, node("i", imageKey(0, "a1.png", "", 0, 0,
                                                "<Interps><Interp type=\"linear\" target=\"Trans\"/></Interps>") +
                                           imageKey(9, "a1.png", "", 90, 0)));
    xml += anim("outer", 40, node("n", "<Key type=\"NullKey\"><Time>0</Time></Key>" + animaKey(4, "inner", false)));
    xml += anim("self", 10, node("img", imageKey(0, "a1.png")) + node("s", animaKey(0, "self", true)));
    xml += "</Charactor>";
    writeFile("t.xml", xml);
    mgr = ZRCharactorManager::SharedCharactorManager();
    // The file name doubles as the id. The file must already be written, since the character is
    // loaded when its first instance is made.
    inst = mgr->createInstanceOfId("t.xml", scene);
    ASSERT_NE(inst, nullptr);
    inst->setDelegate(&rec);
  }
  size_t quads() const {
    size_t n = 0;
    for (engine::Ref* a : *inst->getAtlases()) n += static_cast<engine::TextureAtlas*>(a)->getTotalQuads();
    return n;
  }
  // Does no bounds check, so it may be called only after a render that drew at least this many
  // atlases and quads.
  const engine::V3F_C4B_T2F_Quad& quad(size_t atlas = 0, size_t i = 0) const {
    return static_cast<engine::TextureAtlas*>(inst->getAtlases()->objectAtIndex(atlas))->getQuads()[i];
  }

  engine::Texture2D* texA = nullptr;
  engine::Texture2D* texB = nullptr;
  ZRCharactorManager* mgr = nullptr;
  // Borrowed: the parent keeps it alive, so a test that uses it after it has left its parent must
  // retain it first.
  ZRCharaInst* inst = nullptr;
  Recorder rec;
};

TEST_F(Play, OnceEndsOnceAndTheActionGoes) {
  inst->playAniByName("jump", false);  // 10 frames at 30 fps
  // A step of no time lets the action start, so the following steps count from frame 0.
  step(1, 0);
  EXPECT_NE(inst->getActionByTag(ZRCharaInst::kPlayActionTag), nullptr);
  // Twelve steps run two past the ten frames, so a second end report would show up here.
  step(12, 1 / 30.0f);
  EXPECT_EQ(rec.ends, (std::vector<std::string>{"jump"}));
  EXPECT_EQ(inst->getActionByTag(ZRCharaInst::kPlayActionTag), nullptr);
  EXPECT_EQ(inst->getParent(), scene);
}

TEST_F(Play, LoopKeepsPlayingAndReportsEveryCycle) {
  inst->playAniByName("move", true);
  step(1, 0);
  std::vector<float> frames;
  for (int i = 0; i < 25; ++i) {
    step(1, 1 / 30.0f);
    frames.push_back(inst->getCurrentFrame());
  }
  // Two cycles of 10 frames, each reported, and the frame wraps back to the start.
  EXPECT_EQ(rec.ends.size(), 2u);
  EXPECT_NEAR(frames[4], 5, 1e-3);
  // The thirteenth step is frame 13 - 10 = 3 of the second cycle; without the wrap it would be 13.
  EXPECT_LT(frames[12], 5);
  EXPECT_NE(inst->getActionByTag(ZRCharaInst::kPlayActionTag), nullptr);
}

TEST_F(Play, RepeatCountAsksForDestructionOnlyAtItsLastCycle) {
  std::vector<bool> destroyFlags;
  ZRAnimate* a = ZRAnimate::create(inst->getAnimationByName("jump"), 0, 30);
  a->setRepeatNumber(3);
  a->setAutoDestroy(true);
  // The count lives in the inner action, so it has to survive the wrapper starting that action
  // again for each cycle.
  engine::Action* forever = engine::RepeatForever::create(a);
  // Records whether the instance still has its parent when told, which shows that removal comes
  // after the last report and not before it.
  rec.onEnd = [&](ZRCharaInst* i) { destroyFlags.push_back(i->getParent() != nullptr); };
  inst->runAction(forever);
  // Removal drops the parent's reference, so this one keeps the instance readable for the checks
  // that follow.
  inst->retain();
  step(1, 0);
  for (int i = 0; i < 40 && inst->getParent(); ++i) step(1, 1 / 30.0f);
  // Ends one and two leave it; the third removes it after telling.
  EXPECT_EQ(rec.ends.size(), 3u);
  EXPECT_EQ(destroyFlags, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(inst->getParent(), nullptr);
  inst->release();
}

TEST_F(Play, TwoCountedCyclesThenRemovedFromParent) {
  inst->playAniByName("jump", 0, 30, 2, true, 0);
  inst->retain();
  step(1, 0);
  // Thirty steps go ten past the two cycles of ten frames, so a third cycle would be counted.
  for (int i = 0; i < 30; ++i) step(1, 1 / 30.0f);
  EXPECT_EQ(rec.ends.size(), 2u);
  EXPECT_EQ(inst->getParent(), nullptr);
  inst->release();
}

TEST_F(Play, FpsIsCappedOnTheInstanceNotOnThePlayAction) {
  // At 90 frames a second the 30 frames last 30 / 90 = 0.33 s, and the action keeps that duration
  // although the instance reports 60.
  inst->playAniByName("events", 0, 90, 1, false, 0);
  EXPECT_DOUBLE_EQ(inst->getFps(), 60);
  auto* a = dynamic_cast<ZRAnimate*>(inst->getActionByTag(ZRCharaInst::kPlayActionTag));
  ASSERT_NE(a, nullptr);
  EXPECT_NEAR(a->getDuration(), 30 / 90.0, 1e-6);
  // Rates that are not positive play at the default instead of dividing by zero.
  EXPECT_NEAR(ZRAnimate::create(inst->getAnimationByName("events"), 0, 0)->getDuration(), 1, 1e-6);
}

TEST_F(Play, DelayedStartWaitsAndAStopCancelsIt) {
  inst->playAniByName("jump", 0, 30, 1, false, 0.5f);
  step(1, 0);
  // Ten steps are 0.33 s, still short of the 0.5 s delay; the next ten bring it to 0.67 s and the
  // play has begun.
  step(10, 1 / 30.0f);
  EXPECT_EQ(inst->getCurrentAnimation(), nullptr);
  step(10, 1 / 30.0f);
  EXPECT_NE(inst->getCurrentAnimation(), nullptr);
  inst->playAniByName("jump", 0, 30, 1, false, 0.5f);
  // Stopped while the start is still pending. The steps below cover a full second, so a start that
  // had survived would have drawn something.
  inst->forceStop();
  step(30, 1 / 30.0f);
  EXPECT_TRUE(inst->getAtlases()->empty());
}

TEST_F(Play, EventsReachedAndPassedAcrossTheWrap) {
  inst->playAniByName("events", false);
  // The play action is removed so that the calls below alone set the frame.
  inst->stopAllActions();
  // Frame 0 hits A, 12 has passed B at 10, and 25 has passed C at 20. Going to 2 is a step
  // backwards, taken as a wrap, so A at 0 is passed again.
  for (float f : {0.f, 12.f, 25.f, 2.f}) inst->setAni(inst->getAnimationByName("events"), f);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"A", "B", "C", "A"}));
}

TEST_F(Play, JumpRaisesTheEventOnItsFrameOnly) {
  inst->jumpAniByName("jump", 5);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"five"}));
  rec.events.clear();
  // A jump looks at its target frame only: the event at 5 is not raised on the way to 6.
  inst->jumpAniByName("jump", 6);
  EXPECT_TRUE(rec.events.empty());
  // An unknown name changes nothing, so the earlier animation stays current.
  inst->jumpAniByName("no such animation", 0);
  EXPECT_EQ(inst->getCurrentAnimationName(), "jump");
}

TEST_F(Play, ObserverMayStopOrDestroyTheInstanceFromAnEvent) {
  ZRCharaInst* other = mgr->createInstanceOfId("t.xml", scene);
  rec.onEvent = [&](ZRCharaInst* i) {
    // Starts a second render from inside the callback of the first, so the state shared by renders
    // must no longer be needed when events are delivered.
    other->jumpAniByName("jump", 5);  // renders through the same visitor
    i->forceStop();
    i->removeFromParent();
  };
  inst->jumpAniByName("events", 0);
  EXPECT_EQ(rec.events.front(), "A");
  EXPECT_EQ(inst->getParent(), nullptr);
  // The other instance has its own atlas, untouched by the stop and removal that followed within
  // the same callback.
  EXPECT_EQ(other->getAtlases()->count(), 1u);
}

TEST_F(Play, ObserverThatGoesFirstIsClearedFromItsInstances) {
  auto* gone = new Recorder;
  inst->setDelegate(gone);
  delete gone;
  EXPECT_EQ(inst->getDelegate(), nullptr);
  inst->jumpAniByName("events", 0);  // no call through a dangling observer
  // An instance that goes first unhooks itself from its observer.
  Recorder keep;
  {
    // Made without a parent, so no scene keeps it and it goes when the pool is drained, while its
    // observer is still alive.
    ZRCharaInst* brief = mgr->createInstanceOfId("t.xml", nullptr);
    brief->setDelegate(&keep);
  }
  step(1, 0);  // the autorelease pool lets the instance go
}

TEST_F(Play, InvisibleParentKeepsEndReportsButRaisesNoEvents) {
  engine::Node* hidden = engine::Node::create();
  hidden->setVisible(false);
  scene->addChild(hidden);
  // Keeps the instance alive between leaving the scene and joining the hidden node, when no parent
  // holds it.
  inst->retain();
  inst->removeFromParent();
  hidden->addChild(inst);
  inst->release();
  inst->playAniByName("events", false);
  step(1, 0);
  // Thirty-five steps cover all 30 frames, so the three events would have come up had the parent
  // been visible.
  step(35, 1 / 30.0f);
  EXPECT_TRUE(rec.events.empty());
  EXPECT_EQ(rec.ends.size(), 1u);
  EXPECT_TRUE(inst->getAtlases()->empty());
}

TEST_F(Play, NestedAnimationOnItsOwnClockStartsInStepAndWraps) {
  inst->playAniByName("outer", false);
  inst->stopAllActions();
  inst->setFps(30);
  // One play step is set to 1/30 s, which makes each render move the nested clock by exactly one
  // frame.
  inst->setDeltaTime(1 / 30.0);
  ZRAnimation* outer = inst->getAnimationByName("outer");
  inst->setFirstAnimationFrame(false);
  // First seen at frame 6 of a key at 4: local frame 2 (x = 2 * 10 = 20).
  inst->setAni(outer, 6);
  EXPECT_NEAR(quad().bl.x, 20, 1e-3);
  // Each render moves it one play step; at its length it starts again.
  for (int f = 7; f < 15; ++f) inst->setAni(outer, static_cast<float>(f));
  EXPECT_NEAR(quad().bl.x, 90, 1e-3);  // local frame 10: the last key holds
  inst->setAni(outer, 15);
  EXPECT_NEAR(quad().bl.x, 0, 1e-3);
}

TEST_F(Play, AnimationShowingItselfIsCutAtTheDepthBound) {
  inst->jumpAniByName("self", 5);
  EXPECT_GE(quads(), 1u);
  // Each level draws one image before it nests again, so the number of quads tells how deep the
  // nesting went.
  EXPECT_LE(quads(), 32u);
}

TEST_F(Play, AtlasesFollowTextureRunsAndGoBackToThePool) {
  inst->jumpAniByName("runs", 0);
  // Layers x and y use the same texture and share an atlas with two quads; z has another texture
  // and starts a second.
  ASSERT_EQ(inst->getAtlases()->count(), 2u);
  EXPECT_EQ(static_cast<engine::TextureAtlas*>(inst->getAtlases()->objectAtIndex(0))->getTotalQuads(), 2u);
  size_t pooled = mgr->getAtlasPoolCount();
  inst->jumpAniByName("onlyA", 0);
  EXPECT_EQ(inst->getAtlases()->count(), 1u);
  // The first render held two atlases and the second needs one, so exactly one more is left in the
  // pool.
  EXPECT_EQ(mgr->getAtlasPoolCount(), pooled + 1);
  inst->forceStop();
  EXPECT_TRUE(inst->getAtlases()->empty());
}

TEST_F(Play, TrimmedFrameSitsInsideItsUntrimmedBox) {
  inst->jumpAniByName("trim", 0);
  const auto& q = quad();
  // The 10 x 10 picture is centred in a 20 x 20 box, leaving (20 - 10) / 2 = 5 on each side, so it
  // spans 5 to 15.
  EXPECT_FLOAT_EQ(q.bl.x, 5);
  EXPECT_FLOAT_EQ(q.bl.y, 5);
  EXPECT_FLOAT_EQ(q.tr.x, 15);
  EXPECT_FLOAT_EQ(q.tr.y, 15);
  // Texture coordinates of the rectangle (0, 16, 10, 10) of a 32 x 32 texture.
  EXPECT_FLOAT_EQ(q.tl.v, 0.5f);
  EXPECT_FLOAT_EQ(q.br.u, 10 / 32.0f);
}

TEST_F(Play, FlipMirrorsAroundTheInstanceOrigin) {
  inst->setCharaInstFlipX(true);
  inst->jumpAniByName("trim", 0);
  // The corners keep their names when mirrored: the left one goes from 5 to -5 and the right one
  // from 15 to -15, so left now lies to the right.
  EXPECT_FLOAT_EQ(quad().bl.x, -5);
  EXPECT_FLOAT_EQ(quad().br.x, -15);
}

TEST_F(Play, AttachedNodeFollowsItsLayer) {
  inst->jumpAniByName("move", 0);
  engine::Node* badge = engine::Node::create();
  // Detaching takes the node from its parent, so the test needs its own reference for the checks
  // after that.
  badge->retain();
  inst->attach(badge, "slide");
  EXPECT_EQ(badge->getParent(), inst);
  inst->playAniByName("move", false);
  step(1, 0);
  step(5, 1 / 30.0f);
  // Five of ten frames along the line to (100, 50) gives (50, 25).
  EXPECT_NEAR(badge->getPositionX(), 50, 1e-3);
  EXPECT_NEAR(badge->getPositionY(), 25, 1e-3);
  EXPECT_FLOAT_EQ(badge->getScaleX(), 1);
  inst->unattach(badge);
  EXPECT_EQ(badge->getParent(), nullptr);
  badge->release();
}

TEST_F(Play, OwnCopiesTakeEditsWithoutTouchingTheCharacter) {
  inst->playAniByName("onlyA", true);
  step(1, 0);
  EXPECT_FALSE(inst->appendLayer("z", "runs", "no_such_id", "onlyA"));
  EXPECT_FALSE(inst->insertLayer("z", "runs", "t.xml", "onlyA", "absent"));
  // Edits that fail, here for an unknown character id and an absent layer, must not leave a
  // private copy behind.
  EXPECT_TRUE(inst->getLocalAnimations()->count() == 0);
  EXPECT_TRUE(inst->appendLayer("z", "runs", "t.xml", "onlyA"));
  ZRAnimation* own = inst->getAnimationByName("onlyA");
  ZRAnimation* shared =
      static_cast<ZRAnimation*>(inst->getCharactor()->getAnimas()->objectForKey(std::string("onlyA")));
  // The first successful edit gives the instance its own copy under the same name. The lookup
  // prefers that copy, while the shared animation keeps its single layer for other instances.
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->getLayers()->count(), 2u);
  EXPECT_EQ(shared->getLayers()->count(), 1u);
  step(2, 1 / 30.0f);
  EXPECT_EQ(inst->getAtlases()->count(), 2u);  // the running play draws the copy
  inst->replaceContent("a1.png", nullptr, "onlyA", std::string("b.png"));
  inst->jumpAniByName("onlyA", 0);
  EXPECT_EQ(static_cast<engine::TextureAtlas*>(inst->getAtlases()->objectAtIndex(0))->getTexture(), texB);
  // The old name is still found although the animation now draws b.png, so this call does not tell
  // what is on screen.
  EXPECT_TRUE(inst->hasContent("a1.png"));
  EXPECT_FALSE(inst->hasContent("nothing.png"));
}

TEST_F(Play, ManagerPicksTheParserByExtensionAndCachesById) {
  writeFile("upper.XML", "<Charactor><Animation name=\"x\" length=\"1\"/></Charactor>");
  mgr->loadCharactorForId("upper", "upper.XML");
  EXPECT_NE(mgr->getCharactorById("upper"), nullptr);
  mgr->loadCharactorForId("bin", "animation/ui_click.chr");
  EXPECT_NE(mgr->getCharactorById("bin"), nullptr);
  // The length is passed because the text holds zero bytes: three magic letters, version 3, no
  // plists and a two-byte count of zero animations make 7. A name without an extension goes to the
  // binary parser.
  writeFile("noext", std::string("CHR\x03\x00\x00\x00", 7));
  mgr->loadCharactorForId("noext", "noext");
  EXPECT_NE(mgr->getCharactorById("noext"), nullptr);
  EXPECT_EQ(mgr->createInstanceOfId("animation/missing.chr", scene), nullptr);
  // A failed load leaves no entry under its id.
  EXPECT_EQ(mgr->getCharactorById("animation/missing.chr"), nullptr);
  // Drops the characters that no instance uses, so a pointer got earlier from the manager must not
  // be kept across this call.
  mgr->removeUnusedCharactor();
  EXPECT_EQ(mgr->getCharactorById("upper"), nullptr);
  EXPECT_NE(mgr->getCharactorById("t.xml"), nullptr);  // held by the instance
}

TEST_F(Play, PlistPathsStayInsideTheAnimationFolder) {
  // Backslashes count as folder separators here, so the path is cut down to its last part.
  mgr->loadPlist(engine::String::create("..\\..\\escape.plist"));
  EXPECT_TRUE(mgr->isPlistLoaded("..\\..\\escape.plist"));  // the bare name is used
  // A path written with forward slashes that climbs out of the folder is not recorded as loaded.
  mgr->loadPlist(engine::String::create("../../etc/passwd"));
  EXPECT_FALSE(mgr->isPlistLoaded("../../etc/passwd"));
}

}  // namespace
