/*
 * Shows one logo picture in the middle of a white layer and asks GameScene for the next state when
 * its time is up. onEnter picks the picture from m_type, so the type must be set before the layer
 * is entered. onExit removes the picture, so entering again starts afresh.
 */
#include "screens/login/LogoLayer.h"

#include "app/GameScene.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

using namespace engine;

bool LogoLayer::init() {
  if (!BaseLayer::init()) return false;
  Size win = Director::getInstance()->getWinSize();
  addChild(LayerColor::create(Color4B(255, 255, 255, 255), win.width, win.height));
  return true;
}

void LogoLayer::onEnter() {
  BaseLayer::onEnter();
  m_elapsed = 0;
  m_done = false;
  const char* file = m_type == 0 ? kFirstLogo : kSecondLogo;
  m_logo = Sprite::create(file);
  if (m_logo) {
    Size win = Director::getInstance()->getWinSize();
    m_logo->setPosition(win.width / 2, win.height / 2);
    addChild(m_logo);
  } else {
    // A missing picture does not stop the sequence: update still counts the time.
    engine::logTag("LogoLayer", "no logo picture %s", file);
  }
}

void LogoLayer::onExit() {
  if (m_logo) {
    m_logo->removeFromParentAndCleanup(true);
    m_logo = nullptr;
  }
  BaseLayer::onExit();
}

void LogoLayer::update(float dt) {
  if (m_done) return;
  m_elapsed += dt;
  if (m_elapsed <= kShowSeconds) return;
  m_elapsed = 0;
  // Makes the state request a single one, though update may run again before the layer is left.
  m_done = true;
  if (m_type == 0) {
    GameScene::getInstance()->setNextState(kGameStateLogo, 1);
  } else {
    GameScene::getInstance()->setNextState(kGameStateLogin, 0);
  }
}
