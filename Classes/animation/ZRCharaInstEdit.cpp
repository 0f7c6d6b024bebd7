// ZRCharaInst's edits of its own animation copies: layers taken from cached
// characters, content swapped for sprite frames, pictures or nested animations.
#include "animation/ZRAnimBuildVisitor.h"
#include "animation/ZRAnimaKeyframe.h"
#include "animation/ZRAnimate.h"
#include "animation/ZRAnimation.h"
#include "animation/ZRCharaInst.h"
#include "animation/ZRCharactor.h"
#include "animation/ZRCharactorManager.h"
#include "animation/ZRImageKeyframe.h"
#include "animation/ZRLayer.h"
#include "engine/ActionInterval.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace zr::animation {

// Clones the shared character's animations under their own keys, then builds them. The cloning is
// finished first, so the builder starts with the complete dictionary of copies.
void ZRCharaInst::createLocalAnimation() {
  if (!m_charactor) return;
  for (const engine::DictElement& e : m_charactor->getAnimas()->elements()) {
    m_localAnimations->setObject(static_cast<ZRAnimation*>(e.object)->clone(), e.strKey);
  }
  ZRAnimBuildVisitor* b = ZRCharactorManager::SharedCharactorManager()->getBuilder();
  b->begin(m_localAnimations);
  for (const engine::DictElement& e : m_localAnimations->elements()) {
    b->visitAnima(static_cast<ZRAnimation*>(e.object), true, 0);
  }
  b->end();
}

// Makes the private copies on the first edit only; later edits find the dictionary filled and work
// on the same copies. Whatever is already playing is then moved from the shared animation to its
// copy, so playback goes on without a restart.
void ZRCharaInst::ensureLocalAnimation() {
  if (m_localAnimations->count() != 0) return;
  createLocalAnimation();
  // Finds the new copy, because the lookup tries the local dictionary first.
  ZRAnimation* own = getAnimationByName(m_currentAnimationName);
  engine::Action* a = getActionByTag(kPlayActionTag);
  auto* play = dynamic_cast<ZRAnimate*>(a);
  // A looping play sits inside RepeatForever, so the ZRAnimate to redirect is its inner action.
  if (auto* forever = dynamic_cast<engine::RepeatForever*>(a)) play = dynamic_cast<ZRAnimate*>(forever->getInnerAction());
  if (play && own) play->setAnima(own);
  // Null is left alone: it marks a play whose first frame has yet to be rendered.
  if (m_currentAnimation && own) m_currentAnimation = own;
  // The attach points still hold the shared animation's layer pointers, which would no longer
  // match the copies being rendered.
  updateAttaches();
}

namespace {

// A copied layer is built at once (index, content runs, frames and nested
// animations of the own copies), as the copies around it already are.
ZRLayer* builtCopy(ZRLayer* source, engine::Dictionary* animations) {
  // The source belongs to a cached character that others may use, so only the clone is given to
  // the builder.
  ZRLayer* copy = source->clone();
  ZRAnimBuildVisitor* b = ZRCharactorManager::SharedCharactorManager()->getBuilder();
  b->begin(animations);
  b->visitLayer(copy, true, 0);
  b->end();
  return copy;
}

}  // namespace

// Looks in the cached character's shared animations, so layers edited on some instance are not
// found here. Gives null for an empty name or when the character, animation or layer is absent.
// The layer still belongs to that character and must be cloned before use.
ZRLayer* ZRCharaInst::findSourceLayer(const std::string& layer, const std::string& animation,
                                      const std::string& id) const {
  if (layer.empty() || animation.empty() || id.empty()) return nullptr;
  ZRCharactor* c = ZRCharactorManager::SharedCharactorManager()->getCharactorById(id);
  if (!c) return nullptr;
  auto* a = static_cast<ZRAnimation*>(c->getAnimas()->objectForKey(animation));
  return a ? a->getLayerByName(layer) : nullptr;
}

// Adds the layer at the end of the list, so it draws on top. A null target means every animation
// of this instance.
bool ZRCharaInst::appendLayer(const std::string& sourceLayer, const std::string& sourceAnimation,
                              const std::string& sourceCharactorId, const char* targetAnimation) {
  ZRLayer* source = findSourceLayer(sourceLayer, sourceAnimation, sourceCharactorId);
  // Checked before the copies are made, so a refused call leaves the instance on the shared
  // animations.
  if (!source || (targetAnimation && !getAnimationByName(targetAnimation))) return false;
  ensureLocalAnimation();
  for (const engine::DictElement& e : m_localAnimations->elements()) {
    if (targetAnimation && e.strKey != targetAnimation) continue;
    // Each animation gets its own clone: a null target over three animations builds three layers,
    // and editing one later does not touch the others.
    static_cast<ZRAnimation*>(e.object)->getLayers()->addObject(builtCopy(source, m_localAnimations));
  }
  return true;
}

