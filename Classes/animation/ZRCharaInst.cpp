/*
 * Plays named animations on a scene node. The play methods look the name up, reset the playback
 * state and run a ZRAnimate action under one tag, so a new play replaces the previous one. Frames
 * arrive through setAni, which runs the shared render visitor only when something changed and the
 * node can be seen, then hands the collected events to the observer. draw submits whatever is in
 * m_atlases. Status and atlases are borrowed from the character manager and go back to it on a
 * forced stop or on destruction.
 */
#include "animation/ZRCharaInst.h"

#include <memory>

#include "animation/ZRAnimRenderVisitor.h"
#include "animation/ZRAnimaStatus.h"
#include "animation/ZRAnimate.h"
#include "animation/ZRAnimation.h"
#include "animation/ZRAttachPoint.h"
#include "animation/ZRCharactor.h"
#include "animation/ZRCharactorManager.h"
#include "engine/ActionInstant.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/ShaderCache.h"
#include "engine/String.h"
#include "engine/Texture2D.h"
#include "engine/TextureAtlas.h"

namespace zr::animation {

ZRCharaInst* ZRCharaInst::create(ZRCharactor* charactor) {
  auto* inst = new ZRCharaInst(charactor);
  inst->autorelease();
  return inst;
}

ZRCharaInst::ZRCharaInst(ZRCharactor* charactor)
    : m_charactor(charactor),
      m_localAnimations(new engine::Dictionary),
      m_attachPoints(new engine::Array),
      m_atlases(new engine::Array),
      m_status(ZRCharactorManager::SharedCharactorManager()->requestAS()) {
  if (m_charactor) m_charactor->retain();
  m_status->retain();
  setShaderProgram(engine::ShaderCache::getInstance()->programForKey(engine::ShaderCache::kPositionTextureColor));
}

ZRCharaInst::~ZRCharaInst() {
  setDelegate(nullptr);
  ZRAnimRenderVisitor::clearCacheDataForDestroyed(this);
  // Peeking allows for the manager being gone already; status and atlases are then simply released
  // below.
  if (ZRCharactorManager* m = ZRCharactorManager::peekCharactorManager()) {
    m->recycleAS(m_status);
    while (m_atlases->count()) {
      engine::Ref* a = m_atlases->lastObject();
      // Freed before it leaves the array, whose reference keeps the atlas alive during the call.
      m->freeAtlas(a);
      m_atlases->removeLastObject();
    }
  }
  m_status->release();
  m_atlases->release();
  m_attachPoints->release();
  ZRCharactor::unbindNestedAnimations(m_localAnimations);
  m_localAnimations->release();
  engine::safeRelease(m_charactor);
}

void ZRCharaInst::setDelegate(ZRCharaInstObserver* observer) {
  // Setting the same observer again must not add a second link.
  if (observer == m_delegate) return;
  if (m_delegate) m_delegate->removeObserverLink(this);
  m_delegate = observer;
  if (m_delegate) m_delegate->addObserverLink(this);
}

void ZRCharaInst::observerGone(ZRCharaInstObserver* observer) {
  // An observer that was replaced earlier must not clear its successor. No unlink call goes back,
  // as the observer is on its way out.
  if (m_delegate == observer) m_delegate = nullptr;
}

void ZRCharaInst::draw(engine::Renderer& renderer) {
  for (engine::Ref* r : *m_atlases) {
    auto* atlas = static_cast<engine::TextureAtlas*>(r);
    // Engine textures hold straight (not premultiplied) alpha.
    atlas->drawQuads(renderer, m_worldTransform, engine::BlendFunc::ALPHA_NON_PREMULTIPLIED, getShaderProgram());
  }
}

// The instance's own copies win over the shared character's animations, so after the first edit
// the same name leads to the edited version.
ZRAnimation* ZRCharaInst::getAnimationByName(const std::string& name) const {
  if (auto* own = static_cast<ZRAnimation*>(m_localAnimations->objectForKey(name))) return own;
  return m_charactor ? static_cast<ZRAnimation*>(m_charactor->getAnimas()->objectForKey(name)) : nullptr;
}

void ZRCharaInst::playAniByName(const std::string& name, float startTime, float fps, unsigned repeatNumber,
                                bool autoDestroy, float delay) {
  ZRAnimation* animation = getAnimationByName(name);
  // An unknown name leaves the running animation and its state untouched.
  if (!animation) return;
  // Null differs from any animation setAni receives, so the first frame is rendered even when the
  // same animation restarts on the same frame.
  m_currentAnimation = nullptr;
  m_currentAnimationName = name;
  m_firstAnimationFrame = true;
  stopActionByTag(kPlayActionTag);
  updateAttaches();
  ZRAnimate* play = ZRAnimate::create(animation, startTime, fps);
  // Only the stored rate is capped: at 90 fps m_fps is 60, while the action keeps its own rate.
  m_fps = play->getFps() > 60 ? 60 : play->getFps();
  m_deltaTime = 0;
  play->setRepeatNumber(repeatNumber);
  play->setAutoDestroy(autoDestroy);
  engine::Action* tagged = play;
  // Any count but 1 is wrapped in RepeatForever, with the count itself held by the ZRAnimate; the
  // loop overloads pass 0. Code that looks for the running ZRAnimate by tag therefore has to
  // unwrap it.
  if (repeatNumber != 1) tagged = engine::RepeatForever::create(play);
  tagged->setTag(kPlayActionTag);
  if (delay == 0) {
    runAction(tagged);
    return;
  }
  // The pending start carries the play tag too, so a stop or another play
  // before the delay is over cancels it.
  tagged->retain();
  // The deleter pairs with the retain above, so the waiting action lives as long as the callback
  // that holds it and is released even if the delay is cancelled.
  std::shared_ptr<engine::Action> held(tagged, [](engine::Action* a) { a->release(); });
  ZRCharaInst* self = this;
  auto* start = engine::CallFunc::create([self, held] {
    self->stopActionByTag(kPlayActionTag);
    self->runAction(held.get());
  });
  engine::Action* seq = engine::Sequence::create({engine::DelayTime::create(delay), start});
  seq->setTag(kPlayActionTag);
  runAction(seq);
}

void ZRCharaInst::playAniByName(const std::string& name, float startTime, float fps, bool loop) {
  playAniByName(name, startTime, fps, loop ? 0 : 1, false, 0);
}

void ZRCharaInst::playAniByName(const std::string& name, bool loop) {
  playAniByName(name, 0, s_default_fps, loop ? 0 : 1, false, 0);
}

void ZRCharaInst::playAniByName(const std::string& name, bool loop, bool autoDestroy) {
  playAniByName(name, 0, s_default_fps, loop ? 0 : 1, autoDestroy, 0);
}

void ZRCharaInst::playAni() { playAniByName(m_currentAnimationName, 0, s_default_fps, 1, false, 0); }

// Shows a single frame without running an action: the play action is stopped and the frame goes
// straight to setAni. If the node cannot be seen, the frame stays marked dirty.
void ZRCharaInst::jumpAniByName(const std::string& name, float frame) {
  ZRAnimation* animation = getAnimationByName(name);
  if (!animation) return;
  m_currentAnimation = nullptr;
  m_currentFrame = 0;
  m_currentAnimationName = name;
  m_firstAnimationFrame = true;
  stopActionByTag(kPlayActionTag);
  updateAttaches();
  // No action is running to supply a time step, so one frame at 30 fps is used.
  m_deltaTime = 1.0 / 30;
  setAni(animation, frame);
}

void ZRCharaInst::recycleAtlases() {
  ZRCharactorManager* m = ZRCharactorManager::SharedCharactorManager();
  while (m_atlases->count()) {
    m->freeAtlas(m_atlases->lastObject());
    m_atlases->removeLastObject();
  }
}

void ZRCharaInst::forceStop() {
  stopActionByTag(kPlayActionTag);
  ZRCharactorManager* m = ZRCharactorManager::SharedCharactorManager();
  // The status goes back while this instance still holds its reference; a fresh one is then taken,
  // so m_status is valid again when the method returns.
  m->recycleAS(m_status);
  m_status->release();
  m_status = m->requestAS();
  m_status->retain();
  recycleAtlases();
}

void ZRCharaInst::addToWorld(engine::Node* parent) {
  if (parent) parent->addChild(this, 100);
}

// One hidden ancestor is enough to make this false, as is having no parent.
bool ZRCharaInst::rendersNow() const {
  if (!isVisible() || !getParent()) return false;
  for (const engine::Node* n = getParent(); n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

// Takes a frame and renders it if needed. A change is recorded in m_dirty even when the node is
// hidden, so handing in the same frame again after it reappears still renders it. The same frame
// on a clean, visible node costs nothing.
void ZRCharaInst::setAni(ZRAnimation* animation, float frame) {
  if (animation != m_currentAnimation || frame != m_currentFrame) {
    m_currentAnimation = animation;
    m_currentFrame = frame;
    m_dirty = true;
  }
  if (!m_dirty || !animation || !rendersNow()) return;
  ZRAnimRenderVisitor* render = ZRCharactorManager::SharedCharactorManager()->getRender();
  render->begin(this);
  render->visitAnima(animation, m_firstAnimationFrame, frame);
  render->end();
  m_dirty = false;
  // Events reach the observer only after the shared visitor is done, so an
  // observer may play, stop or destroy instances (this one included).
  std::vector<engine::String*> events;
  render->takeEvents(events);
  // Keeps this instance alive through the loop should a callback drop the last outside reference;
  // members must not be used after the matching release.
  retain();
  for (engine::String* e : events) {
    onCustomEvent(e);
    // Balances the reference that came with the event from takeEvents.
    e->release();
  }
  release();
}

void ZRCharaInst::onAnimationEnd(bool destroy) {
  // The observer is told first, while the instance has not yet been handed over for destruction.
  if (m_delegate) m_delegate->actionOnAnimationEnd(m_currentAnimation, this);
  if (destroy) ZRCharactorManager::SharedCharactorManager()->destroyInstance(this);
}

void ZRCharaInst::onCustomEvent(engine::String* event) {
  if (m_delegate) m_delegate->actionOnCustomEvent(event, this);
}

// Points are keyed by animation name and layer name, so nodes on the same layer share one. Before
// anything has played, the point has no layer and its nodes stay put until updateAttaches binds
// it.
void ZRCharaInst::attach(engine::Node* node, const std::string& layerName) {
  if (!node || layerName.empty()) return;
  ZRAttachPoint* point = nullptr;
  for (engine::Ref* r : *m_attachPoints) {
    auto* p = static_cast<ZRAttachPoint*>(r);
    if (p->getAnimaName() == m_currentAnimationName && p->getLayerName() == layerName) point = p;
  }
  if (!point) {
    point = ZRAttachPoint::create(layerName);
    if (!m_currentAnimationName.empty()) {
      point->setAnimaName(m_currentAnimationName);
      ZRAnimation* a = getAnimationByName(m_currentAnimationName);
      point->setLayerInst(a ? a->getLayerByName(layerName) : nullptr);
    }
    m_attachPoints->addObject(point);
  }
  point->attach(node);
  // A node that already has a parent stays there; only a loose one becomes a child of this
  // instance.
  if (!node->getParent()) addChild(node);
}

void ZRCharaInst::unattach(engine::Node* node) {
  if (!node) return;
  for (engine::Ref* r : *m_attachPoints) static_cast<ZRAttachPoint*>(r)->remove(node);
  // Nodes parented elsewhere stop following the layer but remain in their scene.
  if (node->getParent() == this) removeChild(node, false);
}

// Rebinds the existing points to the current animation by layer name. Where that layer is missing
// the point gets null and its nodes keep their last place, but the point survives and can bind
// again on a later animation.
void ZRCharaInst::updateAttaches() {
  ZRAnimation* a = getAnimationByName(m_currentAnimationName);
  for (engine::Ref* r : *m_attachPoints) {
    auto* p = static_cast<ZRAttachPoint*>(r);
    p->setAnimaName(m_currentAnimationName);
    p->setLayerInst(a ? a->getLayerByName(p->getLayerName()) : nullptr);
  }
}

void ZRCharaInst::applyAttath(ZRLayer* layer, const engine::AffineTransform& transform, const engine::Color4F& colour) {
  for (engine::Ref* r : *m_attachPoints) {
    auto* p = static_cast<ZRAttachPoint*>(r);
    // Compares layer pointers, not names, so a point still bound to another animation's layer gets
    // no update.
    if (p->getLayerInst() == layer) p->apply(transform, colour);
  }
}

}  // namespace zr::animation
