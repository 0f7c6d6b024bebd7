/*
 * Mounts a row's layout on its owner, collects the parts the row will work with and styles its
 * labels. A false result means the row can't be used, since a part it needs wasn't found.
 */
#include "screens/social/FriendRowMount.h"

#include "app/ScreenHost.h"
#include "app/UIUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Label.h"
#include "screens/social/RowParts.h"

using namespace engine;

bool FriendRowMount::mount(ui::Widget* owner, const char* layout, const Size& size, const char* nameFont,
                           int nameSize) {
  root = ScreenHost::mountTemplate(owner, layout);
  // Without a layout the owner's anchor and size are left as they were.
  if (!root) return false;
  owner->setAnchorPoint(Vec2(0, 0));
  owner->setSize(size);
  button1 = dynamic_cast<ui::Button*>(ui::Helper::requireWidget(root, "button_1"));
  button2 = dynamic_cast<ui::Button*>(ui::Helper::requireWidget(root, "button_2"));
  headFrame = ui::Helper::requireWidget(root, "head_bg_image");
  head = RowParts::addHead(headFrame);
  // Only these parts are required. A missing name, level or detail label just skips its styling
  // below.
  if (!button1 || !button2 || !headFrame) return false;
  if (auto* name = dynamic_cast<ui::Label*>(ui::Helper::requireWidget(root, "name_label"))) {
    UIUtil::setUILabelBasicAttr(name, nameFont, nameSize, Color3B::WHITE);
    UIUtil::setUILabelShadow(name, Size(0, -1.5f));
  }
  if (auto* level = dynamic_cast<ui::Label*>(ui::Helper::requireWidget(root, "level_label"))) {
    // Anchored at the middle of its left edge, so a longer level text grows to the right.
    level->setAnchorPoint(Vec2(0, 0.5f));
  }
  // The card level sits on the avatar picture: a dark outline keeps the
  // white letters readable on any head.
  if (auto* cardLevel = dynamic_cast<ui::Label*>(ui::Helper::requireWidget(root, "detail_label"))) {
    UIUtil::setUILabelBoldStroke(cardLevel, Color3B::BLACK, 2, 1);
  }
  return true;
}
