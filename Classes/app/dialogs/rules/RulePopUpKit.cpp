/*
 * Prepares and fills dialogs that show one scrolled text. A dialog calls setup once its layout has
 * loaded, keeps the label and scroll view it gets back, and passes both to showText whenever the
 * text is to be rebuilt. keysOf, localised and assemble, run in that order, produce the text.
 * Widgets the layout lacks are skipped, and showText does nothing when the label or scroll view is
 * null.
 */
#include "app/dialogs/rules/RulePopUpKit.h"

#include "app/UIUtil.h"
#include "app/dialogs/PopUpAnimationLayer.h"
#include "app/util/LocalizationUtil.h"
#include "engine/LabelTTF.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

ui::Label* RulePopUpKit::setup(PopUpAnimationLayer* dialog, OkCaption caption, ui::ScrollView** scrollOut) {
  LocalizationUtil* l = LocalizationUtil::getInstance();
  if (auto* title = dialog->getWidget<ui::Label>("title_label")) {
    UIUtil::setUILabelBasicAttr(title, "hanti.ttf", 36, Color3B(68, 41, 16));
    UIUtil::setUILabelShadow(title, Size(1.5f, -1.5f), Color4F(0.53333336f, 0.40784314f, 0.3137255f, 1.0f));
    title->setText(l->getDataByKey("LadderRuleTitle"));
  }
  if (auto* ok = dialog->getWidget<ui::Button>("button_1")) {
    ok->setTouchEnabled(true);
    ok->addTouchEventListener([dialog](Ref*, ui::TouchEventType event) {
      // Only a completed tap counts, and taps that arrive while the dialog is already hiding are
      // dropped, so the hide is not started twice.
      if (event != ui::TOUCH_EVENT_ENDED || dialog->isHiding()) return;
      PopUpAnimationLayer::playButtonSound();
      dialog->hideAnimation();
    });
    auto* layoutLabel = dynamic_cast<ui::LabelBMFont*>(ui::Helper::seekWidgetByName(ok, "label_1"));
    // The added label takes the place of the layout's one, which is hidden; the other two kinds
    // reuse the layout's label, and kCaptionLadder then styles the button too.
    if (caption == kCaptionAddedLabel) {
      auto* added = ui::LabelBMFont::create();
      added->setFntFile("UI/font/greenbtn.fnt");
      added->setText(l->getDataByKey("Common_OKBtn"));
      // Centred on the button, raised a little as the green plate's face is.
      added->setPosition(Vec2(ok->getSize().width / 2, ok->getSize().height / 2 + 6));
      ok->addChild(added);
      if (layoutLabel) layoutLabel->setVisible(false);
    } else if (layoutLabel) {
      layoutLabel->setText(l->getDataByKey("Common_OKBtn"));
    }
    if (caption == kCaptionLadder) {
      UIUtil::setUIButtonBasicAttr(ok, "Arial Black.ttf", 24, UIUtil::getColorByType(kColorTypeDarkBrown));
      UIUtil::setUIButtonBold(ok, 0.8f);
    }
  }
  auto* scroll = dialog->getWidget<ui::ScrollView>("scroll");
  if (scrollOut) *scrollOut = scroll;
  return scroll ? createTextLabel(scroll) : nullptr;
}

ui::Label* RulePopUpKit::createTextLabel(ui::ScrollView* scroll) {
  ui::Label* label = ui::Label::create();
  // Height 0 lets the label grow with its wrapped text; showText reads that height back.
  label->setTextAreaSize(Size(scroll->getSize().width, 0));
  UIUtil::setUILabelBasicAttr(label, "Arial Black.ttf", 20, UIUtil::getColorByType(kColorTypeDarkBrown));
  label->setAnchorPoint(Vec2(0, 0));
  scroll->addChild(label);
  return label;
}

// Texts "a" and "b" with blankLines 1 give "a\nb\n\n"; a negative blankLines counts as 0.
std::string RulePopUpKit::assemble(const std::vector<std::string>& texts, int blankLines) {
  std::string out;
  for (const std::string& t : texts) out += t + "\n";
  out.append(static_cast<size_t>(blankLines > 0 ? blankLines : 0), '\n');
  return out;
}

// Both ends are included: ("Upgrade_Help", 1, 6) gives Upgrade_Help1 to Upgrade_Help6, and first
// above last gives an empty list.
std::vector<std::string> RulePopUpKit::keysOf(const std::string& prefix, int first, int last) {
  std::vector<std::string> keys;
  for (int i = first; i <= last; ++i) keys.push_back(prefix + std::to_string(i));
  return keys;
}

std::vector<std::string> RulePopUpKit::localised(const std::vector<std::string>& keys) {
  std::vector<std::string> texts;
  for (const std::string& k : keys) texts.push_back(LocalizationUtil::getInstance()->getDataByKey(k));
  return texts;
}

void RulePopUpKit::showText(ui::ScrollView* scroll, ui::Label* label, const std::string& text) {
  if (!scroll || !label) return;
  label->setVisible(false);
  label->setVisible(true);
  label->setText(text);
  label->setPosition(Vec2(0, 0));
  // Must follow setText, because the label's height depends on the new text.
  scroll->setInnerContainerSize(Size(scroll->getSize().width, label->getSize().height));
  scroll->jumpToTop();
}
