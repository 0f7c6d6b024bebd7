/*
 * Shows one card as a framed head, built from a template whose four named widgets must all exist,
 * or create returns null. loadCard stores the type and status, and refresh turns them into
 * pictures: status 0 shows the class picture dimmed, status 1 the head dimmed, status 2 the head
 * without the mask.
 */
#include "screens/cards/BookHeadView.h"

#include "app/ResourceHelper.h"
#include "app/ScreenHost.h"
#include "app/widgets/MaskSprite.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/CardInfoDat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "screens/cards/HeadIcon.h"

using namespace engine;

BookHeadView* BookHeadView::create() {
  auto* view = new BookHeadView;
  if (view->init()) {
    view->autorelease();
    return view;
  }
  delete view;
  return nullptr;
}

bool BookHeadView::init() {
  if (!Widget::init()) return false;
  m_root = ScreenHost::mountTemplate(this, "UI/BookHeadView.json");
  if (!m_root) return false;
  setAnchorPoint(Vec2(0, 0));
  m_frame = ui::Helper::requireWidgetAs<ui::Button>(m_root, "background");
  m_mask = ui::Helper::requireWidget(m_root, "mask");
  m_classImg = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, "class_img");
  m_container = ui::Helper::requireWidget(m_root, "container");
  if (!m_frame || !m_mask || !m_classImg || !m_container) return false;
  // The frame must not take touches itself: BookLayer works out the tapped head from the table
  // cell.
  m_frame->setTouchEnabled(false);
  m_head = HeadIcon::create();
  const Size& s = m_container->getSize();
  m_head->setPosition(Vec2(s.width / 2, s.height / 2));
  m_container->addChild(m_head);
  return true;
}

void BookHeadView::loadCard(int cardType, int status) {
  if (cardType == m_cardType && status == m_status) return;
  m_cardType = cardType;
  m_status = status;
  refresh();
}

void BookHeadView::refresh() {
  CardInfoDat* row = GetCardInfoConfig()->getDatByID(m_cardType);
  if (!row) return;
  const std::string frame = ResourceHelper::getHeadBgImg(row->getQuality());
  m_frame->loadTextures(frame, frame, "");
  m_classImg->loadTexture(ResourceHelper::getBookClassImg(row->getCardClass()));
  m_classImg->setVisible(true);
  // Starts from the look of an unmet card and lets the branch below swap in the head, so a reused
  // view carries nothing over from its last card.
  m_head->setVisible(false);
  m_mask->setVisible(m_status != kStatusOwned);
  if (m_status != 0) {
    HeadIcon::show(m_head, row->getHeadImgName());
    m_head->setVisible(true);
    m_classImg->setVisible(false);
  }
}
