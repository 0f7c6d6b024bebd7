/*
 * Ties a screen's observers, updates and touch keys to its time on stage, and reaches the scene
 * through one shared host pointer, which is null until a scene registers. onEnter and onExit
 * mirror each other, so a derived screen that overrides either must still call it here. loadLayout
 * has to succeed before getWidgetByName can find anything.
 */
#include "app/BaseLayer.h"

#include "app/ScreenHost.h"
#include "app/UIUtil.h"
#include "data/model/GameData.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/LayoutReader.h"
#include "network/NetManager.h"

using namespace engine;

namespace {
ScreenHost* g_host = nullptr;
}  // namespace

void BaseLayer::setScreenHost(ScreenHost* host) { g_host = host; }
ScreenHost* BaseLayer::getScreenHost() { return g_host; }

BaseLayer::BaseLayer() = default;

// Observer callbacks capture this, so none may survive the object, even one added while the screen
// was off stage.
BaseLayer::~BaseLayer() { NotificationCenter::getInstance()->removeAllObservers(this); }

bool BaseLayer::init() { return Layer::init(); }

void BaseLayer::onEnter() {
  Layer::onEnter();
  addNotificationListener();
  // The key list is filled once, so a screen taken off the stage releases
  // its keys whether or not it released them itself.
  if (m_touchProtectKeys.empty()) registerTouchProtects();
  scheduleUpdate();
  checkIfHasCompleteMainQuest();
}

void BaseLayer::onExit() {
  unscheduleUpdate();
  clearNotificationListener();
  clearTouchProtects();
  Layer::onExit();
}

void BaseLayer::checkIfHasCompleteMainQuest() {
  GetGameData()->setEnableShowPopup(true);
  if (g_host) g_host->checkIfHasCompleteMainQuest();
}

void BaseLayer::addNotificationListener() {
  NotificationCenter::getInstance()->addObserver(
      this, [this](Ref* reply) { onReceiveGainQuestReward(dynamic_cast<Dictionary*>(reply)); },
      kQuestGainRewardRoute);
}

void BaseLayer::onReceiveGainQuestReward(Dictionary* reply) {
  // The base only asks; the quest and guide screens act on the answer.
  NetManager::getInstance()->isMsgSuccess(reply);
}

// Matches by owner, so observers that a derived screen added for itself go too.
void BaseLayer::clearNotificationListener() { NotificationCenter::getInstance()->removeAllObservers(this); }

void BaseLayer::clearTouchProtects() {
  if (!g_host) return;
  for (const std::string& key : m_touchProtectKeys) g_host->releaseTouchProtection(key);
}

bool BaseLayer::loadLayout(const std::string& stem) {
  Node* node = ui::LayoutReader::getInstance()->createNode(UIUtil::getRealUIFileName(stem, true));
  // The checks all come before addChild, so a failed load leaves the screen and its earlier touch
  // group as they were.
  if (!node || node->getChildren().empty()) return false;
  auto* group = dynamic_cast<ui::TouchGroup*>(node->getChildren()[0]);
  if (!group) return false;
  addChild(node);
  // Borrowed: the node just added as a child keeps the group alive.
  m_touchGroup = group;
  return true;
}

ui::Widget* BaseLayer::getWidgetByName(const std::string& name) const {
  return ui::Helper::requireWidget(m_touchGroup ? m_touchGroup->getRootWidget() : nullptr, name);
}
