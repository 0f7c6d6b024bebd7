// The game scene's way into the card detail page, which is laid over the
// current screen rather than switched to, and into the item dialog.
#include "app/GameScene.h"
#include "data/config/ItemInfoConfig.h"
#include "data/config/ItemInfoDat.h"
#include "data/model/CardData.h"
#include "screens/cards/CardDetailLayer.h"
#include "screens/cards/ItemPopUpView.h"

void GameScene::showCardDetail(CardData* card, int mode) {
  auto* detail = dynamic_cast<CardDetailLayer*>(layerByType(kGameStateCardDetail, mode));
  if (!detail || !card) return;
  detail->removeFromParentAndCleanup(false);
  detail->loadCard(card);
  m_popUpLayer->addChild(detail);
}

void GameScene::showCardDetail(int cardType, int mode) {
  CardData* card = CardData::create();
  card->loadWithData(0, 0, cardType, 1, 1, 1, 100000);
  showCardDetail(card, mode);
}

void GameScene::showItemDetail(int itemId, int type, int returnState, int page) {
  ItemInfoDat* row = GetItemInfoConfig()->getDatByID(itemId);
  if (!row) return;
  if (row->isCardFrag()) {
    showCardDetail(row->getSynthesisId(), 0);
    return;
  }
  // An item fragment is shown as the item it makes.
  if (row->isItemFrag()) itemId = row->getSynthesisId();
  auto* dialog = dynamic_cast<ItemPopUpView*>(popupByType(kPopUpItem));
  if (!dialog) return;
  dialog->setType(type);
  dialog->showInParent(m_popUpLayer, 0);
  dialog->loadItem(itemId, returnState);
  dialog->setPag(page);
}
