/*
 * Builds one reusable level row that serves two kinds of entry, an activity level or a tower
 * level. loadData stores the entry and picks the matching refresh by its type. The two refreshes
 * share the same widgets but arrange them differently, so places saved in init are restored when a
 * cell goes from tower to normal use. Touches are answered by test methods, which combine the
 * touched area with the entry's state, while entering goes through the m_enter callback.
 */
#include "screens/hub/ActivityLevelCell.h"

#include <string>

#include "app/ResourceHelper.h"
#include "app/ScreenHost.h"
#include "app/SoundManager.h"
#include "app/UIUtil.h"
#include "app/dialogs/DialogText.h"
#include "app/util/LocalizationUtil.h"
#include "app/widgets/ObjView.h"
#include "data/config/MapInfoConfig.h"
#include "data/config/MapInfoDat.h"
#include "data/model/ActivityLevelDetailData.h"
#include "data/model/GameData.h"
#include "data/model/PlayerData.h"
#include "engine/Touch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "screens/hub/CellTouch.h"
#include "screens/hub/InfiDetailData.h"

using namespace engine;

namespace {

void show(Node* n, bool on) {
  if (n) n->setVisible(on);
}
const char* loc(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }
void setText(ui::Label* l, const std::string& text) {
  if (l) l->setText(text);
}
void styleValue(ui::Label* l) {
  if (!l) return;
  l->setFontName("Arial Black.ttf");
  l->setFontSize(20);
}
// The x of a node's right edge in its parent: at x 100 with width 60, anchor 0 gives 160 and
// anchor 0.5 gives 130. Scale is not counted.
float rightOf(const Node* n) { return n->getPositionX() + (1 - n->getAnchorPoint().x) * n->getContentSize().width; }
// The left edge in the same way: at x 200 with width 40, anchor 1 gives 160.
float leftOf(const Node* n) { return n->getPositionX() - n->getAnchorPoint().x * n->getContentSize().width; }
int mapIdOf(Ref* entry) {
  if (auto* level = dynamic_cast<ActivityLevelDetailData*>(entry)) return level->getMapId();
  if (auto* tower = dynamic_cast<InfiDetailData*>(entry)) return tower->getMapId();
  // 0 stands for no entry or one of another type; onBgImgTouched stops on it.
  return 0;
}

}  // namespace

ActivityLevelCell* ActivityLevelCell::create() {
  auto* cell = new ActivityLevelCell;
  if (cell->init()) {
    cell->autorelease();
    return cell;
  }
  delete cell;
  return nullptr;
}

ActivityLevelCell::~ActivityLevelCell() {
  if (m_data) m_data->release();
}

