/*
 * Builds and fills one row of the friends screen. init mounts the layout and fixes captions and
 * fonts, loadFriendData dresses the row for one person and may run many times on the same row as a
 * table reuses it, and updateLabel runs per frame on the data kept by the last load. Because of
 * that reuse, a load must undo what an earlier load of another type left behind. The row's widgets
 * take no touches themselves; the owner passes a world position to the hit tests at the end.
 */
#include "screens/social/FriendCellView.h"

#include "app/ResourceHelper.h"
#include "app/UIUtil.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"
#include "app/widgets/MaskSprite.h"
#include "data/model/CardData.h"
#include "data/model/FriendData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "screens/social/RowParts.h"

using namespace engine;

namespace {
std::string loc(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }
}  // namespace

FriendCellView* FriendCellView::create() {
  // The row comes back autoreleased, so the caller has to add it to a parent or retain it; a
  // failed init gives null.
  auto* view = new FriendCellView;
  if (view->init()) {
    view->autorelease();
    return view;
  }
  delete view;
  return nullptr;
}

FriendCellView::~FriendCellView() { engine::safeRelease(m_data); }

// Lookups start at the mounted root, so they work only after mount has succeeded in init. label
// gives null when the widget is of another class.
ui::Widget* FriendCellView::part(const char* name) const { return ui::Helper::requireWidget(m_row.root, name); }
ui::Label* FriendCellView::label(const char* name) const { return dynamic_cast<ui::Label*>(part(name)); }

bool FriendCellView::init() {
  if (!ui::Widget::init()) return false;
  if (!m_row.mount(this, "UI/FriendCellView.json", getRootViewSize(), "Arial Black.ttf", 24)) return false;
  for (const char* name : {"label_1", "label_2"}) {
    if (ui::Label* l = label(name)) UIUtil::setUILabelBasicAttr(l, "Arial Black.ttf", 22, Color3B::WHITE);
  }
  // The table decides what a touch hits; the row's widgets only draw.
  for (const char* name : {"gift_button", "delete_button", "button_1", "button_2", "mark_img"}) {
    if (ui::Widget* w = part(name)) {
      // Touch is switched off after setOn, so the widget ends up refusing touches whatever setOn
      // does with them.
      RowParts::setOn(w, true);
      w->setTouchEnabled(false);
    }
  }
  RowParts::setText(label("label_1"), loc("Friend_SendStrength"));
  RowParts::setText(label("label_2"), loc("Friend_GetStrength"));
  for (const char* name : {"friendship_label", "friendship_img", "class_img_bg", "name_bg", "captain_label",
                           "super_label"}) {
    RowParts::setOn(part(name), false);
  }
  return true;
}

// The reference held here is the one the destructor releases.
void FriendCellView::setData(FriendData* friendData) { engine::safeAssign(m_data, friendData); }

void FriendCellView::loadFriendData(FriendData* friendData) {
  // A null friend leaves the row and its data as they were.
  if (!friendData) return;
  // Nicknames are typed by players: shown whole, never used as a format.
  RowParts::setText(label("name_label"), friendData->getNickName());
  RowParts::setText(label("level_label"), StringUtil::stringWithFormat("Lv%d", friendData->getLevel()));
  RowParts::showCard(m_row.headFrame, m_row.head, label("detail_label"), friendData->getCard());
  // The head and the class picture are hidden, not cleared, without a card, and shown again by the
  // next friend who has one.
  if (m_row.head) m_row.head->setVisible(friendData->getCard() != nullptr);
  if (auto* job = dynamic_cast<ui::ImageView*>(part("class_img"))) {
    job->setVisible(friendData->getCard() != nullptr);
    if (friendData->getCard()) job->loadTexture(ResourceHelper::getCardClassImgName(friendData->getCard()->getCardClass()));
  }
  // A row reused for a friend without a card keeps nothing of the last one.
  if (!friendData->getCard()) {
    RowParts::setText(label("detail_label"), "");
    if (auto* frame = dynamic_cast<ui::ImageView*>(m_row.headFrame)) frame->loadTexture(RowParts::kPlainFrame);
  }
  // The ropes come back before the switch because a searched player's load hides them and the
  // other types expect them.
  showRope();
  ui::Widget* icon = part("icon");
  // A type outside these three keeps the buttons and captions of the previous load.
  switch (friendData->getType()) {
    case 1:  // a searched player
      for (const char* name : {"gift_button", "delete_button", "button_1", "mark_img"}) RowParts::setOn(part(name), false);
      RowParts::setOn(m_row.button2, true);
      RowParts::setText(label("label_2"), loc("Friend_Add"));
      RowParts::setOn(part("friendship_label"), false);
      RowParts::setOn(part("friendship_img"), false);
      if (icon) icon->setVisible(false);
      hideRope();
      break;
    case kFriendTypeFriend:
      RowParts::setOn(part("gift_button"), false);
      RowParts::setOn(part("delete_button"), true);
      // The captions are set again here because a row last used for a request still reads agree
      // and disagree.
      RowParts::setText(label("label_1"), loc("Friend_SendStrength"));
      RowParts::setText(label("label_2"), loc("Friend_GetStrength"));
      // Each gift button shows only while its own action is open, so a friend can have both, one
      // or neither.
      RowParts::setOn(m_row.button1, friendData->canSendStrength());
      RowParts::setOn(m_row.button2, friendData->canRecvStrength());
      RowParts::setOn(part("mark_img"), false);
      if (auto* image = dynamic_cast<ui::ImageView*>(icon)) {
        image->setVisible(true);
        image->loadTexture("UI/friend_960/icon_normal.png");
      }
      break;
    case kFriendTypeRequest:
      for (const char* name : {"gift_button", "delete_button", "mark_img"}) RowParts::setOn(part(name), false);
      RowParts::setOn(m_row.button1, true);
      RowParts::setOn(m_row.button2, true);
      RowParts::setText(label("label_1"), loc("Friend_RequestAgree"));
      RowParts::setText(label("label_2"), loc("Friend_RequestDisagree"));
      if (icon) icon->setVisible(false);
      break;
    default:
      break;
  }
  // Stored last; everything above reads the argument, while updateLabel reads the stored friend.
  setData(friendData);
}

void FriendCellView::updateLabel() {
  // Rows without data, hidden or disabled, skip the flash. The root is used unchecked, which
  // relies on a successful init.
  if (!m_data || !m_row.root->isVisible() || !m_row.root->isEnabled()) return;
  if (m_data->getCard()) RowParts::flashLevel(label("detail_label"), m_data->getCard());
}

void FriendCellView::showRope() {
  RowParts::setOn(part("left_rope"), true);
  RowParts::setOn(part("right_rope"), true);
}

void FriendCellView::hideRope() {
  RowParts::setOn(part("left_rope"), false);
  RowParts::setOn(part("right_rope"), false);
}

bool FriendCellView::isSendGiftTouched(const Vec2& world) const { return RowParts::touched(part("gift_button"), world); }
bool FriendCellView::isDeleteTouched(const Vec2& world) const { return RowParts::touched(part("delete_button"), world); }
bool FriendCellView::isButton1Touched(const Vec2& world) const { return RowParts::touched(m_row.button1, world); }
bool FriendCellView::isButton2Touched(const Vec2& world) const { return RowParts::touched(m_row.button2, world); }
bool FriendCellView::isHeadTouched(const Vec2& world) const {
  // The frame's own scale goes into the test, unlike the buttons, so that the touch area follows
  // the size at which the frame is drawn.
  return RowParts::touched(m_row.headFrame, world, m_row.headFrame->getScaleX());
}
