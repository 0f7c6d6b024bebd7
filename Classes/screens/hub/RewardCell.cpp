/*
 * One mail row, cloned from a template and filled by loadMail(). It takes no touches itself; its
 * owner can pass a touch to isTouched() and then read the mail from the cell.
 */
#include "screens/hub/RewardCell.h"

#include "app/ResourceHelper.h"
#include "app/ScreenHost.h"
#include "app/UIUtil.h"
#include "data/model/MailData.h"
#include "engine/Touch.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"

using namespace engine;

RewardCell* RewardCell::create() {
  auto* cell = new RewardCell;
  if (cell->init()) {
    cell->autorelease();
    return cell;
  }
  delete cell;
  return nullptr;
}

// Drops the reference that loadMail() took on the mail.
RewardCell::~RewardCell() { safeRelease(m_mail); }

bool RewardCell::init() {
  if (!ui::Widget::init()) return false;
  ui::Widget* model = ScreenHost::templateOf(kLayoutFile);
  if (!model) return false;
  ui::Widget* root = model->clone();
  // Touch is off for both the cloned root and the cell, so neither claims a touch meant for what
  // lies around the row.
  root->setTouchEnabled(false);
  addChild(root);
  setTouchEnabled(false);
  setAnchorPoint(Vec2());
  setSize(getRootViewSize());
  m_img = dynamic_cast<ui::ImageView*>(ui::Helper::requireWidget(root, "mail_img"));
  m_name = dynamic_cast<ui::Label*>(ui::Helper::requireWidget(root, "name_label"));
  UIUtil::setUILabelBasicAttr(m_name, "Arial Black.ttf", 24, UIUtil::getColorByType(kColorTypeWhite));
  UIUtil::setUILabelShadow(m_name, Size(0, -1.5f));
  m_level = dynamic_cast<ui::Label*>(ui::Helper::requireWidget(root, "level_label"));
  UIUtil::setUILabelBasicAttr(m_level, "Arial Black.ttf", 18, UIUtil::getColorByType(kColorTypeWhite));
  UIUtil::setUILabelShadow(m_level, Size(0, -1));
  m_detail = dynamic_cast<ui::Label*>(ui::Helper::requireWidget(root, "detail_label"));
  UIUtil::setUILabelBasicAttr(m_detail, "Arial Black.ttf", 18, UIUtil::getColorByType(12));
  UIUtil::setUILabelShadow(m_detail, Size(0, -1));
  return true;
}

void RewardCell::loadMail(MailData* mail) {
  // A null mail keeps the row as it was, including the mail it holds.
  if (!mail) return;
  safeAssign(m_mail, mail);
  if (m_name) m_name->setText(mail->getTitle());
  if (m_level) {
    bool forever = ResourceHelper::isForever(mail->getDeleteCD());
    m_level->setVisible(!forever);
    if (!forever) m_level->setText(ResourceHelper::getTimeString(static_cast<int>(mail->getDeleteCD())));
  }
  if (m_detail) m_detail->setText(mail->getContent());
  if (m_img) {
    int state = mail->getMailState();
    // State 1 with a reward still shows the new-mail icon, while state 1 without one shows the
    // opened icon. Other states apart from 0 show the opened icon even if a reward is attached.
    bool waiting = state == 0 || (state == 1 && mail->hasReward());
    m_img->loadTexture(waiting ? kMailNewImg : kMailOpenedImg);
  }
}

bool RewardCell::isTouched(Touch* touch) const {
  if (!touch) return false;
  Vec2 p = convertToNodeSpace(touch->getLocation());
  const Size& s = getSize();
  // With the size of 766 by 107 set in init(), the point (766, 107) still counts as inside. Two
  // rows that touch can thus both accept a tap on their shared edge.
  return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}
