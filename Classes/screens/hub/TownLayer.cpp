/*
 * Runs the town screen: it loads the layout, indexes its named widgets, sends button touches to
 * other screens and repaints labels, portrait and badges from the game data. init does the
 * one-time building, and onEnter repaints on each visit and restores the scroll position that
 * onExit saved. Between visits to the data, notification handlers refresh single parts, while
 * update polls the badge counts and the background. The foldable icon menu shares m_folded with
 * the badge code, since the total badge is painted only while the menu is folded.
 */
#include "screens/hub/TownLayer.h"
#include "app/GameState.h"
#include "app/util/LocalizationUtil.h"
#include "data/model/GameData.h"
#include "data/model/TutorialData.h"

#include <algorithm>

#include "app/GameScene.h"
#include "app/UIDataSharer.h"
#include "app/UIUtil.h"
#include "app/dialogs/PopUpAnimationLayer.h"
#include "app/util/StringUtil.h"
#include "app/widgets/MaskSprite.h"
#include "app/widgets/StrengthView.h"
#include "app/ResourceHelper.h"
#include "data/model/CardData.h"
#include "data/config/DrawCardConfig.h"
#include "data/config/DrawCardDat.h"
#include "data/config/LevelStarConfig.h"
#include "data/config/LevelStarDat.h"
#include "data/config/PlayerConfig.h"
#include "data/config/PlayerDat.h"
#include "data/model/BagData.h"
#include "data/model/CardBagData.h"
#include "data/model/CardGroupData.h"
#include "data/model/FriendsData.h"
#include "data/model/GiftData.h"
#include "data/model/GiftsData.h"
#include "data/model/LuckyData.h"
#include "data/model/MailsData.h"
#include "data/model/MapData.h"
#include "data/model/OSAActDatas.h"
#include "data/model/PlayerData.h"
#include "data/model/QuestData.h"
#include "platform/NativeUIManager.h"
#include "data/model/QuestsData.h"
#include "data/model/SignInData.h"
#include "data/model/UserData.h"
#include "data/model/VipData.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Array.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "network/NetManager.h"
#include "engine/Log.h"
#include "screens/hub/HubTutorial.h"

using namespace engine;

namespace {
// Big maps are numbered from 1, so the badge loop runs from 1 to 13 inclusive.
constexpr int kBigMapCount = 13;
// The position in this list is the badge index also used for m_counts and m_badges, so the order
// has to follow the k constants. Each name completes two widget names: "item" gives
// notice_img_item and notice_label_item. A badge added without a name would leave a null pointer
// for init to append to a string.
const char* const kBadgeNames[TownLayer::kBadgeCount] = {"item",  "battle", "shop",   "friend", "quest",
                                                          "reward", "server", "notice", "total"};
const char* const kNewMarks[] = {"text_new_activity_img", "text_new_shop_img",   "text_new_pvp_img",
                                 "text_new_arrow_img",    "text_new_sp_act_img", "text_new_task_img"};

// A switched-off town button is not shown: a disabled widget only stops
// taking touches, and a survey or gem button that does nothing must not sit
// in the town.
void setButtonOn(engine::ui::Widget* w, bool on) {
  if (!w) return;
  w->setEnabled(on);
  w->setVisible(on);
}

// One row per button that shares onButtonTouched. The name is both the layout lookup and the
// string that the touch handler compares, so a new row also needs a branch there.
struct TownButton {
  const char* name;
  const char* title;  // the label over it, or null
  // Localization key for the title's text; it is not read when title is null.
  const char* key;
};
// The spellings, such as severAct_btn and rewad_activity_btn, are lookup keys repeated in the code
// below; changing one here alone would unhook its button.
const TownButton kButtons[] = {
    {"other_btn", "other_btn_title", "Main_Menu"},       {"friend_btn", "friend_btn_title", "Main_Friend"},
    {"item_btn", "item_btn_title", "Main_Item"},         {"cardset_btn", "cardset_btn_title", "Main_MyCard"},
    {"chat_btn", "chat_btn_title", "Main_Chat"},         {"reward_btn", "reward_btn_title", "Main_Reward"},
    {"task_btn", "task_btn_title", "Main_Quest"},        {"activity_btn", "activity_btn_title", "Main_Act"},
    {"severAct_btn", nullptr, nullptr},                  {"add_gem_btn", nullptr, nullptr},
    {"userinfo_button", nullptr, nullptr},               {"main_quest_btn", nullptr, nullptr},
    {"iap_btn", nullptr, nullptr},                       {"upgrade_btn", "upgrade_label", "Town_Upgrade"},
    {"quest_btn", "quest_label", "Town_Notice"},         {"rewad_activity_btn", "reward_activity_label", "Town_Activity"},
    {"pvp_btn", "pvp_btn_title", "Town_Ladder"},         {"battle_btn", "battle_label", "Town_Battle"},
    {"drawcard_btn", "drawcard_label", "Town_DrawCard"}, {"secret_shop_btn", "secret_shop_label", "Town_SecretShop"},
    {"guild_btn", "guild_label", "Town_Guild"},          {"inquiry_btn", nullptr, nullptr},
};

template <class F>
void observe(BaseLayer* self, const char* name, F f) {
  // The payload reaches f as a Dictionary, or as null when it is absent or of another type.
  // Handlers for server replies pass it to isMsgSuccess before acting; the plain events ignore it.
  NotificationCenter::getInstance()->addObserver(
      self, [f](Ref* o) { f(dynamic_cast<Dictionary*>(o)); }, name);
}

// How many times a holding covers a draw's price; a missing row or a price
// of 0 covers nothing (a free draw is counted by its own timer).
bool covers(int holding, int drawType) {
  DrawCardDat* row = GetDrawCardConfig()->getDatByDrawType(drawType);
  // The answer is a plain yes or no: with a price of 100, a holding of 250 gives 2 and passes,
  // while 90 gives 0 and fails. The price test has to stay ahead of the division, which would
  // otherwise divide by zero.
  return row && row->getPrice() > 0 && holding / row->getPrice() > 0;
}
}  // namespace

