/*
 * Draws an object id as an icon with a count on a rarity background, taking picture and rarity
 * from ResourceHelper so that different kinds of id share one path. The item table is consulted
 * only for ids that count as items, to decide the fragment mark and the glow's quality. loadItem()
 * stores the id that checkLightAnimation() reads, while setItemId() changes that id without
 * redrawing.
 */
#include "screens/cards/MainItemView.h"

#include "app/ResourceHelper.h"
#include "app/ScreenHost.h"
#include "app/util/StringUtil.h"
#include "app/widgets/CaptionFit.h"
#include "data/config/ItemInfoConfig.h"
#include "data/config/ItemInfoDat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "screens/cards/CardGlow.h"
#include "screens/cards/WidgetText.h"

using namespace engine;

MainItemView* MainItemView::create() {
  auto* view = new MainItemView;
  if (view->init()) {
    view->autorelease();
    return view;
  }
  delete view;
  return nullptr;
}

bool MainItemView::init() {
  if (!Widget::init()) return false;
  m_root = ScreenHost::mountTemplate(this, "UI/MainItemView.json");
  if (!m_root) return false;
  setAnchorPoint(m_root->getAnchorPoint());
  m_bgButton = ui::Helper::requireWidgetAs<ui::Button>(m_root, "item_bg_button");
  m_icon = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, "item_img");
  m_rarity = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, "item_rarity_img");
  m_countLabel = ui::Helper::requireWidget(m_root, "item_num_label");
  m_fragMark = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, "frag_img");
  // loadItem() uses these four without further checks; the count label is not part of the
  // condition.
  if (!m_bgButton || !m_icon || !m_rarity || !m_fragMark) return false;
  m_bgButton->setTouchEnabled(false);
  m_rarity->setVisible(false);
  return true;
}

void MainItemView::loadItem(int objId, int count) {
  m_objId = objId;
  WidgetText::setCount(m_countLabel, count);
  // A long count ("x5000") is drawn smaller rather than past the plate's edge.
  CaptionFit::fitInPlace(m_countLabel, m_bgButton->getSize().width);
  m_icon->loadTexture(ResourceHelper::getObjImg(objId));
  // Hidden first because a view can be loaded again with another id; the mark returns only when
  // the item row says fragment.
  m_fragMark->setVisible(false);
  m_bgButton->loadTextures(
      StringUtil::stringWithFormat("UI/main_960/carditem_bg%d.png", ResourceHelper::getObjRarity(objId)), "", "");
  if (ResourceHelper::isItem(objId)) {
    ItemInfoDat* row = GetItemInfoConfig()->getDatByID(objId);
    if (row && row->isFrag()) m_fragMark->setVisible(true);
  }
}

void MainItemView::checkLightAnimation() {
  ItemInfoDat* row = ResourceHelper::isItem(m_objId) ? GetItemInfoConfig()->getDatByID(m_objId) : nullptr;
  // Ids that are no items, and items without a row, ask for the glow with quality 0.
  CardGlow::apply(m_bgButton, kGlowTag, row ? row->getQuality() : 0, 1.0f);
}

