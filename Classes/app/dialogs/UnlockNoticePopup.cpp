/*
 * Shows one unlock at a time and reuses the same dialog object for the next. Entering starts a
 * short wait before taps count; a tap then detaches the dialog without the hide animation, takes
 * the next id from the game data's list and, if there is one, shows itself again and loads that
 * row. Loading also marks the row as shown and saves that.
 */
#include "app/dialogs/UnlockNoticePopup.h"

#include "app/BaseLayer.h"
#include "app/ScreenHost.h"
#include "app/SettingCache.h"
#include "app/UIUtil.h"
#include "app/widgets/MaskSprite.h"
#include "data/config/OpenSystemConfig.h"
#include "data/config/OpenSystemDat.h"
#include "data/model/GameData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Array.h"
#include "engine/Integer.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"

using namespace engine;

namespace {
// Tags that let a repeated entry or load find and replace the earlier timer and picture.
constexpr int kReadyActionTag = 0x554e;
constexpr int kPictureTag = 0x5550;
}  // namespace

bool UnlockNoticePopup::initWithFile(const char* stem) {
  if (!PopUpAnimationLayer::initWithFile(stem)) return false;
  if (ui::Widget* panel = getWidgetByName("panel")) {
    panel->setTouchEnabled(true);
    panel->addTouchEventListener(this, ui::toucheventselector(&UnlockNoticePopup::onPanelTouched));
  }
  m_title = getWidget<ui::Label>("system_title_label");
  UIUtil::setUILabelBasicAttr(m_title, "hanti.ttf", 30, UIUtil::getColorByType(kColorTypeDarkBrown));
  m_image = getWidget<ui::ImageView>("open_system_img");
  return true;
}

void UnlockNoticePopup::onEnter() {
  PopUpAnimationLayer::onEnter();
  m_touchReady = false;
  // Drops a timer left from an earlier entry, which could otherwise make the new notice ready
  // before its full delay.
  stopActionByTag(kReadyActionTag);
  Action* ready = Sequence::create({DelayTime::create(kTouchReadyDelay), CallFunc::create([this] { m_touchReady = true; })});
  ready->setTag(kReadyActionTag);
  runAction(ready);
}

void UnlockNoticePopup::onExit() { PopUpAnimationLayer::onExit(); }

// Ends the wait early; other animation names are ignored.
void UnlockNoticePopup::actionOnAnimationEnd(const std::string& animation) {
  if (animation == kRankUpAnimation) m_touchReady = true;
}

// An id without a row changes nothing: the previous title, picture and id stay.
void UnlockNoticePopup::load(int systemId) {
  OpenSystemDat* row = GetOpenSystemConfig()->getInfo(systemId);
  if (!row) return;
  m_systemId = systemId;
  if (m_title) m_title->setText(row->getDes());
  if (m_image) {
    // The object is reused, so without this the pictures of successive unlocks would pile up.
    m_image->removeChildByTag(kPictureTag);
    MaskSprite* picture = MaskSprite::create();
    picture->initWithFileAndMask(("UI/activity_960/" + row->getImgName()).c_str(), kMaskFile);
    picture->setPosition(Vec2(m_image->getSize().width / 2, m_image->getSize().height / 2));
    picture->setTag(kPictureTag);
    m_image->addChild(picture);
  }
  row->setHasRuned(false);
  row->setHasShow(true);
  SettingCache::getInstance()->saveNewImgCache();
}

// With [5, 12, 99] and no row for 99, the call drops 99, returns 12 and leaves [5]. An entry that
// is not an Integer is dropped too.
int UnlockNoticePopup::takeNextUnlockId() {
  Array* ids = GetGameData()->getUnlockSysIDs();
  while (ids && !ids->empty()) {
    auto* id = dynamic_cast<Integer*>(ids->lastObject());
    // The value is read before the removal, which may free the object.
    int value = id ? static_cast<int>(id->getValue()) : -1;
    ids->removeLastObject();
    if (id && GetOpenSystemConfig()->getInfo(value)) return value;
  }
  return -1;
}

void UnlockNoticePopup::onPanelTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED || !m_touchReady) return;
  // Cleared first, so a further tap cannot take another id from the list before the wait has run
  // again.
  m_touchReady = false;
  retain();
  autorelease();
  removeSelf();
  int next = takeNextUnlockId();
  ScreenHost* host = BaseLayer::getScreenHost();
  if (next == -1 || !host || !host->getPopUpLayer()) return;
  showInParent(host->getPopUpLayer(), 0);
  load(next);
}

void UnlockNoticePopup::onPopUpDidHide() { removeSelf(); }
