/*
 * Keeps an animated finger hint pointing at a target node: it creates the hint on first use, lets
 * the tutorial data place it, then moves it up to the screen node so it can be drawn at the wanted
 * depth. Creating a hint also registers the painter.
 */
#include "screens/hub/FreewillFinger.h"

#include "animation/ZRCharaInst.h"
#include "animation/ZRCharactorManager.h"
#include "app/GameScene.h"
#include "data/model/FreewillTutorialData.h"
#include "data/model/GameData.h"
#include "engine/Node.h"
#include "screens/login/TutorialLayer.h"

using engine::Node;
using zr::animation::ZRCharaInst;

void FreewillFinger::install() {
  // Static, so the pointer handed over stays valid until the program ends.
  static FreewillFinger painter;
  FreewillTutorialData::setFingerPainter(&painter);
}

Node* FreewillFinger::createHint() {
  install();
  ZRCharaInst* hint = zr::animation::ZRCharactorManager::SharedCharactorManager()->createInstanceOfId(TutorialLayer::kClickHintFile, nullptr);
  // The caller owns this reference, so the hint survives remove() and can be shown again.
  if (hint) hint->retain();
  return hint;
}

void FreewillFinger::remove(Node* hint) {
  if (hint && hint->getParent()) hint->removeFromParentAndCleanup(false);
}

void FreewillFinger::liftTo(Node* hint, Node* screen, int z) {
  if (!hint || !screen || !hint->getParent() || hint->getParent() == screen) return;
  // Taken before the hint leaves its parent, so it keeps its place on screen under the new one.
  const engine::Vec2 world = hint->getParent()->convertToWorldSpace(hint->getPosition());
  hint->retain();
  hint->removeFromParentAndCleanup(false);
  hint->setPosition(screen->convertToNodeSpace(world));
  screen->addChild(hint, z);
  hint->release();
}

void FreewillFinger::pointAt(Node*& hint, Node* target, int style, Node* screen, int z, int tag) {
  if (!target) {
    remove(hint);
    return;
  }
  // The tag is set only at creation; later calls reuse the caller's hint.
  if (!hint && (hint = createHint())) hint->setTag(tag);
  if (!hint) return;
  if (FreewillTutorialData* guide = GetGameData()->getFwTutorialData()) guide->setFinger(hint, target, style);
  liftTo(hint, screen, z);
}

void FreewillFinger::playLooped(Node* hint, int style) {
  auto* inst = dynamic_cast<ZRCharaInst*>(hint);
  const char* name = TutorialLayer::clickHintAnimation(style);
  if (inst && name) inst->playAniByName(name, true);
}

bool FreewillFinger::overlayActive() const {
  GameScene* scene = GameScene::getInstance();
  auto* overlay = scene ? dynamic_cast<TutorialLayer*>(scene->getTutorialLayer()) : nullptr;
  return overlay && overlay->isActive();
}
