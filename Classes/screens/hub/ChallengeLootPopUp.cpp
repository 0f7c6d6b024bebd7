/*
 * Shows rewards in one of two looks, a row of up to three slots or a single large view, and hides
 * one panel when it shows the other. A load method picks the look, sets the texts and may change
 * the button's tag, which later decides what a tap and the end of hiding do. Entering resets that
 * tag and the quest id, so loading has to come after entry. For a main quest the tap sends a claim
 * and the dialog waits for the matching reply before it closes.
 */
#include "screens/hub/ChallengeLootPopUp.h"

#include <vector>

#include "app/BaseLayer.h"
#include "app/GameScene.h"
#include "app/ResourceHelper.h"
#include "app/UIUtil.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"
#include "app/widgets/ObjView.h"
#include "data/config/ItemInfoConfig.h"
#include "data/config/ItemInfoDat.h"
#include "data/config/MapInfoConfig.h"
#include "data/config/MapInfoDat.h"
#include "data/config/QuestConfig.h"
#include "data/config/QuestDat.h"
#include "data/model/CardData.h"
#include "data/model/GameData.h"
#include "data/model/MapData.h"
#include "data/model/QuestData.h"
#include "data/model/QuestsData.h"
#include "data/model/WireValue.h"
#include "engine/ActionEase.h"
#include "engine/ActionInterval.h"
#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/Label.h"
#include "engine/ui/TouchGroup.h"
#include "network/NetManager.h"
#include "screens/cards/MainCardPieceView.h"
#include "screens/cards/MainCardView.h"
#include "screens/cards/MainItemView.h"
#include "screens/hub/SelectLevelLayer.h"

using namespace engine;

namespace {

// Identifies the light's endless spin so that onEnter can stop the old one before starting
// another.
constexpr int kLightActionTag = 0x4c54;
// A reply the client made up for a request that never got its answer.
constexpr int kClientTimeoutCode = -9999;

const char* text(const std::string& key) { return LocalizationUtil::getInstance()->getDataByKey(key); }

}  // namespace

bool ChallengeLootPopUp::initWithFile(const char* stem) {
  if (!PopUpAnimationLayer::initWithFile(stem)) return false;
  m_title = getWidget<ui::Label>("title_label");
  UIUtil::setUILabelBasicAttr(m_title, "hanti.ttf", 36, Color3B(68, 41, 16));
  UIUtil::setUILabelShadow(m_title, Size(2, -2));
  m_button = getWidgetByName("button");
  if (m_button) {
    m_button->setTag(0);
    m_button->setTouchEnabled(true);
    m_button->addTouchEventListener(this, ui::toucheventselector(&ChallengeLootPopUp::onButtonTouched));
  }
  m_okLabel = getWidget<ui::Label>("ok_label");
  m_desc = getWidget<ui::Label>("desc_label");
  m_vipImg = getWidgetByName("vip_img");
  if (m_vipImg) m_vipImg->setVisible(false);
  m_subTitle = getWidget<ui::Label>("reward_title");
  m_name = getWidget<ui::Label>("name");
  m_container = getWidgetByName("container");
  m_light = getWidgetByName("light");
  m_onePanel = getWidgetByName("one_card_panel");
  m_multiPanel = getWidgetByName("multi_panel");
  for (int i = 0; i < kMaxRewards; ++i) {
    m_slots[i] = getWidgetByName(StringUtil::stringWithFormat("reward_container%d", i));
    m_nums[i] = getWidget<ui::Label>(StringUtil::stringWithFormat("reward_num%d", i));
    if (!m_slots[i]) continue;
    // The layout's own positions are kept because refreshMultiRewardLayout moves the slots for one
    // or two rewards and needs the originals to compute from and to restore.
    m_slotPos[i] = m_slots[i]->getPosition();
    m_icons[i] = ObjView::create();
    m_icons[i]->setPosition(Vec2(m_slots[i]->getSize().width / 2, m_slots[i]->getSize().height / 2));
    m_slots[i]->addChild(m_icons[i]);
  }
  return true;
}

void ChallengeLootPopUp::onEnter() {
  PopUpAnimationLayer::onEnter();
  if (m_vipImg) m_vipImg->setVisible(false);
  m_vipPlay = false;
  if (m_light) {
    // Without this, entering again with the old spin still running would stack two rotations and
    // turn the light at double speed.
    m_light->stopActionByTag(kLightActionTag);
    Action* spin = RepeatForever::create(RotateBy::create(4.0f, 360.0f));
    spin->setTag(kLightActionTag);
    m_light->runAction(spin);
  }
  setButton(0, "Common_CloseBtn");
  m_questId = -1;
  setUserData(nullptr);
}

