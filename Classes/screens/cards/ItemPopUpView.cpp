/*
 * Runs the item dialog, which has an info page with the levels that drop the item and a page for
 * combining it. loadItem() stores the item and the state to return to, and refresh() redraws both
 * pages from the config and the bag. The combine button sends one of two requests, whose replies
 * both reach onReceiveCompose(), which refreshes again on success. A tap on a drop tile leads to
 * that level and removes the dialog. refreshCombine() writes the composable count into a label
 * that setPag() reads back for the badge.
 */
#include "screens/cards/ItemPopUpView.h"

#include <algorithm>

#include "app/GameScene.h"
#include "app/GameState.h"
#include "app/ResourceHelper.h"
#include "app/UIUtil.h"
#include "app/widgets/CaptionFit.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"
#include "data/config/ItemInfoConfig.h"
#include "data/config/ItemInfoDat.h"
#include "data/model/BagData.h"
#include "data/model/GameData.h"
#include "data/model/LevelData.h"
#include "data/model/MapData.h"
#include "engine/Dictionary.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TouchGroup.h"
#include "network/NetManager.h"
#include "screens/cards/DropItemMapView.h"
#include "screens/cards/SendOnce.h"
#include "screens/cards/WidgetText.h"

using namespace engine;

namespace {
// The routes also serve as notification names: replies are observed under the same strings the
// senders are built with.
constexpr const char* kComposeItemRoute = "gamelogic.itemHandler.compositeItem";
constexpr const char* kComposeFragRoute = "gamelogic.itemHandler.compositeItemFragment";
constexpr int kClientTimeoutCode = -9999;
constexpr int kCoinShortCode = 4001;
constexpr int kDropCodeMax = 9;
const char* loc(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }
// Null for an unknown id, so callers check the row before use.
ItemInfoDat* rowOf(int id) { return GetItemInfoConfig()->getDatByID(id); }
}  // namespace

ItemPopUpView::ItemPopUpView()
    : m_composeItem(std::make_unique<SendOnce>(kComposeItemRoute)),
      m_composeFrag(std::make_unique<SendOnce>(kComposeFragRoute)) {}
// Defined in this file because unique_ptr needs the complete SendOnce type to delete it.
ItemPopUpView::~ItemPopUpView() = default;

