/*
 * Asks for confirmation before selling the shared selection of card uids. The selection is read
 * afresh by the warning, the table and the confirm button, so no copy of it is kept here. refresh
 * must run after that selection changes, as it recomputes the warning and reloads the table, which
 * then calls back for row count, size and cells. Confirming filters the uids against the card bag
 * and passes them to m_sell, and either button closes the dialog.
 */
#include "screens/cards/SellConfirmPopUp.h"

#include "app/ResourceHelper.h"
#include "app/UIDataSharer.h"
#include "app/widgets/MaskSprite.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/CardInfoDat.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/GameData.h"
#include "engine/Array.h"
#include "engine/Integer.h"
#include "engine/TableViewCell.h"
#include "engine/ui/Button.h"
#include "engine/ui/TouchGroup.h"
#include "network/NetManager.h"
#include "screens/cards/DialogStyle.h"
#include "screens/cards/GridTableView.h"
#include "screens/cards/HeadIcon.h"
#include "screens/cards/SendOnce.h"

using namespace engine;

namespace {
constexpr const char* kSellRoute = "gamelogic.cardHandler.sellCard";
constexpr int kHeadTag = 1;

CardData* ownedCard(int uid) { return GetGameData()->getCardBagData()->getCardByUid(uid); }
}  // namespace

SellConfirmPopUp::SellConfirmPopUp() : m_sell(std::make_unique<SendOnce>(kSellRoute)) {}
// Defined here, where SendOnce is a complete type: the header only declares it, and the unique_ptr
// needs the full type to delete it.
SellConfirmPopUp::~SellConfirmPopUp() = default;

bool SellConfirmPopUp::initWithFile(const char* stem) {
  if (!PopUpAnimationLayer::initWithFile(stem)) return false;
  m_warning = getWidgetByName("desc2");
  m_bg = getWidgetByName("bg");
  if (!m_warning || !m_bg) return false;
  DialogStyle::title(this, "CardsSellPopUp_Title");
  DialogStyle::button(this, "button_1", "label_1", "Common_OKBtn");
  DialogStyle::button(this, "button_2", "label_2", "Common_CloseBtn");
  DialogStyle::text(this, "desc1", "CardsSellPopUp_Desc", 24, true);
  DialogStyle::text(this, "desc2", "CardsSellPopUp_Warning", 24, false);
  if (auto* ok = getWidget<ui::Button>("button_1")) {
    ok->addTouchEventListener(this, ui::toucheventselector(&SellConfirmPopUp::onButton1Touched));
  }
  if (auto* close = getWidget<ui::Button>("button_2")) {
    close->addTouchEventListener(this, ui::toucheventselector(&SellConfirmPopUp::onButton2Touched));
  }
  m_table = GridTableView::create(this, m_bg->getSize());
  if (!m_table) return false;
  m_table->setDirection(ScrollViewDirection::Vertical);
  m_table->setDelegate(this);
  m_bg->addChild(m_table);
  return true;
}

void SellConfirmPopUp::onPopUpWillShow() {
  m_touchGroup->setTouchPriority(isOnTopPopUpLayer() ? kTopTouchPriority : kTouchPriority);
  // The table is given the touch group's priority, so the two stay level whether or not this is
  // the topmost popup.
  m_table->setTouchPriority(m_touchGroup->getTouchPriority());
  refresh();
}

void SellConfirmPopUp::refresh() {
  bool valuable = false;
  for (int uid : UIDataSharer::getInstance()->getSellCardIds()) {
    CardData* card = ownedCard(uid);
    // Four stars and up count at any level, three stars only from level 2: a three-star card at
    // level 1 raises no warning, at level 2 it does. Uids no longer owned are passed over.
    if (card && (card->getStars() > 3 || (card->getStars() == 3 && card->getLevel() >= 2))) valuable = true;
  }
  m_warning->setVisible(valuable);
  m_table->reloadData();
  // The huge negative offset is not meant literally: the clamp cuts it to the list's limit, so
  // each refresh leaves the table at the same end whatever its length.
  m_table->setContentOffsetClamped(Vec2(0, -1e9f));
}

