// The scene picture carried on to the window's top and bottom edges, and
// past them as far as a camera shake reaches.
#include <algorithm>
#include <cmath>

#include "battle/BattleBaseLayer.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"

// A picture shorter than the window (the tall class's 640-point field band)
// goes on past its edges as its own edge rows mirrored, so the bands above
// and below the field show the scene and pan and shake with it. They reach
// the shake cover beyond the window, so a shaken camera shows no bare edge.
void BattleBaseLayer::extendSceneToWindow() {
  for (engine::Sprite* band : m_sceneBands)
    if (band) band->setVisible(false);
  engine::Texture2D* texture = m_background->getTexture();
  if (!texture || !m_sceneBands[0] || !m_sceneBands[1]) return;
  const engine::Rect rect = m_background->getTextureRect();
  const engine::Size size = m_background->getContentSize();
  if (size.height <= 0 || rect.size.height <= 0) return;
  const float win = engine::Director::getInstance()->getWinSize().height;
  // Where the picture stands with the camera at rest.
  const float bottom = m_background->getPositionY() - size.height * m_background->getAnchorPoint().y;
  const float gaps[2] = {win - (bottom + size.height), bottom};  // above, below
  for (int i = 0; i < 2; ++i) {
    const float rows = std::min(std::ceil(gaps[i] + m_shakeCover), rect.size.height);
    if (rows <= 0) continue;
    engine::Sprite* band = m_sceneBands[i];
    // Texture rows count from the top: the band above mirrors the first rows,
    // the band below the last.
    const float y = i == 0 ? rect.origin.y : rect.origin.y + rect.size.height - rows;
    band->setTexture(texture);
    band->setTextureRect(engine::Rect(rect.origin.x, y, rect.size.width, rows));
    band->setFlipY(true);
    band->setAnchorPoint(engine::Vec2(0, i == 0 ? 0 : 1));
    band->setPosition(engine::Vec2(0, i == 0 ? size.height : 0));
    band->setVisible(true);
  }
}

// A shake places the camera root up to its amplitude from rest each way. The
// dim moves with the field it darkens, so it is made that much larger on
// every side; its cells keep their places on the field.
void BattleBaseLayer::coverShake(int amplitude) {
  if (amplitude <= m_shakeCover) return;
  m_shakeCover = amplitude;
  extendSceneToWindow();
  if (!m_superLayer) return;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const float cover = static_cast<float>(m_shakeCover);
  m_superLayer->setPosition(engine::Vec2(-cover, -cover));
  m_superLayer->setContentSize(engine::Size(win.width + 2 * cover, win.height + 2 * cover));
  if (m_superCells) m_superCells->setPosition(engine::Vec2(cover, cover));
}
