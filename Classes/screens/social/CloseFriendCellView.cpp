/*
 * Shows one row of the close friends list, either a friend or the player's own mine. m_data holds
 * whichever it is, and getFriend and getMine tell the kinds apart by cast. Both load methods store
 * the data first and then run loadCommon, because the card and the plunder state are read back
 * from m_data. updateLabel later renews the parts that change with time. The touch tests take
 * world points and leave the response to the caller.
 */
#include "screens/social/CloseFriendCellView.h"

#include "app/UIUtil.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"
#include "app/widgets/MaskSprite.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/CardGroupData.h"
#include "data/model/FriendData.h"
#include "data/model/FriendMineData.h"
#include "data/model/GameData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "platform/PYLKManager.h"
#include "screens/social/RowParts.h"

using namespace engine;

namespace {
std::string loc(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }
constexpr double kCooldown = FriendData::kChallengeCooldown;
// The check result, of a friend or of the mine, for which updatePlunderInfo shows the countdown.
constexpr int kCooldownError = 3;
}  // namespace

CloseFriendCellView* CloseFriendCellView::create() {
  auto* view = new CloseFriendCellView;
  if (view->init()) {
    view->autorelease();
    return view;
  }
  delete view;
  return nullptr;
}

// Gives back the reference that setData holds.
CloseFriendCellView::~CloseFriendCellView() { engine::safeRelease(m_data); }

ui::Widget* CloseFriendCellView::part(const char* name) const { return ui::Helper::requireWidget(m_row.root, name); }
// Null also when the part exists but is no label, so callers that use the result directly check it
// first.
ui::Label* CloseFriendCellView::label(const char* name) const { return dynamic_cast<ui::Label*>(part(name)); }

bool CloseFriendCellView::init() {
  if (!ui::Widget::init()) return false;
  // Has to come first: every lookup below searches m_row.root.
  if (!m_row.mount(this, "UI/CloseFriendCellView.json", getRootViewSize(), "hanti.ttf", 22)) return false;
  if (ui::Label* plunder = label("plunder_label")) {
    UIUtil::setUILabelBasicAttr(plunder, "Arial Black.ttf", 22, Color3B::WHITE);
    UIUtil::setUILabelStroke(plunder, Color3B::BLACK, 2);
  }
  if (ui::Label* rank = label("rank_label")) {
    UIUtil::setUILabelBasicAttr(rank, "Arial Black.ttf", 24, Color3B::WHITE);
    UIUtil::setUILabelStroke(rank, Color3B::BLACK, 2.5f);
  }
  if (ui::Label* sub = label("friend_subname_label")) {
    UIUtil::setUILabelBasicAttr(sub, "Arial Black.ttf", 22, Color3B(247, 240, 205));
    UIUtil::setUILabelShadow(sub, Size(0, -1.5f));
  }
  if (ui::Label* timer = label("challenge_timer")) UIUtil::setUILabelColor(timer, Color3B(255, 0, 0));
  RowParts::setText(label("label_1"), loc("Friend_SendStrength"));
  RowParts::setText(label("label_2"), loc("Friend_GetStrength"));
  for (const char* name : {"button_1", "button_2", "plunder_img"}) {
    // These parts take no touches themselves; the touch tests at the end of the class check a
    // world point against them.
    if (ui::Widget* w = part(name)) w->setTouchEnabled(false);
  }
  if (ui::Widget* gift = part("gift_button")) gift->setVisible(false);
  // Money and timer stay hidden until updatePlunderInfo has data to judge them by.
  if (ui::Widget* money = part("challenge_money")) money->setVisible(false);
  if (ui::Widget* timer = part("challenge_timer")) timer->setVisible(false);
  return true;
}

void CloseFriendCellView::setData(Ref* data) { engine::safeAssign(m_data, data); }
FriendData* CloseFriendCellView::getFriend() const { return dynamic_cast<FriendData*>(m_data); }
FriendMineData* CloseFriendCellView::getMine() const { return dynamic_cast<FriendMineData*>(m_data); }

