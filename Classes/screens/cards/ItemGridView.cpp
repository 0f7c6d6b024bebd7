#include "screens/cards/ItemGridView.h"

#include "app/ResourceHelper.h"
#include "app/ScreenHost.h"
#include "app/UIUtil.h"
#include "app/util/StringUtil.h"
#include "data/config/ItemInfoConfig.h"
#include "data/config/ItemInfoDat.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Label.h"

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
  if (!ui::Widget::init()) return false;
  ui::Widget* model = ScreenHost::templateOf(kLayoutFile);
  if (!model) return false;
  ui::Widget* root = model->clone();
  root->setTouchEnabled(false);
  root->setPosition(Vec2());
  addChild(root);
  setAnchorPoint(Vec2());
  setSize(Size(getRootViewWidth(), getRootViewHeight()));
  m_bg = ui::Helper::requireWidget(root, "bg_button");
  if (auto* plate = dynamic_cast<ui::Button*>(m_bg)) plate->loadTextureNormal(kPlate);
  m_merge = ui::Helper::requireWidget(root, "merge_button");
  if (auto* merge = dynamic_cast<ui::Button*>(m_merge)) {
    UIUtil::setUIButtonBasicAttr(merge, "Arial Black.ttf", 20, UIUtil::getColorByType(kColorTypeWhite));
    merge->setTouchEnabled(false);
  }
  m_num = dynamic_cast<ui::Label*>(ui::Helper::requireWidget(root, "num_label"));
  m_name = dynamic_cast<ui::Label*>(ui::Helper::requireWidget(root, "name_label"));
  if (m_bg) {
    m_icon = Sprite::create();
    m_icon->setPosition(Vec2(m_bg->getSize().width / 2, m_bg->getSize().height / 2));
    m_bg->addChild(m_icon);
  }
  return true;
}

Sprite* ItemGridView::getCover() {
  if (!m_cover && m_bg) {
    m_cover = Sprite::create(kCover);
    if (!m_cover) return nullptr;
    m_cover->setPosition(Vec2(m_bg->getSize().width / 2, m_bg->getSize().height / 2));
    m_cover->setVisible(false);
    m_bg->addChild(m_cover, 2);
  }
  return m_cover;
}

void ItemGridView::loadItem(int itemId, int count) {
  m_count = count;
  if (m_num) {
    m_num->setText(StringUtil::stringWithFormat("x%d", count));
    m_num->setVisible(count != 0);
  }
  if (m_icon) m_icon->setOpacity(count == 0 ? 128 : 255);
  if (Sprite* cover = count == 0 ? getCover() : m_cover) cover->setVisible(count == 0);
  m_itemId = itemId;
  ItemInfoDat* row = GetItemInfoConfig()->getDatByID(itemId);
  if (!row) return;
  if (m_name) {
    m_name->setText(row->getItemName());
    UIUtil::setUILabelColor(m_name, UIUtil::getColorByType(row->getQuality() + 4));
  }
  if (m_merge) m_merge->setVisible(GetItemInfoConfig()->getNeedItemToCombine(itemId) != nullptr);
  if (m_icon) {
    if (Texture2D* picture = TextureCache::getInstance()->addImage(ResourceHelper::getObjImg(itemId))) {
      m_icon->setTexture(picture);
      m_icon->setTextureRect(Rect(0, 0, picture->getContentSize().width, picture->getContentSize().height));
    }
    UIUtil::setSpriteGrayEnable(m_icon, count == 0);
  }
}
