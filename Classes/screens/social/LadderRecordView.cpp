#include "screens/social/LadderRecordView.h"

#include "app/ResourceHelper.h"
#include "app/ScreenHost.h"
#include "app/UIUtil.h"
#include "app/dialogs/DialogText.h"
#include "data/model/LadderBattlePlayer.h"
#include "data/model/LadderRecordData.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "screens/social/SocialKit.h"

using namespace engine;

namespace {
struct ResultLook {
  const char* picture;
  const char* desc;
  bool up;
};
// By result code, seen from the player: attacked and won, attacked and
// lost, defended and the attacker won, defended and the attacker lost.
const ResultLook kLooks[] = {
    {"UI/pvp_960/text_sheng.png", "PVP_Me_Win_Opt_Txt", true},
    {"UI/pvp_960/text_bai.png", "PVP_Me_Lose_Opt_Txt", false},
    {"UI/pvp_960/text_bai.png", "PVP_Opt_Win_Me_Txt", false},
    {"UI/pvp_960/text_sheng.png", "PVP_Opt_Lose_Me_Txt", true},
};
}  // namespace

LadderRecordView* LadderRecordView::create() {
  auto* view = new LadderRecordView;
  if (view->init()) {
    view->autorelease();
    return view;
  }
  delete view;
  return nullptr;
}

LadderRecordView::~LadderRecordView() { safeRelease(m_data); }

bool LadderRecordView::init() {
  if (!ui::Widget::init()) return false;
  m_root = ScreenHost::mountTemplate(this, "UI/LadderRecordView.json");
  if (!m_root) return false;
  // Placed by its lower left corner, as the rows and tiles are laid out.
  setAnchorPoint(Vec2(0, 0));
  setSize(getRootViewSize());
  m_status = ui::Helper::requireWidgetAs<ui::ImageView>(m_root, "status");
  m_rank = ui::Helper::requireWidgetAs<ui::Label>(m_root, "rank");
  m_desc = ui::Helper::requireWidgetAs<ui::Label>(m_root, "desc");
  m_time = ui::Helper::requireWidgetAs<ui::Label>(m_root, "time");
  if (!m_status || !m_rank || !m_desc || !m_time) return false;
  UIUtil::setUILabelBasicAttr(m_time, "Arial Black.ttf", 20, UIUtil::getColorByType(kColorTypeBeige));
  return true;
}

void LadderRecordView::load(LadderRecordData* record) {
  if (!record) return;
  safeAssign(m_data, record);
  int result = record->getResult();
  if (result >= 0 && result <= 3) {
    const ResultLook& look = kLooks[result];
    LadderBattlePlayer* opponent = SocialKit::opponentOf(record);
    // The nick is another player's text: an argument, never the format.
    m_desc->setText(DialogText::format(look.desc, opponent ? opponent->getNick() : std::string()));
    SocialKit::showRankMove(m_rank, SocialKit::rankMove(record->getOldRank(), record->getNewRank()), look.up);
    m_status->loadTexture(look.picture);
  }
  m_time->setText(ResourceHelper::getRecordTimeStr(record->getRecordTime()));
}