// Gives back the references that init took on the arrays. The null tests matter because init can
// fail before it creates them.
TownLayer::~TownLayer() {
  for (Array* a : {m_icons, m_vIcons, m_chatLabels, m_freeChatLabels}) {
    if (a) a->release();
  }
  if (m_freewillHint) m_freewillHint->release();
}

// A button absent from the layout is skipped quietly, title included, so one table can serve
// layouts that lack some of the buttons.
void TownLayer::bindButton(const char* name, const char* title, const char* key) {
  auto* button = getWidget<ui::Button>(name);
  if (!button) return;
  button->addTouchEventListener(this, ui::toucheventselector(&TownLayer::onButtonTouched));
  if (!title) return;
  if (auto* label = getWidget<ui::Label>(title)) label->setText(LocalizationUtil::getInstance()->getDataByKey(key));
}

// Walks the tree depth first, passing through nodes that are not widgets so that named widgets
// below them are still found. emplace keeps the first entry, so when two widgets share a name the
// one met earlier wins. Widgets added after this walk are not in the index.
void TownLayer::indexWidgets(Node* node) {
  for (Node* child : node->getChildren()) {
    auto* w = dynamic_cast<ui::Widget*>(child);
    if (w && !w->getName().empty()) m_widgets.emplace(w->getName(), w);
    indexWidgets(child);
  }
}

// Answers from the index first and falls back to the base class for names the walk did not record.
ui::Widget* TownLayer::getWidgetByName(const std::string& name) const {
  auto it = m_widgets.find(name);
  return it != m_widgets.end() ? it->second : BaseLayer::getWidgetByName(name);
}

