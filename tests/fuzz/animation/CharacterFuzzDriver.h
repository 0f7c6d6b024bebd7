// What both character-file fuzz targets do with a parsed character: build it
// (index, content runs, bindings) and play every animation through an
// instance at a few frames, so the visitors meet whatever the parser let in.
#pragma once
#include <string>
#include <vector>

#include "animation/ZRCharaInst.h"
#include "animation/ZRCharactor.h"
#include "animation/ZRCharactorManager.h"
#include "animation/ZRAnimation.h"
#include "animation/ZRKeyframe.h"
#include "animation/ZRLayer.h"
#include "engine/Array.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/String.h"
#include "engine/Texture2D.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "engine/Node.h"

// Every image a key names gets a frame (trimmed, some rotated), so the
// render visitor writes quads for whatever the input draws.
inline void giveFrames(zr::animation::ZRCharactor* c) {
  static engine::Texture2D* texture = [] {
    unsigned char px[8 * 8 * 4] = {};
    engine::Texture2D* t = engine::Texture2D::create();
    t->initWithData(px, 8, 8);
    t->retain();
    return t;
  }();
  auto* cache = engine::SpriteFrameCache::getInstance();
  int given = 0;
  for (const engine::DictElement& e : c->getAnimas()->elements()) {
    for (engine::Ref* l : *static_cast<zr::animation::ZRAnimation*>(e.object)->getLayers()) {
      for (engine::Ref* k : *static_cast<zr::animation::ZRLayer*>(l)->getKeys()) {
        engine::String* name = static_cast<zr::animation::ZRKeyframe*>(k)->getContent();
        if (!name || given >= 64 || cache->spriteFrameByName(name->getString())) continue;
        bool rotated = (given++ % 2) != 0;
        cache->addSpriteFrame(engine::SpriteFrame::create(texture, engine::Rect(1, 1, 4, 6), rotated,
                                                          engine::Vec2(1, -1), engine::Size(8, 8)),
                              name->getString());
      }
    }
  }
}

inline void playCharacter(zr::animation::ZRCharactor* c) {
  if (!c) return;
  giveFrames(c);
  c->build();
  static engine::Node* root = [] {
    engine::Node* n = engine::Node::create();
    n->retain();
    return n;
  }();
  auto* inst = zr::animation::ZRCharaInst::create(c);
  root->addChild(inst);
  std::vector<std::string> names;
  for (const engine::DictElement& e : c->getAnimas()->elements()) names.push_back(e.strKey);
  for (const std::string& name : names) {
    for (float f : {0.f, 2.5f, 7.f, 300.f, 1.f}) inst->jumpAniByName(name, f);
  }
  root->removeAllChildren();
  c->release();
  engine::AutoreleasePool::getInstance()->clear();
  zr::animation::ZRCharactorManager::SharedCharactorManager()->clearCacheData();
  engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
}
