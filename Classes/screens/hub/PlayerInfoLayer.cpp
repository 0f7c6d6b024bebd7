/*
 * Fills the profile screen from the shared game data and turns its buttons into state switches,
 * popups and settings. init() wires the layout once: fixed captions, touch handlers, switch tags
 * and the masked head. onEnter() then runs the three refresh methods, which read the current
 * models each time, so they can be rerun at will. Level, VIP, nickname and invite code
 * notifications rerun only refreshPlayerInfo(); the head and the switches have their own refresh.
 * The touch handlers that do something act only on the end of a touch.
 */
#include "screens/hub/PlayerInfoLayer.h"

#include "app/GameScene.h"
#include "app/ResourceHelper.h"
#include "app/SettingCache.h"
#include "app/SoundManager.h"
#include "app/UIUtil.h"
#include "app/dialogs/PopUpAnimationLayer.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"
#include "app/widgets/MaskSprite.h"
#include "data/config/PlayerConfig.h"
#include "data/config/PlayerDat.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/CardGroupData.h"
#include "data/model/GameData.h"
#include "data/model/PlayerData.h"
#include "data/model/UserData.h"
#include "data/model/VipData.h"
#include "engine/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "network/AccountUtil.h"
#include "network/NetManager.h"
#include "platform/PYLKManager.h"
#include "screens/hub/BindAccountLayer.h"

using namespace engine;

namespace {
const char* loc(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }
}  // namespace

bool PlayerInfoLayer::init() {
  if (!BaseLayer::init() || !loadLayout("PlayerInfoView")) return false;
  // Attaches the handler and hands the widget back, or null when the layout has no such name.
  // Callers that go on to tag or move the widget must check the result first.
  auto listen = [this](const char* name, void (PlayerInfoLayer::*fn)(Ref*, ui::TouchEventType)) {
    ui::Widget* w = getWidgetByName(name);
    if (w) w->addTouchEventListener(this, ui::toucheventselector(fn));
    return w;
  };
  listen("return_btn", &PlayerInfoLayer::onReturnBtnTouched);
  for (const char* name : {"lv_value", "exp_value", "lead_value"}) {
    auto* label = getWidget<ui::Label>(name);
    UIUtil::setUILabelBasicAttr(label, "comic sans ms.ttf", 24, UIUtil::getColorByType(kColorTypeDarkBrown));
    UIUtil::setUILabelShadow(label, Size(1, -2));
  }
  // Pairs of widget name and text key. These captions are set once here and no refresh method
  // touches them; the changing values have widgets of their own.
  const std::pair<const char*, const char*> titles[] = {
      {"vip_title", "PlayerInfo_VIP"},   {"code_title", "PlayerInfo_Code"}, {"lv_title", "PlayerInfo_Lv"},
      {"exp_title", "PlayerInfo_Exp"},   {"lead_title", "PlayerInfo_Lead"}, {"server_title", "PlayerInfo_Server"},
      {"change_nickname_label", "PlayerInfo_ChangeNick"}, {"bind_email_label", "LOGOUT"},
      {"vip_label", "PlayerInfo_VipDetail"}, {"music_setting_title", "Setting_Music"},
      {"music_on_label", "Setting_Open"}, {"music_off_label", "Setting_Close"},
      {"sfx_setting_title", "Setting_Effect"}, {"sfx_on_label", "Setting_Open"},
      {"sfx_off_label", "Setting_Close"}, {"code_label", "RewardCodeTitle"}};
  for (const auto& [name, key] : titles) setText(name, loc(key));
  // Titles on the light plate in the brown of the palette; button captions stay white.
  for (const char* name : {"vip_title", "code_title", "lv_title", "exp_title", "lead_title", "server_title",
                           "music_setting_title", "sfx_setting_title", "vip_text", "code_text", "server_value"}) {
    UIUtil::setUILabelColor(getWidget<ui::Label>(name), UIUtil::getColorByType(kColorTypeBrown));
  }
  if (auto* name = getWidget<ui::Label>("name_label")) {
    UIUtil::setUILabelBasicAttr(name, "hanti.ttf", 32, UIUtil::getColorByType(kColorTypeDarkBrown));
    UIUtil::setUILabelShadow(name, Size(1.5f, -3));
  }
  if (ui::Widget* frame = getWidgetByName("head_bg_img")) {
    m_head = MaskSprite::create();
    // The mask image doubles as the first picture, so the head has something to draw until
    // refreshHead() loads the captain's. If this fails, m_head goes back to null, which
    // refreshHead() checks before using it.
    if (m_head && m_head->initWithFileAndMask(kHeadMask, kHeadMask)) {
      m_head->setPosition(frame->getSize().width / 2, frame->getSize().height / 2);
      frame->addChild(m_head);
    } else {
      m_head = nullptr;
    }
  }
  listen("change_nickname_btn", &PlayerInfoLayer::onChangeNicknameTouched);
  // Despite its name this button logs out: its label above takes the LOGOUT text and its handler
  // is onExitGame().
  ui::Widget* logout = listen("bind_email_btn", &PlayerInfoLayer::onExitGame);
  listen("vip_btn", &PlayerInfoLayer::onVipTouched);
  const char* switches[] = {"music_on_img", "music_off_img", "sfx_on_img", "sfx_off_img"};
  // The tag is the index in this array, and onSettingChanged() decodes it: 0 and 1 turn music on
  // and off, 2 and 3 do the same for effects. Reordering the names without changing that switch
  // would make the images set the wrong option.
  for (int tag = 0; tag < 4; ++tag) {
    if (ui::Widget* w = listen(switches[tag], &PlayerInfoLayer::onSettingChanged)) {
      w->setTag(tag);
      w->setTouchEnabled(true);
    }
  }
  // The exchange-code button takes the logout button's place, disabled: the
  // code dialog is not offered here.
  if (ui::Widget* code = listen("code_btn", &PlayerInfoLayer::onCodeTouched)) {
    if (logout) code->setPosition(logout->getPosition());
    code->setEnabled(false);
    code->setVisible(false);
  }
  return true;
}

