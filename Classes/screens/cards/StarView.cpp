/*
 * Lays out a row of star images from a template, showing the first m_starNum of them. Changes of
 * count or alignment go through refresh, which sets visibility and then positions. create hands
 * back an autoreleased view, or null if the template or one of its stars is missing.
 */
#include "screens/cards/StarView.h"

#include <algorithm>
#include <string>

#include "app/ScreenHost.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"

using namespace engine;

StarView* StarView::create() {
  auto* view = new StarView;
  if (view->init()) {
    view->autorelease();
    return view;
  }
  delete view;
  return nullptr;
}

bool StarView::init() {
  if (!Widget::init()) return false;
  m_root = ScreenHost::mountTemplate(this, "UI/StarView.json");
  if (!m_root) return false;
  setAnchorPoint(m_root->getAnchorPoint());
  for (int i = 0; i < kMaxStars; ++i) {
    m_stars[i] = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, "star" + std::to_string(i));
    if (!m_stars[i]) return false;
  }
  refresh();
  return true;
}

void StarView::loadStarNum(int n) {
  // Counts outside the range are clamped, so 7 shows five stars and -1 shows none.
  n = std::clamp(n, 0, kMaxStars);
  if (n == m_starNum) return;
  m_starNum = n;
  refresh();
}

void StarView::setAlignment(int alignment) {
  if (alignment == m_alignment) return;
  m_alignment = alignment;
  refresh();
}

// Drops any fraction and only stores the value: the stars move at the next refresh.
void StarView::setSpacing(float spacing) { m_spacing = static_cast<int>(spacing); }

void StarView::refresh() {
  for (int k = 0; k < kMaxStars; ++k) m_stars[k]->setVisible(k < m_starNum);
  // A card without stars shows none rather than the stars it had before.
  if (m_starNum == 0) return;
  const float w = m_stars[0]->getSize().width;
  const float y = m_stars[0]->getSize().height * 0.5f;
  const float width = m_root->getSize().width;
  // A shrunk row keeps its stars touching: the spacing is for full size only.
  const float spacing = m_root->getScaleX() > 0.999f ? static_cast<float>(m_spacing) : 0.0f;
  const float e = w + spacing;
  float x0 = 0;
  switch (m_alignment) {
    case kAlignLeft:
      x0 = 0.5f * w;
      break;
    case kAlignRight:
      x0 = width - 0.5f * w + 4;
      break;
    case kAlignCenter: {
      const int h = m_starNum / 2;
      // An odd count puts its middle star on the centre, an even one straddles it. With stars 20
      // wide, spacing 5 and a row of 200, three stars sit at 75, 100 and 125, four at 62.5, 87.5,
      // 112.5 and 137.5.
      x0 = m_starNum % 2 ? 0.5f * width - h * (spacing + w) : 0.5f * width - (h - 0.5f) * (spacing + w);
      break;
    }
    default:
      return;
  }
  for (int k = 0; k < kMaxStars; ++k) {
    // Right alignment counts leftwards, so star 0 is the rightmost.
    const float x = m_alignment == kAlignRight ? x0 - k * e : x0 + k * e;
    m_stars[k]->setPosition(Vec2(x, y));
  }
}
