/*
 * Lays out the bar's sprites once and then redraws its progress from the tick counts it is given.
 * create() runs init(), which measures the uncut fill; loadSkill() supplies the icon and name, and
 * refreshProgress() is called repeatedly with the elapsed time. Each refresh sets a target
 * percent, moves the shown percent toward it, and derives the fill's width and the light's
 * position from the shown value.
 */
#include "battle/BattleSpecialSkillBar.h"

#include <algorithm>

#include "battle/rules/GameLogic.h"
#include "data/config/SkillInfoDat.h"
#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

BattleSpecialSkillBar* BattleSpecialSkillBar::create() {
  auto* bar = new BattleSpecialSkillBar();
  if (!bar->init()) {
    delete bar;
    return nullptr;
  }
  bar->autorelease();
  return bar;
}

bool BattleSpecialSkillBar::init() {
  setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  m_bg = engine::Sprite::create("UI/battlebar_960/bossskill_di.png");
  m_iconFrame = engine::Sprite::create("UI/battlebar_960/bossskill_iconkuang.png");
  m_fill = engine::Sprite::create("UI/battlebar_960/bossskill_tiao.png");
  m_light = engine::Sprite::create("UI/battlebar_960/bossskill_light.png");
  // The layout below uses all four without further tests.
  if (!m_bg || !m_iconFrame || !m_fill || !m_light) return false;
  m_icon = engine::Sprite::create();
  m_icon->setScale(0.28f);
  engine::Size bg = m_bg->getContentSize();
  engine::Size frame = m_iconFrame->getContentSize();
  // The frame sits left of the background; the pair is centred on the node.
  float total = frame.width + bg.width;
  setContentSize(engine::Size(total, std::max(bg.height, frame.height)));
  m_iconFrame->setPosition(engine::Vec2(frame.width / 2, getContentSize().height / 2));
  m_bg->setPosition(engine::Vec2(frame.width + bg.width / 2, getContentSize().height / 2));
  m_icon->setPosition(m_iconFrame->getPosition());
  addChild(m_icon, 0);
  addChild(m_iconFrame, 1);
  addChild(m_bg, 0);
  float mid = bg.height / 2;
  m_fill->setAnchorPoint(engine::Vec2(0, 0.5f));
  m_fill->setPosition(engine::Vec2(2, mid));
  // Read before the first refreshProgress(), which cuts the sprite and so changes its content
  // size.
  m_fullWidth = m_fill->getContentSize().width;
  m_bg->addChild(m_fill, 1);
  m_light->setPosition(engine::Vec2(2, mid));
  m_bg->addChild(m_light, 2);
  m_nameLabel = engine::LabelTTF::create("", "Arial Black.ttf", 14);
  m_nameLabel->enableShadow(engine::Size(1, -1), 1.0f, 0);
  m_nameLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
  m_nameLabel->setPosition(engine::Vec2(4, mid));
  m_bg->addChild(m_nameLabel, 3);
  refreshProgress(0, 1, 0);
  return true;
}

void BattleSpecialSkillBar::loadSkill(const SkillInfoDat* row) {
  if (!row) return;
  if (engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(row->getFullPathOfImg())) {
    m_icon->setTexture(texture);
    m_icon->setTextureRect(engine::Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
  }
  m_nameLabel->setString(row->getSkillName());
}

void BattleSpecialSkillBar::refreshProgress(int ticks, int total, float dt) {
  if (total == 0) return;
  m_targetPercent = static_cast<float>(ticks) / total * 100.0f;
  if (m_shownPercent < m_targetPercent) {
    float speed = static_cast<float>(std::max(GetGameLogic()->getBattleSpeed(), 1));
    // With total 20, speed 2 and dt 0.02, a tick is worth 5 percent and lasts 0.05 s, so this call
    // adds 2 percent, stopping at the target.
    m_shownPercent = std::min(m_targetPercent, m_shownPercent + (100.0f / total) / (0.1f / speed) * dt);
  } else {
    // A target that falls, as when a count restarts, is taken at once.
    m_shownPercent = m_targetPercent;
  }
  // Ticks beyond total, such as 12 of 10, still draw just the full width.
  float width = m_fullWidth * std::min(m_shownPercent / 100.0f, 1.0f);
  engine::Size fill = m_fill->getContentSize();
  m_fill->setTextureRect(engine::Rect(0, 0, width, fill.height));
  m_light->setPositionX(width + 2);
}
