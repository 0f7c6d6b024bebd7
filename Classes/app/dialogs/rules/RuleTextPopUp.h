// RuleTextPopUp: a rule or help dialog whose content is one scrolled text
// assembled from localisation keys, rebuilt at every entry, with one OK
// button that closes it. Each member says only its text and its caption.
#pragma once
#include <string>

#include "app/dialogs/PopUpAnimationLayer.h"
#include "app/dialogs/rules/RulePopUpKit.h"

namespace engine {
namespace ui {
class Label;
class ScrollView;
}  // namespace ui
}  // namespace engine

class RuleTextPopUp : public PopUpAnimationLayer {
 public:
  static constexpr const char* kLayoutStem = "LadderRulePopUp";

  bool initWithFile(const char* stem) override;
  void onEnter() override;
  void onExit() override;
  void onPopUpDidHide() override;
  void loadMyInfo();
  engine::ui::Label* getTextLabel() const { return m_text; }

 protected:
  virtual RulePopUpKit::OkCaption okCaption() const { return RulePopUpKit::kCaptionLayoutLabel; }
  virtual std::string ruleText() const = 0;

 private:
  engine::ui::ScrollView* m_scroll = nullptr;
  engine::ui::Label* m_text = nullptr;
};
