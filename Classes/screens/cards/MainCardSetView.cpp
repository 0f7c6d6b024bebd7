/*
 * Shows a card group as its captain's card and two figures. init() lifts the first child out of a
 * freshly read layout, mounts it and places a MainCardView in its container. loadCardGroup() then
 * passes the captain's CardData to that nested view and writes the two labels. The group is not
 * kept, so a later change to it appears only after another loadCardGroup() call.
 */
#include "screens/cards/MainCardSetView.h"

#include "app/UIUtil.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"
#include "data/model/CardBagData.h"
#include "data/model/CardGroupData.h"
#include "data/model/GameData.h"
#include "data/model/PlayerData.h"
#include "engine/ui/Helper.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutReader.h"
#include "screens/cards/MainCardView.h"
#include "screens/cards/WidgetText.h"

using namespace engine;

MainCardSetView* MainCardSetView::create() {
  auto* view = new MainCardSetView;
  if (view->init()) {
    view->autorelease();
    return view;
  }
  delete view;
  return nullptr;
}

bool MainCardSetView::init() {
  if (!Widget::init()) return false;
  // Read afresh each time: the summary's layout is not one of the templates.
  ui::Widget* layout = ui::LayoutReader::getInstance()->widgetFromFile("UI/MainCardSetView.json");
  if (!layout || layout->getWidgetChildren().empty()) return false;
  m_root = layout->getWidgetChildren().front();
  // Leaving the layout gives up the parent's reference, so this one keeps the node alive until
  // addChild() has taken its own; the release below then balances it.
  m_root->retain();
  m_root->removeFromParentAndCleanup(false);
  m_root->setPosition(Vec2(0, 0));
  m_root->setTouchEnabled(false);
  addChild(m_root);
  m_root->release();
  setSize(m_root->getSize());
  setAnchorPoint(Vec2(0, 0));
  m_container = ui::Helper::requireWidget(m_root, "card_container");
  m_leadLabel = ui::Helper::requireWidget(m_root, "lead_value");
  m_combatLabel = ui::Helper::requireWidget(m_root, "battle_value");
  if (!m_container) return false;
  WidgetText::set(ui::Helper::requireWidget(m_root, "lead_title"),
                  LocalizationUtil::getInstance()->getDataByKey("Main_CardGroupLead"));
  WidgetText::set(ui::Helper::requireWidget(m_root, "battle_title"),
                  LocalizationUtil::getInstance()->getDataByKey("Main_CardGroupCombat"));
  // The cast yields null for a missing label as well as for one of another widget type, so both
  // are passed over unstyled.
  for (ui::Widget* w : {m_leadLabel, m_combatLabel}) {
    if (auto* label = dynamic_cast<ui::Label*>(w)) {
      UIUtil::setUILabelBasicAttr(label, "comic sans ms.ttf", 22, Color3B(123, 213, 43));
      UIUtil::setUILabelBold(label, 2);
    }
  }
  m_cardView = MainCardView::create();
  if (!m_cardView) return false;
  m_container->addChild(m_cardView);
  return true;
}

void MainCardSetView::loadCardGroup(CardGroupData* group) {
  if (!group) return;
  const int captain = group->getCaptainId();
  CardBagData* bag = GetGameData()->getCardBagData();
  // Captain id 0 stands for no captain: the card is hidden and disabled, while both figures are
  // still written.
  m_container->setEnabled(captain != 0);
  m_container->setVisible(captain != 0);
  if (captain != 0) {
    if (CardData* card = bag->getCardByUid(captain)) m_cardView->loadCard(card);
  }
  // Needed leadership comes first: a group needing 35 with a player who has 60 reads "35/60".
  WidgetText::set(m_leadLabel, StringUtil::stringWithFormat("%d/%d", group->getCurrentNeedLeadership(),
                                                            GetGameData()->getPlayerData()->getLeadership()));
  WidgetText::set(m_combatLabel, StringUtil::stringWithFormat("%d", group->getCombatValue()));
}
