// The battle result screen's opening: the gains split into their base and
// their VIP and messenger bonuses, the luck line, the card backs flying in
// with their shadows, and the VIP item-bonus badge once they have landed.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/GameScene.h"
#include "app/SoundManager.h"
#include "app/UIUtil.h"
#include "app/util/LocalizationUtil.h"
#include "battle/SettlementLayer.h"
#include "battle/rules/BattleData.h"
#include "data/config/MapInfoConfig.h"
#include "data/config/VipConfig.h"
#include "data/model/GameData.h"
#include "data/model/LuckyData.h"
#include "data/model/TutorialData.h"
#include "data/model/VipData.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "screens/login/TutorialLayer.h"

namespace {

// A messenger member's coins gain five per cent on top of the VIP factor.
constexpr double kLumoCoinBonus = 0.05;
const engine::Color3B kBonusGreen(123, 213, 43);
// A card back starts 250 below its place, rises to 10 above it, then settles back onto it.
constexpr float kFlyDrop = 250;
constexpr float kFlyOvershoot = 10;
// The card back's scales along its path; its shadow runs the same path at
// these times its own scale.
constexpr float kFlyScales[] = {2.0f, 1.2f, 1.3f, 0.95f, 1.0f};

// Without VIP data the row of level 0 is looked up. The result can be null, so callers fall back
// to a neutral value of their own.
const VipDat* playerVip() {
  VipData* vip = GetGameData()->getVipData();
  return GetVipConfig()->getDatByVipLv(vip ? vip->getVipLv() : 0);
}

engine::FiniteTimeAction* flyPath(const engine::Vec2& place, float base) {
  using namespace engine;
  return Sequence::create({DelayTime::create(0.15f),
                           Spawn::create({MoveTo::create(0.13f, place + Vec2(0, kFlyOvershoot)),
                                          ScaleTo::create(0.13f, kFlyScales[1] * base)}),
                           MoveTo::create(0.1f, place), DelayTime::create(0.17f),
                           ScaleTo::create(0.1f, kFlyScales[2] * base), ScaleTo::create(0.04f, kFlyScales[3] * base),
                           ScaleTo::create(0.13f, kFlyScales[4] * base)});
}

}  // namespace

// Fixes the looks of the labels; showVipBadge later changes just the badge label's text.
void SettlementLayer::initBonusLabels() {
  for (const char* name : {"vip_gain_exp", "vip_gain_coin", "lumo_member_val_label"})
    UIUtil::setUILabelColor(getWidget<engine::ui::Label>(name), kBonusGreen);
  auto* badge = getWidget<engine::ui::Label>("vip_img_label");
  UIUtil::setUILabelBasicAttr(badge, "comic sans ms.ttf", 16, kBonusGreen);
  UIUtil::setUILabelBoldStroke(badge, engine::Color3B::BLACK, 2, 1);
}

void SettlementLayer::splitBonuses(const SettleResult& s) {
  const VipDat* vip = playerVip();
  const double expFactor = vip ? vip->getMapExpFactor() : 1;
  // A factor of 0 takes the other branch too, so nothing is divided by zero.
  if (expFactor > 1) {
    m_baseExp = static_cast<int>(m_totalExp / expFactor);
    m_bonusExp = m_totalExp - m_baseExp;
  } else {
    m_baseExp = m_totalExp;
    m_bonusExp = 0;
  }
  const double coinFactor = vip ? vip->getMapCoinFactor() : 1;
  // The two bonuses add up instead of multiplying: 1.25 with the member bonus gives 1.3, so 130
  // coins split into 100, 25 and 5.
  const double factor = coinFactor + (s.vip ? kLumoCoinBonus : 0);
  if (factor > 1) {
    // Each part is rounded on its own, so the parts can miss the total: 101 coins at 1.3 give 78,
    // 19 and 3. Narrowing to float drops a tiny excess from the division that ceil would turn into
    // a whole extra coin.
    m_baseCoin = static_cast<int>(std::ceil(static_cast<float>(s.coins / factor)));
    // A row without a factor (below 1) gives no negative bonus.
    m_vipCoin = std::max(static_cast<int>(m_baseCoin * (coinFactor - 1)), 0);
    m_lumoCoin = s.vip ? static_cast<int>(m_baseCoin * kLumoCoinBonus) : 0;
  } else {
    m_baseCoin = s.coins;
    m_vipCoin = m_lumoCoin = 0;
  }
}

