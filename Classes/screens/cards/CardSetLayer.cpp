#include "screens/cards/CardSetLayer.h"

#include <algorithm>

#include "app/GameScene.h"
#include "app/ResourceHelper.h"
#include "app/SettingCache.h"
#include "app/UIDataSharer.h"
#include "app/UIUtil.h"
#include "app/dialogs/DialogText.h"
#include "app/dialogs/PopUpAnimationLayer.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"
#include "app/widgets/MaskSprite.h"
#include "app/widgets/MoneyView.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/CardInfoDat.h"
#include "data/config/CardLevelConfig.h"
#include "data/config/CardLevelDat.h"
#include "data/config/SkillLevelConfig.h"
#include "data/config/SkillLevelDat.h"
#include "data/config/VipConfig.h"
#include "data/config/VipDat.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/CardGroupData.h"
#include "data/model/GameData.h"
#include "data/model/LadderCardGroupData.h"
#include "data/model/LadderData.h"
#include "data/model/PlayerData.h"
#include "data/model/SyncUIData.h"
#include "data/model/TutorialData.h"
#include "data/model/VipData.h"
#include "engine/ActionInterval.h"
#include "engine/LabelTTF.h"
#include "engine/NotificationCenter.h"
#include "engine/TableViewCell.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/LoadingBar.h"
#include "network/NetManager.h"
#include "screens/cards/CardDetailMode.h"
#include "screens/cards/CardSetCollector.h"
#include "screens/cards/CardSetMode.h"
#include "screens/cards/GridTableView.h"
#include "screens/cards/HeadIcon.h"
#include "screens/cards/MainCardView.h"
#include "screens/cards/SendConfirmPopUp.h"
#include "screens/cards/WidgetText.h"
#include "screens/hub/HubTutorial.h"

using namespace engine;

namespace {

constexpr const char* kBagRoute = "gamelogic.itemHandler.getBagInfo";
constexpr const char* kSellRoute = "gamelogic.cardHandler.sellCard";
constexpr const char* kLockRoute = "gamelogic.cardHandler.lock";
constexpr int kPreviewFadeTag = 7102;

const char* loc(const std::string& key) { return LocalizationUtil::getInstance()->getDataByKey(key); }
CardBagData* bag() { return GetGameData()->getCardBagData(); }
UIDataSharer* sharer() { return UIDataSharer::getInstance(); }
CardInfoDat* rowOf(const CardData* card) { return card ? GetCardInfoConfig()->getDatByID(card->getType()) : nullptr; }

// The card is one of the listed ones at this slot of the list.
CardData* listed(const std::vector<CardData*>& cards, int index) {
  return index >= 0 && index < static_cast<int>(cards.size()) ? cards[index] : nullptr;
}

int percentOf(int exp, int need) {
  // A level without a need (the last one, or a missing row) reads as full.
  if (need <= 0) return 100;
  return std::clamp(static_cast<int>(static_cast<long long>(exp) * 100 / need), 0, 100);
}

}  // namespace

CardSetLayer::CardSetLayer() = default;

CardSetLayer::~CardSetLayer() {
  for (CardData* card : m_cards) card->release();
  if (m_guideFinger) m_guideFinger->release();
}

