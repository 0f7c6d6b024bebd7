/*
 * Builds a card-shaped tile for a fragment item and fills it from two config rows: the fragment's
 * item row, whose synthesis id leads to the row of the card it forms. A view comes from create(),
 * because load() uses most of the widgets bound in init() without checking them again. load() also
 * stores the item id that checkLightAnimation() later looks up, so the glow follows the last load.
 */
#include "screens/cards/MainCardPieceView.h"

#include <algorithm>

#include "app/ResourceHelper.h"
#include "app/ScreenHost.h"
#include "app/util/StringUtil.h"
#include "app/widgets/CaptionFit.h"
#include "data/config/CardInfoConfig.h"
#include "data/config/CardInfoDat.h"
#include "data/config/ItemInfoConfig.h"
#include "data/config/ItemInfoDat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "screens/cards/CardGlow.h"
#include "screens/cards/StarView.h"
#include "screens/cards/WidgetText.h"

using namespace engine;

MainCardPieceView* MainCardPieceView::create() {
  auto* view = new MainCardPieceView;
  if (view->init()) {
    view->autorelease();
    return view;
  }
  delete view;
  return nullptr;
}

bool MainCardPieceView::init() {
  if (!Widget::init()) return false;
  m_root = ScreenHost::mountTemplate(this, "UI/MainCardPieceView.json");
  if (!m_root) return false;
  setAnchorPoint(m_root->getAnchorPoint());
  m_rarity = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, "card_rarity_img");
  m_classImg = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, "card_class_img");
  m_classBadge = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, "card_class_bg_img");
  m_cardImage = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, "card_img");
  m_fragMark = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, "frag_img");
  m_countLabel = ui::Helper::requireWidget(m_root, "item_num_label");
  m_bgButton = ui::Helper::requireWidgetAs<ui::Button>(m_root, "card_bg_button");
  // These four are used unchecked by load(), so a layout without one of them fails here. The class
  // badge, fragment mark and count label are not part of the condition.
  if (!m_rarity || !m_classImg || !m_cardImage || !m_bgButton) return false;
  m_rarity->setVisible(false);
  m_bgButton->setTouchEnabled(false);
  m_starView = StarView::create();
  if (m_starView) {
    m_starView->setAlignment(StarView::kAlignRight);
    m_bgButton->addChild(m_starView, 20);
    m_starView->setScale(0.6f);
    const Size& face = m_bgButton->getSize();
    // The offset counts from the centre of the face: a face of 150 by 210 puts the row at (26,
    // 186).
    m_starView->setPosition(Vec2(face.width / 2 - 49, face.height / 2 + 81));
  }
  return true;
}

void MainCardPieceView::load(int itemId, int count) {
  WidgetText::setCount(m_countLabel, count);
  // The count shares its row with the piece mark on its right: it stops
  // where the mark begins.
  float right = m_bgButton->getSize().width;
  if (m_fragMark && m_fragMark->isVisible()) {
    // The mark's left edge is its x less the share of its width left of the anchor: x 120, anchor
    // 0.5 and width 30 give 105.
    right = std::min(right, m_fragMark->getPositionX() - m_fragMark->getAnchorPoint().x * m_fragMark->getSize().width);
  }
  CaptionFit::fitInPlace(m_countLabel, right);
  // Stored ahead of the checks below, so an id that is no card fragment changes the count and the
  // glow's id but leaves the card picture as it was.
  m_itemId = itemId;
  ItemInfoDat* item = GetItemInfoConfig()->getDatByID(itemId);
  if (!item || !item->isCardFrag()) return;
  CardInfoDat* card = GetCardInfoConfig()->getDatByID(item->getSynthesisId());
  if (!card) return;
  m_cardType = card->getCardType();
  if (m_starView) m_starView->loadStarNum(card->getStars());
  m_cardImage->loadTexture("card/middle/medium_" + card->getPicture());
  m_rarity->loadTexture(StringUtil::stringWithFormat("UI/main_960/card_kind_%d.png", item->getQuality()));
  // This name pads the quality to two digits and the rarity name does not: quality 3 gives
  // card_piecebg03.png but card_kind_3.png.
  m_bgButton->loadTextures(StringUtil::stringWithFormat("UI/main_960/card_piecebg%02d.png", item->getQuality()), "", "");
  m_classImg->loadTexture(ResourceHelper::getCardClassMainImgName(card->getCardClass()));
}

void MainCardPieceView::checkLightAnimation() {
  ItemInfoDat* item = GetItemInfoConfig()->getDatByID(m_itemId);
  CardGlow::apply(m_bgButton, kGlowTag, item ? item->getQuality() : 0, 1.0f);
}