bool ItemPopUpView::initWithFile(const char* stem) {
  if (!PopUpAnimationLayer::initWithFile(stem)) return false;
  if (auto* title = getWidget<ui::Label>("title_label")) {
    UIUtil::setUILabelBasicAttr(title, "hanti.ttf", 36, Color3B(68, 41, 16));
    UIUtil::setUILabelShadow(title, Size(1.5f, -1.5f), Color4F(136 / 255.f, 104 / 255.f, 80 / 255.f, 1));
    title->setText(loc("Item_PopupTitle"));
  }
  auto* close = getWidget<ui::Button>("button_2");
  m_pageButton = getWidget<ui::Button>("Page_button");
  auto* combine = getWidget<ui::Button>("combine_btn");
  m_dropScroll = getWidget<ui::ScrollView>("ScrollView_27");
  m_infoPanel = getWidgetByName("item_info_panel");
  m_combinePanel = getWidgetByName("item_combine_panel");
  m_badge = getWidgetByName("combine_notice_img");
  // These widgets are used unchecked later, so the dialog fails to open without them. The badge is
  // optional and is tested at each use.
  if (!close || !m_pageButton || !combine || !m_dropScroll || !m_infoPanel || !m_combinePanel) return false;
  close->addTouchEventListener(this, ui::toucheventselector(&ItemPopUpView::onCloseTouched));
  m_pageButton->addTouchEventListener(this, ui::toucheventselector(&ItemPopUpView::onPageTouched));
  combine->addTouchEventListener(this, ui::toucheventselector(&ItemPopUpView::onCombineTouched));
  UIUtil::setUIButtonBasicAttr(combine, "Arial Black.ttf", 24, UIUtil::getColorByType(kColorTypeDarkBrown));
  UIUtil::setUIButtonBold(combine, 0.8f);
  WidgetText::set(getWidgetByName("label_2"), loc("Common_CloseBtn"));
  WidgetText::set(getWidgetByName("usage_title_label"), loc("Item_PopupUse"));
  WidgetText::set(getWidgetByName("drop_title_label"), loc("Item_PopupDrop"));
  WidgetText::set(getWidgetByName("combine_title_label"), loc("CombineNeed_Title"));
  WidgetText::set(getWidgetByName("consume_title_lable"), loc("CombineConsume_Title"));
  WidgetText::set(getWidgetByName("combinet_bn_title_label"), loc("Item_MergeBtn"));
  // These labels share one style. The drop description gets no text here, since refreshDrops()
  // picks it by item.
  for (const char* name : {"usage_title_label", "drop_title_label", "combine_title_label", "consume_title_lable",
                           "drop_desc_label"}) {
    if (auto* label = getWidget<ui::Label>(name)) {
      UIUtil::setUILabelBasicAttr(label, "Arial Black.ttf", 20, UIUtil::getColorByType(kColorTypeDarkBrown));
    }
  }
  if (auto* desc = getWidget<ui::Label>("item_desc_label")) {
    UIUtil::setUILabelBasicAttr(desc, "Arial Black.ttf", 18, UIUtil::getColorByType(kColorTypeBrown));
  }
  if (auto* usage = getWidget<ui::Label>("item_usage_label")) {
    UIUtil::setUILabelBasicAttr(usage, "Arial Black.ttf", 18, Color3B::WHITE);
  }
  if (auto* cost = getWidget<ui::Label>("comsume_val_label")) {
    UIUtil::setUILabelBasicAttr(cost, "comic sans ms.ttf", 22, Color3B::WHITE);
    UIUtil::setUILabelStroke(cost, Color3B::BLACK, 4);
  }
  if (auto* frame = getWidget<ui::ImageView>("combine_item_bg_img")) {
    m_pieceMark = ui::ImageView::create();
    m_pieceMark->loadTexture("UI/fragment_960/piece_smallicon.png");
    m_pieceMark->setScale(0.8f);
    // A quarter of the frame's size on each axis: an 80 by 80 frame puts the mark at (20, -20).
    // refreshCombine() shows it only when the ingredient is a fragment.
    m_pieceMark->setPosition(Vec2(frame->getSize().width / 4, -frame->getSize().height / 4));
    frame->addChild(m_pieceMark, 2);
  }
  return true;
}

// Entering resets the return state and goes back to the info page, so a return state passed to
// loadItem() before this is lost.
void ItemPopUpView::onEnter() {
  PopUpAnimationLayer::onEnter();
  m_returnState = -1;
  setPag(0);
}

// One handler suits both routes, as it only looks at the reply's success or error code and then
// rereads the current item.
void ItemPopUpView::addNotificationListener() {
  NotificationCenter* c = NotificationCenter::getInstance();
  c->addObserver(this, callfuncO(&ItemPopUpView::onReceiveCompose), kComposeItemRoute);
  c->addObserver(this, callfuncO(&ItemPopUpView::onReceiveCompose), kComposeFragRoute);
}

void ItemPopUpView::onPopUpWillShow() {
  // Chosen anew at each showing, because the dialog can open on the ordinary layer or the top
  // pop-up layer.
  m_touchGroup->setTouchPriority(isOnTopPopUpLayer() ? kTopTouchPriority : kTouchPriority);
}

// returnState is kept until a drop tile is tapped, when it becomes the scene's last state.
void ItemPopUpView::loadItem(int itemId, int returnState) {
  m_itemId = itemId;
  m_returnState = returnState;
  refresh();
}

// Leaves the current page alone, so a player who has just combined stays on the combine page with
// new numbers.
void ItemPopUpView::refresh() {
  refreshItem();
  refreshDrops();
  refreshCombine();
}

