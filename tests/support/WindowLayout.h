// WindowLayout: what the layout suites check of a screen in each resolution
// class: the classes themselves, a widget's box on the window, every drawn
// widget inside the window, and a button's own caption.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/UIUtil.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/ScrollView.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

namespace zr::test {

struct ResolutionClass {
  const char* name;
  int type;
};

// The three classes the layouts are made for: 960 x 640, wide and tall.
inline auto resolutionClasses() {
  return ::testing::Values(ResolutionClass{"960", kUIFileResourceType960},
                           ResolutionClass{"wide", kUIFileResourceTypeIphone5},
                           ResolutionClass{"tall", kUIFileResourceTypeIpad});
}

inline std::string resolutionClassName(const ::testing::TestParamInfo<ResolutionClass>& info) {
  return info.param.name;
}

// The window box around a widget, turned or not: {lower left, upper right}.
// The window box of a node's rectangle of size s from its origin.
inline std::pair<engine::Vec2, engine::Vec2> windowBox(engine::Node* n, const engine::Size& s) {
  engine::Vec2 lo(1e9f, 1e9f), hi(-1e9f, -1e9f);
  for (engine::Vec2 corner : {engine::Vec2(0, 0), engine::Vec2(s.width, 0), engine::Vec2(0, s.height),
                              engine::Vec2(s.width, s.height)}) {
    engine::Vec2 p = n->convertToWorldSpace(corner);
    lo = engine::Vec2(std::min(lo.x, p.x), std::min(lo.y, p.y));
    hi = engine::Vec2(std::max(hi.x, p.x), std::max(hi.y, p.y));
  }
  return {lo, hi};
}

inline std::pair<engine::Vec2, engine::Vec2> windowBox(engine::ui::Widget* w) { return windowBox(w, w->getSize()); }

struct InsideWindowRule {
  int depth = -1;              // levels of widgets below the root checked; -1 for all
  bool skipHolders = false;    // plain layouts only hold other widgets and draw nothing
  float slack = 0.5f;          // rounding allowed at the window's edges
};

// Every visible widget with a size under root lies inside the window; a
// hidden widget hides what it holds.
inline void expectInsideWindow(engine::Node* root, const std::string& screen, InsideWindowRule rule = {}) {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  auto expectInside = [&](const std::pair<engine::Vec2, engine::Vec2>& box, const std::string& what) {
    const auto& [lo, hi] = box;
    EXPECT_GE(lo.x, -rule.slack) << screen << ": " << what;
    EXPECT_GE(lo.y, -rule.slack) << screen << ": " << what;
    EXPECT_LE(hi.x, win.width + rule.slack) << screen << ": " << what;
    EXPECT_LE(hi.y, win.height + rule.slack) << screen << ": " << what;
  };
  std::function<void(engine::Node*, int)> walk = [&](engine::Node* n, int depth) {
    for (engine::Node* child : n->getChildren()) {
      if (!child->isVisible()) continue;
      // A clipping scroll view draws its content only inside its view: the
      // view is what must lie inside the window, not a row scrolled half out.
      auto* scroll = dynamic_cast<engine::ScrollView*>(child);
      if (scroll && scroll->isClippingToBounds()) {
        expectInside(windowBox(scroll, scroll->getViewSize()), "a scroll view");
        continue;
      }
      auto* w = dynamic_cast<engine::ui::Widget*>(child);
      bool holder = rule.skipHolders && dynamic_cast<engine::ui::Layout*>(child);
      if (w && !holder && w->getSize().width > 0 && w->getSize().height > 0) expectInside(windowBox(w), w->getName());
      if (rule.depth < 0 || depth < rule.depth) walk(child, depth + 1);
    }
  };
  walk(root, 1);
}

// A button shows a caption of its own: its title or a label it holds.
inline bool hasCaption(engine::ui::Widget* button) {
  auto* b = dynamic_cast<engine::ui::Button*>(button);
  if (b && !b->getTitleText().empty()) return true;
  for (engine::Node* child : button->getChildren()) {
    auto* label = dynamic_cast<engine::ui::Label*>(child);
    if (label && label->isVisible() && !label->getStringValue().empty()) return true;
  }
  return false;
}

// The shown captions a button holds: text or bitmap-font labels with text.
inline std::vector<engine::ui::Widget*> shownCaptions(engine::ui::Widget* button) {
  std::vector<engine::ui::Widget*> captions;
  for (engine::Node* child : button->getChildren()) {
    auto* caption = dynamic_cast<engine::ui::Widget*>(child);
    auto* text = dynamic_cast<engine::ui::Label*>(child);
    auto* letters = dynamic_cast<engine::ui::LabelBMFont*>(child);
    if (!caption || !caption->isVisible() || !(text || letters)) continue;
    if ((text ? text->getStringValue() : letters->getStringValue()).empty()) continue;
    captions.push_back(caption);
  }
  return captions;
}

// The caption a button holds (a text or bitmap-font label with text) is drawn
// within the button's plate from side to side: the drawn text's box, with
// every scale on the way to the window, against the plate's box.
inline void expectCaptionOnPlate(engine::ui::Widget* button, const std::string& screen, float slack = 0.5f) {
  ASSERT_NE(button, nullptr) << screen;
  const auto [plateLo, plateHi] = windowBox(button);
  for (engine::ui::Widget* caption : shownCaptions(button)) {
    const auto [lo, hi] = windowBox(caption);
    EXPECT_GE(lo.x, plateLo.x - slack) << screen << ": " << caption->getName() << " past the left of " << button->getName();
    EXPECT_LE(hi.x, plateHi.x + slack) << screen << ": " << caption->getName() << " past the right of " << button->getName();
  }
  auto* b = dynamic_cast<engine::ui::Button*>(button);
  engine::Node* title = b && !b->getTitleText().empty() ? static_cast<engine::Node*>(b->getTitleRenderer()) : nullptr;
  if (title && title->isVisible()) {
    const engine::Size s = title->getContentSize();
    const float left = title->convertToWorldSpace(engine::Vec2(0, 0)).x;
    const float right = title->convertToWorldSpace(engine::Vec2(s.width, 0)).x;
    EXPECT_GE(std::min(left, right), plateLo.x - slack) << screen << ": the title past the left of " << button->getName();
    EXPECT_LE(std::max(left, right), plateHi.x + slack) << screen << ": the title past the right of " << button->getName();
  }
}

// The marks a button holds (a count badge, a "new" tag: its shown pictures)
// cover none of its shown captions.
inline void expectMarksClearOfCaption(engine::ui::Widget* button, const std::string& screen, float slack = 1) {
  ASSERT_NE(button, nullptr) << screen;
  for (engine::ui::Widget* caption : shownCaptions(button)) {
    const auto [lo, hi] = windowBox(caption);
    for (engine::Node* other : button->getChildren()) {
      auto* mark = dynamic_cast<engine::ui::ImageView*>(other);
      if (!mark || !mark->isVisible()) continue;
      const auto [mlo, mhi] = windowBox(mark);
      const float w = std::min(hi.x, mhi.x) - std::max(lo.x, mlo.x);
      const float h = std::min(hi.y, mhi.y) - std::max(lo.y, mlo.y);
      EXPECT_FALSE(w > slack && h > slack)
          << screen << ": " << mark->getName() << " over " << caption->getName() << " of " << button->getName();
    }
  }
}

// Every tab of a screen ("tag_button0", "tag_button1", ...) keeps its caption
// on its plate, clear of the marks on the tab.
inline void expectTabCaptionsOnPlates(engine::Node* root, const std::string& screen) {
  std::function<engine::ui::Widget*(engine::Node*, const std::string&)> named = [&](engine::Node* n,
                                                                                   const std::string& name) {
    for (engine::Node* child : n->getChildren()) {
      auto* w = dynamic_cast<engine::ui::Widget*>(child);
      if (w && w->getName() == name) return w;
      if (engine::ui::Widget* found = named(child, name)) return found;
    }
    return static_cast<engine::ui::Widget*>(nullptr);
  };
  for (int i = 0; i < 10; ++i) {
    engine::ui::Widget* tab = named(root, "tag_button" + std::to_string(i));
    if (!tab) break;
    expectCaptionOnPlate(tab, screen);
    expectMarksClearOfCaption(tab, screen);
  }
}

}  // namespace zr::test
