// LogoLayer: the two splash logos shown at start-up on a white screen. The
// first (type 0) leads to the second, the second to the login screen, each
// after 2.2 s of frame time.
#pragma once
#include "app/BaseLayer.h"

namespace engine {
class Sprite;
}

class LogoLayer : public BaseLayer {
 public:
  static constexpr float kShowSeconds = 2.2f;
  static constexpr const char* kFirstLogo = "loading/vlogo.png";
  static constexpr const char* kSecondLogo = "loading/startlogo.png";

  ZR_SCREEN_CREATE_FUNC(LogoLayer)

  bool init() override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;

  void setType(int type) { m_type = type; }
  int getType() const { return m_type; }
  engine::Sprite* getLogo() const { return m_logo; }

 private:
  int m_type = 0;
  float m_elapsed = 0;
  bool m_done = false;
  engine::Sprite* m_logo = nullptr;
};