bool ActivityLevelCell::init() {
  if (!Widget::init()) return false;
  m_root = ScreenHost::mountTemplate(this, "UI/ActivityLevelCell.json");
  if (!m_root) return false;
  setAnchorPoint(Vec2(0, 0));
  setSize(getRootViewSize());
  using ui::Helper;
  m_bg = Helper::requireWidgetAs<ui::ImageView>(m_root, "cell_bg_image");
  // The background's handler is reached through the table's touch only, so
  // one touch runs the checked entry once.
  if (m_bg) m_bg->setTouchEnabled(false);
  m_ropes[0] = Helper::requireWidgetAs<ui::ImageView>(m_root, "left_rope");
  m_ropes[1] = Helper::requireWidgetAs<ui::ImageView>(m_root, "right_rope");
  m_name = Helper::requireWidgetAs<ui::Label>(m_root, "name_label");
  // Three pairs of description and value: plays left, plays that can be bought, and combat value.
  // Both refreshes address them by these indexes.
  const char* descs[3] = {"desc1", "desc2", "desc3"};
  const char* keys[3] = {"Act_NumRemain", "Act_CanBuyTime", "Act_CombatValue"};
  for (int i = 0; i < 3; ++i) {
    m_desc[i] = Helper::requireWidgetAs<ui::Label>(m_root, descs[i]);
    if (!m_desc[i]) continue;
    styleValue(m_desc[i]);
    m_desc[i]->setText(loc(keys[i]));
    m_values[i] = ui::Label::create();
    styleValue(m_values[i]);
    // Anchored at the left middle so that a value can be placed directly at the right edge of its
    // description. The refreshes set the position.
    m_values[i]->setAnchorPoint(Vec2(0, 0.5f));
    m_desc[i]->getParent()->addChild(m_values[i]);
  }
  // refreshInfinityAct moves this label and the cost panel; refreshNormalAct needs the template's
  // places to undo that when the cell is reused.
  if (m_desc[2]) m_desc3Pos = m_desc[2]->getPosition();
  m_costPanel = Helper::requireWidget(m_root, "cost_panel");
  if (m_costPanel) m_costPanelPos = m_costPanel->getPosition();
  m_costTitle = Helper::requireWidgetAs<ui::Label>(m_root, "cost_title");
  if (m_costTitle) m_costTitle->setText(loc("Act_StrengthCost"));
  m_costValue = Helper::requireWidgetAs<ui::Label>(m_root, "cost_value");
  m_costImg = Helper::requireWidget(m_root, "cost_img");
  for (int i = 0; i < 4; ++i) {
    m_itemBgs[i] = Helper::requireWidget(m_root, "itembg" + std::to_string(i));
    // A missing background leaves its loot slot null, which loadMapLoots checks for.
    if (!m_itemBgs[i]) continue;
    m_loots[i] = ObjView::create();
    if (!m_loots[i]) continue;
    m_loots[i]->setScale(0.5f);
    m_loots[i]->setPosition(Vec2(m_itemBgs[i]->getSize().width / 2, m_itemBgs[i]->getSize().height / 2));
    m_itemBgs[i]->addChild(m_loots[i]);
  }
  m_reason = Helper::requireWidgetAs<ui::Label>(m_root, "reason_label");
  m_rushBtn = Helper::requireWidgetAs<ui::Button>(m_root, "rush_btn");
  m_rushNumBg = Helper::requireWidget(m_root, "rush_num_bg");
  m_rushNum = Helper::requireWidgetAs<ui::Label>(m_root, "rush_num");
  setText(Helper::requireWidgetAs<ui::Label>(m_root, "rush_label"), loc("SelectLevel_Rush"));
  m_finishBtn = Helper::requireWidgetAs<ui::Button>(m_root, "finish_btn");
  if (m_finishBtn) {
    m_finishBtn->setTitleText(loc("INFI_ALREADY_PASS"));
    m_finishBtn->setTitleFontName("Arial Black.ttf");
    m_finishBtn->setTitleFontSize(24);
    // The button serves as a sign that a tower level is passed, so it takes no touch and stays
    // hidden until refreshInfinityAct shows it.
    m_finishBtn->setTouchEnabled(false);
    m_finishBtn->setVisible(false);
  }
  m_new = Helper::requireWidget(m_root, "text_new_img");
  if (m_new) m_newY = m_new->getPositionY();
  return true;
}

void ActivityLevelCell::setData(Ref* entry) {
  // Retained before the old entry is released, so setting the same entry again cannot destroy it
  // in between.
  if (entry) entry->retain();
  if (m_data) m_data->release();
  m_data = entry;
}

void ActivityLevelCell::loadData(Ref* entry) {
  if (m_new) {
    m_new->stopAllActions();
    // Back to the resting height first, or an action stopped midway would leave the restarted one
    // off its place.
    m_new->setPositionY(m_newY);
    m_new->runAction(UIUtil::getRedPointNoticeAction());
  }
  setData(entry);
  // At most the matching refresh does work. A null entry matches neither, so the row keeps its
  // earlier look.
  if (dynamic_cast<ActivityLevelDetailData*>(entry)) refreshNormalAct();
  if (dynamic_cast<InfiDetailData*>(entry)) refreshInfinityAct();
}

void ActivityLevelCell::showCost(bool on) {
  show(m_costTitle, on);
  show(m_costImg, on);
  show(m_costValue, on);
}

