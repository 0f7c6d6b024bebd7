// SelectLevelLayer's loot: the preview of what the chosen level drops, the
// first-clear loot after a battle (the challenge map's loot and the normal
// map's first-pass reward, a card of more than three stars celebrated
// first), and the pass-level share offered once every star of a big map is
// gained.
#include <algorithm>

#include "app/GameScene.h"
#include "app/ResourceHelper.h"
#include "app/UIDataSharer.h"
#include "app/util/StringUtil.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/CardInfoDat.h"
#include "data/config/ItemInfoConfig.h"
#include "data/config/ItemInfoDat.h"
#include "data/config/MapInfoConfig.h"
#include "data/config/MapInfoDat.h"
#include "data/model/CardData.h"
#include "data/model/FriendsData.h"
#include "data/model/GameData.h"
#include "data/model/MapData.h"
#include "engine/ui/Label.h"
#include "screens/cards/MainCardPieceView.h"
#include "screens/cards/MainCardView.h"
#include "screens/cards/MainItemView.h"
#include "screens/cards/QuestGainCardPopUp.h"
#include "screens/hub/ChallengeLootPopUp.h"
#include "screens/hub/SelectLevelLayer.h"

namespace {

// The verdict comes from the card row's own needShowInPopUpWhenGain(). An id that is not a card,
// or a card without a row, gives false, so callers may pass any loot id.
bool isGoodCard(int objId) {
  if (!ResourceHelper::isCard(objId)) return false;
  const CardInfoDat* row = GetCardInfoConfig()->getDatByID(objId);
  return row && row->needShowInPopUpWhenGain();
}

// Closing this popup posts QuestGainCardPopUp::kCloseNotification, which the layer answers with
// showGoodCardPopup(). That is how the celebration leads on to the loot dialog.
void showGainedCard(int cardType) {
  GameScene* scene = GameScene::getInstance();
  auto* dialog = dynamic_cast<QuestGainCardPopUp*>(scene->popupByType(kPopUpQuestGainCard));
  if (!dialog) return;
  dialog->loadCardType(cardType, 1);
  dialog->showInParent(scene->getPopUpLayer(), 0);
}

// The dialog comes back already on screen and still without content, so the caller has to load it
// afterwards. Null means there was nothing to show, and each caller tests for it.
ChallengeLootPopUp* showLootDialog() {
  GameScene* scene = GameScene::getInstance();
  auto* dialog = dynamic_cast<ChallengeLootPopUp*>(scene->popupByType(kPopUpChallengeLoot));
  // Shown first: entering the scene resets its button and user data.
  if (dialog) dialog->showInParent(scene->getTopPopUpLayer(), 0);
  return dialog;
}

// Loot views stand at this scale over the slot's button.
constexpr float kLootViewScale = 0.65f;

}  // namespace

// The view is placed in the container's own coordinates. A button at (160, 90) beside a container
// at (100, 50) puts it at (60, 40); a button with another parent, or none, leaves it at the
// container's centre. It starts hidden, and showLoot() reveals it once it is loaded.
void SelectLevelLayer::placeLootView(int slot, engine::ui::Widget* view) {
  engine::ui::Widget* container = getWidgetByName(StringUtil::stringWithFormat("loot_container%d", slot));
  engine::ui::Widget* button = getWidgetByName(StringUtil::stringWithFormat("loot_btn%d", slot));
  if (!container || !view) return;
  view->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  engine::Vec2 at(container->getSize().width / 2, container->getSize().height / 2);
  if (button && button->getParent() == container->getParent())
    at = engine::Vec2(button->getPosition().x - container->getPosition().x, button->getPosition().y - container->getPosition().y);
  view->setPosition(at);
  view->setVisible(false);
  // Under the slot's name label, which the picture's lower edge reaches.
  container->addChild(view, -1);
}

