/*
 * Gets a layout's template from the registered host, or from its file when there is none, and lays
 * a copy into an owner widget.
 */
#include "app/ScreenHost.h"

#include "app/BaseLayer.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"

engine::ui::Widget* ScreenHost::getWidget(const std::string& file) {
  return engine::ui::LayoutReader::getInstance()->widgetFromFile(file);
}

engine::ui::Widget* ScreenHost::templateOf(const std::string& file) {
  ScreenHost* host = BaseLayer::getScreenHost();
  return host ? host->getWidget(file) : engine::ui::LayoutReader::getInstance()->widgetFromFile(file);
}

engine::ui::Widget* ScreenHost::mountTemplate(engine::ui::Widget* owner, const std::string& file) {
  engine::ui::Widget* model = templateOf(file);
  if (!model) return nullptr;
  // The host may hand out one cached template to many callers, so a clone is mounted and the
  // template stays without a parent.
  engine::ui::Widget* root = model->clone();
  if (!root) return nullptr;
  root->setPosition(engine::Vec2(0, 0));
  root->setTouchEnabled(false);
  owner->addChild(root);
  owner->setSize(root->getSize());
  return root;
}