void ActivityLevelCell::refreshNormalAct() {
  auto* level = dynamic_cast<ActivityLevelDetailData*>(m_data);
  MapInfoDat* row = level ? GetMapInfoConfig()->getDatByID(level->getMapId()) : nullptr;
  // Without a map row nothing is changed, as name, combat value and reason all come from it.
  if (!row) return;
  // A dummy entry is a level not yet open: it is darkened and shows the reason in place of cost
  // and values.
  bool dummy = level->getIsDummy();
  if (m_bg) {
    m_bg->loadTexture("UI/activity_960/actleveldi.png");
    UIUtil::setUIImageViewDarkEnable(m_bg, dummy);
  }
  // Undoes the moves refreshInfinityAct may have made on this cell.
  if (m_costPanel) m_costPanel->setPosition(m_costPanelPos);
  if (m_desc[2]) m_desc[2]->setPosition(m_desc3Pos);
  showCost(!dummy);
  for (int i = 0; i < 3; ++i) {
    show(m_desc[i], !dummy);
    show(m_values[i], !dummy);
  }
  show(m_reason, dummy);
  show(m_finishBtn, false);
  // Rushing takes an open level in state 2 whose map has battle type 1.
  bool rush = !dummy && level->getState() == 2 && row->getMapBattleType() == 1;
  if (m_rushBtn) {
    // The enabled flag is more than a look: isRushBtnTouched reads it before accepting a touch.
    m_rushBtn->setEnabled(rush);
    m_rushBtn->setTouchEnabled(rush);
    m_rushBtn->setVisible(rush);
  }
  if (rush) {
    int free = GetGameData()->getPlayerData()->getLevelRushNum();
    // At 0 the number's background is hidden, while the button itself stays usable.
    show(m_rushNumBg, free > 0);
    setText(m_rushNum, std::to_string(free));
  }
  if (dummy) {
    // The reason names what has to be cleared first: the previous map itself when its mode is 5,
    // otherwise the big map it belongs to. Without a row for the previous map a general text is
    // used.
    MapInfoDat* pre = GetMapInfoConfig()->getDatByID(row->getPreMapId());
    std::string reason = !pre ? std::string(loc("ActivityLevelNotOpen2"))
                         : ResourceHelper::getMapMode(row->getPreMapId()) == 5
                             ? DialogText::format("ActivityLevelNotOpen1", pre->getMapName())
                             : DialogText::format("ActivityLevelNotOpen1", ResourceHelper::getBigMapName(
                                                      ResourceHelper::getMapBigId(row->getPreMapId())));
    setText(m_reason, reason);
  } else {
    setText(m_costValue, std::to_string(level->getCostStrength()));
    setText(m_values[0], std::to_string(level->getCanPlayCount()));
    setText(m_values[1], std::to_string(level->getCanBuyCount()));
    setText(m_values[2], std::to_string(row->getCombatValue()));
  }
  setText(m_name, row->getMapName());
  loadMapLoots(level->getMapId());
  for (int i = 0; i < 3; ++i) {
    if (m_desc[i] && m_values[i]) {
      // Placed on each load, after the third description is back in its own place, so its value
      // follows it.
      m_values[i]->setPosition(Vec2(rightOf(m_desc[i]), m_desc[i]->getPositionY()));
    }
  }
  if (!dummy && m_costPanel && m_costValue && m_costTitle && m_costImg) {
    // Right-aligned: value at the panel's end, picture before it, title before that.
    float mid = m_costPanel->getSize().height / 2;
    m_costValue->setAnchorPoint(Vec2(1, 0.5f));
    m_costTitle->setAnchorPoint(Vec2(1, 0.5f));
    // The value's text was set above, so its width is current when leftOf measures it: a panel 200
    // wide and a value 30 wide give a left edge of 170.
    m_costValue->setPosition(Vec2(m_costPanel->getSize().width, mid));
    float imgW = m_costImg->getContentSize().width;
    m_costImg->setPosition(Vec2(leftOf(m_costValue) - imgW / 2, mid));
    m_costTitle->setPosition(Vec2(m_costImg->getPositionX() - imgW / 2, mid));
  }
}

