/*
 * Ties a full-window node's touch and keypad input to its time on stage. The setters record what
 * is wanted, and only a running layer passes it on to the dispatcher at once. Otherwise onEnter
 * registers from the stored flags, and onExit withdraws.
 */
#include "engine/Layer.h"

#include "engine/Director.h"
#include "engine/TouchDispatcher.h"

namespace engine {

Layer* Layer::create() {
  auto* layer = new Layer;
  if (layer->init()) return static_cast<Layer*>(layer->autorelease());
  delete layer;
  return nullptr;
}

// Position places the origin corner, while scale and rotation still pivot on the centre.
Layer::Layer() {
  m_ignoreAnchor = true;
  m_anchorPoint = Vec2(0.5f, 0.5f);
}

Layer::~Layer() {
  TouchDispatcher* d = Director::getInstance()->getTouchDispatcher();
  d->removeDelegate(this);
  d->removeKeypadDelegate(this);
}

bool Layer::init() {
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

void Layer::registerWithTouchDispatcher() {
  TouchDispatcher* d = Director::getInstance()->getTouchDispatcher();
  if (m_touchMode == TouchMode::AllAtOnce) {
    d->addStandardDelegate(this, m_touchPriority);
  } else {
    d->addTargetedDelegate(this, m_touchPriority, m_swallows);
  }
}

void Layer::reregister() {
  if (!m_running || !m_touchEnabled) return;
  // The dispatcher's entry was made with the old mode and priority, so it is replaced.
  Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
  registerWithTouchDispatcher();
}

void Layer::setTouchEnabled(bool enabled) {
  if (m_touchEnabled == enabled) return;
  m_touchEnabled = enabled;
  if (!m_running) return;
  if (enabled) {
    registerWithTouchDispatcher();
  } else {
    Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
  }
}

void Layer::setTouchMode(TouchMode mode) {
  if (m_touchMode == mode) return;
  m_touchMode = mode;
  reregister();
}

void Layer::setTouchPriority(int priority) {
  if (m_touchPriority == priority) return;
  m_touchPriority = priority;
  reregister();
}

void Layer::setKeypadEnabled(bool enabled) {
  if (m_keypadEnabled == enabled) return;
  m_keypadEnabled = enabled;
  if (!m_running) return;
  TouchDispatcher* d = Director::getInstance()->getTouchDispatcher();
  if (enabled) {
    d->addKeypadDelegate(this);
  } else {
    d->removeKeypadDelegate(this);
  }
}

void Layer::onEnter() {
  // Must precede Node::onEnter, which sets m_running: a child enabling touch here during that call
  // would register at once, and a later line would register again.
  if (m_touchEnabled) registerWithTouchDispatcher();
  if (m_keypadEnabled) Director::getInstance()->getTouchDispatcher()->addKeypadDelegate(this);
  Node::onEnter();
}

void Layer::onExit() {
  TouchDispatcher* d = Director::getInstance()->getTouchDispatcher();
  // Must precede Node::onExit: once m_running is false, a child's callback clearing the flag
  // withdraws nothing, and this test would then skip the removal.
  if (m_touchEnabled) d->removeDelegate(this);
  if (m_keypadEnabled) d->removeKeypadDelegate(this);
  Node::onExit();
}

}  // namespace engine