// Loads the layout, then wires and styles what it finds. A failure stops the screen from being
// built; widgets other than the six checked below are optional and tested where they are used.
bool TownLayer::init() {
  if (!BaseLayer::init() || !loadLayout("Town")) return false;
  // The index has to be filled before the lookups that follow, or they would all miss it.
  indexWidgets(getTouchGroup());
  m_scroll = getWidget<ui::ScrollView>("scrollview");
  m_back = getWidgetByName("back");
  m_arrow = getWidget<ui::Button>("arrow_btn");
  m_noticePanel = getWidget<ui::Layout>("notice_panel");
  m_noticeText = getWidget<ui::Layout>("notice_text_panel");
  m_chatPanel = getWidget<ui::Layout>("chat_panel");
  // These six are used later without null tests, by onEnter, updateBackgroundOffset and the arrow
  // code among others, so a layout without one of them is refused here.
  if (!m_scroll || !m_back || !m_arrow || !m_noticePanel || !m_noticeText || !m_chatPanel) return false;
  m_scroll->setDirection(ui::ScrollViewDir::Horizontal);
  for (const TownButton& b : kButtons) bindButton(b.name, b.title, b.key);
  m_arrow->addTouchEventListener(this, ui::toucheventselector(&TownLayer::onArrowTouched));
  // Both start switched off; inquiry_btn is brought back by refresh or by the survey reply once
  // getbShowInquiry is true.
  for (const char* off : {"add_gem_btn", "inquiry_btn"}) {
    setButtonOn(getWidgetByName(off), false);
  }
  // Only the look is dimmed. The button stays touchable so that onButtonTouched can answer with
  // the Act_Soon message.
  if (ui::Widget* guild = getWidgetByName("guild_btn")) guild->setBright(false);
  if (ui::Widget* server = getWidgetByName("severAct_btn")) server->setScale(0.9f);
  for (int i = 0; i < kBadgeCount; ++i) {
    m_badges[i].name = kBadgeNames[i];
    m_badges[i].img = getWidgetByName(std::string("notice_img_") + kBadgeNames[i]);
    m_badges[i].label = getWidget<ui::LabelBMFont>(std::string("notice_label_") + kBadgeNames[i]);
    if (m_badges[i].img) m_badges[i].img->runAction(UIUtil::getRedPointNoticeAction());
  }
  // The total stands in for the badges of a folded menu, so it stays hidden until onArrowTouched
  // folds it.
  if (m_badges[kTotal].img) m_badges[kTotal].img->setVisible(false);
  for (const char* mark : kNewMarks) {
    if (ui::Widget* w = getWidgetByName(mark)) w->runAction(UIUtil::getRedPointNoticeAction());
  }
  m_icons = Array::create();
  // create hands back an autoreleased array, so without this reference it would be gone after the
  // current frame. The destructor releases it.
  m_icons->retain();
  m_vIcons = Array::create();
  m_vIcons->retain();
  // An icon's place in the array, not the number in its name, decides its slot in the row. If
  // icon2 were missing, icon3 would become entry 2 and unfold at x = 733.
  for (int j = 0; j < 5; ++j) {
    if (ui::Widget* w = getWidgetByName(StringUtil::stringWithFormat("icon%d", j))) m_icons->addObject(w);
  }
  for (int j = 0; j < 3; ++j) {
    if (ui::Widget* w = getWidgetByName(StringUtil::stringWithFormat("vIcon%d", j))) m_vIcons->addObject(w);
  }
  if (ui::Widget* host = getWidgetByName("strength_panel")) {
    if ((m_strength = StrengthView::create())) {
      m_strength->setTownSpecical();
      host->addChild(m_strength);
    }
  }
  if (ui::Widget* user = getWidgetByName("userinfo_button")) {
    // The head starts without a portrait; refreshHead loads one when the captain's picture is
    // known. Half the button's size puts it in the centre.
    m_head = MaskSprite::create();
    m_head->initWithFileAndMask("", kHeadMaskFile);
    m_head->setPosition(Vec2(user->getSize().width / 2, user->getSize().height / 2));
    user->addChild(m_head);
  }
  if (auto* name = getWidget<ui::Label>("name_label")) {
    UIUtil::setUILabelBasicAttr(name, "Arial Black.ttf", 18, Color3B(255, 255, 255));
    UIUtil::setUILabelBold(name, 1);
  }
  for (const char* money : {"coin_label", "gem_label"}) {
    if (auto* l = getWidget<ui::Label>(money)) UIUtil::setUILabelBasicAttr(l, "comic sans ms.ttf", 18, Color3B(255, 255, 255));
  }
  if (auto* vip = getWidget<ui::Label>("vip_lv_label")) {
    UIUtil::setUILabelBasicAttr(vip, "comic sans ms.ttf", 20, Color3B(255, 230, 120));
    UIUtil::setUILabelBoldStroke(vip, Color3B(0, 0, 0), 4, 1);
  }
  if (auto* combat = getWidget<ui::Label>("combat_val")) {
    UIUtil::setUILabelBasicAttr(combat, "comic sans ms.ttf", 20, UIUtil::getColorByType(10));
    UIUtil::setUILabelShadow(combat, Size(2, -2));
  }
  if (auto* desc = getWidget<ui::Label>("main_quest_desc")) {
    UIUtil::setUILabelBasicAttr(desc, "hanti.ttf", 20, Color3B(255, 255, 255));
    UIUtil::setUILabelShadow(desc, Size(-1, -1), Color4F(0, 0, 0, 1));
  }
  for (const char* cloud : {"cloud_0_img", "cloud_1_img", "cloud_2_img", "severAct_img", "main_quest_desc_bg",
                            "player_exp_bar", "combat_val"}) {
    getWidgetByName(cloud);
  }
  // Remembers the layout's height as the fixed base for refreshOpenServerAct. Moving the cloud
  // relative to its current position instead would make it drift further with each refresh.
  if (ui::Widget* cloud = getWidgetByName("cloud_2_img")) m_cloudBaseY = cloud->getPositionY();
  addTownAnimations();
  m_chatLabels = Array::create();
  m_chatLabels->retain();
  m_freeChatLabels = Array::create();
  m_freeChatLabels->retain();
  // Chat labels are made once and parked in the free list, whose reference keeps them alive while
  // they have no parent. Styling them here means a label taken from the pool needs only its text
  // and place.
  for (int i = 0; i < kChatPoolSize; ++i) {
    ui::Label* label = ui::Label::create();
    UIUtil::setUILabelBasicAttr(label, "Arial Black.ttf", 20, Color3B(255, 255, 255));
    // The width is fixed, with 10 units kept clear of the panel's width, and a height of 0 leaves
    // the text free to wrap onto as many lines as it needs.
    label->setTextAreaSize(Size(m_chatPanel->getSize().width - 10, 0));
    UIUtil::setUILabelShadow(label, Size(-0.5f, -2), Color4F(0, 0, 0, 1));
    UIUtil::setUILabelStroke(label, Color3B(0, 0, 0), 3);
    label->setAnchorPoint(Vec2(0, 0));
    m_freeChatLabels->addObject(label);
  }
  updateAllChatLabel();
  // Hidden until the first entry starts the marquee.
  m_noticeText->setVisible(false);
  return true;
}

