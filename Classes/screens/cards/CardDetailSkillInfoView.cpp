/*
 * Shows one skill as a tile with a framed icon, a name and, for some types, a level with its cap.
 * create builds the tile for a fixed type, which settles the corner picture, the name's colour and
 * the kind of icon sprite. loadSkill then fills it and may be called again for another skill,
 * resizing the icon after each new picture. Taps land on the border, whose tag carries the type to
 * the handler.
 */
#include "screens/cards/CardDetailSkillInfoView.h"

#include <algorithm>

#include "app/ScreenHost.h"
#include "app/UIUtil.h"
#include "app/util/StringUtil.h"
#include "app/widgets/MaskSprite.h"
#include "data/config/SkillInfoConfig.h"
#include "data/config/SkillInfoDat.h"
#include "engine/Sprite.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "screens/cards/WidgetText.h"

using namespace engine;

namespace {
constexpr const char* kCaptainMask = "UI/carddetail_960/skillicon_kuang7_mask.png";
}

// A failed init deletes the view and returns null. A good one is autoreleased, so the caller must
// add it to a parent or retain it.
CardDetailSkillInfoView* CardDetailSkillInfoView::create(int type) {
  auto* view = new CardDetailSkillInfoView;
  if (view->initWithType(type)) {
    view->autorelease();
    return view;
  }
  delete view;
  return nullptr;
}

bool CardDetailSkillInfoView::initWithType(int type) {
  if (!Widget::init()) return false;
  m_type = type;
  m_root = ScreenHost::mountTemplate(this, "UI/CardDetailSkillInfo.json");
  if (!m_root) return false;
  setAnchorPoint(Vec2(0, 0));
  m_border = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, "border");
  m_corner = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, "type");
  m_name = ui::Helper::requireWidget(m_root, "name");
  m_level = ui::Helper::requireWidget(m_root, "curlv");
  m_maxLevel = ui::Helper::requireWidget(m_root, "maxlv");
  // The other methods use these widgets unchecked, so a template lacking one fails here.
  if (!m_border || !m_corner || !m_name || !m_level || !m_maxLevel) return false;
  m_border->setTouchEnabled(true);
  m_border->setTag(type);
  m_corner->loadTexture(StringUtil::stringWithFormat("UI/carddetail_960/skillicon_corner%d.png", type));
  if (auto* name = dynamic_cast<ui::Label*>(m_name)) {
    UIUtil::setUILabelBasicAttr(name, "Arial Black.ttf", 22,
                                type == kCaptain ? UIUtil::getColorByType(10) : Color3B(255, 255, 255));
    // A dark stroke keeps the white name readable on the page's light ground.
    UIUtil::setUILabelBoldStroke(name, Color3B(0, 0, 0), 2, 1);
  }
  // Captain icons are cut to shape by a mask, so they need their own sprite class; the skill's
  // picture arrives in loadSkill.
  if (type == kCaptain) {
    auto* masked = MaskSprite::create();
    masked->initWithFileAndMask("", kCaptainMask);
    m_icon = masked;
  } else {
    m_icon = Sprite::create();
  }
  m_icon->setPosition(m_border->getPosition());
  // One layer below the border, so that the frame is drawn over the icon's edges.
  m_root->addChild(m_icon, m_border->getZOrder() - 1);
  return true;
}

// An unknown skill id leaves the tile as it was. The border follows the skill's rarity, except on
// captain tiles, which have one fixed frame.
void CardDetailSkillInfoView::loadSkill(int skillId, int level, int maxLevel) {
  SkillInfoDat* skill = GetSkillInfoConfig()->getDatByID(skillId);
  if (!skill) return;
  m_border->loadTexture(m_type == kCaptain ? std::string("UI/carddetail_960/skillicon_kuang7.png")
                                           : StringUtil::stringWithFormat("UI/carddetail_960/skillicon_kuang%d.png",
                                                                          skill->getSkillRarity()));
  if (auto* masked = dynamic_cast<MaskSprite*>(m_icon)) {
    masked->loadTextureFile(skill->getFullPathOfImg().c_str());
  } else {
    WidgetText::setSpriteFile(m_icon, skill->getFullPathOfImg());
  }
  // Needs both the new border and the new icon in place, since it compares their sizes.
  fitIconInBorder();
  WidgetText::set(m_name, skill->getSkillName());
  if (m_type == kCommon || m_type == kCaptain) {
    m_level->setVisible(false);
    m_maxLevel->setVisible(false);
    return;
  }
  m_level->setVisible(true);
  WidgetText::set(m_level, StringUtil::stringWithFormat("Lv%d", level));
  const float w = getRootViewWidth();
  const float y = m_level->getPosition().y;
  if (maxLevel != 0) {
    m_maxLevel->setVisible(true);
    WidgetText::set(m_maxLevel, StringUtil::stringWithFormat("/%d", maxLevel));
    // Level and cap read as one centred text.
    const float c = m_level->getSize().width, m = m_maxLevel->getSize().width;
    // Centres the pair: with a level 40 wide, a cap 30 wide and a tile of 100, shift is 35 - 40 =
    // -5. The cap starts at 55 and the level ends at 58, 3 further right to close the gap.
    const float shift = (c + m) / 2 - c;
    m_level->setAnchorPoint(Vec2(1, 0.5f));
    m_level->setPosition(Vec2(3 + w / 2 - shift, y));
    m_maxLevel->setAnchorPoint(Vec2(0, 0.5f));
    m_maxLevel->setPosition(Vec2(w / 2 - shift, m_maxLevel->getPosition().y));
  } else {
    m_maxLevel->setVisible(false);
    // Sets the anchor back to the middle, as an earlier skill with a cap may have moved it.
    m_level->setAnchorPoint(Vec2(0.5f, 0.5f));
    m_level->setPosition(Vec2(w / 2, y));
  }
}

// An icon larger than its rarity border is drawn down to the border's size,
// so its edges stay under the border and clear of the name below.
void CardDetailSkillInfoView::fitIconInBorder() {
  const Size icon = m_icon->getContentSize(), border = m_border->getSize();
  // Takes the smaller ratio to keep proportions: an icon of 120 by 90 in a border of 100 by 60
  // gets 60 / 90, about 0.67, and is drawn 80 by 60. Smaller icons get 1, which also undoes an
  // earlier shrink.
  float scale = 1;
  if (icon.width > border.width) scale = std::min(scale, border.width / icon.width);
  if (icon.height > border.height) scale = std::min(scale, border.height / icon.height);
  m_icon->setScale(scale);
}

void CardDetailSkillInfoView::addTouchEvent(Ref* target, ui::SEL_TouchEvent handler) {
  m_border->addTouchEventListener(target, handler);
}

float CardDetailSkillInfoView::getRootViewWidth() const { return m_root->getSize().width; }
float CardDetailSkillInfoView::getRootViewHeight() const { return m_root->getSize().height; }