bool CardSetLayer::init() {
  if (!BaseLayer::init() || !loadLayout("CardSetView")) return false;
  m_titleImg = getWidget<ui::ImageView>("title_img");
  m_cardNum = getWidgetByName("card_num_label");
  m_sellPrice = getWidgetByName("sell_price_value");
  m_sellPricePanel = getWidgetByName("sell_price_bg_img");
  m_monsterFilterBtn = getWidget<ui::Button>("monster_filter_button");
  m_monsterFilterImg = getWidgetByName("monster_filter_img");
  m_monsterFilterLabel = getWidgetByName("monster_filter_label");
  m_sellBtn = getWidget<ui::Button>("sell_btn");
  m_sellLabel = getWidgetByName("sell_label");
  m_tablePanel = getWidgetByName("tableview_panel");
  m_filterPanel = getWidgetByName("filter_button_panel");
  m_allClassLabel = getWidgetByName("all_class_label");
  m_mainCardPanel = getWidgetByName("main_card_panel");
  m_mainCardHeadBg = getWidget<ui::ImageView>("main_card_img_bg");
  m_mainCardCost = getWidgetByName("main_card_cost_value");
  m_mainCardCostPanel = getWidgetByName("main_card_cost_panel");
  m_shareBtn = getWidget<ui::Button>("share_btn");
  m_actionPanel = getWidgetByName("action_panel");
  ui::Widget* coinPanel = getWidgetByName("coin_panel");
  if (!m_tablePanel || !m_sellBtn || !m_monsterFilterBtn || !m_mainCardPanel || !m_filterPanel || !coinPanel ||
      !m_actionPanel || !m_mainCardHeadBg) {
    return false;
  }
  m_coinView = MoneyView::create();
  if (m_coinView) {
    m_coinView->setType(kObjIdCoin, false);
    m_coinView->setBackgroundIsLight(false);
    coinPanel->addChild(m_coinView);
  }
  static const char* kRows[3] = {"main_card", "sskill", "pskill"};
  for (int i = 0; i < 3; ++i) {
    const std::string p = kRows[i];
    const std::string exp = i == 0 ? "main_card_exp" : p + "_exp";
    m_expRows[i].bar = getWidget<ui::LoadingBar>(exp + "_bar");
    m_expRows[i].preview = getWidget<ui::LoadingBar>(exp + "_bar2");
    m_expRows[i].cur = getWidgetByName(p + "_cur_level");
    m_expRows[i].next = getWidgetByName(p + "_next_level");
    m_expRows[i].gain = getWidgetByName(exp + "_value");
    m_expRows[i].full = getWidgetByName(exp + "_full_value");
    for (const char* suffix : {"_title", "_full_title"}) {
      if (ui::Widget* title = getWidgetByName(exp + suffix)) {
        WidgetText::set(title, loc(std::string(suffix) == "_title" ? "Upgrade_GainExp" : "Upgrade_TotalExp"));
        title->setPosition(title->getPosition() + Vec2(0, 3));
      }
    }
  }
  m_mainCardHead = HeadIcon::create();
  if (m_mainCardHead) {
    const Size& s = m_mainCardHeadBg->getSize();
    m_mainCardHead->setPosition(Vec2(s.width / 2, s.height / 2));
    m_mainCardHeadBg->addChild(m_mainCardHead, -1);
  }
  WidgetText::set(getWidgetByName("sell_price_title"), loc("Cards_SellPrice"));
  WidgetText::set(m_sellPrice, "0");
  WidgetText::set(m_allClassLabel, loc("Cards_AllClassBtn"));
  WidgetText::set(getWidgetByName("main_card_cost_title"), loc("Upgrade_Cost"));
  WidgetText::set(getWidgetByName("share_label"), loc("Share_Txt"));
  WidgetText::set(getWidgetByName("upgrade_current_label"), loc("Upgrade_Title"));
  WidgetText::set(getWidgetByName("evolution_current_label"), loc("Main_Evo"));
  WidgetText::set(getWidgetByName("cardset_current_label"), loc("Main_EditCardGroup"));
  WidgetText::set(getWidgetByName("sell_current_label"), loc("Cards_SellBtn"));

  m_classButtons[0] = getWidget<ui::Button>("all_class_button");
  for (int i = 1; i <= 6; ++i) m_classButtons[i] = getWidget<ui::Button>(StringUtil::stringWithFormat("class_button_%d", i));
  for (int i = 0; i <= 6; ++i) {
    if (!m_classButtons[i]) return false;
    m_classButtons[i]->setTag(i);
    m_classButtons[i]->addTouchEventListener(this, ui::toucheventselector(&CardSetLayer::onClassFilterBtnTouched));
    if (i == 0) continue;
    if (auto* icon = dynamic_cast<ui::ImageView*>(ui::Helper::seekWidgetByName(m_classButtons[i], "icon"))) {
      icon->loadTexture(i < 6 ? StringUtil::stringWithFormat("UI/battle_960/fight_job_%d.png", i)
                              : std::string("UI/battle_960/fight_job_b1.png"));
    }
  }
  m_allButtonBaseY = m_classButtons[0]->getPosition().y;

  auto bind = [this](const char* name, void (CardSetLayer::*handler)(Ref*, ui::TouchEventType)) {
    if (ui::Widget* w = getWidgetByName(name)) {
      w->setTouchEnabled(true);
      w->addTouchEventListener(this, static_cast<ui::SEL_TouchEvent>(handler));
    }
  };
  bind("return_btn", &CardSetLayer::onReturnBtnTouched);
  bind("sell_btn", &CardSetLayer::onSellBtnTouched);
  bind("card_sell_btn", &CardSetLayer::onSellBtnTouched);
  bind("card_upgrade_btn", &CardSetLayer::onUpgradeTouched);
  bind("card_evolution_btn", &CardSetLayer::onEvolutionTouched);
  bind("card_edit_btn", &CardSetLayer::onEditTouched);
  bind("share_btn", &CardSetLayer::onShareTouched);
  bind("monster_filter_button", &CardSetLayer::onMonsterFilterTouched);

  m_table = GridTableView::createIn(m_tablePanel, this, this, ScrollViewDirection::Vertical,
                                    getTouchGroup()->getTouchPriority() - 1);
  return m_table != nullptr;
}

