// Layer: a full-window node that can take touches and the back key while it
// is on stage. Touches are off by default; when on, the layer registers as a
// standard delegate, or in one-by-one mode as a targeted, swallowing
// delegate at its touch priority.
#pragma once
#include "engine/Node.h"
#include "engine/TouchDelegate.h"

namespace engine {

class Layer : public Node, public TouchDelegate, public KeypadDelegate {
 public:
  enum class TouchMode { AllAtOnce, OneByOne };

  static Layer* create();
  Layer();
  ~Layer() override;
  bool init() override;

  virtual void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return m_touchEnabled; }
  virtual void setTouchMode(TouchMode mode);
  TouchMode getTouchMode() const { return m_touchMode; }
  virtual void setTouchPriority(int priority);
  int getTouchPriority() const { return m_touchPriority; }
  void setSwallowsTouches(bool swallows) { m_swallows = swallows; }
  virtual void registerWithTouchDispatcher();
  void setKeypadEnabled(bool enabled);
  bool isKeypadEnabled() const { return m_keypadEnabled; }

  void onEnter() override;
  void onExit() override;

 protected:
  void reregister();

  bool m_touchEnabled = false;
  TouchMode m_touchMode = TouchMode::AllAtOnce;
  int m_touchPriority = 0;
  bool m_swallows = true;
  bool m_keypadEnabled = false;
};

}  // namespace engine