// Brings the screen up to date on each visit. The hidden notice panel marks the first entry: later
// ones find it visible and do not start the notices a second time.
void TownLayer::onEnter() {
  BaseLayer::onEnter();
  if (!m_noticeText->isVisible()) {
    m_noticeText->setVisible(true);
    checkAvailableNotice();
  }
  // The flag is normally cleared by a delayed action on this node. Leaving the screen during that
  // delay could otherwise bring it back with an arrow that ignores touches.
  m_arrowBusy = false;
  resetMainQuestUI();
  // Has to come before updateBackgroundOffset, which places the picture from the container's
  // position.
  m_scroll->getInnerContainer()->setPosition(UIDataSharer::getInstance()->getTownScrollViewOffset());
  // During the main tutorial neither the card groups are synced nor the activity list requested.
  // Outside it, the list is asked for only while the data is still marked as just initialised; the
  // reply repaints the button through its observer.
  if (!HubTutorial::inMainTutorial()) {
    GetGameData()->getCardBagData()->syncCardGroups();
    if (GetGameData()->getOpenServerActs()->getIsJustInit()) NetManager::getInstance()->requestOpenServerActList();
  }
  refresh();
  showChats();
  checkTutorial();
  updateBackgroundOffset();
  checkNewImgTutorial();
}

// Stops the timed work and saves the scroll position for the next onEnter. The scheduled flag is
// cleared along with the selectors and the action, so it does not claim work that has just been
// cancelled.
void TownLayer::onExit() {
  unscheduleAllSelectors();
  stopActionByTag(kFreewillActionTag);
  m_freewillScheduled = false;
  UIDataSharer::getInstance()->setTownScrollViewOffset(m_scroll->getInnerContainer()->getPosition());
  BaseLayer::onExit();
}

// Badge counts are polled from the data here, which picks up changes that have no notification of
// their own; refresh does not paint them. The background is moved here too, so that it follows the
// scrolling.
void TownLayer::update(float) {
  if (m_strength) m_strength->refresh();
  refreshNoticeImgAndLabels();
  updateBackgroundOffset();
}

// Connects events to the smallest repaint that covers them. Names starting with gamelogic are
// server replies and are checked for success first; the others are plain events and repaint at
// once.
void TownLayer::addNotificationListener() {
  BaseLayer::addNotificationListener();
  NetManager* net = NetManager::getInstance();
  observe(this, "onPrivateChat", [this](Dictionary*) { showLastChat(); });
  observe(this, "onGlobalChat", [this](Dictionary*) { showLastChat(); });
  observe(this, "gamelogic.playerHandler.buyStrength", [this, net](Dictionary* r) {
    if (net->isMsgSuccess(r) && m_strength) m_strength->refresh();
  });
  observe(this, "gamelogic.cardHandler.draw", [this, net](Dictionary* r) {
    if (net->isMsgSuccess(r)) refreshCoinAndGem();
  });
  observe(this, HubTutorial::kNextStepNotification, [this](Dictionary*) { checkTutorial(); });
  observe(this, "onCoinChange", [this](Dictionary*) { refreshCoinAndGem(); });
  observe(this, "onVipChange", [this](Dictionary*) { refreshBaseUserInfo(); });
  observe(this, "onLevelUp", [this](Dictionary*) { refreshBaseUserInfo(); });
  for (const char* route : {"gamelogic.openServerActHandler.acts", "gamelogic.openServerActHandler.gainReward"}) {
    // The activity list and a claimed reward change the same data, so both replies lead to the
    // same repaint.
    observe(this, route, [this, net](Dictionary* r) {
      if (net->isMsgSuccess(r)) refreshOpenServerAct();
    });
  }
  observe(this, "onOpenServerActChange", [this](Dictionary*) { refreshOpenServerAct(); });
  observe(this, "onItemChange", [this](Dictionary*) { refreshNoticeImgAndLabels(); });
  observe(this, "onAddStrength", [this](Dictionary*) {
    if (m_strength) m_strength->refresh();
  });
  observe(this, "onMoneyChange", [this](Dictionary*) { refreshCoinAndGem(); });
  observe(this, "gamelogic.snsLumoHandler.showSurvey", [this, net](Dictionary* r) {
    if (!net->isMsgSuccess(r)) return;
    // The reply only triggers the check; whether the button shows is read from the game data, the
    // same source that refresh uses, so the two agree.
    setButtonOn(getWidgetByName("inquiry_btn"), GetGameData()->getbShowInquiry());
  });
  observe(this, "gotoInquiry", [this](Dictionary*) {
    setButtonOn(getWidgetByName("inquiry_btn"), false);
  });
}

