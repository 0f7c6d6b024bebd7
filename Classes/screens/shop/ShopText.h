// ShopText: the small text and widget helpers the shop screens share: a
// localised key, an "x%d" count, and showing a widget with its touches.
#pragma once
#include <string>

#include "app/util/LocalizationUtil.h"
#include "engine/ui/Widget.h"

namespace shoptext {

inline const char* loc(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }

inline std::string times(int n) { return "x" + std::to_string(n); }

// Shown and touchable, or hidden and inert; null is ignored.
inline void enable(engine::ui::Widget* w, bool on) {
  if (!w) return;
  w->setVisible(on);
  w->setEnabled(on);
}

}  // namespace shoptext
