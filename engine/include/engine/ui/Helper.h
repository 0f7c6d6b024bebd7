// Helper: widget lookups in a widget tree. The seek functions search the
// whole subtree (the root included) depth first and return null when
// nothing matches; requireWidget also reports the missing name, so a layout
// that lacks a widget the code expects is a clear error, never a crash.
#pragma once
#include <functional>
#include <string>

namespace engine {
namespace ui {

class Widget;

class Helper {
 public:
  using MissingWidgetHandler = std::function<void(const std::string& scope, const std::string& name)>;

  static Widget* seekWidgetByName(Widget* root, const std::string& name);
  static Widget* seekWidgetByTag(Widget* root, int tag);
  // The same as seekWidgetByName, but a miss is logged and handed to the
  // missing-widget handler with the scope's name.
  static Widget* requireWidget(Widget* root, const std::string& name);
  template <class T>
  static T* requireWidgetAs(Widget* root, const std::string& name) {
    return dynamic_cast<T*>(requireWidget(root, name));
  }
  // Null restores the default (log only). Tests install one that fails.
  static void setMissingWidgetHandler(MissingWidgetHandler handler);
};

}  // namespace ui
}  // namespace engine