void ActivityLevelCell::refreshInfinityAct() {
  auto* entry = dynamic_cast<InfiDetailData*>(m_data);
  MapInfoDat* row = entry ? GetMapInfoConfig()->getDatByID(entry->getMapId()) : nullptr;
  if (!row) return;
  // The first two descriptions are hidden for tower levels, so combat value moves up into the
  // first one's place.
  if (m_desc[2] && m_desc[0]) m_desc[2]->setPosition(m_desc[0]->getPosition());
  if (m_rushBtn) {
    m_rushBtn->setEnabled(false);
    m_rushBtn->setTouchEnabled(false);
    m_rushBtn->setVisible(false);
  }
  if (m_costPanel) m_costPanel->setPosition(Vec2(-296, -56));
  // A level that costs no strength hides the whole cost line, and the layout below is skipped.
  bool cost = row->getStrength() > 0;
  showCost(cost);
  if (cost && m_costTitle && m_costImg && m_costValue) {
    float mid = m_costPanel ? m_costPanel->getSize().height / 2 : 0;
    for (Node* n : {static_cast<Node*>(m_costTitle), static_cast<Node*>(m_costImg), static_cast<Node*>(m_costValue)}) {
      // Anchoring all three at the left lets each start where the one before it ends. With a title
      // 80 wide and a picture 40 wide, they start at 0, 80 and 120.
      n->setAnchorPoint(Vec2(0, 0.5f));
    }
    // Text comes from the map row here, while normal levels take their cost from the entry.
    m_costValue->setText(std::to_string(row->getStrength()));
    m_costTitle->setPosition(Vec2(0, mid));
    m_costImg->setPosition(Vec2(rightOf(m_costTitle), mid));
    m_costValue->setPosition(Vec2(rightOf(m_costImg), mid));
  }
  for (int i = 0; i < 2; ++i) {
    show(m_desc[i], false);
    show(m_values[i], false);
  }
  show(m_reason, false);
  show(m_desc[2], true);
  show(m_values[2], true);
  setText(m_values[2], std::to_string(row->getCombatValue()));
  if (m_desc[2] && m_values[2]) {
    // Follows the move of the description above; placed earlier, the value would stay at the old
    // spot.
    m_values[2]->setPosition(Vec2(rightOf(m_desc[2]), m_desc[2]->getPositionY()));
  }
  int index = entry->getIndex();
  if (m_bg) {
    // The index counts from 0, so 2, 5, 8 and 9 are marked, shown to the player as levels 3, 6, 9
    // and 10.
    bool marked = index == 9 || (index + 1) % 3 == 0;
    m_bg->loadTexture(marked ? "UI/activity_960/actleveldi_1.png" : "UI/activity_960/actleveldi.png");
    UIUtil::setUIImageViewDarkEnable(m_bg, false);
  }
  setText(m_name, DialogText::format("INFI_LEVEL_ID", index + 1));
  loadMapLoots(entry->getMapId());
  show(m_finishBtn, entry->getIsPass());
}

void ActivityLevelCell::loadMapLoots(int mapId) {
  // All slots are hidden first, so a reused cell with fewer loots, or a map without a row, shows
  // none of the earlier ones.
  for (ObjView* v : m_loots) show(v, false);
  MapInfoDat* row = GetMapInfoConfig()->getDatByID(mapId);
  if (!row) return;
  std::vector<int> loot = row->getLootShow();
  // Four slots exist: of six loots the first four are shown, and of two the last two slots stay
  // hidden.
  for (size_t i = 0; i < loot.size() && i < 4; ++i) {
    if (!m_loots[i]) continue;
    m_loots[i]->load(loot[i]);
    m_loots[i]->setVisible(true);
  }
}

void ActivityLevelCell::setIsFirstCell(bool first) {
  const char* rope = first ? "UI/activity_960/suolian-long.png" : "UI/activity_960/suolian-short.png";
  for (ui::ImageView* r : m_ropes) {
    if (r) r->loadTexture(rope);
  }
}

// loadData restarts the mark's motion but does not decide whether it is seen; that is left to the
// caller through this pair.
void ActivityLevelCell::showNewImg() { show(m_new, true); }
void ActivityLevelCell::hideNewImg() { show(m_new, false); }

bool ActivityLevelCell::isTouched(const Touch* touch) const {
  if (!CellTouch::inside(m_bg, touch, false)) return false;
  // A passed tower level cannot be entered again from here, and a dummy level not at all. Without
  // an entry both casts fail and the answer is false.
  if (auto* tower = dynamic_cast<InfiDetailData*>(m_data)) return !tower->getIsPass();
  auto* level = dynamic_cast<ActivityLevelDetailData*>(m_data);
  return level && !level->getIsDummy();
}

bool ActivityLevelCell::isRushBtnTouched(const Touch* touch) const {
  auto* level = dynamic_cast<ActivityLevelDetailData*>(m_data);
  // The enabled flag carries the conditions refreshNormalAct worked out, so a hidden rush button
  // does not answer a touch on its place.
  return level && !level->getIsDummy() && m_rushBtn && m_rushBtn->isEnabled() &&
         CellTouch::inside(m_rushBtn, touch, false);
}

void ActivityLevelCell::onBgImgTouched(Ref*, ui::TouchEventType event) {
  // Only the end of a touch counts, so a press that begins or moves enters nothing, and an entry
  // without a map id is ignored.
  if (event != ui::TOUCH_EVENT_ENDED || mapIdOf(m_data) == 0) return;
  // The screen's entry runs the bag, strength and play checks the table's
  // touch runs; without a screen nothing is entered unchecked.
  if (m_enter) m_enter(m_data);
}