void CardSetLayer::addNotificationListener() {
  BaseLayer::addNotificationListener();
  NotificationCenter* center = NotificationCenter::getInstance();
  center->addObserver(this, [this](Ref* r) { onReceiveCardBagRefreshNotify(dynamic_cast<Dictionary*>(r)); }, kBagRoute);
  center->addObserver(this, [this](Ref* r) { onReceiveCardSellNotify(dynamic_cast<Dictionary*>(r)); }, kSellRoute);
  center->addObserver(this, [this](Ref* r) { onReceiveCardLock(dynamic_cast<Dictionary*>(r)); }, kLockRoute);
  center->addObserver(this, [this](Ref*) { checkTutorial(); }, HubTutorial::kNextStepNotification);
}

bool CardSetLayer::setType(int mode) {
  if (!isCardSetMode(mode)) return false;
  if (mode != m_mode) {
    m_mode = mode;
    m_classFilter = 0;
  }
  return true;
}

void CardSetLayer::showCardDetail(CardData* card) { GameScene::getInstance()->showCardDetail(card, kCardDetailGrowth); }

void CardSetLayer::onEnter() {
  BaseLayer::onEnter();
  m_sendUid = 0;
  GameScene* scene = GameScene::getInstance();
  if (m_mode == kCardSetBrowse) scene->setLastGameState(kGameStateCardSet, 0);
  const bool tutorial = GetGameData()->getTutorialData()->isInTutorial();
  if (!tutorial) bag()->syncCardGroups();
  m_autoSell = false;
  if (m_mode == kCardSetBrowse) {
    if (CardData* last = sharer()->getLastCardDetail()) showCardDetail(last);
    if (!tutorial) NetManager::getInstance()->requestAllCardInfo();
  } else if (m_mode >= kCardSetUpgradeMain && m_mode <= kCardSetEvolutionResource) {
    if (m_mode == kCardSetUpgradeFodder) m_savedFodder = sharer()->getUpgradeCardIds();
    SyncUIData* sync = GetGameData()->getSyncUIData();
    if (!tutorial && sync->isNeedSync(kSyncUIDataTypeCards)) {
      NetManager::getInstance()->requestAllCardInfo();
      sync->synced(kSyncUIDataTypeCards);
    }
  }
  if (tutorial) makeSureFakeData();
  refreshLayoutByType();
  refreshMonsterMark();
  refreshLabels();
  refreshClassButtonAndTableView(false);
  setShown(m_shareBtn, false);
  if (m_mode == kCardSetUpgradeFodder) refreshMainCardHead();
  if (m_mode == kCardSetBrowse) setShown(m_shareBtn, true);
  checkTutorial();
  refreshTableOffset();
  if (sharer()->getShareToSNSInCardSet()) {
    sharer()->setShareToSNSInCardSet(false);
    scene->showShareView();
  }
  checkFreewillTutorial();
}

void CardSetLayer::onExit() {
  if (m_mode == kCardSetUpgradeMain) sharer()->setUpgradeMainCardTableOffset(m_table->getContentOffset());
  if (m_mode == kCardSetUpgradeFodder) sharer()->setUpgradeFodderCardTableOffset(m_table->getContentOffset());
  BaseLayer::onExit();
}

void CardSetLayer::refreshTableOffset() {
  Vec2 offset = UIUtil::getTopOffsetOfTable();
  if (m_mode == kCardSetUpgradeMain) offset = sharer()->getUpgradeMainCardTableOffset();
  if (m_mode == kCardSetUpgradeFodder) offset = sharer()->getUpgradeFodderCardTableOffset();
  m_table->setContentOffsetClamped(offset);
}

void CardSetLayer::setShown(ui::Widget* w, bool on) {
  if (!w) return;
  w->setVisible(on);
  w->setEnabled(on);
}