// Finds the branch by the widget's name once the touch has ended on it. Tutorial steps are moved
// on before the next screen is requested. The step and the tutorial state are read once at the
// top, so moveOn cannot change the tests of the same touch.
void TownLayer::onButtonTouched(Ref* sender, ui::TouchEventType event) {
  auto* button = dynamic_cast<ui::Widget*>(sender);
  if (event != ui::TOUCH_EVENT_ENDED || !button) return;
  PopUpAnimationLayer::playButtonSound();
  GameScene* scene = GameScene::getInstance();
  LocalizationUtil* l = LocalizationUtil::getInstance();
  const std::string& name = button->getName();
  int level = GetGameData()->getPlayerData()->getLevel();
  int sub = HubTutorial::subStep();
  bool inTutorial = HubTutorial::inMainTutorial();
  if (name == "other_btn") {
    if (PopUpAnimationLayer* menu = scene->popupByType(kPopUpMenu)) menu->showInParent(this, 100);
  } else if (name == "friend_btn") {
    scene->setNextState(kGameStateFriend, 0);
  } else if (name == "item_btn") {
    scene->setNextState(kGameStateFragment, 0);
  } else if (name == "cardset_btn") {
    scene->setNextState(kGameStateCardSet, 0);
  } else if (name == "chat_btn") {
    NativeUIManager::getInstance()->showNativeUI(kNativeUIChatView, nullptr);
  } else if (name == "reward_btn") {
    scene->setNextState(kGameStateReward, 0);
  } else if (name == "task_btn") {
    if (sub == 118) HubTutorial::moveOn();
    scene->setNextState(kGameStateTask, -1);
  } else if (name == "activity_btn") {
    // This button and rewad_activity_btn open the same state and differ only in the second
    // argument, 2 here and 1 there.
    if (sub == 94 || sub == 111) HubTutorial::moveOn();
    scene->setNextState(kGameStateActivity, 2);
  } else if (name == "severAct_btn") {
    scene->setNextState(kGameStateServerAct, 0);
  } else if (name == "add_gem_btn" || name == "iap_btn") {
    scene->showShop(1, true);
  } else if (name == "userinfo_button") {
    scene->setNextState(kGameStatePlayerInfo, 0);
  } else if (name == "main_quest_btn") {
    if (inTutorial) HubTutorial::moveOn();
    scene->setNextState(kGameStateHelper, 0);
  } else if (name == "upgrade_btn") {
    if (inTutorial) HubTutorial::moveOn();
    scene->setNextState(kGameStateStrengthen, 0);
  } else if (name == "quest_btn") {
    scene->setNextState(kGameStateNotice, 0);
  } else if (name == "rewad_activity_btn") {
    scene->setNextState(kGameStateActivity, 1);
  } else if (name == "pvp_btn") {
    // The level test returns before moveOn, so a touch refused for level shows the message and
    // leaves the tutorial step where it was.
    if (level < kLadderLevel) {
      scene->showMsg(l->getFormattedDataByKey("LADDER_OPEN_LV_LIMIT", kLadderLevel));
      return;
    }
    if (sub == 106) HubTutorial::moveOn();
    scene->setNextState(kGameStatePvp, 0);
  } else if (name == "battle_btn") {
    if (inTutorial) HubTutorial::moveOn();
    scene->setNextState(kGameStateSelectMap, 0);
  } else if (name == "drawcard_btn") {
    if (inTutorial) HubTutorial::moveOn();
    scene->showShop(0, true);
  } else if (name == "secret_shop_btn") {
    if (level < kSecretShopLevel) {
      scene->showMsg(l->getFormattedDataByKey("SECRETSHOP_OPEN_LV_LIMIT", kSecretShopLevel));
      return;
    }
    scene->setNextState(kGameStateSecretShop, 1);
  } else if (name == "guild_btn") {
    scene->showMsg(l->getDataByKey("Act_Soon"));
  } else if (name == "inquiry_btn") {
    if (PopUpAnimationLayer* survey = scene->popupByType(kPopUpInquiry)) survey->showInParent(scene->getPopUpLayer(), 0);
    // Clearing the flag stops the next refresh from showing the button again. The gotoInquiry
    // event hides it at once.
    GetGameData()->setbShowInquiry(false);
  }
}