// A friend shows the card of its own data, even if that is null. The mine shows its lead card or,
// without one, the captain of the player's current card group. Null means there is no card to
// show, which loadCommon handles.
CardData* CloseFriendCellView::getShownCard() const {
  if (FriendData* f = getFriend()) return f->getCard();
  FriendMineData* mine = getMine();
  if (!mine) return nullptr;
  if (mine->getLeadCard()) return mine->getLeadCard();
  CardBagData* bag = GetGameData()->getCardBagData();
  CardGroupData* group = bag ? bag->getCurrCardGroup() : nullptr;
  return group ? bag->getCardByUid(group->getCaptainId()) : nullptr;
}

void CloseFriendCellView::loadCommon(const std::string& nick, int level, const std::string& snsNick,
                                     const std::string& openId, int combatValue, const char* background) {
  if (auto* bg = dynamic_cast<ui::ImageView*>(part("cell_bg_image"))) bg->loadTexture(background);
  RowParts::setText(label("name_label"), nick);
  RowParts::setText(label("level_label"), StringUtil::stringWithFormat("Lv%d", level));
  // Reads m_data, so setData has to run before loadCommon; otherwise the row would show the card
  // of its last entry.
  CardData* card = getShownCard();
  RowParts::showCard(m_row.headFrame, m_row.head, label("detail_label"), card);
  // Without a card (no leader card and no captain) nothing of an earlier
  // row stays on show.
  if (m_row.head) m_row.head->setVisible(card != nullptr);
  if (!card) {
    RowParts::setText(label("detail_label"), "");
    if (auto* frame = dynamic_cast<ui::ImageView*>(m_row.headFrame)) frame->loadTexture(RowParts::kPlainFrame);
  }
  // Every load brings the ropes back, so a row that should hang without them needs hideRope after
  // loading.
  showRope();
  updatePlunderInfo();
  RowParts::setText(label("friend_subname_label"), snsNick.empty() ? std::string(" ") : snsNick);
  if (auto* picture = dynamic_cast<ui::ImageView*>(part("head_frame_img"))) {
    picture->loadTexture(PYLKManager::getInstance()->getIconPath(openId));
  }
  // Parts that an earlier use of the row may have hidden come back into view.
  for (const char* name : {"friend_subname_label", "head_img", "head_frame_img", "battle_value_label"}) {
    if (ui::Widget* w = part(name)) w->setVisible(true);
  }
  RowParts::setText(label("battle_value_label"), std::to_string(combatValue));
}

void CloseFriendCellView::loadFriendData(FriendData* friendData) {
  if (!friendData) return;
  setData(friendData);
  loadCommon(friendData->getNickName(), friendData->getLevel(), friendData->getSNSNick(), friendData->getOpenId(),
             friendData->getHighestCombatValue(), "UI/friend_960/friend_tiao1.png");
  RowParts::setText(label("label_1"), loc("Friend_SendStrength"));
  RowParts::setText(label("label_2"), loc("Friend_GetStrength"));
  RowParts::setOn(m_row.button1, friendData->canSendStrength());
  RowParts::setOn(m_row.button2, friendData->canRecvStrength());
  // The mark needs both: strength waiting to be received, and a type other than kFriendTypeFriend.
  RowParts::setOn(part("mark_img"), friendData->canRecvStrength() && friendData->getType() != kFriendTypeFriend);
  RowParts::setText(label("plunder_label"), loc("Plunder_Txt"));
}

void CloseFriendCellView::loadFriendMineData(FriendMineData* mine) {
  if (!mine) return;
  setData(mine);
  loadCommon(mine->getNick(), mine->getLevel(), mine->getSNSNick(), mine->getOpenId(), mine->getHighestCombatValue(),
             "UI/friend_960/friend_tiao2.png");
  // Strength is exchanged with friends only, so the mine's row turns off both buttons and the mark
  // that a friend may have left on.
  RowParts::setOn(m_row.button1, false);
  RowParts::setOn(m_row.button2, false);
  RowParts::setOn(part("mark_img"), false);
  RowParts::setText(label("plunder_label"), loc("GainMyProduceMoney"));
}

