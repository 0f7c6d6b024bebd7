/*
 * Pages through the configured notice pictures, one for each press of the close button. Entering
 * shows the first; m_index points at the next one to show, and when showImg() finds none left, the
 * layer removes itself. With no pictures configured, the first press closes it.
 */
#include "screens/hub/NoticePictureLayer.h"

#include "app/dialogs/PopUpAnimationLayer.h"
#include "app/util/LocalizationUtil.h"
#include "data/config/NoticePictureConfig.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"

using namespace engine;

bool NoticePictureLayer::init() {
  if (!BaseLayer::init() || !loadLayout("NoticePictureShowLayer")) return false;
  getTouchGroup()->setTouchPriority(kTouchPriority);
  m_names = GetNoticePictureConfig()->getPictureNames();
  m_bg = getWidget<ui::ImageView>("bg_img");
  if (ui::Widget* close = getWidgetByName("close_button")) {
    close->addTouchEventListener(this, ui::toucheventselector(&NoticePictureLayer::onCloseTouched));
  }
  const char* closeText = LocalizationUtil::getInstance()->getDataByKey("I_know_Btn_Txt");
  if (auto* l = getWidget<ui::LabelBMFont>("close_label")) l->setText(closeText);
  return true;
}

void NoticePictureLayer::onEnter() {
  BaseLayer::onEnter();
  m_index = 0;
  showImg();
}

bool NoticePictureLayer::showImg() {
  if (m_index >= m_names.size()) return false;
  // The texture path is built from the configured name: a name "a" loads notice/a.jpg.
  if (m_bg) m_bg->loadTexture("notice/" + m_names[m_index] + ".jpg");
  ++m_index;
  return true;
}

void NoticePictureLayer::onCloseTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  if (showImg()) return;
  // Removal may drop the last reference while this handler is still running; the extra retain,
  // balanced by autorelease, keeps the layer alive until the pool is drained.
  retain();
  autorelease();
  removeFromParentAndCleanup(true);
}