void CardSetLayer::refreshLayoutByType() {
  static const char* kTitles[kCardSetModeCount] = {
      "UI/title_img/text_card.png",       "UI/title_img/text_cardsell.png",   "UI/title_img/text_selectcard.png",
      "UI/title_img/text_selectcard.png", "UI/title_img/text_selectcard.png", "UI/title_img/text_selectcard.png",
      "UI/title_img/text_selectcard.png", "UI/title_img/text_selectcard.png", "UI/title_img/text_selectcard.png",
      "UI/title_img/text_sendcard.png"};
  if (m_titleImg) m_titleImg->loadTexture(kTitles[m_mode]);
  const bool sell = m_mode == kCardSetSell, fodder = m_mode == kCardSetUpgradeFodder, send = m_mode == kCardSetSend;
  setShown(m_filterPanel, !fodder);
  const bool monsterClass = m_mode == kCardSetBrowse || sell || m_mode == kCardSetEvolutionResource;
  m_classButtons[6]->setEnabled(monsterClass && !fodder);
  m_classButtons[6]->setVisible(monsterClass && !fodder);
  setShown(m_sellPricePanel, sell);
  if (m_sellPricePanel) m_sellPricePanel->setTouchEnabled(sell);
  if (m_coinView) setShown(m_coinView, sell);
  const bool confirm = sell || fodder || send;
  setShown(m_sellBtn, confirm);
  WidgetText::set(m_sellLabel, loc(sell ? "Cards_SellConfirm" : fodder ? "Common_OKBtn" : send ? "Send_Txt" : ""));
  m_sellBtn->setTouchEnabled(confirm && !send);
  UIUtil::setUIButtonGrayscaleEnable(m_sellBtn, send);
  if (auto* label = dynamic_cast<ui::LabelBMFont*>(m_sellLabel)) UIUtil::setUILabelBMFontGrayscaleEnable(label, send);
  m_monsterFilterBtn->setEnabled(sell || fodder);
  m_monsterFilterBtn->setTouchEnabled(sell || fodder);
  m_monsterFilterBtn->setVisible(sell || fodder);
  WidgetText::set(m_monsterFilterLabel, loc(sell ? "CardSetSellAuto" : fodder ? "CardSetOnlyFodder" : ""));
  setShown(m_actionPanel, m_mode == kCardSetBrowse);
  setShown(m_mainCardPanel, fodder);
  // The cost stands apart from the panel, by the top bar, and shows with it.
  setShown(m_mainCardCostPanel, fodder);
}

void CardSetLayer::refreshMonsterMark() {
  if (!m_monsterFilterImg) return;
  if (m_mode == kCardSetSell) {
    m_monsterFilterImg->setVisible(m_autoSell);
  } else if (m_mode == kCardSetUpgradeFodder) {
    m_monsterFilterImg->setVisible(SettingCache::getInstance()->isOnlyFodderEnable());
  } else {
    m_monsterFilterImg->setVisible(false);
  }
}

void CardSetLayer::refreshLabels() {
  PlayerData* player = GetGameData()->getPlayerData();
  WidgetText::set(m_cardNum, DialogText::format("Cards_MyCardNum", static_cast<int>(bag()->getCardCount()),
                                                player->getCardMax()));
  if (m_coinView && m_coinView->isVisible()) m_coinView->setNum(player->getCoin());
}

void CardSetLayer::refreshClassButtonAndTableView(bool keepOffset) {
  for (int i = 0; i <= 6; ++i) {
    const bool on = i == m_classFilter;
    const char* picture = i == 0 ? (on ? "UI/cardset_960/mycard_kinda_bg1.png" : "UI/cardset_960/mycard_kinda_bg2.png")
                                 : (on ? "UI/cardset_960/mycard_kindb_bg1.png" : "UI/cardset_960/mycard_kindb_bg2.png");
    m_classButtons[i]->loadTextures(picture, "", "");
    const Vec2 at = m_classButtons[i]->getPosition();
    m_classButtons[i]->setPosition(Vec2(at.x, m_allButtonBaseY - (on ? 10 : 0)));
  }
  if (auto* all = dynamic_cast<ui::LabelBMFont*>(m_allClassLabel)) {
    all->setFntFile(m_classFilter == 0 ? "UI/font/pageviewselect.fnt" : "UI/font/pageviewnormal.fnt");
  }
  for (CardData* card : m_cards) card->release();
  m_cards = CardSetCollector::collect(m_mode, m_classFilter);
  for (CardData* card : m_cards) card->retain();
  const Vec2 offset = m_table->getContentOffset();
  m_table->reloadData();
  if (keepOffset) {
    m_table->setContentOffsetClamped(offset);
  } else {
    m_table->setContentOffsetClamped(UIUtil::getTopOffsetOfTable());
  }
  if (m_mode == kCardSetUpgradeFodder) refreshMainCardInfo();
}

int CardSetLayer::getRowNum() const { return GridTableView::rowCount(static_cast<int>(m_cards.size()), kPerRow); }

unsigned int CardSetLayer::numberOfCellsInTableView(TableView*) { return static_cast<unsigned int>(getRowNum()); }

Size CardSetLayer::tableCellSizeForIndex(TableView* table, unsigned int idx) {
  const int rows = getRowNum();
  const int row = GridTableView::listRowOfCell(static_cast<int>(idx), rows);
  float h = m_mode == kCardSetEvolutionMain ? kEvoRowHeight : kRowHeight;
  if (row == 0) h += 5;
  if (rows >= 2 && row == rows - 1) h += 30;
  return Size(m_tablePanel->getSize().width, h);
}

