/*
 * Keeps a list of drawable-row ids and serves it to a grid table as both its data source and its
 * delegate. Entering the screen refills the list and reloads the table, which then asks back for
 * count, size and cells. Cells are recycled and hold one card view, found again by tag, so its
 * content is set anew whenever a cell is handed out. A tap goes from the cell to its card's data
 * and on to the scene's detail view.
 */
#include "screens/cards/DrawableCardShowLayer.h"

#include "app/GameScene.h"
#include "app/UIUtil.h"
#include "app/dialogs/PopUpAnimationLayer.h"
#include "app/util/LocalizationUtil.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/CardInfoDat.h"
#include "data/config/DrawableCardConfig.h"
#include "data/config/DrawableCardDat.h"
#include "engine/TableViewCell.h"
#include "engine/ui/Label.h"
#include "screens/cards/GridTableView.h"
#include "screens/cards/MainCardView.h"

using namespace engine;

bool DrawableCardShowLayer::init() {
  if (!BaseLayer::init() || !loadLayout("DrawableCardShowView")) return false;
  getTouchGroup()->setTouchPriority(kTouchPriority);
  if (ui::Widget* back = getWidgetByName("return_btn")) {
    back->addTouchEventListener(this, ui::toucheventselector(&DrawableCardShowLayer::onReturnTouched));
  }
  if (auto* title = getWidget<ui::Label>("Drawable_title_label")) {
    UIUtil::setUILabelBasicAttr(title, "hanti.ttf", 36, Color3B::WHITE);
    UIUtil::setUILabelShadow(title, Size(-2, 2));
    title->setText(LocalizationUtil::getInstance()->getDataByKey("Drawable_Card_Title"));
  }
  ui::Widget* panel = getWidgetByName("tableview_panel");
  if (!panel) return false;
  m_table = GridTableView::createIn(panel, this, this, ScrollViewDirection::Horizontal, kTouchPriority);
  return m_table != nullptr;
}

void DrawableCardShowLayer::onEnter() {
  BaseLayer::onEnter();
  refresh();
}

void DrawableCardShowLayer::refresh() {
  // The ids must be in place before the reload, since the table takes its cell count from m_ids.
  m_ids = GetDrawableCardConfig()->getAllDIs();
  m_table->reloadData();
}

unsigned int DrawableCardShowLayer::numberOfCellsInTableView(TableView*) { return static_cast<unsigned int>(m_ids.size()); }

Size DrawableCardShowLayer::tableCellSizeForIndex(TableView*, unsigned int) { return Size(kCellWidth, kCellHeight); }

TableViewCell* DrawableCardShowLayer::tableCellAtIndex(TableView* table, unsigned int idx) {
  TableViewCell* cell = table->dequeueCell();
  if (!cell) cell = TableViewCell::create();
  auto* card = dynamic_cast<MainCardView*>(cell->getChildByTag(kCardTag));
  if (!card && (card = MainCardView::create())) {
    card->setTag(kCardTag);
    // The card's own button is off so that a tap is left to tableCellTouched.
    card->setButtonTouchEnabled(false);
    card->setPosition(Vec2((kCellWidth - card->getRootViewWidth()) / 2, 0));
    cell->addChild(card);
  }
  if (!card || idx >= m_ids.size()) return cell;
  DrawableCardDat* row = GetDrawableCardConfig()->getInfo(m_ids[idx]);
  CardInfoDat* info = row ? GetCardInfoConfig()->getDatByID(row->getCardType()) : nullptr;
  // A recycled cell still holds its former card, so an id without a config row hides the view
  // instead of showing the old one.
  card->setVisible(info != nullptr);
  if (info) card->loadCard(info);
  card->setCardRotate(idx % 2 == 1 ? 3 : -3);
  return cell;
}

void DrawableCardShowLayer::tableCellTouched(TableView*, TableViewCell* cell) {
  auto* card = cell ? dynamic_cast<MainCardView*>(cell->getChildByTag(kCardTag)) : nullptr;
  if (!card || !card->isVisible() || !card->getCardData()) return;
  PopUpAnimationLayer::playButtonSound();
  GameScene::getInstance()->showCardDetail(card->getCardData(), 0);
}

void DrawableCardShowLayer::onReturnTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  // The parent may hold the last reference; the extra one keeps this layer alive until the removal
  // has returned.
  retain();
  removeFromParentAndCleanup(false);
  release();
}