// Repaints the parts of the screen that mirror game data, apart from the badges and the main quest
// bubble, which have their own calls.
void TownLayer::refresh() {
  setButtonOn(getWidgetByName("inquiry_btn"), GetGameData()->getbShowInquiry());
  refreshBaseUserInfo();
  refreshCoinAndGem();
  if (m_strength) m_strength->refresh();
  refreshHead();
  refreshMainQuest();
  refreshOpenServerAct();
  refreshPVPState();
  refreshSecretShop();
}

// Without a config row for the player's level, the name and VIP level are still updated, but the
// bar, level and combat value keep what they showed before.
void TownLayer::refreshBaseUserInfo() {
  GameData* game = GetGameData();
  PlayerData* player = game->getPlayerData();
  if (auto* name = getWidget<ui::Label>("name_label")) name->setText(game->getUserData()->getNickName());
  if (auto* vip = getWidget<ui::Label>("vip_lv_label")) {
    vip->setText(StringUtil::stringWithFormat("VIP %d", game->getVipData()->getVipLv()));
  }
  PlayerDat* row = GetPlayerConfig()->getDatByLevel(player->getLevel());
  if (!row) return;
  // A row without experience to the next level (the top level) shows a full bar.
  int need = row->getNeedExp();
  // The product is computed in 64 bits because experience above about 21 million times 100 would
  // overflow an int. With 200 of 800 needed the bar shows 25; the clamp holds it at 100 if
  // experience runs past the need.
  long long percent = need > 0 ? static_cast<long long>(player->getExp()) * 100 / need : 100;
  if (auto* bar = getWidget<ui::LoadingBar>("player_exp_bar")) bar->setPercent(static_cast<int>(std::clamp(percent, 0LL, 100LL)));
  if (auto* lv = getWidget<ui::Label>("player_level_label")) lv->setText(StringUtil::stringWithFormat("Lv%d", player->getLevel()));
  if (CardGroupData* group = game->getCardBagData()->getCurrCardGroup()) {
    if (auto* combat = getWidget<ui::Label>("combat_val")) combat->setText(std::to_string(group->getCombatValue()));
  }
}

void TownLayer::refreshCoinAndGem() {
  PlayerData* player = GetGameData()->getPlayerData();
  if (auto* coin = getWidget<ui::Label>("coin_label")) coin->setText(std::to_string(player->getCoin()));
  if (auto* gem = getWidget<ui::Label>("gem_label")) gem->setText(std::to_string(player->getGem()));
}

void TownLayer::refreshHead() {
  // A missing captain (or a card type without a row) leaves the portrait as it was.
  CardGroupData* group = GetGameData()->getCardBagData()->getCurrCardGroup();
  CardData* captain = group ? GetGameData()->getCardBagData()->getCardByUid(group->getCaptainId()) : nullptr;
  if (!captain || !m_head) return;
  std::string picture = ResourceHelper::getCardHeadImgName(captain->getType());
  // The last picture loaded is remembered, so a refresh with the same captain does not load the
  // texture again.
  if (picture.empty() || picture == m_headPicture) return;
  m_head->loadTextureFile(picture.c_str());
  m_headPicture = picture;
}

// The bubble shows only for a current main quest that has its own text: quest 7 looks for the key
// QuestBubble_7, and without that key the bubble is hidden.
void TownLayer::resetMainQuestUI() {
  ui::Widget* bubble = getWidgetByName("main_quest_desc_bg");
  auto* desc = getWidget<ui::Label>("main_quest_desc");
  if (!bubble) return;
  QuestData* quest = GetGameData()->getQuestsData()->getCurMainQuest();
  LocalizationUtil* l = LocalizationUtil::getInstance();
  std::string key = quest ? StringUtil::stringWithFormat("QuestBubble_%d", quest->getQuestId()) : std::string();
  bool show = quest && l->hasKey(key);
  bubble->setVisible(show);
  if (show && desc) desc->setText(l->getDataByKey(key));
}

void TownLayer::refreshOpenServerAct() {
  OSAActDatas* acts = GetGameData()->getOpenServerActs();
  // The button needs time left on the countdown and data that has really arrived, so it stays
  // hidden while the list is still marked as just initialised.
  bool on = acts->getCd() > 0 && !acts->getIsJustInit();
  if (ui::Widget* b = getWidgetByName("severAct_btn")) {
    b->setEnabled(on);
    b->setVisible(on);
  }
  if (ui::Widget* img = getWidgetByName("severAct_img")) img->setVisible(on);
  // The cloud drops 80 below its layout height while the button is hidden. Both cases start from
  // the stored base, so repeated calls give the same place.
  if (ui::Widget* cloud = getWidgetByName("cloud_2_img")) cloud->setPositionY(on ? m_cloudBaseY : m_cloudBaseY - 80);
}

