/*
 * Builds one ranking row from a JSON template and fills it from either a ladder record or a tower
 * record. Creation fails unless the required widgets are found, which lets the load methods use
 * them unchecked. Both load methods keep a reference to the record, share the drawing of place and
 * head, and end by placing the value after its caption. A row can be loaded again and again, each
 * load replacing the last.
 */
#include "screens/social/RankCell.h"

#include "app/ScreenHost.h"
#include "app/UIUtil.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"
#include "data/model/CardData.h"
#include "data/model/InfiRankData.h"
#include "data/model/LadderRankData.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "screens/social/CardHead.h"

using namespace engine;

// Returns null if init fails. The cell joins the autorelease pool only after a good init, so the
// failed one has to be deleted by hand.
RankCell* RankCell::create() {
  auto* cell = new RankCell;
  if (cell->init()) {
    cell->autorelease();
    return cell;
  }
  delete cell;
  return nullptr;
}

// Gives back the reference taken by the last load; m_data is null if there was none.
RankCell::~RankCell() { safeRelease(m_data); }

bool RankCell::init() {
  if (!ui::Widget::init()) return false;
  m_root = ScreenHost::mountTemplate(this, "UI/RankCell.json");
  if (!m_root) return false;
  // Placed by its lower left corner, as the rows and tiles are laid out.
  setAnchorPoint(Vec2(0, 0));
  // The size is fixed at 466 by 66, whatever the template says, and the background is centred in
  // it at (233, 33).
  setSize(getRootViewSize());
  if (ui::Widget* bg = ui::Helper::requireWidget(m_root, "cell_bg_image")) {
    bg->setPosition(Vec2(getRootViewSize().width / 2, getRootViewSize().height / 2));
  }
  m_headBg = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, "head_bg");
  m_rankImg = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, "rank_img");
  m_rankLabel = ui::Helper::requireWidgetAs<ui::Label>(m_root, "rank_label");
  m_level = ui::Helper::requireWidgetAs<ui::Label>(m_root, "lv");
  m_name = ui::Helper::requireWidgetAs<ui::Label>(m_root, "name");
  m_combat = ui::Helper::requireWidgetAs<ui::Label>(m_root, "combat");
  m_combatValue = ui::Helper::requireWidgetAs<ui::Label>(m_root, "combat_value");
  // One missing widget refuses the whole cell, as the load methods don't test these pointers.
  if (!m_headBg || !m_rankImg || !m_rankLabel || !m_level || !m_name || !m_combat || !m_combatValue) return false;
  m_head = CardHead::attach(m_headBg);
  UIUtil::setUILabelBasicAttr(m_name, "Arial Black.ttf", 20, Color3B(255, 255, 255));
  UIUtil::setUILabelShadow(m_name, Size(1, -1));
  UIUtil::setUILabelColor(m_combatValue, UIUtil::getColorByType(kColorTypeBeige));
  return true;
}

// Places 1 to 3 show a picture, so 2 loads rank2.png; 4 and up, and also 0 or less, show the
// number. Both visibilities are set on each call because a reused row may have shown the other
// form.
void RankCell::showRank(int rank) {
  bool medal = rank >= 1 && rank <= 3;
  m_rankImg->setVisible(medal);
  m_rankLabel->setVisible(!medal);
  if (medal) {
    m_rankImg->loadTexture(StringUtil::stringWithFormat("UI/pvp_960/rank%d.png", rank));
  } else {
    m_rankLabel->setText(std::to_string(rank));
  }
}

// Puts the value's left edge 5 beyond the caption's width: a caption at x 100 and 80 wide gives
// 185. It measures the caption, so it must run after the caption's text is set.
void RankCell::placeValue() {
  Vec2 at = m_combat->getPosition();
  m_combatValue->setAnchorPoint(Vec2(0, 0.5f));
  m_combatValue->setPosition(Vec2(at.x + m_combat->getContentSize().width + 5, at.y));
}

// A null record leaves the row showing what it showed before. The record is held as a plain Ref
// because m_data serves both types; a reader of getData() has to cast to find out which it is.
void RankCell::loadLadderRank(LadderRankData* row) {
  if (!row) return;
  safeAssign(m_data, static_cast<Ref*>(row));
  showRank(row->getRank());
  m_level->setText(StringUtil::stringWithFormat("Lv%d", row->getLevel()));
  m_name->setText(row->getNick());
  m_combat->setText(LocalizationUtil::getInstance()->getDataByKey("PVP_RANK_PARAM"));
  m_combatValue->setText(std::to_string(row->getCombatValue()));
  CardHead::show(m_headBg, m_head, row->getCardType());
  placeValue();
}

void RankCell::loadInfiRank(InfiRankData* row) {
  if (!row) return;
  safeAssign(m_data, static_cast<Ref*>(row));
  showRank(row->getRank());
  m_level->setText(StringUtil::stringWithFormat("Lv%d", row->getLevel()));
  m_name->setText(row->getNick());
  m_combat->setText(LocalizationUtil::getInstance()->getDataByKey("INFI_RANK_PARAM"));
  // Level and sub-level are joined by a dash: 12 and 3 show as "12-3".
  m_combatValue->setText(StringUtil::stringWithFormat("%d-%d", row->getInfiLevel(), row->getInfiSubLevel()));
  // A tower record may come without a card; the head is then asked for type 0.
  CardHead::show(m_headBg, m_head, row->getCard() ? row->getCard()->getType() : 0);
  placeValue();
}

// Tests against the head's background, not the whole row.
bool RankCell::isHeadTouched(const Touch* touch) const { return CardHead::isTouched(m_headBg, touch); }
