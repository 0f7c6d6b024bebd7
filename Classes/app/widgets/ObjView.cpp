#include "app/widgets/ObjView.h"

#include "app/ResourceHelper.h"
#include "app/UIUtil.h"
#include "app/widgets/MaskSprite.h"
#include "data/config/ItemInfoConfig.h"
#include "data/config/ItemInfoDat.h"
#include "engine/Sprite.h"

using namespace engine;

ObjView* ObjView::create() {
  auto* view = new ObjView;
  if (view->init()) {
    view->autorelease();
    return view;
  }
  delete view;
  return nullptr;
}

bool ObjView::init() {
  if (!ImageView::init()) return false;
  m_icon = MaskSprite::create();
  m_icon->initWithFileAndMask("", "UI/friend_960/friend_touxiangdi_mask.png");
  // The icon keeps its opacity when a currency hides the frame.
  m_icon->setCascadeOpacityEnabled(false);
  addChild(m_icon);
  m_marker = Sprite::create("UI/fragment_960/piece_smallicon.png");
  if (!m_marker) m_marker = Sprite::create();
  m_marker->setCascadeOpacityEnabled(false);
  m_marker->setVisible(false);
  addChild(m_marker, 1);
  return true;
}

void ObjView::load(int objId) {
  if (objId == m_objId) return;
  loadForce(objId);
}

void ObjView::loadForce(int objId) {
  m_objId = objId;
  refresh();
}

void ObjView::setHideSelf(bool hide) {
  if (hide == m_hideSelf) return;
  m_hideSelf = hide;
  refresh();
}

void ObjView::toBeDark(bool dark) {
  UIUtil::setSpriteDarkEnable(m_icon, dark);
  UIUtil::setSpriteDarkEnable(m_marker, dark);
  // The dark program replaced the mask program; bring the mask back.
  if (!dark) m_icon->setMaskEnabled(m_icon->isMaskEnabled());
}

void ObjView::setFrameOpacity(uint8_t opacity) {
  // Only the frame's picture: the icon and the marker keep theirs.
  if (getSprite()) getSprite()->setOpacity(opacity);
}

void ObjView::showMarker(bool on) {
  m_marker->setVisible(on);
  // A quarter of the size left of and below the centre (children sit in
  // the view's own coordinates, origin at its bottom-left corner).
  if (on) m_marker->setPosition(Vec2(getSize().width / 4, getSize().height / 4));
}

void ObjView::refresh() {
  if (m_objId == -1) return;
  int rarity = ResourceHelper::getObjRarity(m_objId);
  // Centre the icon on the frame.
  auto centre = [this] { m_icon->setPosition(Vec2(getSize().width / 2, getSize().height / 2)); };
  if (ResourceHelper::isCard(m_objId)) {
    setFrameOpacity(255);
    loadTexture(ResourceHelper::getHeadBgImg(rarity));
    showMarker(false);
    m_icon->setMaskEnabled(true);
    m_icon->loadTextureFile(ResourceHelper::getCardHeadImgName(m_objId).c_str());
    centre();
    return;
  }
  if (ResourceHelper::isItem(m_objId)) {
    setFrameOpacity(255);
    ItemInfoDat* item = GetItemInfoConfig()->getDatByID(m_objId);
    if (!item) {
      // No row: nothing to show, not the previous object's picture.
      m_icon->loadTextureFile("");
      showMarker(false);
      return;
    }
    int quality = ResourceHelper::getObjRarity(item->getItemId());
    if (item->isCardFrag()) {
      loadTexture(ResourceHelper::getHeadBgImg(quality));
      showMarker(true);
      m_icon->setMaskEnabled(true);
      m_icon->loadTextureFile(ResourceHelper::getCardHeadImgName(item->getSynthesisId()).c_str());
    } else if (item->isItemFrag()) {
      loadTexture(ResourceHelper::getItemBgImg(quality));
      showMarker(true);
      m_icon->setMaskEnabled(false);
      m_icon->loadTextureFile(ResourceHelper::getObjImg(item->getSynthesisId()).c_str());
    } else {
      bool headFrame = m_objId >= 9101 && m_objId <= 9107;
      loadTexture(headFrame ? ResourceHelper::getHeadBgImg(quality) : ResourceHelper::getItemBgImg(quality));
      showMarker(item->isDummyFrag());
      m_icon->setMaskEnabled(false);
      m_icon->loadTextureFile(ResourceHelper::getObjImg(m_objId).c_str());
    }
    centre();
    return;
  }
  if (m_hideSelf) {
    setFrameOpacity(0);
  } else {
    setFrameOpacity(255);
    loadTexture(ResourceHelper::getItemBgImg(rarity));
  }
  m_icon->setMaskEnabled(false);
  m_icon->loadTextureFile(ResourceHelper::getObjImg(m_objId).c_str());
  showMarker(false);
  centre();
}
