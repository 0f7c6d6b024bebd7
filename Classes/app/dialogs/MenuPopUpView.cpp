/*
 * Builds the menu from a table of six entries and turns a tap into a shop page, a change of state
 * on the screen host, or a web page. The table index becomes the button's tag, and the tag selects
 * the action. After a choice the menu waits briefly, runs the hide animation and then removes
 * itself; the close button goes straight to the hide animation.
 */
#include "app/dialogs/MenuPopUpView.h"

#include "app/BaseLayer.h"
#include "app/ScreenHost.h"
#include "app/UIUtil.h"
#include "app/util/LocalizationUtil.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "platform/NativeUIManager.h"

using namespace engine;

namespace {
struct MenuEntry {
  const char* button;
  const char* label;
  const char* key;  // null: the literal "VIP"
};
// The order must match MenuTag, since the index of a row is set as its button's tag: row 4,
// btn_setting, has to be kMenuSetting (4). A row moved alone would run another entry's action.
const MenuEntry kEntries[] = {
    {"btn_iap", "label_iap", "MainMenu_Iap"},         {"btn_vip", "label_vip", nullptr},
    {"btn_gm", "label_gm", "MainMenu_Support"},       {"btn_book", "label_book", "MainMenu_Book"},
    {"btn_setting", "label_setting", "MainMenu_Setting"}, {"btn_help", "label_help", "MainMenu_Help"},
};
constexpr int kBookState = 20;
constexpr int kSettingState = 22;
}  // namespace

bool MenuPopUpView::initWithFile(const char* stem) {
  if (!PopUpAnimationLayer::initWithFile(stem)) return false;
  LocalizationUtil* l = LocalizationUtil::getInstance();
  if (auto* title = getWidget<ui::Label>("title_label")) {
    UIUtil::setUILabelBasicAttr(title, "hanti.ttf", 36, Color3B(68, 41, 16));
    UIUtil::setUILabelShadow(title, Size(1.5f, -1.5f), Color4F(0.53333336f, 0.40784314f, 0.3137255f, 1.0f));
    title->setText(l->getDataByKey("MainMenu_Title"));
  }
  if (auto* close = getWidget<ui::Button>("close_button")) {
    UIUtil::setUIButtonBasicAttr(close, "Arial Black.ttf", 24, UIUtil::getColorByType(kColorTypeDarkBrown));
    UIUtil::setUIButtonBold(close, 0.8f);
    close->addTouchEventListener(this, ui::toucheventselector(&MenuPopUpView::onCloseTouched));
  }
  if (auto* closeLabel = getWidget<ui::Label>("close_label")) {
    UIUtil::setUILabelBasicAttr(closeLabel, "Arial Black.ttf", 24, UIUtil::getColorByType(kColorTypeDarkBrown));
    closeLabel->setText(l->getDataByKey("Common_CloseBtn"));
  }
  for (int tag = 0; tag < 6; ++tag) {
    const MenuEntry& e = kEntries[tag];
    if (auto* button = getWidget<ui::Button>(e.button)) {
      button->setTag(tag);
      button->addTouchEventListener(this, ui::toucheventselector(&MenuPopUpView::onMenuTouched));
    }
    auto* label = getWidget<ui::Label>(e.label);
    // The button above is already wired, so an entry without a label still works.
    if (!label) continue;
    UIUtil::setUILabelBasicAttr(label, "hanti.ttf", 30, Color3B(255, 255, 255));
    if (e.key) {
      UIUtil::setUILabelBoldStroke(label, Color3B(0, 0, 0), 3, 1);
      label->setText(l->getDataByKey(e.key));
    } else {
      UIUtil::setUILabelStroke(label, Color3B(0, 0, 0), 2);
      label->setText("VIP");
    }
  }
  return true;
}

// A stored setting wins; the built-in address is used when the key has no value.
std::string MenuPopUpView::urlSetting(const char* key, const char* fallback) {
  return UserDefault::getInstance()->getStringForKey(key, fallback);
}

void MenuPopUpView::onMenuTouched(Ref* sender, ui::TouchEventType event) {
  // m_chosen covers the 0.15 seconds before hideAnimation runs, when isHiding() is still false and
  // a second tap could start another action.
  if (event != ui::TOUCH_EVENT_ENDED || isHiding() || m_chosen) return;
  auto* button = dynamic_cast<Node*>(sender);
  if (!button) return;
  playButtonSound();
  // The host may be null: the choice then does nothing but still closes the menu.
  ScreenHost* host = BaseLayer::getScreenHost();
  switch (button->getTag()) {
    case kMenuIap:
      if (host) host->showShop(1, true);
      break;
    case kMenuVip:
      if (host) host->showShop(2, true);
      break;
    case kMenuSupport:
      NativeUIManager::getInstance()->goToUrl(urlSetting(kSupportUrlKey, kDefaultSupportUrl), true);
      break;
    case kMenuBook:
      if (host) host->setNextState(kBookState, 0);
      break;
    case kMenuSetting:
      if (host) host->setNextState(kSettingState, 0);
      break;
    case kMenuHelp:
      NativeUIManager::getInstance()->goToUrl(urlSetting(kHelpUrlKey, kDefaultHelpUrl), true);
      break;
    default:
      // An unknown tag leaves m_chosen unset, so the menu stays open and usable.
      return;
  }
  // Inert until it has closed: one choice per opening.
  m_chosen = true;
  runAction(Sequence::create({DelayTime::create(0.15f), CallFunc::create([this] { hideAnimation(); })}));
}

// Clears the choice at each entry; a menu object shown a second time would otherwise ignore every
// entry.
void MenuPopUpView::onEnter() {
  PopUpAnimationLayer::onEnter();
  m_chosen = false;
}

// Does not look at m_chosen, so it also works during the delay after a choice. The delayed
// hideAnimation then finds the dialog hiding and returns at once.
void MenuPopUpView::onCloseTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED || isHiding()) return;
  playButtonSound();
  hideAnimation();
}

void MenuPopUpView::onPopUpDidHide() { removeSelf(); }
