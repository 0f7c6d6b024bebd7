/*
 * Builds one replay row from a JSON template and fills it from a ladder record. create runs init,
 * which fails as a whole when the template or a needed child is missing, so load can use the child
 * pointers unchecked. load may run many times on one row and rewrites each field it shows. The row
 * handles no touch itself: its owner asks isWatchTouched and then takes the record from getData.
 */
#include "screens/social/LadderVideoCell.h"

#include "app/ResourceHelper.h"
#include "app/ScreenHost.h"
#include "app/UIUtil.h"
#include "app/util/StringUtil.h"
#include "data/model/CardData.h"
#include "data/model/LadderBattlePlayer.h"
#include "data/model/LadderRecordData.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "screens/social/CardHead.h"
#include "screens/social/SocialKit.h"

using namespace engine;

LadderVideoCell* LadderVideoCell::create() {
  auto* cell = new LadderVideoCell;
  // autorelease gives up the reference that came with new, so the caller must add or retain the
  // row to keep it; a row whose init failed is deleted at once.
  if (cell->init()) {
    cell->autorelease();
    return cell;
  }
  delete cell;
  return nullptr;
}

LadderVideoCell::~LadderVideoCell() { safeRelease(m_data); }

bool LadderVideoCell::init() {
  if (!ui::Widget::init()) return false;
  m_root = ScreenHost::mountTemplate(this, "UI/LadderVideoCell.json");
  if (!m_root) return false;
  // Placed by its lower left corner, as the rows and tiles are laid out.
  setAnchorPoint(Vec2(0, 0));
  setSize(getRootViewSize());
  m_winImg = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, "winimg");
  m_winLabel = ui::Helper::requireWidgetAs<ui::Label>(m_root, "winlabel");
  m_name = ui::Helper::requireWidgetAs<ui::Label>(m_root, "name");
  m_level = ui::Helper::requireWidgetAs<ui::Label>(m_root, "lv");
  m_time = ui::Helper::requireWidgetAs<ui::Label>(m_root, "time");
  m_video = ui::Helper::requireWidget(m_root, "video");
  m_headBg = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, "head_bg");
  if (!m_winImg || !m_winLabel || !m_name || !m_level || !m_time || !m_video || !m_headBg) return false;
  // The dialog's table decides what a touch hits; the row only draws.
  m_video->setTouchEnabled(false);
  m_head = CardHead::attach(m_headBg);
  UIUtil::setUILabelBasicAttr(m_name, "Arial Black.ttf", 18, Color3B(255, 255, 255));
  UIUtil::setUILabelBasicAttr(m_winLabel, "Arial Black.ttf", 20, Color3B(255, 255, 255));
  UIUtil::setUILabelBasicAttr(m_time, "Arial Black.ttf", 18, UIUtil::getColorByType(kColorTypeBeige));
  return true;
}

void LadderVideoCell::load(LadderRecordData* record) {
  if (!record) return;
  // The row holds its own reference until the destructor drops it, so getData stays usable even
  // after the record has left the list.
  safeAssign(m_data, record);
  LadderBattlePlayer* opponent = SocialKit::opponentOf(record);
  bool won = SocialKit::playerWon(record);
  m_name->setText(opponent ? opponent->getNick() : std::string());
  // Without an opponent the row reads an empty nick and Lv0, which also wipes what an earlier
  // record left there.
  m_level->setText(StringUtil::stringWithFormat("Lv%d", opponent ? opponent->getLevel() : 0));
  SocialKit::showRankMove(m_winLabel, SocialKit::rankMove(record->getOldRank(), record->getNewRank()), won);
  m_winImg->loadTexture(won ? "UI/pvp_960/report_win.png" : "UI/pvp_960/report_lose.png");
  // A side without a captain card shows no head rather than the last row's.
  CardData* captain = opponent ? opponent->getCaptainCard() : nullptr;
  CardHead::show(m_headBg, m_head, captain ? captain->getType() : 0);
  m_time->setText(ResourceHelper::getRecordTimeStr(record->getRecordTime()));
}

bool LadderVideoCell::isWatchTouched(const Touch* touch) const { return CardHead::isTouched(m_video, touch); }