// A named target must exist and contain beforeLayer, or nothing is changed. With a null target,
// animations lacking that layer are passed over, and the result is false only if none took the new
// layer; the private copies have been made by then.
bool ZRCharaInst::insertLayer(const std::string& sourceLayer, const std::string& sourceAnimation,
                              const std::string& sourceCharactorId, const char* targetAnimation,
                              const std::string& beforeLayer) {
  ZRLayer* source = findSourceLayer(sourceLayer, sourceAnimation, sourceCharactorId);
  if (!source) return false;
  if (targetAnimation) {
    ZRAnimation* t = getAnimationByName(targetAnimation);
    if (!t || !t->getLayerByName(beforeLayer)) return false;
  }
  ensureLocalAnimation();
  bool any = false;
  for (const engine::DictElement& e : m_localAnimations->elements()) {
    if (targetAnimation && e.strKey != targetAnimation) continue;
    // The |= always evaluates its right side, so the remaining animations are still edited after
    // the first success; a short-circuiting || would stop there.
    any |= static_cast<ZRAnimation*>(e.object)->insertLayer(builtCopy(source, m_localAnimations), beforeLayer);
  }
  return any;
}

// Follows the same rules as insertLayer: a named target is checked up front, while a null one
// replaces the layer wherever it occurs and reports whether that happened at least once.
bool ZRCharaInst::replaceLayer(const std::string& targetLayer, const char* targetAnimation,
                               const std::string& sourceLayer, const std::string& sourceAnimation,
                               const std::string& sourceCharactorId) {
  ZRLayer* source = findSourceLayer(sourceLayer, sourceAnimation, sourceCharactorId);
  if (!source) return false;
  if (targetAnimation) {
    ZRAnimation* t = getAnimationByName(targetAnimation);
    if (!t || !t->getLayerByName(targetLayer)) return false;
  }
  ensureLocalAnimation();
  bool any = false;
  for (const engine::DictElement& e : m_localAnimations->elements()) {
    if (targetAnimation && e.strKey != targetAnimation) continue;
    any |= static_cast<ZRAnimation*>(e.object)->replaceLayer(targetLayer, builtCopy(source, m_localAnimations));
  }
  return any;
}

// Common last step of the replaceContent overloads, which differ only in how they make the
// template key. Names are matched in the instance's own copies, so the shared character keeps its
// content.
void ZRCharaInst::replaceWithTemplate(const std::string& contentName, const char* layerName,
                                      const char* animationName, ZRContentKeyframe* templateKey) {
  if (contentName.empty() || !templateKey) return;
  // Only a named animation is checked beforehand. With a null one, a layer name that exists
  // nowhere still creates the copies but changes no content.
  if (animationName) {
    ZRAnimation* a = getAnimationByName(animationName);
    if (!a || (layerName && !a->getLayerByName(layerName))) return;
  }
  ensureLocalAnimation();
  engine::String* name = engine::String::create(contentName);
  for (const engine::DictElement& e : m_localAnimations->elements()) {
    if (animationName && e.strKey != animationName) continue;
    static_cast<ZRAnimation*>(e.object)->replaceContent(name, layerName, templateKey);
  }
}

void ZRCharaInst::replaceContent(const std::string& contentName, const char* layerName, const char* animationName,
                                 engine::SpriteFrame* frame) {
  if (!frame) return;
  ZRImageKeyframe* k = ZRImageKeyframe::create();
  k->setSpriteFrame(frame);
  replaceWithTemplate(contentName, layerName, animationName, k);
}

void ZRCharaInst::replaceContent(const std::string& contentName, const char* layerName, const char* animationName,
                                 const std::string& frameNameOrPicture) {
  if (frameNameOrPicture.empty()) return;
  engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
  // Known frames win over files, so a picture path is loaded only when no frame has that name.
  engine::SpriteFrame* frame = cache->spriteFrameByName(frameNameOrPicture);
  if (!frame) {
    engine::Texture2D* t = engine::TextureCache::getInstance()->addImage(frameNameOrPicture);
    if (!t) return;
    // The frame covers the full texture: a 64 by 32 picture gives the rectangle (0, 0, 64, 32).
    frame = engine::SpriteFrame::create(t, engine::Rect(0, 0, t->getContentSize().width, t->getContentSize().height));
    // Stored under the path itself, so the next call with the same path finds it in the frame
    // cache.
    cache->addSpriteFrame(frame, frameNameOrPicture);
  }
  replaceContent(contentName, layerName, animationName, frame);
}

void ZRCharaInst::replaceContent(const std::string& contentName, const char* layerName, const char* animationName,
                                 const std::pair<std::string, std::string>& source) {
  ZRCharactor* c = ZRCharactorManager::SharedCharactorManager()->getCharactorById(source.second);
  // Comes from the character's shared animations, so edits made on an instance of that character
  // are not carried over.
  auto* nested = c ? static_cast<ZRAnimation*>(c->getAnimas()->objectForKey(source.first)) : nullptr;
  if (!nested) return;
  ZRAnimaKeyframe* k = ZRAnimaKeyframe::create();
  k->setAnima(nested);
  k->setIsTimeInherited(true);
  replaceWithTemplate(contentName, layerName, animationName, k);
}

// Searches the shared character, not the private copies, so the answer stays the same after this
// instance's content or layers have been replaced. The first match ends the search.
bool ZRCharaInst::hasContent(const std::string& name) const {
  if (!m_charactor) return false;
  for (const engine::DictElement& e : m_charactor->getAnimas()->elements()) {
    for (engine::Ref* l : *static_cast<ZRAnimation*>(e.object)->getLayers()) {
      for (engine::Ref* k : *static_cast<ZRLayer*>(l)->getContentKeys()) {
        engine::String* n = static_cast<ZRContentKeyframe*>(k)->getContentName();
        // Keys may have no name; they are skipped, even when the name asked for is empty.
        if (n && n->getString() == name) return true;
      }
    }
  }
  return false;
}

}  // namespace zr::animation
