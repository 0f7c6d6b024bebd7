/*
 * Finds a card dialog's widgets by name and gives them a shared look and localized text. A missing
 * label or button is skipped, except in bind, which reports it so that a dialog can refuse to open
 * with a dead button.
 */
#include "screens/cards/DialogStyle.h"

#include "app/UIUtil.h"
#include "app/dialogs/PopUpAnimationLayer.h"
#include "app/util/LocalizationUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "screens/cards/WidgetText.h"

using namespace engine;

namespace DialogStyle {

void title(PopUpAnimationLayer* dialog, const char* key) {
  auto* label = dialog->getWidget<ui::Label>("title_label");
  if (!label) return;
  UIUtil::setUILabelBasicAttr(label, "hanti.ttf", 36, Color3B(68, 41, 16));
  UIUtil::setUILabelShadow(label, Size(1.5f, -1.5f), Color4F(136 / 255.0f, 104 / 255.0f, 80 / 255.0f, 1));
  label->setText(LocalizationUtil::getInstance()->getDataByKey(key));
}

void button(PopUpAnimationLayer* dialog, const char* button, const char* label, const char* key) {
  if (auto* b = dialog->getWidget<ui::Button>(button)) {
    UIUtil::setUIButtonBasicAttr(b, "Arial Black.ttf", 24, UIUtil::getColorByType(kColorTypeDarkBrown));
    UIUtil::setUIButtonBold(b, 0.8f);
    b->setTouchEnabled(true);
  }
  // The caption is a separate widget, so its text is set whether or not the button was found.
  WidgetText::set(dialog->getWidgetByName(label), LocalizationUtil::getInstance()->getDataByKey(key));
}

void text(PopUpAnimationLayer* dialog, const char* name, const char* key, float size, bool colour) {
  auto* label = dialog->getWidget<ui::Label>(name);
  if (!label) return;
  // With colour false the label keeps the colour it already has; only font, size and boldness
  // change.
  UIUtil::setUILabelBasicAttr(label, "Arial Black.ttf", size,
                              colour ? UIUtil::getColorByType(kColorTypeBrown) : label->getColor());
  UIUtil::setUILabelBold(label, 0.3f);
  label->setText(LocalizationUtil::getInstance()->getDataByKey(key));
}

void message(PopUpAnimationLayer* dialog, const char* key) {
  LocalizationUtil* loc = LocalizationUtil::getInstance();
  if (auto* title = dialog->getWidget<ui::Label>("title_label")) {
    UIUtil::setUILabelBasicAttr(title, "hanti.ttf", 30, UIUtil::getColorByType(kColorTypeDarkBrown));
    title->setText(loc->getDataByKey("Common_MsgTitle"));
  }
  if (auto* message = dialog->getWidget<ui::Label>("message_label")) {
    UIUtil::setUILabelBasicAttr(message, "Arial Black.ttf", 20, UIUtil::getColorByType(kColorTypeBrown));
    message->setText(loc->getDataByKey(key));
  }
}

bool bind(PopUpAnimationLayer* dialog, const char* button, const char* label, const char* key,
          ui::SEL_TouchEvent handler) {
  auto* b = dialog->getWidget<ui::Button>(button);
  // Checked before any styling, so a missing button leaves its row untouched. Rows bound earlier
  // by the template stay bound.
  if (!b) return false;
  // The qualifier is needed because the parameter named button hides the function of that name.
  DialogStyle::button(dialog, button, label, key);
  b->addTouchEventListener(dialog, handler);
  return true;
}

}  // namespace DialogStyle