void CloseFriendCellView::updateRank(int position) {
  auto* badge = dynamic_cast<ui::ImageView*>(part("rank_img"));
  ui::Label* number = label("rank_label");
  // Both are hidden first, since a reused row may go from a badge to a number or back.
  if (badge) badge->setVisible(false);
  if (number) number->setVisible(false);
  // Positions count from 0: 0 to 2 show the pictures rank1 to rank3, and 3 shows the number 4.
  if (position >= 0 && position <= 2) {
    if (badge) {
      badge->setVisible(true);
      badge->loadTexture(StringUtil::stringWithFormat("UI/pvp_960/rank%d.png", position + 1));
    }
  } else if (number) {
    number->setVisible(true);
    number->setText(std::to_string(position + 1));
  }
}

// Writes the time left as hours, minutes and seconds. With 3725.8 seconds left the fraction is cut
// to 3725, which gives 01:02:05. Once elapsed passes the cooldown the result would be negative, so
// it stops at 00:00:00.
std::string CloseFriendCellView::cooldownText(double elapsed) {
  long long s = static_cast<long long>(kCooldown - elapsed);
  if (s < 0) s = 0;
  return StringUtil::stringWithFormat("%02lld:%02lld:%02lld", s / 3600, (s % 3600) / 60, s % 60);
}

// Reads the same three values from either kind of data: a check result, an amount and the time
// elapsed. Result 0 shows the amount at full opacity and kCooldownError shows the countdown; any
// other result leaves the picture dimmed with neither of them.
void CloseFriendCellView::updatePlunderInfo() {
  FriendData* f = getFriend();
  FriendMineData* mine = getMine();
  if (!f && !mine) return;
  int error = f ? f->getChallengeCheckError() : mine->getGainProduceMoneyCheckError();
  int money = f ? f->getChallengeRewardMoney() : mine->getProduceMoney();
  double elapsed = f ? f->getChallengeCD() : mine->getGainProduceMoneyCD();
  ui::Widget* plunder = part("plunder_img");
  ui::Label* plunderLabel = label("plunder_label");
  ui::Label* moneyLabel = label("challenge_money");
  ui::Label* timer = label("challenge_timer");
  // Half opacity marks a row that can't be plundered or collected from now.
  const uint8_t opacity = error == 0 ? 255 : 128;
  if (plunder) plunder->setOpacity(opacity);
  if (plunderLabel) plunderLabel->setOpacity(opacity);
  if (moneyLabel) {
    moneyLabel->setVisible(error == 0);
    moneyLabel->setText(StringUtil::stringWithFormat("x%d", money));
  }
  if (timer) {
    timer->setVisible(error == kCooldownError);
    if (error == kCooldownError) timer->setText(cooldownText(elapsed));
  }
}

void CloseFriendCellView::updateLabel() {
  // A row without data, or one that is hidden or disabled, is skipped. The data check comes first,
  // so the root is not asked before a load.
  if (!m_data || !m_row.root->isVisible() || !m_row.root->isEnabled()) return;
  RowParts::flashLevel(label("detail_label"), getShownCard());
  // The countdown has no timer of its own in this class; its text moves on when this call reads
  // the elapsed time again.
  updatePlunderInfo();
}

void CloseFriendCellView::showRope() {
  RowParts::setOn(part("left_rope"), true);
  RowParts::setOn(part("right_rope"), true);
}

void CloseFriendCellView::hideRope() {
  RowParts::setOn(part("left_rope"), false);
  RowParts::setOn(part("right_rope"), false);
}

bool CloseFriendCellView::isButton1Touched(const Vec2& world) const { return RowParts::touched(m_row.button1, world); }
bool CloseFriendCellView::isButton2Touched(const Vec2& world) const { return RowParts::touched(m_row.button2, world); }
bool CloseFriendCellView::isHeadTouched(const Vec2& world) const {
  // The frame's scale is passed along with the point, unlike for the two buttons.
  return RowParts::touched(m_row.headFrame, world, m_row.headFrame->getScaleX());
}
bool CloseFriendCellView::isPlunderTouched(const Vec2& world) const {
  ui::Widget* plunder = part("plunder_img");
  // A layout without the picture reports no touch.
  return plunder && RowParts::touched(plunder, world, plunder->getScaleX());
}