void ItemPopUpView::refreshItem() {
  ItemInfoDat* row = rowOf(m_itemId);
  if (!row) return;
  auto* picture = getWidget<ui::ImageView>("item_img");
  if (picture) picture->loadTexture(row->getPicture());
  if (auto* frame = getWidget<ui::ImageView>("item_bg_img")) {
    // Quality 3 loads prop_kindbg03.png.
    frame->loadTexture(StringUtil::stringWithFormat("UI/item_960/prop_kindbg%02d.png", row->getQuality()));
  }
  if (auto* name = getWidget<ui::Label>("item_name_label")) {
    name->setText(row->getItemName());
    UIUtil::setUILabelColor(name, UIUtil::getColorByType(row->getQuality() + 4));
  }
  WidgetText::set(getWidgetByName("item_desc_label"), row->getItemDetail());
  WidgetText::set(getWidgetByName("item_usage_label"), row->getUsageDesc());
  auto* count = getWidget<ui::Label>("item_num_label");
  // The owned count matters just in the item layer; elsewhere the count and its plate are hidden
  // and the picture stays in colour.
  const bool owned = m_type == kItemPopUpInItemLayer;
  const int n = GetGameData()->getBagData()->getItemNumById(m_itemId);
  if (count) {
    count->setVisible(owned);
    count->setText(StringUtil::stringWithFormat("x%d", n));
    UIUtil::setUILabelColor(count, n > 0 ? Color3B::WHITE : UIUtil::getColorByType(kColorTypeRed));
  }
  // The count's colours read only on its dark plate, not on the cream dialog.
  if (ui::Widget* plate = getWidgetByName("item_num_bg_img")) {
    plate->setVisible(owned);
    // Done after the text is set, leaving 8 units of the plate free: a plate 60 wide gives the
    // count 52.
    if (count) CaptionFit::fitToWidth(count, plate->getSize().width - 8);
  }
  if (picture) UIUtil::setUIImageViewGrayscaleEnable(picture, owned && n == 0);
}

// Old tiles are removed first, so repeated refreshes do not stack them. The loot list then holds
// either one small code, explained by a text, or level ids, each shown as a tile.
void ItemPopUpView::refreshDrops() {
  ItemInfoDat* row = rowOf(m_itemId);
  m_dropScroll->removeAllChildrenWithCleanup(true);
  const std::vector<int> maps = row ? row->getLootMap() : std::vector<int>();
  ui::Widget* desc = getWidgetByName("drop_desc_label");
  ui::Widget* arrows[2] = {getWidgetByName("left_arrow_img"), getWidgetByName("right_arrow_img")};
  if (maps.size() == 1 && maps[0] <= kDropCodeMax) {
    // A small single entry is a code, not a level.
    if (desc) {
      desc->setVisible(true);
      if (maps[0] == 1) WidgetText::set(desc, loc("ItemDropDesc_Merge"));
      if (maps[0] == 2) WidgetText::set(desc, loc("ItemDropDesc_AllMap"));
    }
    for (ui::Widget* a : arrows) {
      if (a) a->setVisible(false);
    }
    return;
  }
  if (maps.empty()) return;
  if (desc) desc->setVisible(false);
  for (ui::Widget* a : arrows) {
    if (a) a->setVisible(true);
  }
  // Counts tiles actually placed, so one that could not be created leaves no gap in the row.
  float k = 0;
  for (int mapId : maps) {
    DropItemMapView* tile = DropItemMapView::create();
    if (!tile) continue;
    tile->load(mapId);
    tile->setPosition(Vec2(-5 + kDropStep * k, -10));
    // In the settle layer the tiles are for reading only and cannot start a jump.
    tile->setTouchEnabled(m_type != kItemPopUpInSettleLayer);
    tile->setCallBack(this, ui::toucheventselector(&ItemPopUpView::onDropTouched));
    m_dropScroll->addChild(tile);
    k += 1;
  }
  // The content is never narrower than the view. If the step were 100 and the view 350 wide, 2
  // tiles would give 350 and 5 tiles 500.
  m_dropScroll->setInnerContainerSize(Size(std::max(kDropStep * k, m_dropScroll->getSize().width),
                                           m_dropScroll->getSize().height));
}