// Recounts all badges from the game data and paints them. Counts are stored even for a badge that
// is not drawn now, because folding the menu uses m_totalCount directly.
void TownLayer::refreshNoticeImgAndLabels() {
  GameData* game = GetGameData();
  PlayerData* player = game->getPlayerData();
  LuckyData* lucky = game->getLuckyData();
  // A free draw and a full lucky meter with enough gems count once between them. With b for friend
  // points and c for the free coin draw, the shop badge runs from 0 to 3.
  int a = player->canFreeDrawCard() ? 1 : (lucky->isDrawCardLuckyFull() && covers(player->getGem(), 1)) ? 1 : 0;
  int b = covers(player->getFriendPoint(), 4) ? 1 : 0;
  int c = player->canCoinFreeDrawCard() && player->getCoinFreeDrawCount() > 0 ? 1 : 0;
  m_counts[kShop] = a + b + c;
  m_counts[kQuest] = game->getQuestsData()->getCompleteQuestNum();
  m_counts[kFriend] = game->getFriendsData()->getFriendRequestNum();
  m_counts[kNotice] = game->getMailsData()->getUnreadMailNum();
  SignInData* sign = game->getGiftsData()->getSignInData();
  // The day's sign-in adds one when it can be taken: sign-in open and 2 rewards to gain make 3.
  m_counts[kReward] = (sign && sign->canSign() ? 1 : 0) + game->getGiftsData()->getCanGainRewardNum();
  m_counts[kServer] = game->getOpenServerActs()->getCompleteDataNum();
  m_counts[kItem] = game->getBagData()->getCompleteFragItemNum();
  int battle = 0;
  // Matching gifts add one in total, however many there are, so the search stops at the first.
  if (Array* gifts = game->getGiftsData()->getGifts()) {
    for (Ref* o : *gifts) {
      auto* gift = dynamic_cast<GiftData*>(o);
      if (gift && gift->canShowInRewardCenter() && gift->getType() == 0) {
        battle = 1;
        break;
      }
    }
  }
  MapData* map = game->getMapData();
  for (int big = 1; big <= kBigMapCount; ++big) {
    if (map->bReward(big)) continue;
    for (int n = 0; n < 3; ++n) {
      LevelStarDat* row = GetLevelStarConfig()->getInfoByID(big, n);
      // Tiers below the reward index are passed over. With index 1, 20 stars gained and targets of
      // 10, 20 and 30, tier 0 is skipped and tier 1 matches, since 20 reaches 20. The break limits
      // a map to one point, so the battle badge can reach 14 with the gift.
      if (row && n >= map->getRewardIndex(big) && map->getGainedStar(big) >= row->getTargetStar()) {
        ++battle;
        break;
      }
    }
  }
  m_counts[kBattle] = battle;
  // Only these four are summed: friend 2, reward 1, item 0 and quest 3 give 6. Shop, battle,
  // server and notice are left out.
  m_totalCount = m_counts[kFriend] + m_counts[kReward] + m_counts[kItem] + m_counts[kQuest];
  m_counts[kTotal] = m_totalCount;
  for (int i = 0; i < kBadgeCount; ++i) {
    // The total is painted separately below, and only while folded; painting it in this loop could
    // show it over an open menu.
    if (i == kTotal) continue;
    UIUtil::refreshRedPointNotice(m_badges[i].img, m_badges[i].label, m_counts[i]);
  }
  if (m_folded) UIUtil::refreshRedPointNotice(m_badges[kTotal].img, m_badges[kTotal].label, m_totalCount);
}

// Moves the background against the scroll position, over 160 units in all, so that it shifts less
// than the town in front when the scroll range is longer than that.
void TownLayer::updateBackgroundOffset() {
  float winW = Director::getInstance()->getWinSize().width;
  float inner = m_scroll->getInnerContainerSize().width;
  float x = m_scroll->getInnerContainer()->getPositionX();
  float from = winW / 2 + 80, to = winW / 2 - 80;
  // A town no wider than the window does not scroll: the picture rests at
  // its starting place.
  float span = winW - inner;
  // In a window of 960 with a town of 1600, span is -640. At x = -320, t is 0.5 and the picture
  // sits at 480, halfway between 560 and 400. The clamp holds it at the ends when the container is
  // pulled past them, and the test on span keeps a zero from being the divisor.
  float t = span < 0 ? std::clamp(x / span, 0.0f, 1.0f) : 0;
  m_back->setPositionX(from + (to - from) * t);
}

bool TownLayer::isMenuFolded() const { return m_folded; }

