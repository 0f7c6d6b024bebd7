// How well a fixed-colour text stands out from what is drawn behind it: the
// running scene is drawn once, and each label's colour is set against the
// pixel just right of its box (where no letter reaches), as the ratio of
// their relative luminances (1 for the same colour, 21 for black on white).
#pragma once
#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/SoftwareRenderer.h"
#include "engine/ui/Label.h"
#include "support/WindowLayout.h"

namespace zr::test {

// The running scene drawn into a window-sized picture; null when it cannot be made.
inline engine::RenderTexture* drawRunningScene() {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  engine::RenderTexture* rt = engine::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
  if (!rt) return nullptr;
  rt->beginWithClear(0.1f, 0.1f, 0.1f, 1);
  engine::Director::getInstance()->getRunningScene()->visit();
  rt->end();
  return rt;
}

inline double relativeLuminance(int r, int g, int b) {
  auto channel = [](int c) {
    const double v = c / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}

// The label's fill colour against the drawing beside it.
inline double contrastBeside(engine::RenderTexture* drawing, engine::ui::Label* label) {
  const auto [lo, hi] = windowBox(label);
  const int height = static_cast<int>(engine::Director::getInstance()->getWinSize().height);
  const engine::Color4B back =
      drawing->getRenderer()->pixelAt(static_cast<int>(hi.x) + 2, height - 1 - static_cast<int>((lo.y + hi.y) / 2));
  const engine::Color3B ink = label->getLabelRenderer()->getFontFillColor();
  const double a = relativeLuminance(ink.r, ink.g, ink.b), b = relativeLuminance(back.r, back.g, back.b);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace zr::test