// The bag is asked for item fragments by id and type, and for other ingredients by id alone. No
// recipe counts as owning none.
int ItemPopUpView::ownedIngredient() const {
  ItemInfoDat* need = GetItemInfoConfig()->getNeedItemToCombine(m_itemId);
  if (!need) return 0;
  BagData* bag = GetGameData()->getBagData();
  return need->isItemFrag() ? bag->getFragNumById(need->getItemId(), need->getItemType())
                            : bag->getItemNumById(need->getItemId());
}

int ItemPopUpView::getComposableCount() const {
  ItemInfoDat* need = GetItemInfoConfig()->getNeedItemToCombine(m_itemId);
  // A recipe that needs none of its ingredient makes nothing, rather than
  // dividing by zero.
  if (!need || need->getSynthesisNum() <= 0) return 0;
  // Integer division drops an unfinished set: 17 owned at 5 per set makes 3.
  return ownedIngredient() / need->getSynthesisNum();
}

// The recipe is looked up by the item to be made, and the row returned is its ingredient. That row
// also holds the number needed and the cost.
void ItemPopUpView::refreshCombine() {
  ItemInfoDat* need = GetItemInfoConfig()->getNeedItemToCombine(m_itemId);
  m_pageButton->setEnabled(need != nullptr);
  m_pageButton->setBright(need != nullptr);
  if (!need) {
    if (m_badge) m_badge->setVisible(false);
    // Written even without a recipe, so setPag() does not read the previous item's count and show
    // the badge.
    WidgetText::set(getWidgetByName("combine_val_notice_label"), "0");
    return;
  }
  if (auto* frame = getWidget<ui::ImageView>("combine_item_bg_img")) {
    frame->loadTexture(StringUtil::stringWithFormat("UI/item_960/prop_kindbg%02d.png", need->getQuality()));
  }
  if (auto* picture = getWidget<ui::ImageView>("combine_item_img")) picture->loadTexture(need->getPicture());
  if (auto* name = getWidget<ui::Label>("material_name_label")) {
    name->setText(need->getItemName());
    UIUtil::setUILabelColor(name, UIUtil::getColorByType(need->getQuality() + 4));
  }
  WidgetText::set(getWidgetByName("comsume_val_label"), StringUtil::stringWithFormat("%d", need->getSynthesisConsume()));
  if (m_pieceMark) m_pieceMark->setVisible(need->isFrag());
  const int composable = getComposableCount();
  if (auto* counts = getWidget<ui::Label>("materical_num_val")) {
    // Shows owned over needed for a single set, such as 17/5, and turns red when not even one set
    // is complete.
    counts->setText(StringUtil::stringWithFormat("%d/%d", ownedIngredient(), need->getSynthesisNum()));
    UIUtil::setUILabelColor(counts, UIUtil::getColorByType(composable == 0 ? kColorTypeRed : kColorTypeGreen));
  }
  WidgetText::set(getWidgetByName("combine_val_notice_label"), StringUtil::stringWithFormat("%d", composable));
  // The badge points to the combine page, so it shows on the info page alone and only when at
  // least one set is ready.
  if (m_badge) m_badge->setVisible(m_page == 0 && composable > 0);
}

// Switches between page 0, the info, and page 1, combining; other values are ignored. m_page
// changes only when the switch really happens.
void ItemPopUpView::setPag(int page) {
  if (page != 0 && page != 1) return;
  const bool hasIngredient = GetItemInfoConfig()->getNeedItemToCombine(m_itemId) != nullptr;
  // The label is the store for the count. atoi gives 0 for text that is not a number, which means
  // no badge.
  const int badge = std::atoi(WidgetText::get(getWidgetByName("combine_val_notice_label")).c_str());
  if (page == 0) {
    m_page = 0;
    if (m_badge) m_badge->setVisible(badge != 0);
    m_infoPanel->setVisible(true);
    m_combinePanel->setVisible(false);
    WidgetText::set(getWidgetByName("label_1"), loc("CombineFunction_Btn_Txt"));
    return;
  }
  if (m_badge) m_badge->setVisible(false);
  // Without an ingredient there is nothing to combine, so the info page stays.
  if (!hasIngredient) return;
  m_page = 1;
  m_infoPanel->setVisible(false);
  m_combinePanel->setVisible(true);
  WidgetText::set(getWidgetByName("label_1"), loc("CombineReturn_Btn_Txt"));
}

