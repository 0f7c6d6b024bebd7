/*
 * Lists the player's mails in a table and links to the detail screen, the start-up notice and the
 * notice pictures. Entering requests the mails if they are marked stale, shows the list already
 * held, and reloads once a successful reply arrives. Touching a row leaves its mail id in
 * UIDataSharer for the detail screen; rewards parked there by a collection come back the same way
 * and are shown once in the loot dialog. Row code reads the shared mail array directly, so table
 * indices must be turned into array indices.
 */
#include "screens/hub/NoticeLayer.h"

#include <map>

#include "app/GameScene.h"
#include "app/GameState.h"
#include "app/UIDataSharer.h"
#include "app/dialogs/PopUpAnimationLayer.h"
#include "app/util/LocalizationUtil.h"
#include "data/model/GameData.h"
#include "data/model/MailData.h"
#include "data/model/MailsData.h"
#include "data/model/SyncUIData.h"
#include "data/model/WireValue.h"
#include "engine/Array.h"
#include "engine/NotificationCenter.h"
#include "engine/TableViewCell.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "network/NetManager.h"
#include "screens/hub/ChallengeLootPopUp.h"
#include "screens/hub/RewardCell.h"

using namespace engine;

namespace {

Array* mails() { return GetGameData()->getMailsData()->getMails(); }

// The widget may be either kind of label, so both casts are tried; a missing widget fails both and
// is left alone.
void setLabelText(ui::Widget* w, const char* key) {
  const char* t = LocalizationUtil::getInstance()->getDataByKey(key);
  if (auto* l = dynamic_cast<ui::Label*>(w)) l->setText(t);
  if (auto* b = dynamic_cast<ui::LabelBMFont*>(w)) b->setText(t);
}

}  // namespace

bool NoticeLayer::init() {
  if (!BaseLayer::init() || !loadLayout("NoticeLayer")) return false;
  getTouchGroup()->setTouchPriority(kTouchPriority);
  m_root = getTouchGroup()->getRootWidget();
  if (ui::Widget* exit = getWidgetByName("exit_btn")) {
    exit->addTouchEventListener(this, ui::toucheventselector(&NoticeLayer::onExitTouched));
  }
  if (ui::Widget* mini = getWidgetByName("mini_notice_btn")) {
    mini->addTouchEventListener(this, ui::toucheventselector(&NoticeLayer::onMiniNoticeTouched));
  }
  setLabelText(getWidgetByName("notice_btn_label"), "RewardTag_NoticeBoard");
  if (ui::Widget* img = getWidgetByName("img_notice_btn")) {
    img->addTouchEventListener(this, ui::toucheventselector(&NoticeLayer::onImgNoticeTouched));
  }
  setLabelText(getWidgetByName("img_notice_btn_label"), "Img_NoticeBoard");
  ui::Widget* panel = getWidgetByName("tableview_panel");
  // Without the panel there is no table, and init() fails, so the other methods can use m_table
  // unchecked.
  if (!panel) return false;
  Size size(RewardCell::getRootViewSize().width, panel->getSize().height);
  m_table = TableView::create(this, size);
  m_table->setDirection(ScrollViewDirection::Vertical);
  m_table->setDelegate(this);
  // Lower numbers are served first, so the table at -69 comes after the layer's own widgets at
  // -70.
  m_table->setTouchPriority(kTouchPriority + 1);
  m_table->setPosition(Vec2((panel->getSize().width - size.width) / 2, 0));
  panel->addChild(m_table);
  return true;
}

void NoticeLayer::addNotificationListener() {
  NotificationCenter::getInstance()->addObserver(this, callfuncO(&NoticeLayer::onReceiveMails), kMailsRoute);
}