TableViewCell* CardSetLayer::tableCellAtIndex(TableView* table, unsigned int idx) {
  TableViewCell* cell = table->dequeueCell();
  if (!cell) {
    cell = TableViewCell::create();
    for (int k = 0; k < kPerRow; ++k) {
      MainCardView* view = MainCardView::create();
      if (!view) continue;
      view->setTag(k);
      view->setAnchorPoint(Vec2(0, 0));
      cell->addChild(view);
      LabelTTF* label = LabelTTF::create("", "Arial Black.ttf", 18);
      label->setHorizontalAlignment(TextHAlignment::CENTER);
      label->setVerticalAlignment(TextVAlignment::TOP);
      label->enableStroke(Color3B(0, 0, 0), 2);
      label->setTag(kLabelTagBase + k);
      cell->addChild(label, 1);
    }
  }
  const int rows = getRowNum();
  const int row = GridTableView::listRowOfCell(static_cast<int>(idx), rows);
  // The evolution list lifts the cards 20 above the base line; their
  // condition labels stay on it, under the cards.
  const float line = rows >= 2 && row == rows - 1 ? 30 : 0;
  const float base = line + (m_mode == kCardSetEvolutionMain ? 20 : 0);
  VipData* vip = GetGameData()->getVipData();
  for (int k = 0; k < kPerRow; ++k) {
    auto* view = dynamic_cast<MainCardView*>(cell->getChildByTag(k));
    auto* label = dynamic_cast<LabelTTF*>(cell->getChildByTag(kLabelTagBase + k));
    if (!view || !label) continue;
    view->setPosition(Vec2(kSlotX + kSlotStep * k, base));
    label->setPosition(Vec2(kSlotX + kSlotStep * k + 75, line + 16));
    CardData* card = row >= 0 ? listed(m_cards, row * kPerRow + k) : nullptr;
    if (!card) {
      view->setEnabled(false);
      view->setVisible(false);
      label->setVisible(false);
      continue;
    }
    view->setEnabled(true);
    view->setVisible(true);
    view->loadCard(card);
    view->setDetailButtonVisible(m_mode != kCardSetBrowse);
    const int uid = card->getUid();
    view->setIsSelected((m_mode == kCardSetUpgradeFodder && sharer()->isUpgradeSelected(uid)) ||
                        sharer()->isSelledCardsSelected(uid) || (m_mode == kCardSetSend && uid == m_sendUid));
    if (m_mode == kCardSetEvolutionMain) {
      const int code = card->getEvoCondition();
      label->setString(ResourceHelper::getEvoConditionStatusString(code));
      Color3B colour(255, 0, 0);
      if (code == 0 || (code == 1 && vip->canUseGemReplaceEvoItem())) colour = Color3B(123, 213, 43);
      if (code == 2 || code == 3) colour = UIUtil::getColorByType(10);
      label->setColor(colour);
      label->setVisible(true);
    } else {
      label->setVisible(false);
    }
  }
  return cell;
}

MainCardView* CardSetLayer::cardViewAt(TableViewCell* cell, const Vec2& point, CardData** card) const {
  if (card) *card = nullptr;
  if (!cell) return nullptr;
  const int row = GridTableView::listRowOfCell(static_cast<int>(cell->getIdx()), getRowNum());
  const int slot = GridTableView::slotAt(point.x, kSlotX, kSlotStep, kSlotWidth, kPerRow);
  if (row < 0 || slot < 0) return nullptr;
  auto* view = dynamic_cast<MainCardView*>(cell->getChildByTag(slot));
  if (!view || !view->isEnabled() || !view->isVisible() || !view->getDetailButton()) return nullptr;
  const float y = view->getPosition().y;
  if (!(point.y >= y && point.y < y + kSlotHeight)) return nullptr;
  CardData* shown = listed(m_cards, row * kPerRow + slot);
  // A reused cell still showing another card is never acted on.
  if (!shown || view->getCardData() != shown) return nullptr;
  if (card) *card = shown;
  return view;
}

void CardSetLayer::tableCellTouched(TableView*, TableViewCell* cell) {
  CardData* card = nullptr;
  const Vec2 point = m_table->lastTouchIn(cell);
  MainCardView* view = cardViewAt(cell, point, &card);
  if (!view) return;
  ui::Button* detail = view->getDetailButton();
  const bool onDetail = detail->isVisible() && detail->hitTest(cell->convertToWorldSpace(point));
  onCardTapped(view, card, onDetail);
}

