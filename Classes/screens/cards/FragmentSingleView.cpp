/*
 * Builds one fragment tile from a UI template and fills it from the item config and the player's
 * bag. init() looks up the template's widgets and adds a head and a picture to the frame; load()
 * then fills them and may run again for another fragment. load() also leaves the button bright or
 * grey, and isExchangeHit() reads that state back, so hit tests follow the last load. Touch points
 * arrive in the parent's space and are tested against the widgets' rectangles.
 */
#include "screens/cards/FragmentSingleView.h"

#include <algorithm>

#include "app/ResourceHelper.h"
#include "app/ScreenHost.h"
#include "app/UIUtil.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"
#include "app/widgets/MaskSprite.h"
#include "data/config/ItemInfoConfig.h"
#include "data/config/ItemInfoDat.h"
#include "data/model/BagData.h"
#include "data/model/GameData.h"
#include "data/model/PlayerData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "screens/cards/HeadIcon.h"
#include "screens/cards/WidgetText.h"

using namespace engine;

namespace {
const Color3B kEnoughGreen(123, 213, 43);
}  // namespace

// A failed init() is deleted by hand because the object has not reached the autorelease pool yet.
// On success the caller gets an autoreleased tile and must add it to a parent or retain it to keep
// it.
FragmentSingleView* FragmentSingleView::create() {
  auto* view = new FragmentSingleView;
  if (view->init()) {
    view->autorelease();
    return view;
  }
  delete view;
  return nullptr;
}

bool FragmentSingleView::init() {
  if (!Widget::init()) return false;
  m_root = ScreenHost::mountTemplate(this, "UI/FragmentSingleView.json");
  if (!m_root) return false;
  setAnchorPoint(Vec2(0, 0));
  setSize(Size(kWidth, kHeight));
  m_name = ui::Helper::requireWidget(m_root, "name");
  m_num = ui::Helper::requireWidget(m_root, "num");
  m_fragImg = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, "fragimg");
  m_headBg = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, "headbg");
  m_allTitle = ui::Helper::requireWidget(m_root, "all_title");
  m_allValue = ui::Helper::requireWidget(m_root, "all_value");
  m_button = ui::Helper::requireWidgetAs<ui::Button>(m_root, "btn");
  m_exchangeLabel = ui::Helper::requireWidget(m_root, "exchange_label");
  // load() and the hit tests use the frame, button and count unchecked, so a template lacking them
  // gives no tile.
  if (!m_headBg || !m_button || !m_num || !m_name) return false;
  const Size& frame = m_headBg->getSize();
  m_head = HeadIcon::create();
  if (m_head) {
    m_head->setPosition(Vec2(frame.width / 2, frame.height / 2));
    // The head sits below the frame at z -1 and the picture above it at z 1. Both are centred, and
    // load() shows at most one of them.
    m_headBg->addChild(m_head, -1);
  }
  m_picture = ui::ImageView::create();
  m_picture->setPosition(Vec2(frame.width / 2, frame.height / 2));
  m_headBg->addChild(m_picture, 1);
  if (auto* title = dynamic_cast<ui::Label*>(m_allTitle)) {
    UIUtil::setUILabelBasicAttr(title, "Arial Black.ttf", 18, Color3B::WHITE);
    UIUtil::setUILabelStroke(title, Color3B::BLACK, 2);
    title->setText(LocalizationUtil::getInstance()->getDataByKey("UseCommonFragNum"));
  }
  if (auto* value = dynamic_cast<ui::Label*>(m_allValue)) {
    UIUtil::setUILabelColor(value, UIUtil::getColorByType(kColorTypeGold));
    value->setScale(0.8f);
  }
  UIUtil::setUIButtonBasicAttr(m_button, "Arial Black.ttf", 22, UIUtil::getColorByType(kColorTypeDarkBrown));
  m_button->setTouchEnabled(false);  // the screen's cell handler hit-tests it
  WidgetText::set(m_exchangeLabel, LocalizationUtil::getInstance()->getDataByKey("ExchangeBtn"));
  return true;
}

