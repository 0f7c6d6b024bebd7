// The town's character animations: the buildings on their buttons, the
// ambient one in the scroll view, the opening-server and recharge buttons,
// and the ring around a completed main quest.
#include "screens/hub/TownLayer.h"

#include "animation/ZRCharaInst.h"
#include "animation/ZRCharactorManager.h"
#include "app/UIUtil.h"
#include "data/model/GameData.h"
#include "data/model/PlayerData.h"
#include "data/model/QuestData.h"
#include "data/model/QuestsData.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

using engine::Node;
using engine::Vec2;
using zr::animation::ZRCharaInst;
using zr::animation::ZRCharactorManager;

namespace {
// Pairs a button's widget name with the animation it loops from kCityFile. The button name also
// becomes the key in m_buildingAnis, so a lookup must use the same spelling.
struct Building {
  const char* button;
  const char* animation;
};
const Building kBuildings[] = {{"upgrade_btn", "zc_sj"}, {"quest_btn", "zc_rw"},       {"rewad_activity_btn", "zc_jl"},
                               {"pvp_btn", "zc_pvp"},    {"battle_btn", "zc_gq"},      {"drawcard_btn", "zc_ck"},
                               {"secret_shop_btn", "zc_sd"}, {"guild_btn", "zc_gh"}};

// A new instance centred on the widget's renderer (the widget itself when
// it draws nothing of its own); null when the file or the widget is missing.
ZRCharaInst* addCentred(engine::ui::Widget* widget, const char* file) {
  if (!widget) return nullptr;
  ZRCharaInst* ani = ZRCharactorManager::SharedCharactorManager()->createInstanceOfId(file, nullptr);
  if (!ani) return nullptr;
  Node* host = widget->getVirtualRenderer();
  // Inside a renderer, half its content size is the middle: a 200 by 100 picture puts the
  // animation at (100, 50).
  if (host) {
    const engine::Size s = host->getContentSize();
    ani->setPosition(Vec2(s.width / 2, s.height / 2));
  } else {
    // Without a renderer the animation hangs on the widget itself, so the offset to the middle
    // depends on the anchor: (0.5, 0.5) gives no offset, while (0, 0) gives half the size each
    // way.
    host = widget;
    const engine::Size s = widget->getSize();
    const Vec2 a = widget->getAnchorPoint();
    ani->setPosition(Vec2((0.5f - a.x) * s.width, (0.5f - a.y) * s.height));
  }
  host->addChild(ani);
  return ani;
}

// Loops the animation when the feature is open, else holds its first frame
// in grey.
void showOpen(ZRCharaInst* ani, const char* name, bool open) {
  if (!ani) return;
  if (open) {
    // A loop that is already running is left alone, so repeated refreshes do not throw it back to
    // its first frame. The tag test catches the case where the name is right but the play action
    // has gone.
    if (ani->getCurrentAnimationName() != name || !ani->getActionByTag(ZRCharaInst::kPlayActionTag)) {
      ani->playAniByName(name, true);
    }
  } else {
    ani->jumpAniByName(name, 0);
  }
  // Set on both paths, so a feature that opens gets its colours back.
  UIUtil::setAniGrayscaleEnable(ani, !open);
}
}  // namespace

// Fills m_buildingAnis, from which refreshPVPState and refreshSecretShop take their animations;
// before this has run they find null and change only the buttons and label plates. It is meant to
// run once, since a second call would add another set of children and the map would lose track of
// the first.
void TownLayer::addTownAnimations() {
  for (const Building& b : kBuildings) {
    ZRCharaInst* ani = addCentred(getWidgetByName(b.button), kCityFile);
    // A button whose animation could not be made gets no map entry, so getBuildingAnimation gives
    // null for it later.
    if (!ani) continue;
    m_buildingAnis[b.button] = ani;
    ani->playAniByName(b.animation, true);
  }
  // The loop above has just started the guild's animation; this puts it on its first frame in
  // grey. The refresh methods below do not touch it again.
  if (ZRCharaInst* guild = getBuildingAnimation("guild_btn")) showOpen(guild, "zc_gh", false);
  if (m_scroll) {
    if (ZRCharaInst* ambient = ZRCharactorManager::SharedCharactorManager()->createInstanceOfId(kCityFile, nullptr)) {
      ambient->setPosition(Vec2(154, 408));
      // Added to the inner container rather than the scroll view, so it moves with the town as the
      // player scrolls.
      m_scroll->getInnerContainer()->addChild(ambient);
      ambient->playAniByName("zc_tfbg", true);
      m_buildingAnis["scrollview"] = ambient;
    }
  }
  if (ZRCharaInst* reward = addCentred(getWidgetByName("severAct_btn"), kMainFile)) {
    reward->playAniByName("ui_reward", true);
    m_buildingAnis["severAct_btn"] = reward;
  }
  if (ZRCharaInst* reload = addCentred(getWidgetByName("iap_btn"), kMainFile)) {
    reload->playAniByName("ui_reload", true);
    m_buildingAnis["iap_btn"] = reload;
  }
}

ZRCharaInst* TownLayer::getBuildingAnimation(const std::string& button) const {
  auto it = m_buildingAnis.find(button);
  return it == m_buildingAnis.end() ? nullptr : it->second;
}

// The ring is made the first time a completed quest is seen and then kept: later calls only show
// or hide it. With no current quest it counts as not done.
void TownLayer::refreshMainQuest() {
  QuestData* quest = GetGameData()->getQuestsData()->getCurMainQuest();
  const bool done = quest && quest->isComplete();
  if (done && !m_ringAni) {
    m_ringAni = addCentred(getWidgetByName("main_quest_btn"), kMainFile);
    if (m_ringAni) m_ringAni->setScale(1.3f);
  }
  if (!m_ringAni) return;
  if (done) {
    m_ringAni->setVisible(true);
    if (!m_ringAni->getActionByTag(ZRCharaInst::kPlayActionTag)) m_ringAni->playAniByName("ui_circle", true);
  } else {
    // Stopping the loop while hidden also removes the tagged action, so the test above starts the
    // ring afresh for the next completed quest.
    m_ringAni->stopActionByTag(ZRCharaInst::kPlayActionTag);
    m_ringAni->setVisible(false);
  }
}

void TownLayer::refreshPVPState() {
  // The level itself already opens the building: 11 is locked, 12 is open.
  bool locked = GetGameData()->getPlayerData()->getLevel() < kLadderLevel;
  if (auto* b = getWidget<engine::ui::Button>("pvp_btn")) b->setBright(!locked);
  if (engine::ui::Widget* bg = getWidgetByName("pvp_label_bg")) bg->setBright(!locked);
  showOpen(getBuildingAnimation("pvp_btn"), "zc_pvp", !locked);
}

void TownLayer::refreshSecretShop() {
  // Works as for the ladder, with its own limit: level 20 is locked, 21 is open.
  bool locked = GetGameData()->getPlayerData()->getLevel() < kSecretShopLevel;
  if (auto* b = getWidget<engine::ui::Button>("secret_shop_btn")) b->setBright(!locked);
  if (engine::ui::Widget* bg = getWidgetByName("secret_shop_label_bg")) bg->setBright(!locked);
  showOpen(getBuildingAnimation("secret_shop_btn"), "zc_sd", !locked);
}