void ChallengeLootPopUp::onExit() {
  // Posted before the container is emptied, so observers that react at once still find the reward
  // view in place.
  NotificationCenter::getInstance()->postNotification(kCloseNotice);
  if (m_container) m_container->removeAllChildrenWithCleanup(true);
  PopUpAnimationLayer::onExit();
}

void ChallengeLootPopUp::addNotificationListener() {
  NotificationCenter::getInstance()->addObserver(this, callfuncO(&ChallengeLootPopUp::onEventQuestComplete),
                                                 BaseLayer::kQuestGainRewardRoute);
}

void ChallengeLootPopUp::onPopUpWillShow() {
  if (isOnTopPopUpLayer() && m_touchGroup) m_touchGroup->setTouchPriority(kTopTouchPriority);
}

// Stamps the VIP image by shrinking it from 3 times its size to 0.8 with a bounce. It plays only
// if setVipPlay(true) was called after onEnter, which clears the flag, and before the dialog has
// finished showing.
void ChallengeLootPopUp::onPopUpDidShow() {
  if (!m_vipPlay || !m_vipImg) return;
  m_vipImg->setVisible(true);
  m_vipImg->setScale(3.0f);
  m_vipImg->runAction(EaseBounceInOut::create(ScaleTo::create(0.4f, 0.8f)));
}

void ChallengeLootPopUp::onPopUpDidHide() {
  // The tag is read first, as it decides the follow-up below. The retain keeps this object alive
  // through removeSelf, which may drop the last other reference, while members and the base method
  // are still used; the release must therefore stay last.
  int tag = getButtonTag();
  retain();
  removeSelf();
  PopUpAnimationLayer::onPopUpDidHide();
  if (tag == kMainQuestTag) {
    GetGameData()->setLastQuestRewardID(0);
    GetGameData()->setInQuestGetRewardPopupView(false);
    if (GameScene* scene = GameScene::getInstance()) scene->checkMainQuestInfo();
  } else if (tag == kChallengeMapTag && getUserData()) {
    // A map of the first big map offers no share; others once all stars are in.
    auto* level = dynamic_cast<SelectLevelLayer*>(static_cast<Node*>(getUserData()));
    MapData* maps = GetGameData()->getMapData();
    // The big map number is the hundreds part of the id's last four digits: 10203 % 10000 = 203,
    // and 203 / 100 = 2.
    const int bigMap = (m_mapId % 10000) / 100;
    if (level && bigMap != 1 && maps->getGainedStar(bigMap) == maps->getTotalStar(bigMap)) level->onShowShareView();
  }
  release();
}

// A layout without a button reads as tag 0, the plain closing mode.
int ChallengeLootPopUp::getButtonTag() const { return m_button ? m_button->getTag() : 0; }

void ChallengeLootPopUp::setButton(int tag, const std::string& labelKey) {
  if (m_button) m_button->setTag(tag);
  if (m_okLabel) m_okLabel->setText(text(labelKey));
}

void ChallengeLootPopUp::setTexts(const std::string& titleKey, const std::string& descText,
                                  const std::string& subTitleKey) {
  setTitle(text(titleKey));
  setDes(descText);
  if (m_subTitle) m_subTitle->setText(text(subTitleKey));
}

void ChallengeLootPopUp::setTitle(const std::string& t) {
  if (m_title) m_title->setText(t);
}

void ChallengeLootPopUp::setDes(const std::string& t) {
  if (m_desc) m_desc->setText(t);
}

void ChallengeLootPopUp::setHideName(bool hide) {
  if (m_name) m_name->setVisible(!hide);
}

// Switches to the row look and drops any large view left from an earlier load. The name is hidden
// too, so loadStarRewardItem has to call this before it shows its own name.
void ChallengeLootPopUp::showRow() {
  if (m_onePanel) m_onePanel->setVisible(false);
  if (m_multiPanel) m_multiPanel->setVisible(true);
  if (m_container) m_container->removeAllChildrenWithCleanup(true);
  setHideName(true);
}

