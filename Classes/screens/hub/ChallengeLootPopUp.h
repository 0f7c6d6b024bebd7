// ChallengeLootPopUp: the reward dialog every screen shows gains with: a
// row of up to three rewards (a reward list, an exchange code's items, a
// quest's rewards, a star reward) or one large reward (a map's loot, a
// first-pass reward), with a title and a description. Its
// button tag carries its mode: 0 closes, kMainQuestTag claims the main
// quest's reward first, kChallengeMapTag lets the level selection screen
// offer a share after closing. Every entry resets button, quest id, VIP
// play and user data, so callers set those after showing. The user data,
// when set, is a node (the level selection screen for kChallengeMapTag).
#pragma once
#include <map>
#include <string>

#include "app/dialogs/PopUpAnimationLayer.h"
#include "engine/Geometry.h"
#include "engine/ui/Widget.h"

namespace engine {
class Array;
class Dictionary;
namespace ui {
class Label;
}
}  // namespace engine
class ObjView;

class ChallengeLootPopUp : public PopUpAnimationLayer {
 public:
  static constexpr int kMainQuestTag = 123234;
  static constexpr int kChallengeMapTag = 19860608;
  static constexpr int kMaxRewards = 3;
  static constexpr const char* kCloseNotice = "notify_challenge_loot_popup_close";

  ZR_POPUP_CREATE_FUNC(ChallengeLootPopUp, "ChallengeLootView")

  virtual bool getVipPlay() const { return m_vipPlay; }
  virtual void setVipPlay(bool v) { m_vipPlay = v; }
  virtual int getQuestID() const { return m_questId; }
  virtual void setQuestID(int v) { m_questId = v; }

  bool initWithFile(const char* stem) override;
  void onEnter() override;
  void onExit() override;
  void addNotificationListener() override;
  void onPopUpWillShow() override;
  void onPopUpDidShow() override;
  void onPopUpDidHide() override;

  void loadMap(int mapId);
  void loadNormalMapFirstPassLoot(int objId);
  void loadStarRewardItem(int objId, int count);
  void loadQuest(int questId);
  void loadQuestBeforeGetReward(int questId);
  void loadReward(const std::map<int, int>& rewards);
  void loadExchangeRewards(engine::Array* items);
  void setTitle(const std::string& text);
  void setDes(const std::string& text);
  void setHideName(bool hide);
  void loadRewardImg(ObjView* icon, engine::ui::Label* label, int objId, int count);
  void refreshMultiRewardLayout(int n);

  void onButtonTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onEventQuestComplete(engine::Ref* reply);

  int getButtonTag() const;
  int getMapId() const { return m_mapId; }
  engine::ui::Widget* getContainer() const { return m_container; }
  ObjView* getRewardIcon(int i) const { return i >= 0 && i < kMaxRewards ? m_icons[i] : nullptr; }
  engine::ui::Label* getRewardNum(int i) const { return i >= 0 && i < kMaxRewards ? m_nums[i] : nullptr; }

 private:
  void setTexts(const std::string& titleKey, const std::string& descText, const std::string& subTitleKey);
  void showRow();
  // The one-reward look: a card, a fragment or an item tile in "container".
  void showSingle(int objId, int count, int cardLevel);
  void setButton(int tag, const std::string& labelKey);

  engine::ui::Label* m_title = nullptr;
  engine::ui::Label* m_desc = nullptr;
  engine::ui::Label* m_subTitle = nullptr;
  engine::ui::Label* m_name = nullptr;
  engine::ui::Label* m_okLabel = nullptr;
  engine::ui::Widget* m_button = nullptr;
  engine::ui::Widget* m_vipImg = nullptr;
  engine::ui::Widget* m_light = nullptr;
  engine::ui::Widget* m_container = nullptr;
  engine::ui::Widget* m_onePanel = nullptr;
  engine::ui::Widget* m_multiPanel = nullptr;
  engine::ui::Widget* m_slots[kMaxRewards] = {};
  engine::Vec2 m_slotPos[kMaxRewards];
  ObjView* m_icons[kMaxRewards] = {};
  engine::ui::Label* m_nums[kMaxRewards] = {};
  int m_mapId = 0;
  int m_questId = -1;
  bool m_vipPlay = false;
};
