/*
 * Builds an item tile from a template and fills it for an item id and a count. init() puts the
 * icon on the background button, and loadItem() then sets the texts, icon and merge mark. A count
 * of zero shows as a half-faded, grey icon under a cover, which getCover() makes on first use.
 */
#include "screens/cards/ItemGridView.h"

#include "app/ScreenHost.h"
#include "app/UIUtil.h"
#include "data/config/ItemInfoConfig.h"
#include "data/config/ItemInfoDat.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Label.h"
#include "screens/cards/WidgetText.h"

using namespace engine;

ItemGridView* ItemGridView::create() {
  auto* view = new ItemGridView;
  if (view->init()) {
    view->autorelease();
    return view;
  }
  delete view;
  return nullptr;
}

bool ItemGridView::init() {
  if (!Widget::init()) return false;
  m_root = ScreenHost::mountTemplate(this, "UI/ItemGridView.json");
  if (!m_root) return false;
  setAnchorPoint(Vec2(0, 0));
  m_bgButton = ui::Helper::requireWidgetAs<ui::Button>(m_root, "bg_button");
  m_mergeButton = ui::Helper::requireWidgetAs<ui::Button>(m_root, "merge_button");
  m_countLabel = ui::Helper::requireWidget(m_root, "num_label");
  m_nameLabel = ui::Helper::requireWidget(m_root, "name_label");
  if (!m_bgButton || !m_mergeButton) return false;
  m_bgButton->loadTextures("UI/item_960/prop_kindbg00.png", "", "");
  UIUtil::setUIButtonBasicAttr(m_mergeButton, "Arial Black.ttf", 20, Color3B(255, 255, 255));
  // The button serves as a mark here and takes no touches itself.
  m_mergeButton->setTouchEnabled(false);
  m_icon = Sprite::create();
  const Size& s = m_bgButton->getSize();
  m_icon->setPosition(Vec2(s.width / 2, s.height / 2));
  m_bgButton->addChild(m_icon, 1);
  return true;
}

// Made once and kept, at z 2 so it lies over the icon at z 1. If the sprite cannot be made the
// result is null and the next call tries again.
Sprite* ItemGridView::getCover() {
  if (!m_cover) {
    m_cover = Sprite::create("UI/item_960/prop_kindbg_cover.png");
    if (!m_cover) return nullptr;
    const Size& s = m_bgButton->getSize();
    m_cover->setPosition(Vec2(s.width / 2, s.height / 2));
    m_cover->setVisible(false);
    m_bgButton->addChild(m_cover, 2);
  }
  return m_cover;
}

void ItemGridView::loadItem(int itemId, int count) {
  m_count = count;
  WidgetText::setCount(m_countLabel, count);
  m_icon->setOpacity(count == 0 ? 128 : 255);
  if (Sprite* cover = getCover()) cover->setVisible(count == 0);
  m_itemId = itemId;
  ItemInfoDat* row = GetItemInfoConfig()->getDatByID(itemId);
  // For an unknown id the count, fade and cover are already updated, but the name and picture stay
  // as they were.
  if (!row) return;
  WidgetText::set(m_nameLabel, row->getItemName());
  if (auto* name = dynamic_cast<ui::Label*>(m_nameLabel)) {
    UIUtil::setUILabelColor(name, UIUtil::getColorByType(row->getQuality() + 4));
  }
  m_mergeButton->setVisible(GetItemInfoConfig()->getNeedItemToCombine(itemId) != nullptr);
  WidgetText::setSpriteFile(m_icon, row->getPicture());
  // Set for both outcomes, so a reused tile loses its grey when the next item is owned.
  UIUtil::setSpriteGrayEnable(m_icon, count == 0);
}
