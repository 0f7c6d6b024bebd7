#include "battle/FriendBattleDialog.h"

#include "app/ScreenHost.h"
#include "app/UIUtil.h"
#include "app/util/LocalizationUtil.h"
#include "data/model/FriendData.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "platform/PYLKManager.h"

FriendBattleDialog* FriendBattleDialog::create() {
  auto* dialog = new FriendBattleDialog;
  if (dialog->init()) {
    dialog->autorelease();
    return dialog;
  }
  delete dialog;
  return nullptr;
}

bool FriendBattleDialog::init() {
  if (!Widget::init()) return false;
  m_root = ScreenHost::mountTemplate(this, "UI/FriendBattleDialog.json");
  if (!m_root) return false;
  // The dialog is placed by its owner and takes no room of its own.
  setSize(engine::Size(0, 0));
  m_head = engine::ui::Helper::requireWidgetAs<engine::ui::ImageView>(m_root, "headimg");
  m_desc = engine::ui::Helper::requireWidgetAs<engine::ui::Label>(m_root, "desc");
  if (m_desc) {
    UIUtil::setUILabelBasicAttr(m_desc, "Arial Black.ttf", 20, engine::Color3B(255, 255, 255));
    UIUtil::setUILabelShadow(m_desc, engine::Size(1, -1));
  }
  return true;
}

void FriendBattleDialog::loadFriend(FriendData* friendData) {
  if (!friendData) return;
  // A friend without a messenger nickname goes by the game's: the line
  // never starts with its bare colon.
  std::string name = friendData->getSNSNick();
  if (name.empty()) name = friendData->getNickName();
  if (m_desc)
    m_desc->setText(LocalizationUtil::getInstance()->getFormattedDataByKey("CHALLENGEFRIEND_TIP", name.c_str()));
  if (m_head) m_head->loadTexture(PYLKManager::getInstance()->getIconPath(friendData->getOpenId()));
}
