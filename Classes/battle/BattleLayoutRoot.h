// How the battle widgets that read their own layout take it: the first child
// of the file's root widget, detached and added to the widget at (0, 0).
#pragma once
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"

// Null when the file cannot be read or has no such child.
inline engine::ui::Widget* attachLayoutRoot(engine::ui::Widget* owner, const char* file) {
  engine::ui::Widget* read = engine::ui::LayoutReader::getInstance()->widgetFromFile(file);
  if (!read || read->getChildren().empty()) return nullptr;
  auto* root = dynamic_cast<engine::ui::Widget*>(read->getChildren()[0]);
  if (!root) return nullptr;
  root->retain();
  root->removeFromParentAndCleanup(false);
  root->setPosition(engine::Vec2(0, 0));
  owner->addChild(root, 0);
  root->release();
  owner->setContentSize(root->getContentSize());
  return root;
}
