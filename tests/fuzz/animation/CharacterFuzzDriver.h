// What both character-file fuzz targets do with a parsed character: build it
// (index, content runs, bindings) and play every animation through an
// instance at a few frames, so the visitors meet whatever the parser let in.
#pragma once
#include <string>
#include <vector>

#include "animation/ZRCharaInst.h"
#include "animation/ZRCharactor.h"
#include "animation/ZRCharactorManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "engine/Node.h"

inline void playCharacter(zr::animation::ZRCharactor* c) {
  if (!c) return;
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
}