// The id is stored before the config lookup, so an unknown id changes getFragmentId() while the
// widgets keep their former content.
void FragmentSingleView::load(int fragmentId) {
  m_fragmentId = fragmentId;
  ItemInfoDat* row = GetItemInfoConfig()->getDatByID(fragmentId);
  if (!row) return;
  BagData* bag = GetGameData()->getBagData();
  const int held = bag->getFragNumById(fragmentId, row->getItemType());
  const int need = row->getSynthesisNum();
  WidgetText::set(m_num, StringUtil::stringWithFormat("%d/%d", held, need));
  // The count and the piece mark read as one group, centred together.
  if (m_fragImg) {
    // Measured after the text is set, as the width depends on it. With a count 60 wide and a mark
    // 20 wide, w is 80 and cx is 90: the mark is centred at 60 and the count at 100, together
    // spanning 50 to 130.
    const float w = m_num->getContentSize().width + m_fragImg->getContentSize().width;
    const float cx = kWidth / 2;
    m_fragImg->setPositionX(cx - w / 2 + m_fragImg->getContentSize().width / 2);
    m_num->setPositionX(cx + w / 2 - m_num->getContentSize().width / 2);
  }
  const int status = bag->getFragExchangeStatus(fragmentId);
  const bool usesPieces = status == kFragExchangeWithUni;
  m_allTitle->setVisible(usesPieces);
  m_allValue->setVisible(usesPieces);
  // Universal pieces fill the gap, so 7 held of 10 needed shows 3.
  if (usesPieces) WidgetText::set(m_allValue, StringUtil::stringWithFormat("%d", std::max(0, need - held)));
  // A merge that needs universal pieces also counts as active; just the not-enough status greys
  // the button.
  const bool active = status != kFragExchangeNotEnough;
  m_button->setBright(active);
  UIUtil::setUIButtonGrayscaleEnable(m_button, !active);
  if (auto* num = dynamic_cast<ui::Label*>(m_num)) {
    UIUtil::setUILabelColor(num, active ? kEnoughGreen : Color3B::WHITE);
  }
  // Picture and name come from the thing made, while the background and name colour use the
  // fragment's own quality.
  const int made = row->getSynthesisId();
  if (row->isItemFrag()) {
    m_headBg->loadTexture(ResourceHelper::getItemBgImg(row->getQuality()));
    if (m_head) m_head->setVisible(false);
    ItemInfoDat* madeRow = GetItemInfoConfig()->getDatByID(made);
    // Hidden when the made item has no config row, so a reused tile does not show the previous
    // item's picture.
    m_picture->setVisible(madeRow != nullptr);
    if (madeRow) m_picture->loadTexture(madeRow->getPicture());
  } else {
    m_headBg->loadTexture(ResourceHelper::getHeadBgImg(row->getQuality()));
    m_picture->setVisible(false);
    if (m_head) {
      m_head->setVisible(true);
      HeadIcon::show(m_head, ResourceHelper::getCardHeadImgName(made));
    }
  }
  WidgetText::set(m_name, ResourceHelper::getObjName(made));
  if (auto* name = dynamic_cast<ui::Label*>(m_name)) {
    UIUtil::setUILabelColor(name, UIUtil::getColorByType(row->getQuality() + 4));
  }
}

// Both the point and the part's centre are brought into the tile's own space before comparing. The
// part's position is taken as its centre, and the ranges are half-open: a part 100 wide centred at
// 90 takes x from 40 up to, but not including, 140.
bool FragmentSingleView::hits(const ui::Widget* part, const Vec2& inParent) const {
  if (!part || !isVisible()) return false;
  const Vec2 p = convertToNodeSpace(getParent() ? getParent()->convertToWorldSpace(inParent) : inParent);
  const Vec2 centre = part->getParent()->convertToWorldSpace(part->getPosition());
  const Vec2 local = convertToNodeSpace(centre);
  const Size& s = part->getSize();
  return p.x >= local.x - s.width / 2 && p.x < local.x + s.width / 2 && p.y >= local.y - s.height / 2 &&
         p.y < local.y + s.height / 2;
}

// Brightness is the gate here, since init() turned the button's own touch handling off.
bool FragmentSingleView::isExchangeHit(const Vec2& inParent) const {
  return isEnabled() && m_button->isBright() && hits(m_button, inParent);
}

// Needs neither an enabled tile nor a bright button, so the head still answers when the exchange
// is grey.
bool FragmentSingleView::isHeadHit(const Vec2& inParent) const { return hits(m_headBg, inParent); }
