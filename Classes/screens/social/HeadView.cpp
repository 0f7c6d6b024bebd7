/*
 * Builds a head picture widget from its layout and later swaps in the icon found for a friend's
 * open id.
 */
#include "screens/social/HeadView.h"

#include "app/ScreenHost.h"
#include "data/model/FriendData.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "platform/PYLKManager.h"

using namespace engine;

HeadView* HeadView::create() {
  auto* view = new HeadView;
  if (view->init()) {
    view->autorelease();
    return view;
  }
  delete view;
  return nullptr;
}

bool HeadView::init() {
  if (!ui::Widget::init()) return false;
  m_root = ScreenHost::mountTemplate(this, "UI/HeadView.json");
  if (!m_root) return false;
  // Placed by its lower left corner, as the rows and tiles are laid out.
  setAnchorPoint(Vec2(0, 0));
  m_head = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, "head_img");
  // A layout without the picture fails init and create deletes the view, which is why load can use
  // m_head without a check.
  return m_head != nullptr;
}

void HeadView::load(FriendData* friendData) {
  if (!friendData) return;
  m_head->loadTexture(PYLKManager::getInstance()->getIconPath(friendData->getOpenId()));
}