// Does nothing when getWidget() finds no label under the name, so refreshes need no checks of
// their own.
void PlayerInfoLayer::setText(const char* name, const std::string& text) {
  if (auto* label = getWidget<ui::Label>(name)) label->setText(text);
}

// The lambdas capture this, so the observers registered here must not outlive the layer. The two
// plain events ignore their argument because refreshPlayerInfo() reads everything again from the
// game data.
void PlayerInfoLayer::addNotificationListener() {
  BaseLayer::addNotificationListener();
  NotificationCenter* c = NotificationCenter::getInstance();
  c->addObserver(this, [this](Ref* o) { onReceiveChangeNickname(o); }, "gamelogic.userHandler.changeNick");
  c->addObserver(this, [this](Ref*) { refreshPlayerInfo(); }, "onLevelUp");
  c->addObserver(this, [this](Ref*) { refreshPlayerInfo(); }, "onVipChange");
  c->addObserver(this, [this](Ref* o) { onReceiveInviteCode(o); }, "gamelogic.userHandler.inviteCode");
}

void PlayerInfoLayer::onEnter() {
  BaseLayer::onEnter();
  // The type has to be set through setType() before the screen is entered, as it is looked at only
  // here. The form is 1 for a user with a bound email and 0 otherwise.
  if (m_type == 1) {
    const int form = GetGameData()->getUserData()->hasBindEmail() ? 1 : 0;
    if (BaseLayer* bind = GameScene::getInstance()->layerByType(kGameStateBindAccount, form)) {
      // A node can have only one parent, so the form is detached from any earlier one before it is
      // added here.
      bind->removeFromParentAndCleanup(false);
      addChild(bind, 100);
    }
  }
  // Asked for only while no code is held, so entering again with a code sends nothing. The labels
  // are filled at once below, and onReceiveInviteCode() fills them again when the reply arrives.
  if (GetGameData()->getInviteCode().empty()) NetManager::getInstance()->requestInviteCode();
  refreshPlayerInfo();
  refreshSetting();
  refreshHead();
}

// Rewrites every value label from the models. With 120 experience and 500 needed, exp_value reads
// "120/500"; when the config has no row for the level it reads just "120".
void PlayerInfoLayer::refreshPlayerInfo() {
  GameData* data = GetGameData();
  PlayerData* player = data->getPlayerData();
  PlayerDat* level = GetPlayerConfig()->getDatByLevel(player->getLevel());
  setText("lv_value", StringUtil::stringWithFormat("Lv%d", player->getLevel()));
  // Without a row for the level the target is not known: the experience alone.
  setText("exp_value", level ? StringUtil::stringWithFormat("%d/%d", player->getExp(), level->getNeedExp())
                             : std::to_string(player->getExp()));
  setText("lead_value", std::to_string(player->getLeadership()));
  setText("vip_text", StringUtil::stringWithFormat("VIP%d", data->getVipData()->getVipLv()));
  setText("server_value", AccountUtil::getInstance()->getServerName());
  setText("name_label", data->getUserData()->getNickName());
  setText("code_text", data->getInviteCode());
}

void PlayerInfoLayer::refreshSetting() {
  SettingCache* settings = SettingCache::getInstance();
  const bool music = settings->isMusicEnable();
  const bool sfx = settings->isSfxEnable();
  // Each option drives two images with opposite values. With music on and effects off,
  // music_on_img and sfx_off_img are lit and the other two are grey.
  const std::pair<const char*, bool> images[] = {
      {"music_on_img", music}, {"music_off_img", !music}, {"sfx_on_img", sfx}, {"sfx_off_img", !sfx}};
  // The chosen side lit, the other grey: both stay visible, since a hidden
  // image takes no touch and the switch could never be turned back. An
  // image view draws the same bright or not, so the picture itself changes.
  for (const auto& [name, chosen] : images) {
    if (ui::Widget* w = getWidgetByName(name)) {
      w->setVisible(true);
      w->setBright(chosen);
      if (auto* image = dynamic_cast<ui::ImageView*>(w)) image->loadTexture(chosen ? kSwitchLit : kSwitchDim);
    }
  }
}