unsigned int SellConfirmPopUp::numberOfCellsInTableView(TableView*) {
  return static_cast<unsigned int>(
      GridTableView::rowCount(static_cast<int>(UIDataSharer::getInstance()->getSellCardIds().size()), kPerRow));
}

Size SellConfirmPopUp::tableCellSizeForIndex(TableView*, unsigned int) {
  return Size(m_bg->getSize().width, kRowHeight);
}

TableViewCell* SellConfirmPopUp::tableCellAtIndex(TableView* table, unsigned int idx) {
  TableViewCell* cell = table->dequeueCell();
  if (!cell) {
    cell = TableViewCell::create();
    // A new cell gets its five slots once, tagged 0 to 4 so that reuse can find them. The row
    // height serves as column pitch too, which puts the slots at x 66, 166.8, 267.6, 368.4 and
    // 469.2.
    for (int k = 0; k < kPerRow; ++k) {
      ui::Button* button = ui::Button::create();
      button->setTag(k);
      button->setTouchEnabled(false);
      button->setPosition(Vec2(66 + kRowHeight * k, 50.4f));
      button->setScale(0.7f);
      MaskSprite* head = HeadIcon::create();
      head->setTag(kHeadTag);
      // The negative z order draws the head beneath the button's frame. Its tag may equal a slot's
      // tag, since heads are looked up on the button and slots on the cell.
      button->addChild(head, -1);
      cell->addChild(button);
    }
  }
  const std::vector<int>& ids = UIDataSharer::getInstance()->getSellCardIds();
  const int rows = GridTableView::rowCount(static_cast<int>(ids.size()), kPerRow);
  const int row = GridTableView::listRowOfCell(static_cast<int>(idx), rows);
  for (int k = 0; k < kPerRow; ++k) {
    auto* button = dynamic_cast<ui::Button*>(cell->getChildByTag(k));
    if (!button) continue;
    // With seven uids, list row 1 covers indices 5 to 9: slots 0 and 1 are filled and the other
    // three hidden. A negative row hides the whole cell.
    const int index = row * kPerRow + k;
    const bool inList = row >= 0 && index < static_cast<int>(ids.size());
    CardData* card = inList ? ownedCard(ids[index]) : nullptr;
    CardInfoDat* info = card ? GetCardInfoConfig()->getDatByID(card->getType()) : nullptr;
    // A selected card no longer owned leaves its slot blank.
    button->setVisible(inList);
    auto* head = dynamic_cast<MaskSprite*>(button->getChildByTag(kHeadTag));
    // A reused cell still carries the pictures of its former row, so an empty slot has to be
    // cleared explicitly.
    if (!info) {
      if (head) head->setVisible(false);
      button->loadTextures("", "", "");
      continue;
    }
    const std::string frame = ResourceHelper::getHeadBgImg(info->getQuality());
    button->loadTextures(frame, frame, "");
    if (head) {
      head->setVisible(true);
      HeadIcon::show(head, info->getHeadImgName());
      // Read after loadTextures, so that the head is centred on the button as it is with its new
      // frame.
      const Size& s = button->getSize();
      head->setPosition(Vec2(s.width / 2, s.height / 2));
    }
  }
  return cell;
}

bool SellConfirmPopUp::isSellInFlight() const { return m_sell->isInFlight(); }

void SellConfirmPopUp::onButton1Touched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED || isHiding()) return;
  playButtonSound();
  auto* uids = Array::create();
  // Only cards still owned go out: one sold or removed meanwhile is no longer ours.
  for (int uid : UIDataSharer::getInstance()->getSellCardIds()) {
    if (ownedCard(uid)) uids->addObject(Integer::create(uid));
  }
  if (uids->count() > 0) {
    // send runs the lambda before it returns, so the captured array pointer is not used later.
    // While an earlier sale is unanswered nothing goes out, yet the dialog closes all the same.
    m_sell->send([uids] { return NetManager::getInstance()->requestCardsSell(uids); });
  }
  hideAnimation();
}

void SellConfirmPopUp::onButton2Touched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED || isHiding()) return;
  playButtonSound();
  hideAnimation();
}

void SellConfirmPopUp::onPopUpDidHide() { removeSelf(); }