// The view is made on the first request for a slot and kept in the array, so later calls reuse it
// and placeLootView() runs once for it. If create() gives null, the next call tries again.
MainCardView* SelectLevelLayer::getLootCardView(int slot) {
  if (slot < 0 || slot >= kLootSlots) return nullptr;
  if (!m_lootCards[slot] && (m_lootCards[slot] = MainCardView::create())) placeLootView(slot, m_lootCards[slot]);
  return m_lootCards[slot];
}

MainItemView* SelectLevelLayer::getLootItemView(int slot) {
  if (slot < 0 || slot >= kLootSlots) return nullptr;
  if (!m_lootItems[slot] && (m_lootItems[slot] = MainItemView::create())) placeLootView(slot, m_lootItems[slot]);
  return m_lootItems[slot];
}

MainCardPieceView* SelectLevelLayer::getLootCardPieceView(int slot) {
  if (slot < 0 || slot >= kLootSlots) return nullptr;
  if (!m_lootPieces[slot] && (m_lootPieces[slot] = MainCardPieceView::create())) placeLootView(slot, m_lootPieces[slot]);
  return m_lootPieces[slot];
}

namespace {

// The loot scale, smaller where a view would outgrow the slot's button (a
// fragment or card view is card sized).
void fitLootView(engine::ui::Widget* view, engine::ui::Widget* button) {
  // For a 100 by 100 button at scale 1, a 200 by 250 view fits at min(0.5, 0.4) = 0.4 and takes
  // that. A 100 by 100 view would fit at 1 and so stays at 0.65.
  float scale = kLootViewScale;
  const engine::Size size = view->getSize();
  // A view without a size would divide by zero below, so it keeps the plain loot scale.
  if (button && size.width > 0 && size.height > 0) {
    const engine::Size slot = button->getSize();
    const float fit = std::min(slot.width * button->getScaleX() / size.width, slot.height * button->getScaleY() / size.height);
    scale = std::min(scale, fit);
  }
  view->setScale(scale);
}

}  // namespace

// This reads the arrays directly instead of calling the getters, which would create the very views
// it wants to hide. Views not made yet are skipped.
void SelectLevelLayer::hideLoot(int slot) {
  if (slot < 0 || slot >= kLootSlots) return;
  for (engine::ui::Widget* view : {static_cast<engine::ui::Widget*>(m_lootCards[slot]),
                                   static_cast<engine::ui::Widget*>(m_lootItems[slot]),
                                   static_cast<engine::ui::Widget*>(m_lootPieces[slot])}) {
    if (view) view->setVisible(false);
  }
}

// The object's kind picks one of three views: a card, a card fragment, or the item view for the
// rest, including an item id without a row. The view is loaded first, then fitted to the button,
// and the name is written last.
void SelectLevelLayer::showLoot(int slot, int objId, int count) {
  engine::ui::Widget* container = getWidgetByName(StringUtil::stringWithFormat("loot_container%d", slot));
  if (!container) return;
  // A slot is reused from level to level, and the new object may need another kind of view than
  // the last one, so all three are hidden before one is shown.
  hideLoot(slot);
  if (ResourceHelper::isCard(objId)) {
    if (MainCardView* view = getLootCardView(slot)) {
      CardData* card = CardData::create();
      // The card view takes a CardData and not a bare id, so a temporary one is filled in just for
      // the preview.
      card->loadWithData(0, 0, objId, 1, 1, 1, 100000);
      view->loadCard(card);
      view->setVisible(true);
    }
  } else if (ItemInfoDat* item = ResourceHelper::isItem(objId) ? GetItemInfoConfig()->getDatByID(objId) : nullptr;
             item && item->isCardFrag()) {
    if (MainCardPieceView* view = getLootCardPieceView(slot)) {
      view->load(objId, count);
      view->setVisible(true);
    }
  } else if (MainItemView* view = getLootItemView(slot)) {
    view->loadItem(objId, count);
    view->setVisible(true);
  }
  container->setVisible(true);
  engine::ui::Widget* button = getWidgetByName(StringUtil::stringWithFormat("loot_btn%d", slot));
  if (button) button->setTouchEnabled(true);
  // After hideLoot() only the view chosen above can be visible, so this loop scales that one and
  // leaves the others alone.
  for (engine::ui::Widget* view : {static_cast<engine::ui::Widget*>(m_lootCards[slot]),
                                   static_cast<engine::ui::Widget*>(m_lootItems[slot]),
                                   static_cast<engine::ui::Widget*>(m_lootPieces[slot])}) {
    if (view && view->isVisible()) fitLootView(view, button);
  }
  // The label is looked up among the container's direct children. A count of 3 adds " x3" to the
  // name, while 0 leaves the name alone.
  if (auto* name = dynamic_cast<engine::ui::Label*>(container->getChildByName(StringUtil::stringWithFormat("loot_name%d", slot)))) {
    std::string text = ResourceHelper::getObjName(objId);
    if (count > 0) text += StringUtil::stringWithFormat(" x%d", count);
    name->setText(text);
  }
}