// Picks the view by object kind: a card uses cardLevel and ignores count, while a card fragment or
// any other object uses count and ignores cardLevel. The old view is removed first, so at most one
// sits in the container.
void ChallengeLootPopUp::showSingle(int objId, int count, int cardLevel) {
  if (m_multiPanel) m_multiPanel->setVisible(false);
  if (m_onePanel) m_onePanel->setVisible(true);
  if (!m_container) return;
  m_container->removeAllChildrenWithCleanup(true);
  ui::Widget* view = nullptr;
  // Looked up for item ids only; an id that is neither card nor item leaves this null and falls
  // through to the plain tile.
  ItemInfoDat* item = ResourceHelper::isItem(objId) ? GetItemInfoConfig()->getDatByID(objId) : nullptr;
  if (ResourceHelper::isCard(objId)) {
    CardData* card = CardData::create();
    card->loadWithData(0, 0, objId, cardLevel, 1, 1, 100000);
    MainCardView* cardView = MainCardView::create();
    if (cardView) cardView->loadCard(card);
    view = cardView;
  } else if (item && item->isCardFrag()) {
    MainCardPieceView* piece = MainCardPieceView::create();
    if (piece) piece->load(objId, count);
    view = piece;
  } else {
    MainItemView* tile = MainItemView::create();
    if (tile) tile->loadItem(objId, count);
    view = tile;
  }
  if (view) {
    view->setAnchorPoint(Vec2(0.5f, 0.5f));
    view->setPosition(Vec2(m_container->getSize().width / 2, m_container->getSize().height / 2));
    m_container->addChild(view);
  }
  // A card shows its own name.
  setHideName(ResourceHelper::isCard(objId));
  if (m_name && !ResourceHelper::isCard(objId)) {
    m_name->setText(ResourceHelper::getObjName(objId));
    // Rarity is shifted by 4 to reach its colour type, so rarity 2 uses colour type 6.
    // loadStarRewardItem applies the same shift.
    UIUtil::setUILabelColor(m_name, UIUtil::getColorByType(ResourceHelper::getObjRarity(objId) + 4));
  }
}

void ChallengeLootPopUp::loadMap(int mapId) {
  m_mapId = mapId;
  setTexts("ChallengeReward_Title", text("ChallengeReward_Desc"), "ChallengeReward_SubTitle");
  MapInfoDat* row = GetMapInfoConfig()->getDatByID(mapId);
  std::vector<int> loot = row ? row->getLootShow() : std::vector<int>();
  if (loot.empty()) {
    // Nothing to show: the look stays empty rather than showing a stale reward.
    if (m_container) m_container->removeAllChildrenWithCleanup(true);
    refreshMultiRewardLayout(0);
    setHideName(true);
  } else {
    // The loot list holds the object id, then an optional count: {5001, 3} shows three of 5001,
    // and {5001} alone shows one.
    showSingle(loot[0], loot.size() > 1 ? loot[1] : 1, 1);
  }
  // Must follow the reset in onEnter, which would put the tag back to 0. Other map modes leave the
  // tag as it is.
  if (ResourceHelper::getMapMode(mapId) == 3 && m_button) m_button->setTag(kChallengeMapTag);
}

void ChallengeLootPopUp::loadNormalMapFirstPassLoot(int objId) {
  setTexts("FirstPassReward_Title", text("FirstPassReward_Desc"), "FirstPassReward_SubTitle");
  showSingle(objId, 0, 10);
}

void ChallengeLootPopUp::loadRewardImg(ObjView* icon, ui::Label* label, int objId, int count) {
  if (icon) icon->load(objId);
  if (label) label->setText(StringUtil::stringWithFormat("x%d", count));
}

// Shows the first n slots and spreads them evenly. With slots laid out at x = 100, 200 and 300,
// one reward sits at 200 and two sit at 150 and 250. Any other n puts all slots back at their
// saved places, and an n above three counts as three.
void ChallengeLootPopUp::refreshMultiRewardLayout(int n) {
  if (n > kMaxRewards) n = kMaxRewards;
  for (int i = 0; i < kMaxRewards; ++i) {
    if (m_slots[i]) m_slots[i]->setVisible(i < n);
  }
  // Moving needs all three slots; visibility has already been set for those that exist.
  if (!m_slots[0] || !m_slots[1] || !m_slots[2]) return;
  if (n == 1) {
    m_slots[0]->setPosition(m_slotPos[1]);
  } else if (n == 2) {
    m_slots[0]->setPosition(Vec2((m_slotPos[0].x + m_slotPos[1].x) / 2, m_slotPos[0].y));
    m_slots[1]->setPosition(Vec2((m_slotPos[1].x + m_slotPos[2].x) / 2, m_slotPos[0].y));
  } else {
    for (int i = 0; i < kMaxRewards; ++i) m_slots[i]->setPosition(m_slotPos[i]);
  }
}

void ChallengeLootPopUp::loadStarRewardItem(int objId, int count) {
  showRow();
  setTexts("StarReward_Title", text("StarReward_Desc"), "ChallengeReward_SubTitle");
  loadRewardImg(m_icons[0], m_nums[0], objId, count);
  refreshMultiRewardLayout(1);
  if (m_name) {
    m_name->setVisible(true);
    m_name->setText(ResourceHelper::getObjName(objId));
    UIUtil::setUILabelColor(m_name, UIUtil::getColorByType(ResourceHelper::getObjRarity(objId) + 4));
  }
}

