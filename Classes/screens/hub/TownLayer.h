// TownLayer: the hub a player returns to between activities: a scrolling
// town whose buildings lead to the features, the player's header, the
// fold-out side menu with its red dots, the marquee of broadcast notices,
// the last chat lines and the tutorial hooks that lead a new player on.
#pragma once
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/BaseLayer.h"

namespace engine {
class Array;
class Dictionary;
namespace ui {
class Button;
class Label;
class LabelBMFont;
class Layout;
class ScrollView;
}  // namespace ui
}  // namespace engine
class MaskSprite;
class StrengthView;
namespace zr::animation {
class ZRCharaInst;
}

class TownLayer : public BaseLayer {
 public:
  static constexpr int kLadderLevel = 12;
  static constexpr int kSecretShopLevel = 21;
  static constexpr int kChatPoolSize = 10;
  static constexpr float kArrowBusyTime = 0.2f;
  static constexpr float kFreewillHintDelay = 10;
  static constexpr int kFreewillActionTag = 2837;
  static constexpr const char* kCityFile = "animation/city.chr";
  static constexpr const char* kMainFile = "animation/ui_main.chr";
  static constexpr const char* kHeadMaskFile = "UI/main_960/head_mask.png";

  // One badge of the side menu or a building: picture and count.
  struct Badge {
    const char* name;
    engine::ui::Widget* img = nullptr;
    engine::ui::LabelBMFont* label = nullptr;
  };
  enum BadgeIndex { kItem, kBattle, kShop, kFriend, kQuest, kReward, kServer, kNotice, kTotal, kBadgeCount };

  ZR_SCREEN_CREATE_FUNC(TownLayer)
  ~TownLayer() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void addNotificationListener() override;
  // The town runs the quest check itself, after its tutorial checks.
  void checkIfHasCompleteMainQuest() override {}

  void refresh();
  void refreshBaseUserInfo();
  void refreshCoinAndGem();
  void refreshHead();
  void refreshMainQuest();
  void resetMainQuestUI();
  void refreshOpenServerAct();
  void refreshPVPState();
  void refreshSecretShop();
  void refreshNoticeImgAndLabels();
  void updateBackgroundOffset();
  void onArrowTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void forceOpenArrow();
  void checkNewImgTutorial();
  bool isActivityHasRuned() const;
  bool isSpActivityHasRuned() const;
  bool isMenuFolded() const;

  // Marquee and chat lines (TownLayerTexts.cpp).
  void checkAvailableNotice();
  void activateNoticeScroll();
  float makeNoticeText(engine::Dictionary* notice);
  float makeNoticeText(const std::string& text, int colourType);
  void showChats();
  void showLastChat();
  void showChatMsg(const std::string& text, bool isPrivate);
  void updateAllChatLabel();

  // Tutorial hooks (TownLayerTutorial.cpp).
  void checkTutorial();
  void checkTutorialBranch();
  void checkFreewillTutorial();
  // The feature guide's click hint (created on first use; may be null).
  engine::Node* getFreewillHint() const { return m_freewillHint; }
  void freewillTutorialToHelper();
  // Puts the click hint (style 2) on "main_quest_btn".
  void showFreewillHint();

  // The animation on a building or button ("scrollview" for the ambient one); null when none.
  zr::animation::ZRCharaInst* getBuildingAnimation(const std::string& button) const;
  zr::animation::ZRCharaInst* getRingAnimation() const { return m_ringAni; }

  int badgeCount(int index) const { return index >= 0 && index < kBadgeCount ? m_counts[index] : 0; }
  const Badge& getBadge(int index) const { return m_badges[index]; }
  int getTotalCount() const { return m_totalCount; }
  engine::ui::ScrollView* getScrollView() const { return m_scroll; }
  // The captain's masked portrait on "userinfo_button".
  MaskSprite* getHead() const { return m_head; }
  // The picture the portrait shows (empty: none loaded yet).
  const std::string& getHeadPicture() const { return m_headPicture; }
  engine::ui::Layout* getNoticeTextPanel() const { return m_noticeText; }
  engine::Array* getShownChatLabels() const { return m_chatLabels; }
  engine::Array* getFreeChatLabels() const { return m_freeChatLabels; }
  bool isArrowBusy() const { return m_arrowBusy; }
  // Each marquee line shown so far, as plain text (the labels joined).
  const std::vector<std::string>& getShownNotices() const { return m_shownNotices; }

 protected:
  // The town's widgets by name, from an index made when the layout loads:
  // a button the tutorial overlay lifts takes its marks and plates with it
  // out of the town's tree, and they must still be found there. A name the
  // layout lacks is reported as the base screen's lookup does.
  engine::ui::Widget* getWidgetByName(const std::string& name) const;
  template <class T>
  T* getWidget(const std::string& name) const {
    return dynamic_cast<T*>(getWidgetByName(name));
  }

 private:
  void indexWidgets(engine::Node* node);
  void onButtonTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void bindButton(const char* name, const char* title, const char* key);
  void addTownAnimations();  // TownLayerAnimations.cpp
  void addNoticeLabel(const std::string& text, int colourType, float& x, float gap = 0);
  std::string chatLine(engine::Ref* chat) const;

  // Owned by the layout's tree, which lives as long as the screen.
  std::unordered_map<std::string, engine::ui::Widget*> m_widgets;
  engine::ui::ScrollView* m_scroll = nullptr;
  engine::ui::Widget* m_back = nullptr;
  engine::ui::Button* m_arrow = nullptr;
  engine::ui::Layout* m_noticePanel = nullptr;
  engine::ui::Layout* m_noticeText = nullptr;
  engine::ui::Layout* m_chatPanel = nullptr;
  StrengthView* m_strength = nullptr;
  MaskSprite* m_head = nullptr;
  std::string m_headPicture;
  engine::Array* m_icons = nullptr;
  engine::Array* m_vIcons = nullptr;
  engine::Array* m_chatLabels = nullptr;
  engine::Array* m_freeChatLabels = nullptr;
  Badge m_badges[kBadgeCount];
  int m_counts[kBadgeCount] = {};
  int m_totalCount = 0;
  int m_lastGlobalChatId = 0;
  int m_lastPrivateChatId = 0;
  float m_cloudBaseY = 0;
  bool m_arrowBusy = false;
  bool m_folded = false;
  bool m_freewillScheduled = false;
  engine::Node* m_freewillHint = nullptr;
  std::vector<std::string> m_shownNotices;
  // Held by their parents, which live as long as the screen.
  std::map<std::string, zr::animation::ZRCharaInst*> m_buildingAnis;
  zr::animation::ZRCharaInst* m_ringAni = nullptr;
};
