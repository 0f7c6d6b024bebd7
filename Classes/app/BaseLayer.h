// BaseLayer: the base of every full screen. On entering the stage it adds
// the screen's notification observers, schedules its per-frame update and
// runs the completed-main-quest check; on leaving it unschedules, removes
// every observer of the screen and releases the screen's touch-shield keys.
// So a screen off stage receives neither notifications nor updates.
#pragma once
#include <string>
#include <vector>

#include "engine/Dictionary.h"
#include "engine/Layer.h"
#include "engine/ui/Helper.h"
#include "engine/ui/TouchGroup.h"
#include "engine/ui/Widget.h"

class ScreenHost;

class BaseLayer : public engine::Layer {
 public:
  static constexpr const char* kQuestGainRewardRoute = "gamelogic.questHandler.questGainReward";

  BaseLayer();
  ~BaseLayer() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override {}

  virtual void checkIfHasCompleteMainQuest();
  virtual void addNotificationListener();
  virtual void registerTouchProtects() {}
  virtual void clearTouchProtects();
  virtual void onReceiveGainQuestReward(engine::Dictionary* reply);
  void clearNotificationListener();

  const std::vector<std::string>& getTouchProtectKeys() const { return m_touchProtectKeys; }

  // The scene that shows the screens (not owned; null: none yet).
  static void setScreenHost(ScreenHost* host);
  static ScreenHost* getScreenHost();

 protected:
  // Loads "UI/" + stem (+ resolution suffix) + ".json", adds it as a child
  // and keeps its touch group; false (nothing added) when it cannot load.
  bool loadLayout(const std::string& stem);
  engine::ui::TouchGroup* getTouchGroup() const { return m_touchGroup; }
  // A widget of the loaded layout by name; a missing one is reported (see
  // engine::ui::Helper::requireWidget) and gives null.
  engine::ui::Widget* getWidgetByName(const std::string& name) const;
  template <class T>
  T* getWidget(const std::string& name) const {
    return dynamic_cast<T*>(getWidgetByName(name));
  }

  std::vector<std::string> m_touchProtectKeys;

 private:
  engine::ui::TouchGroup* m_touchGroup = nullptr;
};

// The one factory form of every screen: construct, initialise, autorelease;
// null (and the object destroyed) when initialisation fails.
#define ZR_SCREEN_CREATE_FUNC(Type)  \
  static Type* create() {            \
    Type* screen = new Type;         \
    if (screen->init()) {            \
      screen->autorelease();         \
      return screen;                 \
    }                                \
    delete screen;                   \
    return nullptr;                  \
  }