// Folds or unfolds the icon menu. Touches are ignored for kArrowBusyTime, which is also the length
// of the arrow's turn. Since RotateBy is relative, turns that overlapped or were cut short would
// leave the arrow at a wrong angle.
void TownLayer::onArrowTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED || m_arrowBusy) return;
  PopUpAnimationLayer::playButtonSound();
  m_arrowBusy = true;
  runAction(Sequence::create({DelayTime::create(kArrowBusyTime), CallFunc::create([this] { m_arrowBusy = false; })}));
  auto setClouds = [this](bool folded) {
    if (ui::Widget* w = getWidgetByName("cloud_0_img")) w->setVisible(folded);
    if (ui::Widget* w = getWidgetByName("cloud_1_img")) w->setVisible(!folded);
    if (ui::Widget* w = getWidgetByName("cloud_2_img")) w->setVisible(!folded);
  };
  if (m_folded) {
    m_folded = false;
    setClouds(false);
    if (m_badges[kTotal].img) m_badges[kTotal].img->setVisible(false);
    m_arrow->runAction(RotateBy::create(kArrowBusyTime, -45));
    for (size_t j = 0; j < m_icons->count(); ++j) {
      auto* icon = static_cast<Node*>(m_icons->objectAtIndex(j));
      // Later icons have farther to go and get more time: 0.04 seconds for the first and 0.2 for
      // the fifth.
      float t = 0.04f + 0.04f * j;
      // A fold may still be moving the icon; stopping it first keeps two moves from pulling at the
      // same node.
      icon->stopAllActions();
      icon->setScale(0.3f);
      // The row runs leftwards from the first icon: x = 907, 820, 733, 646, 559. forceOpenArrow
      // repeats these numbers, so change both together.
      icon->runAction(Spawn::create({EaseBackOut::create(MoveTo::create(t, Vec2(907 - 87.0f * j, 65))),
                                    EaseOut::create(ScaleTo::create(t, 1), 2)}));
    }
    for (size_t j = 0; j < m_vIcons->count(); ++j) {
      auto* icon = static_cast<Node*>(m_vIcons->objectAtIndex(j));
      float t = 0.04f + 0.04f * j;
      icon->stopAllActions();
      icon->setScale(0.3f);
      // The column goes upwards at y = 33, 110 and 187, and is likewise repeated in
      // forceOpenArrow.
      icon->runAction(Spawn::create({EaseBackOut::create(MoveTo::create(t, Vec2(50, 33 + 77.0f * j))),
                                    EaseOut::create(ScaleTo::create(t, 1), 2)}));
    }
  } else {
    m_folded = true;
    setClouds(true);
    // Shows the stored total at once instead of waiting for the next badge refresh.
    UIUtil::refreshRedPointNotice(m_badges[kTotal].img, m_badges[kTotal].label, m_totalCount);
    m_arrow->runAction(RotateBy::create(kArrowBusyTime, 45));
    Vec2 home = m_arrow->getPosition();
    for (Array* list : {m_icons, m_vIcons}) {
      // Counts down with the test before the decrement, because an unsigned index can never fall
      // below zero; an empty list is skipped.
      for (size_t n = list->count(); n-- > 0;) {
        auto* icon = static_cast<Node*>(list->objectAtIndex(n));
        float t = 0.04f + 0.04f * n;
        icon->stopAllActions();
        // The arrow's position is in its own parent's space, while MoveTo works in the icon's
        // parent's space, so the point goes through world space to suit icons with a different
        // parent.
        icon->runAction(Spawn::create({EaseBackIn::create(MoveTo::create(t, icon->getParent()->convertToNodeSpace(
                                                                            m_arrow->getParent()->convertToWorldSpace(home)))),
                                      EaseIn::create(ScaleTo::create(t, 0.3f), 2)}));
      }
    }
  }
  checkNewImgTutorial();
}

// Puts the menu straight into the state that unfolding ends in, without sound or animation and
// whatever it was doing before. It repeats the end values of onArrowTouched, clouds and total
// badge included.
void TownLayer::forceOpenArrow() {
  m_arrowBusy = false;
  m_folded = false;
  if (ui::Widget* w = getWidgetByName("cloud_0_img")) w->setVisible(false);
  if (ui::Widget* w = getWidgetByName("cloud_1_img")) w->setVisible(true);
  if (ui::Widget* w = getWidgetByName("cloud_2_img")) w->setVisible(true);
  if (m_badges[kTotal].img) m_badges[kTotal].img->setVisible(false);
  // A turn still running would go on adding to the angle set next, so it is stopped first. Zero is
  // the open angle, from which folding turns by 45.
  m_arrow->stopAllActions();
  m_arrow->setRotation(0);
  for (size_t j = 0; j < m_icons->count(); ++j) {
    auto* icon = static_cast<Node*>(m_icons->objectAtIndex(j));
    // Any fold or unfold still in progress is cancelled, or it would carry the icon away from the
    // place and scale set here.
    icon->stopAllActions();
    icon->setPosition(Vec2(907 - 87.0f * j, 65));
    icon->setScale(1);
  }
  for (size_t j = 0; j < m_vIcons->count(); ++j) {
    auto* icon = static_cast<Node*>(m_vIcons->objectAtIndex(j));
    icon->stopAllActions();
    icon->setPosition(Vec2(50, 33 + 77.0f * j));
    icon->setScale(1);
  }
}
