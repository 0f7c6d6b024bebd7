/*
 * Fills a share screen for one campaign map and sends a screenshot of it through ShareKit. init
 * looks up and styles the widgets and fails if a needed one is missing; onEnter then fits the two
 * share buttons to the current platform and starts the light turning. loadData sets the map's
 * pictures and title and rebuilds the row of friends who are behind. Both share buttons end in
 * tryShare and differ only in the scene they pass.
 */
#include "screens/social/PassLevelShareLayer.h"

#include <algorithm>
#include <cmath>

#include "app/ResourceHelper.h"
#include "app/UIUtil.h"
#include "app/dialogs/PopUpAnimationLayer.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"
#include "data/config/MapInfoDat.h"
#include "data/model/FriendData.h"
#include "data/model/FriendsData.h"
#include "data/model/GameData.h"
#include "engine/ActionInterval.h"
#include "engine/Array.h"
#include "engine/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "platform/PYLKManager.h"
#include "screens/social/HeadView.h"
#include "screens/social/ShareKit.h"

using namespace engine;

namespace {
constexpr int kLightTag = 7301;
constexpr float kInnerWidth = 640;
}  // namespace

bool PassLevelShareLayer::init() {
  if (!BaseLayer::init() || !loadLayout("PassLevelShareView")) return false;
  getTouchGroup()->setTouchPriority(kTouchPriority);
  if (ui::Widget* panel = getWidgetByName("panel")) panel->setTouchEnabled(true);
  m_return = getWidget<ui::Button>("return_btn");
  m_toFriend = getWidget<ui::Button>("share_to_friend_btn");
  m_toOthers = getWidget<ui::Button>("share_to_others_btn");
  m_friendLabel = getWidget<ui::Label>("share_icon_friend_label");
  auto* othersLabel = getWidget<ui::Label>("share_icon_others_label");
  m_friendImg = getWidget<ui::ImageView>("share_icon_friend_img");
  m_othersImg = getWidget<ui::ImageView>("share_icon_others_img");
  m_mapImg = getWidget<ui::ImageView>("map_img");
  m_bossImg = getWidget<ui::ImageView>("boss_img");
  m_title = getWidget<ui::Label>("title_label");
  m_friends = getWidget<ui::ScrollView>("friend_srollerview");
  m_light = getWidget<ui::ImageView>("light_img");
  if (!m_return || !m_toFriend || !m_toOthers || !m_friendLabel || !othersLabel || !m_friendImg || !m_othersImg ||
      !m_mapImg || !m_bossImg || !m_title || !m_friends || !m_light) {
    return false;
  }
  LocalizationUtil* l = LocalizationUtil::getInstance();
  m_return->addTouchEventListener(this, ui::toucheventselector(&PassLevelShareLayer::onReturnTouched));
  m_toFriend->addTouchEventListener(this, ui::toucheventselector(&PassLevelShareLayer::onShareToFriendTouched));
  m_toOthers->addTouchEventListener(this, ui::toucheventselector(&PassLevelShareLayer::onShareToOthersTouched));
  if (auto* behind = getWidget<ui::Label>("friend_in_behind_label")) {
    UIUtil::setUILabelBasicAttr(behind, "Arial Black.ttf", 20, Color3B(255, 255, 255));
    UIUtil::setUILabelStroke(behind, Color3B(0, 0, 0), 3);
    behind->setText(l->getDataByKey("FriendInBehind_Txt"));
  }
  for (ui::Label* label : {m_friendLabel, othersLabel}) {
    UIUtil::setUILabelBasicAttr(label, "Arial Black.ttf", 24, UIUtil::getColorByType(kColorTypeDarkBrown));
    UIUtil::setUILabelBold(label, 0.8f);
    // Anchored at the left edge and set at x 18, so a caption of another length, such as the one
    // onEnter puts in, grows to the right and keeps its start.
    label->setAnchorPoint(Vec2(0, 0.5f));
    label->setPosition(Vec2(18, label->getPosition().y));
    label->setText(l->getDataByKey("ShareToFriends"));
  }
  UIUtil::setUILabelBasicAttr(m_title, "hanti.ttf", 35, Color3B(255, 255, 255));
  UIUtil::setUILabelShadow(m_title, Size(1, 1), Color4F(0, 0, 0, 1));
  m_friends->setDirection(ui::ScrollViewDir::Horizontal);
  m_friends->setClippingEnabled(false);
  if (auto* left = getWidget<ui::ImageView>("left_big_img")) left->loadTexture("card/big/arc1103.png");
  if (auto* right = getWidget<ui::ImageView>("right_big_img")) {
    right->loadTexture("card/big/pri1103.png");
    // Mirrors the right picture. Taking the absolute value first keeps it mirrored even when the
    // layout's own scale is already negative.
    right->setScaleX(-std::fabs(right->getScaleX()));
  }
  return true;
}