void SettlementLayer::refreshLuck() {
  const MapInfoDat* map = GetMapInfoConfig()->getDatByID(m_mapId);
  const bool shown = map && map->getGainLucky() >= 1 && isWin() && !GetGameData()->getLuckyData()->isDrawCardLuckyFull();
  if (engine::ui::Widget* icon = getWidgetByName("gain_lucky_img")) icon->setVisible(shown);
  if (auto* label = getWidget<engine::ui::Label>("gain_lucky_label")) {
    label->setVisible(shown);
    // The map row can't be null here, since shown already requires it.
    if (shown) label->setText("+" + std::to_string(map->getGainLucky()));
  }
}

void SettlementLayer::playFlyIn() {
  const bool win = isWin();
  for (int i = 0; i < kCardBacks; ++i) {
    // Back and shadow of a slot share one path and timing; the shadow differs in its place and
    // base scale.
    for (auto [node, place, base] : {std::tuple<engine::Node*, engine::Vec2, float>{m_backs[i], m_backPlaces[i], 1.0f},
                                     {m_shadows[i], m_shadowPlaces[i], m_shadowScales[i]}}) {
      if (!node) continue;
      // A path still running from an earlier call would fight the new one over position and scale.
      node->stopAllActions();
      node->setVisible(win);
      // After a loss the nodes are hidden but still put at rest, so none stays displaced or
      // enlarged.
      if (!win) {
        node->setPosition(place);
        node->setScale(base);
        continue;
      }
      node->setPosition(place - engine::Vec2(0, kFlyDrop));
      node->setScale(kFlyScales[0] * base);
      node->runAction(flyPath(place, base));
    }
  }
  // Played once for the whole set, not once per card.
  if (win) SoundManager::getInstance()->playEffect("sound/effect/UI/rollcardA.mp3", false);
}

void SettlementLayer::onFlyAnimationFinish() {
  const SettleResult& s = GetGameData()->getBattleData()->getSettleResult();
  if (GetGameData()->getTutorialData()->isInTutorial()) {
    // A level gained opens the level-up screen first; its closing asks again.
    if (s.levelAfter == s.levelBefore) {
      checkTutorial();
    } else if (auto* overlay = dynamic_cast<TutorialLayer*>(GameScene::getInstance()->getTutorialLayer())) {
      overlay->deactivate();
    }
  }
  // A back takes touches after a win and while visible; after a loss this switches them off.
  for (engine::ui::Button* back : m_backs)
    if (back) back->setTouchEnabled(isWin() && back->isVisible());
  if (engine::ui::Widget* price = getWidgetByName("reroll_panel")) price->setVisible(true);
  showVipBadge();
  refreshCost();
}

void SettlementLayer::showVipBadge() {
  engine::ui::Widget* badge = getWidgetByName("vip_img");
  if (!badge) return;
  const VipDat* vip = playerVip();
  // A missing row counts as 0 per cent, which hides the badge below.
  const int factor = vip ? vip->getDisplayMapItemFactor() : 0;
  // Stopped before either branch, so an earlier bounce can't go on scaling a badge that is being
  // hidden or restarted.
  badge->stopAllActions();
  if (!isWin() || factor < 1) {
    badge->setVisible(false);
    return;
  }
  if (auto* label = getWidget<engine::ui::Label>("vip_img_label"))
    label->setText(std::string(LocalizationUtil::getInstance()->getDataByKey("Settle_VIPDesc")) + "\n+" +
                   std::to_string(factor) + "%");
  badge->setVisible(true);
  badge->setScale(3.0f);
  badge->runAction(engine::EaseBounceOut::create(engine::ScaleTo::create(0.5f, 1.0f)));
}

// A negative value keeps the label's present text, while 0 writes "+0". A widget that is not a
// label still gets the pop.
void SettlementLayer::popLabel(const char* name, int value) {
  engine::ui::Widget* widget = getWidgetByName(name);
  if (!widget) return;
  if (auto* label = dynamic_cast<engine::ui::Label*>(widget); label && value >= 0)
    label->setText("+" + std::to_string(value));
  widget->stopAllActions();
  widget->setVisible(true);
  // Grows from nothing to 1.2 in 0.2 seconds and settles at 1.0 after another 0.07.
  widget->setScale(0);
  widget->runAction(engine::Sequence::create({engine::ScaleTo::create(0.2f, 1.2f), engine::ScaleTo::create(0.07f, 1.0f)}));
}
