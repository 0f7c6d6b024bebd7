// How well a fixed-colour text stands out from what is drawn behind it: the
// running scene is drawn once, and each label's colour is set against the
// pixel just right of its box (where no letter reaches), as the ratio of
// their relative luminances (1 for the same colour, 21 for black on white).
#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Director.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "engine/SoftwareRenderer.h"
#include "engine/ui/Label.h"
#include "support/WindowLayout.h"

namespace zr::test {

// The running scene drawn into a window-sized picture over a clear colour;
// null when it cannot be made.
inline engine::RenderTexture* drawRunningScene(float r = 0.1f, float g = 0.1f, float b = 0.1f) {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  engine::RenderTexture* rt = engine::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height));
  if (!rt) return nullptr;
  rt->beginWithClear(r, g, b, 1);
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

// The label's fill colour against what borders its letters: across each row
// of its box, the first pixel past every run of ink (pixels within a small
// ratio of the fill colour); the median of those ratios, 1 without ink. An
// outline or a plate borders the letters, a bare label only the picture.
inline double contrastAtLetterEdges(engine::RenderTexture* drawing, engine::ui::Label* label) {
  const auto [lo, hi] = windowBox(label);
  const int height = static_cast<int>(engine::Director::getInstance()->getWinSize().height);
  const engine::Color3B ink = label->getLabelRenderer()->getFontFillColor();
  const double inkLum = relativeLuminance(ink.r, ink.g, ink.b);
  auto ratio = [&](const engine::Color4B& c) {
    const double l = relativeLuminance(c.r, c.g, c.b);
    return (std::max(l, inkLum) + 0.05) / (std::min(l, inkLum) + 0.05);
  };
  std::vector<double> edges;
  for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y) {
    bool inInk = false;
    for (int x = static_cast<int>(lo.x); x <= static_cast<int>(hi.x); ++x) {
      const double r = ratio(drawing->getRenderer()->pixelAt(x, height - 1 - y));
      if (r < 1.25) {
        inInk = true;
      } else if (inInk) {
        edges.push_back(r);
        inInk = false;
      }
    }
  }
  if (edges.empty()) return 1;
  std::nth_element(edges.begin(), edges.begin() + edges.size() / 2, edges.end());
  return edges[edges.size() / 2];
}

}  // namespace zr::test