void ChallengeLootPopUp::loadQuest(int questId) {
  QuestDat* row = GetQuestConfig()->getDatById(questId);
  if (!row) return;  // callers pass held quests with a row
  showRow();
  setTexts("GainQuestReward_Title",
           LocalizationUtil::getInstance()->getFormattedDataByKey("GainQuestReward_Desc", row->getQuestName()),
           "GainQuestReward_SubTitle");
  int n = 0;
  // Packs the rewards to the left: quest counts of 0, 5 and 2 fill icons 0 and 1, and the layout
  // is told n = 2, so an empty entry leaves no gap.
  for (int slot = 0; slot < kMaxRewards; ++slot) {
    int count = row->getRewardNumByIndex(slot);
    if (count <= 0) continue;
    loadRewardImg(m_icons[n], m_nums[n], row->getRewardIdByIndex(slot), count);
    ++n;
  }
  refreshMultiRewardLayout(n);
  setButton(0, "MailDetail_GetReward");
  m_questId = questId;
}

void ChallengeLootPopUp::loadQuestBeforeGetReward(int questId) {
  loadQuest(questId);
  // An unknown quest makes loadQuest return early with the dialog unchanged, so the button must
  // not become a claim button.
  if (!GetQuestConfig()->getDatById(questId)) return;
  // Has to come after loadQuest, which sets the tag to 0.
  setButton(kMainQuestTag, "Main_Reward");
}

void ChallengeLootPopUp::loadReward(const std::map<int, int>& rewards) {
  showRow();
  setTexts("GainReward_Title", text("GainReward_Desc"), "GainReward_SubTitle");
  int n = 0;
  for (const auto& [objId, count] : rewards) {  // ascending object id
    // Skipped before the limit is tested, so zero counts use up no slot. Of four or more real
    // rewards, the three with the lowest ids are shown.
    if (count == 0) continue;
    if (n == kMaxRewards) break;
    loadRewardImg(m_icons[n], m_nums[n], objId, count);
    ++n;
  }
  refreshMultiRewardLayout(n);
}

void ChallengeLootPopUp::loadExchangeRewards(Array* items) {
  showRow();
  setTexts("GainReward_Title", text("GainReward_Desc"), "GainReward_SubTitle");
  int n = 0;
  if (items) {
    for (Ref* entry : *items) {
      if (n == kMaxRewards) break;
      auto* item = dynamic_cast<Dictionary*>(entry);
      int objId = 0, count = 0;
      WireValue::readInt(item, "itemId", objId);
      WireValue::readInt(item, "count", count);
      loadRewardImg(m_icons[n], m_nums[n], objId, count);
      ++n;
    }
  }
  // A null or empty list ends here with n = 0, which hides every slot.
  refreshMultiRewardLayout(n);
}

// Taps during the hide animation are ignored. In claim mode a complete quest sends the request and
// returns with the dialog still open, leaving the closing to onEventQuestComplete; a quest that is
// gone or not complete just closes the dialog.
void ChallengeLootPopUp::onButtonTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED || isHiding()) return;
  playButtonSound();
  if (getButtonTag() == kMainQuestTag) {
    QuestData* quest = GetGameData()->getQuestsData()->getQuestById(m_questId);
    if (quest && quest->isComplete()) {
      NetManager::getInstance()->requestGainQuestReward(m_questId);
      return;
    }
  }
  hideAnimation();
}

void ChallengeLootPopUp::onEventQuestComplete(Ref* object) {
  auto* reply = dynamic_cast<Dictionary*>(object);
  if (!reply || !WireValue::dictForKey(reply, "response")) return;
  // Only the answer to this dialog's own claim: another screen's claim of
  // another quest, or the client's own time-out stand-in, leaves it be.
  int questId = -1;
  // The -1 test matters because -1 means no quest is loaded here; without it, a request carrying
  // -1 would match.
  if (!WireValue::readInt(WireValue::dictForKey(reply, "request"), "qId", questId) || questId != m_questId ||
      m_questId == -1) {
    return;
  }
  NetManager* net = NetManager::getInstance();
  // The dialog stays open with its button live, so the player can tap to claim again.
  if (net->getLogicErrorCode(reply) == kClientTimeoutCode) return;
  if (net->isMsgSuccess(reply)) {
    hideAnimation();
    return;
  }
  // A refused claim closes at once, without the hide animation. Calling the base version skips
  // this class's own onPopUpDidHide, so checkMainQuestInfo isn't run from there and the reward
  // state is reset here instead. The retain guards the calls after removeSelf.
  retain();
  removeSelf();
  PopUpAnimationLayer::onPopUpDidHide();
  GetGameData()->setForeverHideRewardPopupState(2);
  GetGameData()->setInQuestGetRewardPopupView(false);
  GetGameData()->setLastQuestRewardID(0);
  release();
}