void NoticeLayer::onEnter() {
  BaseLayer::onEnter();
  SyncUIData* sync = GetGameData()->getSyncUIData();
  if (sync->isNeedSync(kSyncUIDataTypeMails)) {
    // Marked as synced when the request goes out, not when it is answered, so entering again does
    // not ask twice.
    sync->synced(kSyncUIDataTypeMails);
    NetManager::getInstance()->requestMails();
  }
  m_table->reloadData();
  GameScene* scene = GameScene::getInstance();
  // Records this screen as the one that the detail screen's return button goes back to.
  scene->setLastGameState(kGameStateNotice, 0);

  UIDataSharer* sharer = UIDataSharer::getInstance();
  std::map<int, int> rewards;
  // The rewards are copied into a local map and the shared entry is cleared, so the next entry
  // does not show them again.
  if (Dictionary* kept = sharer->getLastGainMailRewards()) {
    for (const DictElement& e : kept->elements()) rewards[static_cast<int>(e.intKey)] = WireValue::toInt(e.object);
    sharer->setLastGainMailRewards(nullptr);
  }
  if (rewards.empty()) return;
  auto* loot = dynamic_cast<ChallengeLootPopUp*>(scene->popupByType(kPopUpChallengeLoot));
  if (!loot) return;
  // Shown first: its entry resets the mode the load then sets.
  loot->showInParent(scene->getPopUpLayer(), 0);
  loot->loadReward(rewards);
}

Size NoticeLayer::tableCellSizeForIndex(TableView*, unsigned int idx) {
  Size s = RewardCell::getRootViewSize();
  unsigned int count = numberOfCellsInTableView(m_table);
  // The first and last rows are 15 taller to leave a margin at both ends. A single row is both
  // first and last but gets the 15 only once.
  if (idx == 0 || idx + 1 == count) s.height += kMargin;
  return s;
}

TableViewCell* NoticeLayer::tableCellAtIndex(TableView* table, unsigned int idx) {
  TableViewCell* cell = table->dequeueCell();
  if (!cell) cell = TableViewCell::create();
  // A reused cell already carries its row under kCellTag, so the row is only reloaded; a fresh
  // cell gets a new one.
  auto* row = dynamic_cast<RewardCell*>(cell->getChildByTag(kCellTag));
  if (!row) {
    row = RewardCell::create();
    if (!row) return cell;
    row->setTag(kCellTag);
    cell->addChild(row);
  }
  unsigned int count = numberOfCellsInTableView(table);
  // The bottommost row sits 15 up, so both ends of the list keep 15 free
  // (a single row keeps its 15 at the top).
  row->setPosition(Vec2(0, idx == 0 && count > 1 ? kMargin : 0));
  // Index 0 is the bottommost row, so the order is reversed to put the first mail on top: with 5
  // mails, row 0 shows mail 4 and row 4 shows mail 0.
  row->loadMail(dynamic_cast<MailData*>(mails()->objectAtIndex(count - 1 - idx)));
  return cell;
}

unsigned int NoticeLayer::numberOfCellsInTableView(TableView*) {
  // A missing mail array counts as an empty list, so no cell is ever asked for a mail.
  return static_cast<unsigned int>(mails() ? mails()->count() : 0);
}

void NoticeLayer::tableCellTouched(TableView* table, TableViewCell* cell) {
  auto* row = dynamic_cast<RewardCell*>(cell->getChildByTag(kCellTag));
  // The table reports touches for the whole cell; the row itself decides whether the touch point
  // counts.
  if (!row || !row->getMailData() || !row->isTouched(table->getTouch())) return;
  PopUpAnimationLayer::playButtonSound();
  // The id must be stored before the switch, as the detail screen reads it on entry.
  UIDataSharer::getInstance()->setLastMailId(row->getMailData()->getMailId());
  GameScene::getInstance()->setNextState(kGameStateMailDetail, 0);
}

void NoticeLayer::onExitTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  GameScene* scene = GameScene::getInstance();
  // Clears the state recorded by onEnter(), so that this list is no longer the screen to return
  // to.
  scene->setLastGameState(kGameStateNone, 0);
  PopUpAnimationLayer::playButtonSound();
  scene->setNextState(kGameStateTown, 0);
}

void NoticeLayer::onMiniNoticeTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  GameScene::getInstance()->showNotice();
}

void NoticeLayer::onImgNoticeTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  GameScene::getInstance()->showNoticePictureLayer();
}

void NoticeLayer::onReceiveMails(Ref* reply) {
  // A failed reply leaves the rows as they are.
  if (NetManager::getInstance()->isMsgSuccess(dynamic_cast<Dictionary*>(reply))) m_table->reloadData();
}