void CardSetLayer::onCardTapped(MainCardView* view, CardData* card, bool onDetailButton) {
  PopUpAnimationLayer::playButtonSound();
  GameScene* scene = GameScene::getInstance();
  if (onDetailButton || m_mode == kCardSetBrowse) {
    sharer()->setLastCardDetail(card);
    scene->showCardDetail(card, m_mode == kCardSetBrowse ? kCardDetailGrowth : kCardDetailPlain);
    return;
  }
  const int uid = card->getUid();
  switch (m_mode) {
    case kCardSetSell:
      if (sharer()->isSelledCardsSelected(uid)) {
        sharer()->removeSelledCards(uid);
        view->setIsSelected(false);
      } else {
        sharer()->addSelledCards(uid);
        view->setIsSelected(true);
      }
      refreshSellCardInfo();
      break;
    case kCardSetUpgradeMain:
      sharer()->setUpgradeMainCardId(uid);
      switchTo(kGameStateUpgrade, 0);
      break;
    case kCardSetUpgradeFodder:
      tryAddCardIntoUpgradeResource(view, card);
      break;
    case kCardSetEvolutionMain:
      sharer()->setEvoMainCardId(uid);
      sharer()->setEvoResourceCards(bag()->getEvoResourceCards(uid));
      sharer()->setEvoResourceCardId(0);
      switchTo(kGameStateEvolution, 0);
      break;
    case kCardSetEvolutionResource:
      sharer()->setEvoResourceCardId(uid);
      switchTo(kGameStateEvolution, 0);
      break;
    case kCardSetGroupCaptain:
      if (CardGroupData* group = bag()->getCurrCardGroup()) group->setCaptainId(uid);
      switchTo(kGameStateCardGroupEdit, 0);
      break;
    case kCardSetLadderGroupCaptain:
    case kCardSetDefenceCaptain:
      if (CardGroupData* group = GetGameData()->getLadderData()->getLadderCardGroup()) group->setCaptainId(uid);
      switchTo(kGameStateCardGroupEdit, m_mode == kCardSetDefenceCaptain ? 1 : 0);
      break;
    case kCardSetSend:
      if (MainCardView* before = viewOfUid(m_sendUid)) before->setIsSelected(false);
      m_sendUid = uid;
      view->setIsSelected(true);
      m_sellBtn->setTouchEnabled(true);
      UIUtil::setUIButtonGrayscaleEnable(m_sellBtn, false);
      if (auto* label = dynamic_cast<ui::LabelBMFont*>(m_sellLabel)) UIUtil::setUILabelBMFontGrayscaleEnable(label, false);
      break;
    default:
      break;
  }
  onFreewillCardTapped();
}

MainCardView* CardSetLayer::viewOfUid(int uid) const {
  if (uid == 0) return nullptr;
  for (unsigned int i = 0; i < m_table->getCellCount(); ++i) {
    TableViewCell* cell = m_table->cellAtIndex(i);
    if (!cell) continue;
    for (int k = 0; k < kPerRow; ++k) {
      auto* view = dynamic_cast<MainCardView*>(cell->getChildByTag(k));
      if (view && view->isVisible() && view->getCardData() && view->getCardData()->getUid() == uid) return view;
    }
  }
  return nullptr;
}

void CardSetLayer::getCurrentEatUpgradeCardExp(int& exp, int& sskill, int& pskill) const {
  long long e = 0, s = 0, p = 0;
  for (int uid : sharer()->getUpgradeCardIds()) {
    CardInfoDat* row = rowOf(bag()->getCardByUid(uid));
    if (!row) continue;
    e += row->getExp();
    s += row->getSpecialSkillExp();
    p += row->getPassiveSkillExp();
  }
  VipDat* vip = GetVipConfig()->getDatByVipLv(GetGameData()->getVipData()->getVipLv());
  const double factor = vip ? vip->getCardExpFactor() : 1.0;
  auto scaled = [factor](long long v) { return static_cast<int>(std::clamp(v * factor, 0.0, 2147483647.0)); };
  exp = scaled(e);
  sskill = scaled(s);
  pskill = scaled(p);
}

bool CardSetLayer::tryAddCardIntoUpgradeResource(MainCardView* view, CardData* card) {
  const int uid = card->getUid();
  if (sharer()->isUpgradeSelected(uid)) {
    sharer()->removeUpgradeCards(uid);
    view->setIsSelected(false);
    refreshMainCardInfo();
    return false;
  }
  CardData* main = bag()->getCardByUid(sharer()->getUpgradeMainCardId());
  CardInfoDat* row = rowOf(card);
  if (!main || !row) return false;
  int e = 0, s = 0, p = 0;
  getCurrentEatUpgradeCardExp(e, s, p);
  if (e >= main->getUpgradeToMaxNeedExp() && row->onlyAddCardExp()) {
    toast("CARD_EXP_FULL");
    return false;
  }
  if (s >= main->getSSkillUpgradeToMaxNeedExp() && row->onlyAddSSkillExp()) {
    toast("CARD_SSKILL_EXP_FULL");
    return false;
  }
  if (p >= main->getPSkillUpgradeToMaxNeedExp() && row->onlyAddPSkillExp()) {
    toast("CARD_PSKILL_EXP_FULL");
    return false;
  }
  if (!sharer()->addUpgradeCards(uid)) {
    toast("Upgrade_FullCard");
    return false;
  }
  view->setIsSelected(true);
  refreshMainCardInfo();
  return true;
}

