// What covers the window: the running scene drawn over a colour no screen
// uses shows where nothing is drawn at all, and a dim drawn and left out at
// the same instant shows where it darkens what lies under it.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "engine/ui/Layout.h"
#include "support/TextContrast.h"
#include "support/WindowLayout.h"

namespace zr::test {

// The first window point (x right, y up) where nothing opaque is drawn, if
// any: drawn over two clear colours, the window differs there.
inline std::optional<engine::Vec2> firstBarePoint() {
  engine::RenderTexture* magenta = drawRunningScene(1, 0, 1);
  engine::RenderTexture* green = drawRunningScene(0, 1, 0);
  if (!magenta || !green) return engine::Vec2(-1, -1);
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const int w = static_cast<int>(win.width), h = static_cast<int>(win.height);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (!(magenta->getRenderer()->pixelAt(x, y) == green->getRenderer()->pixelAt(x, y)))
        return engine::Vec2(x, h - 1 - y);
  return std::nullopt;
}

// The first point of a grid over the window (every `spacing` points, outside
// the shown widgets the dim holds) that the dim's colour leaves as bright as
// it is without it, if any. Points black without the dim tell nothing.
inline std::optional<engine::Vec2> firstUndimmedPoint(engine::ui::Layout* dim, int spacing = 16) {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  std::vector<std::pair<engine::Vec2, engine::Vec2>> held;
  std::function<void(engine::Node*)> collect = [&](engine::Node* n) {
    for (engine::Node* child : n->getChildren()) {
      if (!child->isVisible()) continue;
      auto* w = dynamic_cast<engine::ui::Widget*>(child);
      if (w && w->getSize().width > 0 && w->getSize().height > 0) held.push_back(windowBox(w));
      collect(child);
    }
  };
  collect(dim);
  std::vector<engine::Vec2> points;
  for (int y = spacing / 2; y < win.height; y += spacing)
    for (int x = spacing / 2; x < win.width; x += spacing) {
      bool under = false;
      for (auto& [lo, hi] : held) under = under || (x >= lo.x && x <= hi.x && y >= lo.y && y <= hi.y);
      if (!under) points.emplace_back(x, y);
    }
  auto luminances = [&]() {
    std::vector<double> out;
    engine::RenderTexture* rt = drawRunningScene(1, 1, 1);
    for (const engine::Vec2& p : points) {
      engine::Color4B c = rt ? rt->getRenderer()->pixelAt(static_cast<int>(p.x), static_cast<int>(win.height - 1 - p.y))
                             : engine::Color4B(0, 0, 0, 255);
      out.push_back(relativeLuminance(c.r, c.g, c.b));
    }
    return out;
  };
  const std::vector<double> dimmed = luminances();
  const int opacity = dim->getBackGroundColorOpacity();
  dim->setBackGroundColorOpacity(0);
  const std::vector<double> open = luminances();
  dim->setBackGroundColorOpacity(opacity);
  for (size_t i = 0; i < points.size(); ++i)
    if (open[i] > 0.005 && dimmed[i] > 0.9 * open[i]) return points[i];
  return std::nullopt;
}

// A full-window screen is drawn on its root's own colour out to the window's
// edges: a small picture stretched over the window instead would draw its
// border, grown with it, along them. Checked at the corners and the edges'
// middles, a few points in.
inline void expectPlainBackground(engine::ui::Widget* root, const std::string& screen) {
  auto* layout = dynamic_cast<engine::ui::Layout*>(root);
  ASSERT_NE(layout, nullptr) << screen;
  EXPECT_EQ(layout->getBackGroundColorType(), engine::ui::LayoutBackGroundColorType::Solid) << screen;
  EXPECT_EQ(layout->getBackGroundColorOpacity(), 255) << screen;
  engine::RenderTexture* drawn = drawRunningScene();
  ASSERT_NE(drawn, nullptr) << screen;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const int w = static_cast<int>(win.width), h = static_cast<int>(win.height);
  const engine::Color3B want = layout->getBackGroundColor();
  for (auto [x, y] : {std::pair{3, 3}, std::pair{w / 2, 3}, std::pair{w - 4, 3}, std::pair{3, h / 2},
                      std::pair{w - 4, h / 2}, std::pair{3, h - 4}, std::pair{w / 2, h - 4}, std::pair{w - 4, h - 4}}) {
    const engine::Color4B at = drawn->getRenderer()->pixelAt(x, y);
    EXPECT_TRUE(at.r == want.r && at.g == want.g && at.b == want.b)
        << screen << ": (" << int(at.r) << ", " << int(at.g) << ", " << int(at.b) << ") at " << x << ", " << y;
  }
}

}  // namespace zr::test
