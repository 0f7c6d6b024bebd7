// PopUpAnimationLayer: the base of every dialog. It loads its look from a
// layout, swallows the touches of everything beneath it, pops its
// "popup_panel" in with a short scale animation and out with a scale and
// fade, and offers hooks around both animations and for its observers.
// While the hide animation runs the dialog is "hiding": its buttons are
// inert, so a second tap cannot act twice.
#pragma once
#include <string>

#include "engine/Node.h"

namespace engine {
namespace ui {
class TouchGroup;
class Widget;
}  // namespace ui
}  // namespace engine

class PopUpAnimationLayer : public engine::Node {
 public:
  static constexpr int kTouchPriority = -70;
  static constexpr int kTopTouchPriority = -100;

  PopUpAnimationLayer();
  ~PopUpAnimationLayer() override;

  virtual bool initWithFile(const char* stem);
  virtual void addNotificationListener() {}
  virtual void onPopUpWillShow() {}
  virtual void onPopUpDidShow() {}
  virtual void onPopUpWillHide() {}
  virtual void onPopUpDidHide() {}
  void onEnter() override;
  void onExit() override;

  // Re-parents the dialog (its actions stopped) and runs the show animation.
  void showInParent(engine::Node* parent, int z);
  void hideAnimation();
  bool isHiding() const { return m_hiding; }

  engine::ui::TouchGroup* getTouchGroup() const { return m_touchGroup; }
  engine::ui::Widget* getRootPanel() const { return m_rootPanel; }
  engine::ui::Widget* getPopupPanel() const { return m_popupPanel; }

  // A widget of the layout; a miss is reported (ui::Helper::requireWidget).
  engine::ui::Widget* getWidgetByName(const std::string& name) const;
  template <class T>
  T* getWidget(const std::string& name) const {
    return dynamic_cast<T*>(getWidgetByName(name));
  }
  // True when the dialog sits on the game scene's top dialog layer.
  bool isOnTopPopUpLayer() const;

  // The button sound every dialog and widget button plays first.
  static void playButtonSound();

 protected:
  // Removes the dialog from its parent with cleanup, kept alive until the
  // frame ends so a caller on its own stack is not destroyed under it.
  void removeSelf();

  engine::ui::TouchGroup* m_touchGroup = nullptr;
  engine::ui::Widget* m_rootPanel = nullptr;
  engine::ui::Widget* m_popupPanel = nullptr;

 private:
  bool m_hiding = false;
};

// The one factory form of every dialog: construct, initialise with its own
// layout stem, autorelease; null (the object destroyed) when it cannot load.
#define ZR_POPUP_CREATE_FUNC(Type, stem) \
  static Type* create() {                \
    Type* popup = new Type;              \
    if (popup->initWithFile(stem)) {     \
      popup->autorelease();              \
      return popup;                      \
    }                                    \
    delete popup;                        \
    return nullptr;                      \
  }