void CardSetLayer::toast(const char* key) { GameScene::getInstance()->showMsg(loc(key)); }

void CardSetLayer::refreshMainCardHead() {
  CardData* main = bag()->getCardByUid(sharer()->getUpgradeMainCardId());
  CardInfoDat* row = rowOf(main);
  if (!row) return;
  HeadIcon::show(m_mainCardHead, row->getHeadImgName());
  m_mainCardHeadBg->loadTexture(ResourceHelper::getHeadBgImg(row->getQuality()));
}

void CardSetLayer::refreshMainCardInfo() {
  CardData* main = bag()->getCardByUid(sharer()->getUpgradeMainCardId());
  CardInfoDat* row = rowOf(main);
  if (!row) return;
  int gains[3] = {0, 0, 0};
  getCurrentEatUpgradeCardExp(gains[0], gains[1], gains[2]);
  const int levels[3] = {main->getLevel(), main->getSpecialSkillLv(), main->getPassiveSkillLv()};
  const int exps[3] = {main->getExp(), main->getSpecialSkillExp(), main->getPassiveSkillExp()};
  const int limits[3] = {row->getLevelLimit(), row->getSpecialSkillLvLimit(), row->getPassiveSkillLvLimit()};
  const int needs[3] = {main->getUpgradeToMaxNeedExp(), main->getSSkillUpgradeToMaxNeedExp(),
                        main->getPSkillUpgradeToMaxNeedExp()};
  for (int i = 0; i < 3; ++i) {
    int next = levels[i], rest = exps[i];
    if (i == 0) {
      ResourceHelper::getCardNextLevel(levels[i], exps[i], gains[i], next, rest);
    } else {
      ResourceHelper::getSkillNextLevel(levels[i], exps[i], gains[i], next, rest);
    }
    if (next >= limits[i]) {
      next = limits[i];
      rest = 0;
    }
    int need = 0;
    if (i == 0) {
      CardLevelDat* level = GetCardLevelConfig()->getDatByLevel(levels[i]);
      need = level ? level->getNeedExp() : 0;
    } else {
      SkillLevelDat* level = GetSkillLevelConfig()->getDatByLevel(levels[i]);
      need = level ? level->getNeedExp() : 0;
    }
    ExpRow& r = m_expRows[i];
    WidgetText::set(r.cur, std::to_string(levels[i]));
    WidgetText::set(r.next, std::to_string(next));
    WidgetText::set(r.gain, std::to_string(gains[i]));
    WidgetText::set(r.full, std::to_string(needs[i]));
    if (r.bar) r.bar->setPercent(percentOf(exps[i], need));
    if (r.preview) {
      r.preview->setPercent(next > levels[i] ? 100 : percentOf(rest, need));
      r.preview->stopActionByTag(kPreviewFadeTag);
      Action* fade = RepeatForever::create(Sequence::create({FadeTo::create(1, 60), FadeTo::create(1, 255)}));
      fade->setTag(kPreviewFadeTag);
      r.preview->runAction(fade);
    }
  }
  CardLevelDat* level = GetCardLevelConfig()->getDatByLevel(main->getLevel());
  const long long cost = level ? static_cast<long long>(level->getCost()) * sharer()->getUpgradeCardIds().size() : 0;
  WidgetText::set(m_mainCardCost, std::to_string(cost));
}

void CardSetLayer::refreshSellCardInfo() {
  long long price = 0;
  for (int uid : sharer()->getSellCardIds()) {
    if (CardInfoDat* row = rowOf(bag()->getCardByUid(uid))) price += row->getPrice();
  }
  WidgetText::set(m_sellPrice, std::to_string(price));
}

void CardSetLayer::switchTo(int state, int sub) { GameScene::getInstance()->setNextState(state, sub); }

void CardSetLayer::onClassFilterBtnTouched(Ref* sender, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  auto* button = dynamic_cast<Node*>(sender);
  if (!button || button->getTag() == m_classFilter || button->getTag() < 0 || button->getTag() > 6) return;
  m_classFilter = button->getTag();
  refreshClassButtonAndTableView(false);
}

