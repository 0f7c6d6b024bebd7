/*
 * Clones its panel from a layout template and fills in a picture and a number; init() must have
 * succeeded before loadData(), which uses both widgets unchecked.
 */
#include "screens/cards/UpAniView.h"

#include "app/ScreenHost.h"
#include "app/util/StringUtil.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "screens/cards/WidgetText.h"

using namespace engine;

UpAniView* UpAniView::create() {
  auto* view = new UpAniView;
  if (view->init()) {
    view->autorelease();
    return view;
  }
  delete view;
  return nullptr;
}

bool UpAniView::init() {
  if (!Node::init()) return false;
  ui::Widget* model = ScreenHost::templateOf(kFile);
  if (!model) return false;
  std::vector<ui::Widget*> children = model->getWidgetChildren();
  if (children.empty()) return false;
  // The clone gives this view its own widgets, so loadData() leaves the template as it was.
  m_rootView = children.front()->clone();
  if (!m_rootView) return false;
  addChild(m_rootView);
  m_picture = ui::Helper::requireWidgetAs<ui::ImageView>(m_rootView, "value_img");
  m_value = ui::Helper::requireWidget(m_rootView, "value");
  ui::Widget* bg = ui::Helper::requireWidget(m_rootView, "bg");
  if (!m_picture || !m_value || !bg) return false;
  m_rootView->setSize(bg->getSize());
  m_rootView->setPosition(Vec2(0, 0));
  m_rootView->setTouchEnabled(false);
  // Opacity has to cascade through both levels, or fading this node would leave the picture and
  // number fully visible.
  setCascadeOpacityEnabled(true);
  m_rootView->setCascadeOpacityEnabled(true);
  setContentSize(bg->getSize());
  // With the anchor in the middle, setPosition() places the panel's centre.
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

void UpAniView::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void UpAniView::onExit() {
  unscheduleUpdate();
  Node::onExit();
}

void UpAniView::loadData(const std::string& picture, int n) {
  m_picture->loadTexture(picture);
  WidgetText::set(m_value, StringUtil::stringWithFormat("+%d", n));
}
