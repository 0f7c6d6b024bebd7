/*
 * Shows the share screen and takes the picture without its own controls in it. init wires the
 * widgets once, while onEnter reads the login platform and fills in icons, nick and head each time
 * the layer enters. tryShare depends on the platform stored by onEnter; until then it is 0 and
 * nothing is shared. The two share buttons take the same path and differ only in the scene number
 * they pass.
 */
#include "screens/social/ShareLayer.h"

#include "app/UIUtil.h"
#include "app/dialogs/PopUpAnimationLayer.h"
#include "app/util/LocalizationUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "platform/PYLKManager.h"
#include "screens/social/ShareKit.h"

using namespace engine;

bool ShareLayer::init() {
  if (!BaseLayer::init() || !loadLayout("CardShareView")) return false;
  getTouchGroup()->setTouchPriority(kTouchPriority);
  m_headFrame = getWidget<ui::ImageView>("head_frame_img");
  m_headPlayer = getWidget<ui::Label>("head_player_label");
  m_return = getWidget<ui::Button>("return_btn");
  m_toFriend = getWidget<ui::Button>("share_to_friend_btn");
  m_toOthers = getWidget<ui::Button>("share_to_others_btn");
  m_friendImg = getWidget<ui::ImageView>("share_to_friend_img");
  m_otherImg = getWidget<ui::ImageView>("share_to_other_img");
  m_otherLabel = getWidget<ui::Label>("share_to_other_label");
  m_maskDown = getWidgetByName("mask_bg_down");
  auto* friendLabel = getWidget<ui::Label>("share_to_friend_label");
  // onEnter and tryShare use the stored pointers without testing them, so a layout that lacks one
  // is refused here. head_img and mask_bg_up must exist too, although no pointer to them is kept;
  // the logo below is optional.
  if (!m_headFrame || !m_headPlayer || !m_return || !m_toFriend || !m_toOthers || !m_friendImg || !m_otherImg ||
      !m_otherLabel || !m_maskDown || !friendLabel || !getWidgetByName("head_img") || !getWidgetByName("mask_bg_up")) {
    return false;
  }
  if (auto* logo = getWidget<ui::ImageView>("logo_img")) logo->loadTexture("UI/share_960/sharelogo.png");
  m_return->addTouchEventListener(this, ui::toucheventselector(&ShareLayer::onReturnTouched));
  m_toFriend->addTouchEventListener(this, ui::toucheventselector(&ShareLayer::onShareToFriendTouched));
  m_toOthers->addTouchEventListener(this, ui::toucheventselector(&ShareLayer::onShareToOthersTouched));
  for (ui::Label* label : {friendLabel, m_otherLabel}) {
    UIUtil::setUILabelBasicAttr(label, "Arial Black.ttf", 24, UIUtil::getColorByType(kColorTypeDarkBrown));
    UIUtil::setUILabelBold(label, 0.8f);
    // Anchored at the middle of its left edge, the text starts at x 18 whatever its length in the
    // current language. The y position stays as the layout set it.
    label->setAnchorPoint(Vec2(0, 0.5f));
    label->setPosition(Vec2(18, label->getPosition().y));
  }
  friendLabel->setText(LocalizationUtil::getInstance()->getDataByKey("ShareToFriends"));
  UIUtil::setUILabelBasicAttr(m_headPlayer, "Arial Black.ttf", 24, Color3B(255, 255, 255));
  return true;
}

void ShareLayer::onEnter() {
  BaseLayer::onEnter();
  PYLKManager* sdk = PYLKManager::getInstance();
  // Read on each entry rather than in init, so a layer that is shown again follows the present
  // login.
  m_platform = sdk->getPlatform();
  ShareKit::Targets targets = ShareKit::targetsFor(m_platform);
  m_toFriend->setEnabled(targets.enabled);
  m_toOthers->setEnabled(targets.enabled);
  // setEnabled governs the touches and setBright the look, so both are set from the same flag to
  // keep them in step.
  m_toFriend->setBright(targets.enabled);
  m_toOthers->setBright(targets.enabled);
  // Without a supported login there are no icon paths to load, so the pictures, nick and head keep
  // what they showed before.
  if (!targets.enabled) return;
  m_friendImg->loadTexture(targets.chatIcon);
  m_otherImg->loadTexture(targets.feedIcon);
  m_otherLabel->setText(targets.feedLabel);
  std::string openId = sdk->getOpenId();
  m_headPlayer->setText(sdk->getPersonInfo(openId).nickName);
  m_headFrame->loadTexture(sdk->getIconPath(openId));
  // Pemba shares no profile picture of the player.
  bool showHead = m_platform != 1;
  m_headFrame->setVisible(showHead);
  m_headPlayer->setVisible(showHead);
}

void ShareLayer::tryShare(int scene) {
  if (!ShareKit::canShare(m_platform)) return;
  // These would otherwise appear in the shared picture. The head, nick and logo are not in the
  // list and stay visible in it.
  ui::Widget* hidden[] = {m_return, m_toFriend, m_toOthers, m_maskDown};
  for (ui::Widget* w : hidden) w->setVisible(false);
  // The screenshot is taken and its file checked before this returns, so the controls may reappear
  // at once. The result is ignored on purpose of the restore: they come back after a failed share
  // as well.
  ShareKit::shareScreenshot(scene);
  for (ui::Widget* w : hidden) w->setVisible(true);
}

void ShareLayer::onReturnTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  removeFromParentAndCleanup(false);
}

void ShareLayer::onShareToFriendTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  tryShare(ShareKit::kSceneChat);
}

void ShareLayer::onShareToOthersTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  tryShare(ShareKit::kSceneFeed);
}