void ItemPopUpView::onCloseTouched(Ref*, ui::TouchEventType event) {
  // Acts on release only, and ignores taps while the dialog is already on its way out.
  if (event != ui::TOUCH_EVENT_ENDED || isHiding()) return;
  playButtonSound();
  hideAnimation();
}

void ItemPopUpView::onPageTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED || isHiding()) return;
  playButtonSound();
  // setPag() may refuse page 1, in which case the next tap tries it again.
  setPag(m_page == 0 ? 1 : 0);
}

void ItemPopUpView::onCombineTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED || isHiding()) return;
  playButtonSound();
  ItemInfoDat* need = GetItemInfoConfig()->getNeedItemToCombine(m_itemId);
  // Card fragments merge on the fragment screen; an ingredient short of one
  // set is not sent.
  if (!need || need->isCardFrag() || getComposableCount() == 0) return;
  // The id is copied out so the lambdas below hold a plain number and not a pointer to the config
  // row. The request names the ingredient, not the item it makes.
  const int ingredient = need->getItemId();
  NetManager* net = NetManager::getInstance();
  if (need->isItemFrag()) {
    m_composeFrag->send([=] { return net->requestCompositeItemFrag(ingredient); });
  } else {
    m_composeItem->send([=] { return net->requestCompositeItem(ingredient); });
  }
}

// Success redraws everything, so the counts, badge and drop tiles follow the bag. On failure the
// dialog keeps its content, and only a coin shortage or a timeout is reported here.
void ItemPopUpView::onReceiveCompose(Ref* reply) {
  auto* d = dynamic_cast<Dictionary*>(reply);
  NetManager* net = NetManager::getInstance();
  if (net->isMsgSuccess(d)) {
    GameScene::getInstance()->showMsg(loc("ITEM_MERGE_SUCCESS"));
    refresh();
    return;
  }
  const int code = net->getLogicErrorCode(d);
  if (code == kCoinShortCode) GameScene::getInstance()->showCoinNotEnoughPopUp();
  if (code == kClientTimeoutCode) GameScene::getInstance()->showMsg(loc("NETWORK_MSG_TIMEOUT"));
}

void ItemPopUpView::onDropTouched(Ref* sender, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED || isHiding()) return;
  auto* button = dynamic_cast<Node*>(sender);
  // The sender's tag carries the map id; a sender that is not a node counts as 0 and is ignored.
  const int mapId = button ? button->getTag() : 0;
  if (mapId <= 0) return;
  playButtonSound();
  MapData* map = GetGameData()->getMapData();
  const LevelData* level = map->getLevelDetailData(mapId);
  GameScene* scene = GameScene::getInstance();
  // An unknown level is treated like a closed one: the player gets a message and the dialog stays
  // open.
  if (!level || !level->isLevelEnable()) {
    scene->showMsg(loc("SelectLevel_NotOpen"));
    return;
  }
  // The map id is split into big map, level and mode, stored before the state change is requested
  // so the choice is already in place.
  map->setCurrentMapBigId(ResourceHelper::getMapBigId(mapId));
  map->setCurrentLevelId(ResourceHelper::getLevelId(mapId));
  map->setCurrentModeId(ResourceHelper::getMapMode(mapId));
  scene->setNextState(kGameStateSelectLevel, 0);
  map->setIsActMap(false);
  // Copied before removeSelf(), which may destroy this object. After that call only locals and
  // singletons are used.
  const int back = m_returnState;
  removeSelf();
  scene->setLastGameState(back, 0);
  // Posted last, so observers find the chosen level and both the next and last states already set.
  NotificationCenter::getInstance()->postNotification(kJumpLevelNotification, nullptr);
}

// Closing by button starts the hide animation, and the dialog is removed only here, once it has
// hidden.
void ItemPopUpView::onPopUpDidHide() { removeSelf(); }
