// ScreenHost: what screens, dialogs and widgets ask of the scene that shows
// them (the game scene implements it and registers itself): the completed-
// main-quest check, the release of touch-shield keys, the dialog layers, the
// toast, the shop overlay, a screen switch and the rank-change check. Until
// one is registered nothing is asked and there are no dialog layers;
// templates are then read from their files (templateOf).
#pragma once
#include <string>

namespace engine {
class Node;
namespace ui {
class Widget;
}
}  // namespace engine

class ScreenHost {
 public:
  // The registered host's template, else the file read afresh.
  static engine::ui::Widget* templateOf(const std::string& file);
  // A copy of the template laid into owner at its origin, taking no touch of
  // its own, with owner sized to it; null when the template cannot load.
  static engine::ui::Widget* mountTemplate(engine::ui::Widget* owner, const std::string& file);

  virtual ~ScreenHost() = default;
  virtual void checkIfHasCompleteMainQuest() = 0;
  virtual void disableTouchProtection(const std::string& key) = 0;
  // Drops every hold on the key (a screen forced off lets go of its own keys
  // however often it took them).
  virtual void releaseTouchProtection(const std::string& key) { disableTouchProtection(key); }
  virtual engine::Node* getPopUpLayer() { return nullptr; }
  virtual engine::Node* getTopPopUpLayer() { return nullptr; }
  virtual void showMsg(const std::string& text) {}
  virtual void showShop(int tab, bool animated) {}
  virtual void setNextState(int state, int subState) {}
  virtual void onCheckRankChange() {}
  // The cached template of a layout file (clone it before use); null when
  // it cannot load.
  virtual engine::ui::Widget* getWidget(const std::string& file);
};
