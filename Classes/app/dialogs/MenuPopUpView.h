// MenuPopUpView: the main menu: recharge, VIP, support forum, handbook,
// settings and help. Each choice closes the menu a moment later.
#pragma once
#include <string>

#include "app/dialogs/PopUpAnimationLayer.h"
#include "engine/ui/Widget.h"

class MenuPopUpView : public PopUpAnimationLayer {
 public:
  enum MenuTag { kMenuIap = 0, kMenuVip, kMenuSupport, kMenuBook, kMenuSetting, kMenuHelp };
  // Addresses of the support forum and the help page (settings).
  static constexpr const char* kSupportUrlKey = "zr_support_url";
  static constexpr const char* kHelpUrlKey = "zr_help_url";
  static constexpr const char* kDefaultSupportUrl = "https://127.0.0.1/support";
  static constexpr const char* kDefaultHelpUrl = "https://127.0.0.1/help";

  ZR_POPUP_CREATE_FUNC(MenuPopUpView, "MenuPopUpView")

  bool initWithFile(const char* stem) override;
  void onPopUpDidHide() override;
  void onEnter() override;
  void onMenuTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onCloseTouched(engine::Ref* sender, engine::ui::TouchEventType event);

 private:
  bool m_chosen = false;
  static std::string urlSetting(const char* key, const char* fallback);
};
