// CardDetailLayer: the card detail page laid over the current screen: a big
// card, its numbers, skills and super skill, kind, story and source, the lock
// and two action buttons whose meaning depends on where it was opened (the
// CardDetailMode). It closes on a tap outside and says so when it leaves.
#pragma once
#include <memory>
#include <string>

#include "app/BaseLayer.h"

class CardData;
class CardDetailSkillInfoView;
class MainCardView;
class SendOnce;
class StarView;
namespace engine::ui {
class Button;
class ImageView;
class Label;
class LabelBMFont;
class ScrollView;
}  // namespace engine::ui

class CardDetailLayer : public BaseLayer {
 public:
  static constexpr const char* kCloseNotification = "notify_carddetailclose";
  static constexpr int kSkillTiles = 4;
  static constexpr float kBubbleSeconds = 4.0f;

  ZR_SCREEN_CREATE_FUNC(CardDetailLayer)
  CardDetailLayer();
  ~CardDetailLayer() override;

  bool init() override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void addNotificationListener() override;

  virtual CardData* getCardData() const { return m_card; }
  virtual void setCardData(CardData* card);

  void setType(int mode);
  int getType() const { return m_mode; }
  void loadCard(CardData* card);
  void showCardInfo();
  void clearCardData();
  void exitThisLayer();

  void onButton1Touched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onButton2Touched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onLockTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onBgTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onSkillTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onCardAttTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onReceiveLockMsg(engine::Dictionary* reply);

  MainCardView* getCardView() const { return m_cardView; }
  CardDetailSkillInfoView* getSkillTile(int type) const;
  engine::ui::Button* getButton1() const { return m_button1; }
  engine::ui::Button* getButton2() const { return m_button2; }
  engine::ui::Button* getLockButton() const { return m_lockButton; }
  engine::ui::Widget* getSkillBubble() const { return m_skillInfoImg; }
  // The box the story scrolls in; a story longer than it scrolls.
  engine::ui::ScrollView* getStoryScroll() const { return m_storyScroll; }
  engine::ui::Widget* getTypeBubble() const { return m_typeInfoImg; }
  bool isLockInFlight() const;

 private:
  void refreshSkill();
  void showSuperSkillDesc(const std::string& desc);
  void showStory(const std::string& story);
  void refreshLock();
  void refreshButtons();
  void hideAllBubbles();
  void showBubble(engine::ui::Widget* bubble);
  void enterAnimation();
  void enterAnimationFinish();
  // The shown card's attack and HP: a battle card's current values during a
  // battle, else its values at its level.
  int shownAttack() const;
  int shownHp() const;
  class CardGroupData* groupOfMode() const;

  int m_mode = 0;
  CardData* m_card = nullptr;
  engine::ui::Widget* m_cardContainer = nullptr;
  MainCardView* m_cardView = nullptr;
  engine::ui::Widget* m_touchShield = nullptr;
  engine::ui::Widget* m_bg = nullptr;
  engine::ui::Widget* m_mainPanel = nullptr;
  engine::ui::Button* m_button1 = nullptr;
  engine::ui::Button* m_button2 = nullptr;
  engine::ui::Widget* m_button1Label = nullptr;
  engine::ui::Widget* m_button2Label = nullptr;
  StarView* m_starView = nullptr;
  engine::ui::ImageView* m_kindImg = nullptr;
  engine::ui::Widget* m_levelLabel = nullptr;
  engine::ui::Widget* m_maxLevelLabel = nullptr;
  engine::ui::Widget* m_descLabel = nullptr;
  engine::ui::ScrollView* m_storyScroll = nullptr;
  engine::ui::Widget* m_dropLabel = nullptr;
  engine::ui::Widget* m_leadLabel = nullptr;
  engine::ui::Widget* m_attackLabel = nullptr;
  engine::ui::Widget* m_hpLabel = nullptr;
  engine::ui::Widget* m_superPanel = nullptr;
  engine::ui::ImageView* m_superImg = nullptr;
  engine::ui::Widget* m_superName = nullptr;
  engine::ui::Widget* m_superDesc = nullptr;
  engine::ui::Button* m_lockButton = nullptr;
  engine::ui::ImageView* m_lockImg = nullptr;
  engine::ui::Widget* m_typeInfoImg = nullptr;
  engine::ui::Widget* m_typeInfoLabel = nullptr;
  engine::ui::Widget* m_leadInfoImg = nullptr;
  engine::ui::Widget* m_attackInfoImg = nullptr;
  engine::ui::Widget* m_hpInfoImg = nullptr;
  engine::ui::Widget* m_skillInfoImg = nullptr;
  engine::ui::Label* m_skillInfoLabel = nullptr;
  engine::ui::Widget* m_skillPanel = nullptr;
  CardDetailSkillInfoView* m_skills[kSkillTiles] = {};
  float m_cardContainerX = 0;
  std::unique_ptr<SendOnce> m_lockSend;
};