void CardSetLayer::onMonsterFilterTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  if (m_mode == kCardSetSell) {
    m_autoSell = !m_autoSell;
    for (int uid : CardSetCollector::autoSellUids()) {
      if (m_autoSell) {
        sharer()->addSelledCards(uid);
      } else {
        sharer()->removeSelledCards(uid);
      }
    }
    refreshSellCardInfo();
  } else if (m_mode == kCardSetUpgradeFodder) {
    SettingCache* settings = SettingCache::getInstance();
    settings->setUpgradeOnlyShowFodder(!settings->isOnlyFodderEnable());
  } else {
    return;
  }
  refreshMonsterMark();
  refreshClassButtonAndTableView(m_mode == kCardSetSell);
}

void CardSetLayer::onSellBtnTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  GameScene* scene = GameScene::getInstance();
  switch (m_mode) {
    case kCardSetBrowse:
      switchTo(kGameStateCardSet, kCardSetSell);
      break;
    case kCardSetSell:
      if (sharer()->getSellCardIds().empty()) return;
      if (PopUpAnimationLayer* dialog = scene->popupByType(kPopUpSellConfirm)) dialog->showInParent(this, 100);
      break;
    case kCardSetUpgradeFodder:
      if (GetGameData()->getTutorialData()->isInTutorial()) HubTutorial::moveOn();
      switchTo(kGameStateUpgrade, 0);
      break;
    case kCardSetSend:
      if (m_sendUid == 0) return;
      if (PopUpAnimationLayer* dialog = scene->popupByType(kPopUpSendConfirm)) {
        if (auto* send = dynamic_cast<SendConfirmPopUp*>(dialog)) send->loadData(m_sendUid);
        dialog->showInParent(this, 100);
      }
      break;
    default:
      break;
  }
}

void CardSetLayer::onReturnBtnTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  sharer()->setLastCardDetail(nullptr);
  GameScene* scene = GameScene::getInstance();
  switch (m_mode) {
    case kCardSetBrowse:
      scene->setLastGameState(kGameStateNone, 0);
      switchTo(kGameStateTown, 0);
      break;
    case kCardSetSell:
      sharer()->resetSelledCards();
      if (!scene->goToLastGameState()) switchTo(kGameStateCardSet, kCardSetBrowse);
      break;
    case kCardSetUpgradeMain:
      sharer()->setUpgradeCardIds({});
      switchTo(kGameStateUpgrade, 0);
      break;
    case kCardSetUpgradeFodder:
      sharer()->setUpgradeCardIds(m_savedFodder);
      switchTo(kGameStateUpgrade, 0);
      break;
    case kCardSetEvolutionMain:
    case kCardSetEvolutionResource:
      switchTo(kGameStateEvolution, 0);
      break;
    case kCardSetGroupCaptain:
    case kCardSetLadderGroupCaptain:
      switchTo(kGameStateCardGroupEdit, 0);
      break;
    case kCardSetDefenceCaptain:
      switchTo(kGameStateCardGroupEdit, 1);
      break;
    case kCardSetSend:
      switchTo(kGameStateFriend, 0);
      break;
    default:
      break;
  }
}

void CardSetLayer::onUpgradeTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  switchTo(kGameStateUpgrade, 0);
}

void CardSetLayer::onEvolutionTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  switchTo(kGameStateEvolution, 0);
}

void CardSetLayer::onEditTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  switchTo(kGameStateCardGroupEdit, 0);
}

void CardSetLayer::onShareTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  PopUpAnimationLayer::playButtonSound();
  GameScene::getInstance()->showShareView();
}

void CardSetLayer::onReceiveCardLock(Dictionary* reply) {
  if (!NetManager::getInstance()->isMsgSuccess(reply)) return;
  refreshClassButtonAndTableView(true);
  if (m_mode == kCardSetSell) refreshSellCardInfo();
  if (m_mode == kCardSetUpgradeFodder) refreshMainCardInfo();
}

void CardSetLayer::onReceiveCardSellNotify(Dictionary* reply) {
  if (!NetManager::getInstance()->isMsgSuccess(reply)) return;
  // The reply's handler has already taken the sold cards out of the bag.
  sharer()->resetSelledCards();
  refreshLabels();
  refreshSellCardInfo();
  refreshClassButtonAndTableView(true);
}

void CardSetLayer::onReceiveCardBagRefreshNotify(Dictionary* reply) {
  if (!NetManager::getInstance()->isMsgSuccess(reply)) return;
  refreshLabels();
  refreshClassButtonAndTableView(true);
}

void CardSetLayer::update(float) {
  for (unsigned int i = 0; i < m_table->getCellCount(); ++i) {
    TableViewCell* cell = m_table->cellAtIndex(i);
    if (!cell) continue;
    for (int k = 0; k < kPerRow; ++k) {
      if (auto* view = dynamic_cast<MainCardView*>(cell->getChildByTag(k))) view->updateCard();
    }
  }
}
