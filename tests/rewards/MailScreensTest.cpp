// The mail list, a mail's detail and the notice pictures against the stand-
// in game server: the list fetched on entry; an unread mail opened (one read
// request, the row then shows it read); its collect button tapped twice
// sends one collect, ends on the list with the loot dialog, shown once; a
// mail with four rewards shows three, each count between its slot and the
// panel's border; a refused collect keeps nothing and
// stays on the detail; a mail no longer listed shows an empty detail; the
// notice pictures need one close per picture and then leave the dialog layer.
#include "RewardsRoad.h"
#include "support/WindowLayout.h"
#include "NetRecorder.h"
#include "app/UIDataSharer.h"
#include "app/widgets/ObjView.h"
#include "data/model/GameData.h"
#include "data/model/MailData.h"
#include "data/model/MailsData.h"
#include "engine/TableViewCell.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "screens/hub/ChallengeLootPopUp.h"
#include "screens/hub/MailDetailLayer.h"
#include "screens/hub/NoticeLayer.h"
#include "screens/hub/NoticePictureLayer.h"
#include "screens/hub/RewardCell.h"

using namespace engine;
using zr::test::NetRecorder;
using zr::test::RewardsRoad;

namespace {

constexpr const char* kRead = "gamelogic.mailHandler.read";
constexpr const char* kGain = "gamelogic.mailHandler.gainRewards";
constexpr const char* kMails = "gamelogic.mailHandler.mails";

class MailRoad : public RewardsRoad {
 protected:
  RewardCell* rowOf(NoticeLayer* list, int mailId) {
    TableView* table = list->getTableView();
    for (unsigned int i = 0; i < table->getCellCount(); ++i) {
      TableViewCell* cell = table->cellAtIndex(i);
      auto* row = cell ? dynamic_cast<RewardCell*>(cell->getChildByTag(NoticeLayer::kCellTag)) : nullptr;
      if (row && row->getMailData() && row->getMailData()->getMailId() == mailId) return row;
    }
    return nullptr;
  }
  NoticeLayer* openList() {
    auto* list = open<NoticeLayer>(kGameStateNotice);
    EXPECT_NE(list, nullptr);
    if (!list) return nullptr;
    EXPECT_TRUE(serverGot(kMails));
    // The tests read mails 1 and 3: a list without them (a reply without its
    // keys) is a failure here, not a null row later.
    const bool listed = until([&] {
      return list->getTableView()->getCellCount() == 3 && rowOf(list, 1) && rowOf(list, 3);
    });
    EXPECT_TRUE(listed);
    return listed ? list : nullptr;
  }
  MailDetailLayer* openMail(NoticeLayer* list, int mailId) {
    frames(1);
    RewardCell* row = rowOf(list, mailId);
    EXPECT_NE(row, nullptr) << mailId;
    if (!row) return nullptr;
    tapAt(centreOf(row));
    EXPECT_EQ(UIDataSharer::getInstance()->getLastMailId(), mailId);
    EXPECT_TRUE(until([&] { return shown(kGameStateMailDetail) && game->getFadeState() == kFadeStateIdle; }));
    return dynamic_cast<MailDetailLayer*>(game->getCurLayer());
  }
};

TEST_F(MailRoad, AnUnreadMailIsReadOnceAndADoubleTapCollectsOnce) {
  NoticeLayer* list = openList();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(rowOf(list, 1)->getMailImg()->getTextureFile(), RewardCell::kMailNewImg);
  EXPECT_FALSE(rowOf(list, 3)->getLevelLabel()->isVisible());  // a mail that never expires
  EXPECT_TRUE(rowOf(list, 1)->getLevelLabel()->isVisible());
  screenshot("mail_list");

  mark();
  MailDetailLayer* detail = openMail(list, 1);
  ASSERT_NE(detail, nullptr);
  ASSERT_TRUE(serverGot(kRead));
  EXPECT_EQ(requests().front(), std::make_pair(std::string(kRead), std::string("{\"mailId\":1}")));
  EXPECT_EQ(detail->getMail()->getMailState(), 1);
  {
    // The text starts 10 below the title's lower edge.
    ui::Widget* title = ui::Helper::seekWidgetByName(rootOf(detail), "detail_title");
    ui::Widget* text = ui::Helper::seekWidgetByName(rootOf(detail), "detail_context");
    ASSERT_TRUE(title && text);
    const float titleBottom = title->getPositionY() - title->getSize().height / 2;
    EXPECT_FLOAT_EQ(text->getPositionY(), titleBottom - 10);
  }
  screenshot("mail_detail");

  ui::Widget* button = ui::Helper::seekWidgetByName(rootOf(detail), "gain_reward_button");
  ASSERT_NE(button, nullptr);
  frames(1);
  tapAt(centreOf(button), 1);
  EXPECT_TRUE(detail->isCollecting());
  // The second tap comes before the reply, past the scene's shield too.
  tapNow(centreOf(button), 2);
  detail->onGainTouched(button, ui::TOUCH_EVENT_ENDED);
  ASSERT_TRUE(until([&] { return shown(kGameStateNotice) && game->getFadeState() == kFadeStateIdle; }));
  EXPECT_EQ(countRoute(kGain), 1u);

  auto* loot = dynamic_cast<ChallengeLootPopUp*>(game->popupByType(kPopUpChallengeLoot));
  ASSERT_NE(loot, nullptr);
  EXPECT_EQ(loot->getParent(), game->getPopUpLayer());
  EXPECT_EQ(loot->getRewardIcon(0)->getObjId(), 1001);
  EXPECT_EQ(loot->getRewardNum(0)->getStringValue(), "x2");
  EXPECT_FALSE(loot->getRewardIcon(1)->getParent()->isVisible());
  frames(20);
  screenshot("mail_loot");

  // The list asked again; the collected mail now shows opened.
  ASSERT_TRUE(until([&] { return rowOf(list, 1) && rowOf(list, 1)->getMailData()->getMailState() == 2; }));
  EXPECT_EQ(rowOf(list, 1)->getMailImg()->getTextureFile(), RewardCell::kMailOpenedImg);
  ASSERT_NO_FATAL_FAILURE(tap(loot->getRootPanel(), "button"));
  ASSERT_TRUE(until([&] { return loot->getParent() == nullptr; }));

  // A mail with four rewards shows three; back on the list the loot stays away.
  detail = openMail(list, 3);
  ASSERT_NE(detail, nullptr);
  int shownRewards = 0;
  for (int i = 0; i < MailDetailLayer::kRewardSlots + 1; ++i) {
    ui::Widget* slot = ui::Helper::seekWidgetByName(rootOf(detail), "reward_btn" + std::to_string(i));
    if (slot && slot->isVisible()) ++shownRewards;
  }
  EXPECT_EQ(shownRewards, 3);
  // Each count sits under its slot and above the panel's border, not on it.
  ui::Widget* panel = ui::Helper::seekWidgetByName(rootOf(detail), "rewards_bg");
  ASSERT_NE(panel, nullptr);
  const float border = 4;
  for (int i = 0; i < MailDetailLayer::kRewardSlots; ++i) {
    ui::Widget* slot = ui::Helper::seekWidgetByName(rootOf(detail), "reward_btn" + std::to_string(i));
    ui::Widget* count = ui::Helper::seekWidgetByName(rootOf(detail), "reward_num" + std::to_string(i));
    ASSERT_TRUE(slot && count);
    EXPECT_GE(zr::test::windowBox(count).first.y, zr::test::windowBox(panel).first.y + border) << i;
    EXPECT_LE(zr::test::windowBox(count).second.y, zr::test::windowBox(slot).first.y) << i;
  }
  screenshot("mail_detail_three_rewards");
  ASSERT_NO_FATAL_FAILURE(tap(rootOf(detail), "return_btn"));
  ASSERT_TRUE(until([&] { return shown(kGameStateNotice) && game->getFadeState() == kFadeStateIdle; }));
  EXPECT_EQ(loot->getParent(), nullptr);
}

TEST_F(MailRoad, AFailedCollectKeepsNothingAndAMissingMailShowsAnEmptyDetail) {
  NoticeLayer* list = openList();
  ASSERT_NE(list, nullptr);
  MailDetailLayer* detail = openMail(list, 1);
  ASSERT_NE(detail, nullptr);
  // Gone on the server meanwhile: its collect is refused.
  NetRecorder rec({"gamelogic.mailHandler.delete", kGain});
  session.ask("gamelogic.mailHandler.delete", [] { return NetManager::getInstance()->requestDeleteMail(1); }, rec);
  ASSERT_NO_FATAL_FAILURE(tap(rootOf(detail), "gain_reward_button"));
  ASSERT_TRUE(until([&] { return rec.count(kGain) == 1; }));
  frames(5);
  EXPECT_FALSE(NetManager::getInstance()->isMsgSuccess(rec.object(kGain)));
  EXPECT_TRUE(shown(kGameStateMailDetail));
  EXPECT_EQ(UIDataSharer::getInstance()->getLastGainMailRewards(), nullptr);
  EXPECT_FALSE(detail->isCollecting());
  EXPECT_TRUE(ui::Helper::seekWidgetByName(rootOf(detail), "gain_reward_button")->isTouchEnabled());

  UIDataSharer::getInstance()->setLastMailId(99);
  detail->loadMailId(99);
  EXPECT_EQ(detail->getMail(), nullptr);
  EXPECT_FALSE(ui::Helper::seekWidgetByName(rootOf(detail), "detail_title")->isVisible());
  EXPECT_FALSE(ui::Helper::seekWidgetByName(rootOf(detail), "gain_reward_button")->isTouchEnabled());
}

TEST_F(MailRoad, ThreeNoticePicturesNeedThreeClosesToLeave) {
  game->showNoticePictureLayer();
  frames(2);
  auto* pictures = dynamic_cast<NoticePictureLayer*>(game->layerByType(kGameStateNoticePicture, 0));
  ASSERT_NE(pictures, nullptr);
  ASSERT_EQ(pictures->getParent(), game->getPopUpLayer());
  ASSERT_EQ(pictures->getPictureNames().size(), 3u);
  ui::Widget* root = rootOf(pictures);
  auto* bg = dynamic_cast<ui::ImageView*>(ui::Helper::seekWidgetByName(root, "bg_img"));
  EXPECT_EQ(bg->getTextureFile(), "notice/notice_launch.jpg");
  screenshot("notice_picture");
  for (const char* next : {"notice/notice_gold_rush.jpg", "notice/notice_tower.jpg"}) {
    ASSERT_NO_FATAL_FAILURE(tap(root, "close_button"));
    EXPECT_EQ(bg->getTextureFile(), next);
    EXPECT_EQ(pictures->getParent(), game->getPopUpLayer());
  }
  ASSERT_NO_FATAL_FAILURE(tap(root, "close_button"));
  EXPECT_EQ(pictures->getParent(), nullptr);
}

}  // namespace