// Finds the captain through the current card group, whose captain id is looked up in the bag.
// Without a group or a matching card the method returns early and the old picture and frame stay.
// Only onEnter() calls it here, so a new captain shows on the next entry.
void PlayerInfoLayer::refreshHead() {
  CardBagData* bag = GetGameData()->getCardBagData();
  CardGroupData* group = bag->getCurrCardGroup();
  CardData* captain = group ? bag->getCardByUid(group->getCaptainId()) : nullptr;
  if (!captain) return;
  if (m_head) m_head->loadTextureFile(captain->getHeadPicture().c_str());
  // The frame depends on the captain's quality alone and is updated even when the masked head
  // could not be created.
  if (auto* frame = getWidget<ui::ImageView>("head_bg_img")) {
    frame->loadTexture(ResourceHelper::getHeadBgImg(captain->getQuality()));
  }
}

void PlayerInfoLayer::onReturnBtnTouched(Ref*, ui::TouchEventType type) {
  if (type != ui::TOUCH_EVENT_ENDED) return;
  SoundManager::getInstance()->playButtonTouchEffect();
  GameScene* scene = GameScene::getInstance();
  // Town is the fallback for when there is no earlier state to go back to.
  if (!scene->goToLastGameState()) scene->setNextState(kGameStateTown, 0);
}

// The dialog only opens here. The new name reaches the label later, through the changeNick
// notification and onReceiveChangeNickname().
void PlayerInfoLayer::onChangeNicknameTouched(Ref*, ui::TouchEventType type) {
  if (type != ui::TOUCH_EVENT_ENDED) return;
  SoundManager::getInstance()->playButtonTouchEffect();
  if (PopUpAnimationLayer* dialog = GameScene::getInstance()->popupByType(kPopUpChangeNickname)) {
    dialog->removeFromParentAndCleanup(false);
    dialog->showInParent(this, 100);
  }
}

void PlayerInfoLayer::onVipTouched(Ref*, ui::TouchEventType type) {
  if (type != ui::TOUCH_EVENT_ENDED) return;
  SoundManager::getInstance()->playButtonTouchEffect();
  GameScene::getInstance()->showShop(2, true);
}

// Each image sets a fixed value instead of flipping the current one, so tapping the side already
// lit changes nothing. A sender that is not a node gives -1 and falls to the default case.
void PlayerInfoLayer::onSettingChanged(Ref* sender, ui::TouchEventType type) {
  if (type != ui::TOUCH_EVENT_ENDED) return;
  SoundManager::getInstance()->playButtonTouchEffect();
  auto* image = dynamic_cast<Node*>(sender);
  SettingCache* settings = SettingCache::getInstance();
  switch (image ? image->getTag() : -1) {
    case 0: settings->setMusicEnable(true); break;
    case 1: settings->setMusicEnable(false); break;
    case 2: settings->setSfxEnable(true); break;
    case 3: settings->setSfxEnable(false); break;
    default: break;
  }
  // The images are redrawn from the stored settings, not from the tag, so they show what the cache
  // really holds.
  refreshSetting();
}

void PlayerInfoLayer::onExitGame(Ref*, ui::TouchEventType type) {
  if (type != ui::TOUCH_EVENT_ENDED) return;
  SoundManager::getInstance()->playButtonTouchEffect();
  // Everything of the session goes now, not when the login screen shows:
  // pending requests get their time-out reply at once (the connection is
  // closed by the reset), so none lands on the login screen later.
  NetManager::getInstance()->reset();
  PYLKManager* sdk = PYLKManager::getInstance();
  sdk->logout();
  sdk->reset();
  AccountUtil::getInstance()->saveToken("");
  // Cleared only after the network reset, since the time-out replies it triggers can still reach
  // observers that read the game data. The state switch comes last, when the old session is gone.
  GetGameData()->reset();
  GameScene::getInstance()->setNextState(kGameStateLogin, 0);
}

void PlayerInfoLayer::onCodeTouched(Ref*, ui::TouchEventType) {
  // Disabled on this screen (see init).
}

void PlayerInfoLayer::onReceiveChangeNickname(Ref* reply) {
  // The reply serves only as a success signal; the name itself is read from the game data. On
  // failure the labels stay as they were.
  if (NetManager::getInstance()->isMsgSuccess(dynamic_cast<Dictionary*>(reply))) refreshPlayerInfo();
}

void PlayerInfoLayer::onReceiveInviteCode(Ref* reply) {
  if (NetManager::getInstance()->isMsgSuccess(dynamic_cast<Dictionary*>(reply))) refreshPlayerInfo();
}