// Only the first entry of the loot list decides. Loot that is not a card returns here with the map
// id still set, and the normal-map check that follows in onEnter() picks it up through
// showGoodCardPopup().
void SelectLevelLayer::checkIsNeedToShowChallengeLoot() {
  const int mapId = UIDataSharer::getInstance()->getLastPassedChallengeMap();
  MapInfoDat* row = mapId > 0 ? GetMapInfoConfig()->getDatByID(mapId) : nullptr;
  if (!row || row->getLootShow().empty()) return;
  const int loot = row->getLootShow()[0];
  if (!ResourceHelper::isCard(loot)) return;
  if (isGoodCard(loot)) {
    showGainedCard(loot);  // its close shows the loot dialog
  } else {
    showGoodCardPopup();
  }
}

void SelectLevelLayer::checkIsNeedToShowNormalFirstPassLoot() {
  showGoodCardPopup();
  const int mapId = UIDataSharer::getInstance()->getLastPassedNormalMap();
  MapInfoDat* row = mapId >= 1 ? GetMapInfoConfig()->getDatByID(mapId) : nullptr;
  if (!row || row->getFirstPassLoot() <= 0) return;
  const int loot = row->getFirstPassLoot();
  if (!ResourceHelper::isCard(loot)) {
    showGoodCardPopup();
  } else if (isGoodCard(loot)) {
    showGainedCard(loot);
  }
}

// The challenge id is zeroed before its dialog opens, so a later call, for instance when the
// gained card closes, does not open it again. The normal map's id is left as it is, and onExit()
// clears it.
void SelectLevelLayer::showGoodCardPopup() {
  UIDataSharer* sharer = UIDataSharer::getInstance();
  if (const int challenge = sharer->getLastPassedChallengeMap(); challenge > 0) {
    sharer->setLastPassedChallengeMap(0);
    if (ChallengeLootPopUp* dialog = showLootDialog()) {
      dialog->loadMap(challenge);
      dialog->setUserData(static_cast<engine::Node*>(this));
    }
  }
  const int normal = sharer->getLastPassedNormalMap();
  MapInfoDat* row = normal > 0 ? GetMapInfoConfig()->getDatByID(normal) : nullptr;
  if (row && row->getFirstPassLoot() != 0) {
    if (ChallengeLootPopUp* dialog = showLootDialog()) dialog->loadNormalMapFirstPassLoot(row->getFirstPassLoot());
  }
}

// The completed big map is reported to the friends data whether or not its last map has a row. The
// row is needed only for the share view.
void SelectLevelLayer::onShowShareView() {
  MapData* maps = GetGameData()->getMapData();
  const int bigMap = maps->getCurrentMapBigId();
  GetGameData()->getFriendsData()->perfectCompleteMap(bigMap);
  if (MapInfoDat* last = GetMapInfoConfig()->getDatByID(maps->getLastMapId(bigMap)))
    GameScene::getInstance()->showPassLevelShareView(last);
}