void PassLevelShareLayer::onEnter() {
  BaseLayer::onEnter();
  m_platform = PYLKManager::getInstance()->getPlatform();
  ShareKit::Targets targets = ShareKit::targetsFor(m_platform);
  for (ui::Button* b : {m_toFriend, m_toOthers}) {
    // setEnabled governs the touch and setBright the look, so both follow the same flag. Without a
    // share target the icons and captions from init stay.
    b->setEnabled(targets.enabled);
    b->setBright(targets.enabled);
  }
  if (targets.enabled) {
    m_friendImg->loadTexture(targets.feedIcon);
    m_othersImg->loadTexture(targets.chatIcon);
    m_friendLabel->setText(targets.feedLabel);
  }
  // One full turn every 5 seconds, without end. The old spin is stopped by its tag first, so
  // entering again cannot stack a second one and double the speed.
  m_light->stopActionByTag(kLightTag);
  Action* spin = RepeatForever::create(RotateBy::create(5, 360));
  spin->setTag(kLightTag);
  m_light->runAction(spin);
}

void PassLevelShareLayer::onExit() {
  m_light->stopActionByTag(kLightTag);
  BaseLayer::onExit();
}

void PassLevelShareLayer::loadData(MapInfoDat* map) {
  // Stored before the null check, because updateFriendList reads m_map: a null map thus empties
  // the friend row, while the pictures and title stay as they were.
  m_map = map;
  if (!map) {
    updateFriendList();
    return;
  }
  const std::vector<std::string>& scenes = map->getScenePictures();
  if (!scenes.empty()) m_mapImg->loadTexture(StringUtil::stringWithFormat("scene/%s.jpg", scenes.front().c_str()));
  std::string icon = map->getMapIcon();
  // The boss file is what follows the first underscore: "a_b.png" gives "card/big/b.png". An icon
  // name with no underscore, or with nothing after it, gives an empty path and loads nothing.
  size_t cut = icon.find('_');
  // A boss picture the assets lack keeps the layout's rather than an empty frame.
  std::string boss = cut != std::string::npos && cut + 1 < icon.size() ? "card/big/" + icon.substr(cut + 1) : "";
  FileUtils* files = FileUtils::getInstance();
  if (!boss.empty() && files->isFileExist(files->fullPathForFilename(boss))) m_bossImg->loadTexture(boss);
  m_title->setText(ResourceHelper::getBigMapName(ResourceHelper::getMapBigId(map->getMapId())));
  updateFriendList();
}

void PassLevelShareLayer::updateFriendList() {
  // The old heads go first, or a second call would lay new ones over them. m_map is read again
  // here, so it must still be alive on each call.
  m_friends->removeAllChildrenWithCleanup(true);
  const Size view = m_friends->getSize();
  int count = 0;
  if (m_map) {
    Array* behind = GetGameData()->getFriendsData()->getFriendsNotCompleteMap(ResourceHelper::getMapBigId(m_map->getMapId()));
    for (size_t i = 0; behind && i < behind->count(); ++i) {
      auto* f = dynamic_cast<FriendData*>(behind->objectAtIndex(i));
      HeadView* head = f ? HeadView::create() : nullptr;
      if (!head) continue;
      head->load(f);
      head->setUserData(this);
      // Placed by the number of heads added, not by i, so a skipped entry leaves no gap: if the
      // second of three fails, the third friend's head stands at 5 + 64 = 69.
      head->setPosition(Vec2(kHeadX + kHeadStep * count, 0));
      m_friends->addChild(head);
      ++count;
    }
  }
  // More heads than the row shows scroll instead of spilling past its end:
  // the row then clips to the view.
  const float needed = kHeadX + kHeadStep * count;
  // The inner width never drops below 640: 9 heads need 5 + 64 * 9 = 581 and keep 640, while 10
  // need 645 and widen it. Clipping is judged against the visible width instead, so it can start
  // before the inner container grows.
  m_friends->setClippingEnabled(needed > view.width);
  m_friends->setInnerContainerSize(Size(std::max(kInnerWidth, needed), view.height));
}

void PassLevelShareLayer::tryShare(int scene) {
  if (!ShareKit::canShare(m_platform)) return;
  // Both share buttons are hidden just for the length of the shareScreenshot call, to keep them
  // out of the picture. They come back as soon as it returns, so the capture has to happen within
  // that call.
  m_toFriend->setVisible(false);
  m_toOthers->setVisible(false);
  ShareKit::shareScreenshot(scene);
  m_toFriend->setVisible(true);
  m_toOthers->setVisible(true);
  m_return->setVisible(true);
}

void PassLevelShareLayer::onReturnTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  // No cleanup is asked for here, so the endless spin of the light is ended by onExit.
  removeFromParentAndCleanup(false);
}

void PassLevelShareLayer::onShareToFriendTouched(Ref*, ui::TouchEventType event) {
  if (event == ui::TOUCH_EVENT_ENDED) tryShare(ShareKit::kSceneFeed);
}

void PassLevelShareLayer::onShareToOthersTouched(Ref*, ui::TouchEventType event) {
  if (event == ui::TOUCH_EVENT_ENDED) tryShare(ShareKit::kSceneChat);
}
