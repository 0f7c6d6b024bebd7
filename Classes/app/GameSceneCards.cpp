// The game scene's way into the card detail page, which is laid over the
// current screen rather than switched to.
#include "app/GameScene.h"
#include "data/model/CardData.h"
#include "screens/cards/CardDetailLayer.h"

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
