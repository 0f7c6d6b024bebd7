// UpgradeLayer: the card upgrade screen: one main card and up to six
// material cards (chosen on the card list and kept in the UI data sharer),
// the preview of levels, bars, gained experience and coin cost, automatic
// material choice, and after the server's reply the materials flying into
// the card, the bars counted level by level and the attack and HP gains.
#pragma once
#include <memory>

#include "animation/ZRCharaInstObserver.h"
#include "app/BaseLayer.h"
#include "screens/cards/UpgradeInfo.h"

class CardData;
class CommonPopUpView;
class MainCardView;
class MoneyView;
class ObjView;
class SendOnce;
class TutorialCompleteReply;
class UpAniView;
namespace engine::ui {
class Button;
class LoadingBar;
}  // namespace engine::ui

// The upgrade runs on two clocks. update() counts the bars while m_info.running is 1, and the
// light effect reports its end through the ZRCharaInstObserver callback, which empties the
// material slots. Neither waits for the other, so code that needs the screen at rest has to check
// both, as isPlaying() does.
class UpgradeLayer : public BaseLayer, public zr::animation::ZRCharaInstObserver {
 public:
  static constexpr int kSlots = 6;
  static constexpr int kClickHintTag = 283756;
  static constexpr int kClickHintZ = 200;
  // The feature guide of this screen and the main quest it leads to.
  static constexpr int kUpgradeGuide = 2;
  static constexpr int kUpgradeGuideQuest = 1001;
  static constexpr const char* kRoute = "gamelogic.cardHandler.cardAddExp";
  static constexpr const char* kLoopSound = "sound/effect/UI/cardlvuplast.mp3";
  static constexpr const char* kLevelUpSound = "sound/effect/UI/cardlvup.mp3";
  // Reply codes this screen answers itself.
  static constexpr int kMsgCodeCoinNotEnough = 4001;
  static constexpr int kMsgCodeClientTimeout = -9999;
  static constexpr int kMsgCodeCardDataStale = 5001;

  ZR_SCREEN_CREATE_FUNC(UpgradeLayer)
  UpgradeLayer();
  // SendOnce and TutorialCompleteReply are just forward-declared here, and unique_ptr needs the
  // full type to delete them. The destructor therefore has to be defined in a source file that
  // includes both headers, not defaulted in this class.
  ~UpgradeLayer() override;

  void update(float dt) override;
  bool init() override;
  void onEnter() override;
  void onExit() override;
  void addNotificationListener() override;
  void actionOnAnimationEnd(zr::animation::ZRAnimation* animation, zr::animation::ZRCharaInst* instance) override;
  // The observer interface asks for this method; custom animation events change nothing on this
  // screen.
  void actionOnCustomEvent(engine::String*, zr::animation::ZRCharaInst*) override {}

  void reloadData();
  void refresh();
  void refreshUpgradeInfo();
  void refreshMaxInfo();
  void hideExpUI();
  void showExpUI();
  void resetAllAnimations();

  void onButtonTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onMainCardTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onSlotTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onAutoBtnTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onUpgradeBtnTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onUpgradeConfirmed(engine::Node* button, CommonPopUpView* dialog);
  void onUpgradeMsgReceived(engine::Dictionary* reply);
  void onReceiveTutorialComplete(engine::Dictionary* reply);
  void checkTutorial();

  CardData* getMainCard() const { return m_mainCard; }
  // A null result has two meanings: the index lies outside 0 to 5, or the slot is empty.
  CardData* getSlotCard(int i) const { return i >= 0 && i < kSlots ? m_slots[i] : nullptr; }
  const UpgradeInfo& getUpgradeInfo() const { return m_info; }
  // Covers the bar counting and the light effect, since either one can finish first. With counting
  // done but the light still playing, running is 0 and m_highlight keeps this true.
  bool isPlaying() const { return m_info.running == 1 || m_highlight; }
  bool isHighlightOn() const { return m_highlight; }
  bool isUpgradeInFlight() const;
  MainCardView* getBigCard() const { return m_bigCard; }
  // Index 0 gives the attack panel; any other index gives the HP panel, without a range check.
  UpAniView* getUpView(int i) const { return i == 0 ? m_atkView : m_hpView; }

 private:
  // The preview of one row (card level or a skill) into m_info.
  void previewRow(int row, int level, int exp, int gained, int limit, bool cardTable);
  void showRow(int row, int needToMax);
  static int needExp(int row, int level);
  bool requestUpgrade();
  void onUpgradeSuccess();
  void playFlights();
  void playUpView();
  void onEnUpAmi();
  // Moves one row on by a single counting step and writes the result into the main card and the
  // widgets. update() calls it for each row on each frame while counting runs.
  void advanceTrack(int row);
  void clearSlotsAfterFlight();
  void stopUpgradeSoundEffect();
  void initAutoSelectFlash();
  void updateAutoSelectFlash();
  void checkAutoSelectFlash();
  void resetFreewillTutorial();
  void checkFreewillTutorial();
  void prepareFakeData();
  void makeSureFakeData();
  void setUpgradeButtonOn(bool on);
  double expFactor() const;
  // Unlike getSlotCard() this does not check the index, so callers must stay within 0 to kSlots -
  // 1.
  engine::ui::Widget* slotButton(int i) const { return m_slotButtons[i]; }

  CardData* m_mainCard = nullptr;
  // Each non-null entry must hold a reference of its own, because clearSlotsAfterFlight() releases
  // it before setting the entry to null.
  CardData* m_slots[kSlots] = {};
  MainCardView* m_bigCard = nullptr;
  ObjView* m_slotIcons[kSlots] = {};
  UpgradeInfo m_info;
  // Set when the success effects start; cleared when the light animation ends or
  // resetAllAnimations() cuts it short.
  bool m_highlight = false;
  // Id of the looping count sound. 0 means no id is known, and stopUpgradeSoundEffect() then stops
  // all effects instead.
  int m_loopSoundId = 0;
  bool m_wentToPick = false;
  // Guards against a second flash timer on the layer, and tells checkAutoSelectFlash() whether
  // there is one to stop.
  bool m_autoFlashScheduled = false;
  // Entries may be null, and an entry need not be a ZRCharaInst, so users cast with dynamic_cast
  // and test the result.
  engine::Node* m_barEffects[UpgradeInfo::kRows] = {};
  engine::Node* m_clickHint = nullptr;
  UpAniView* m_atkView = nullptr;
  UpAniView* m_hpView = nullptr;
  float m_nextLabelX[UpgradeInfo::kRows] = {};
  // Resting positions of the slot containers. The flights move the containers themselves, so these
  // are what puts them back.
  engine::Vec2 m_slotHome[kSlots];
  int m_levelAfterUpgrade = 0;

  engine::ui::Widget* m_mainContainer = nullptr;
  engine::ui::Widget* m_mainAddLabel = nullptr;
  engine::ui::Button* m_autoBtn = nullptr;
  engine::ui::Widget* m_autoLabel = nullptr;
  engine::ui::Button* m_upgradeBtn = nullptr;
  engine::ui::Widget* m_upgradeLabel = nullptr;
  engine::ui::Button* m_vipButton = nullptr;
  engine::ui::Widget* m_costValue = nullptr;
  MoneyView* m_coinView = nullptr;
  engine::ui::Widget* m_slotButtons[kSlots] = {};
  engine::ui::Widget* m_slotAdd[kSlots] = {};
  engine::ui::Widget* m_slotContainers[kSlots] = {};
  engine::ui::LoadingBar* m_bars[UpgradeInfo::kRows] = {};
  engine::ui::LoadingBar* m_previewBars[UpgradeInfo::kRows] = {};
  engine::ui::Widget* m_barBgs[UpgradeInfo::kRows] = {};
  engine::ui::Widget* m_curLevel[UpgradeInfo::kRows] = {};
  engine::ui::Widget* m_nextLevel[UpgradeInfo::kRows] = {};
  engine::ui::Widget* m_maxLevel[UpgradeInfo::kRows] = {};
  engine::ui::Widget* m_arrows[UpgradeInfo::kRows] = {};
  engine::ui::Widget* m_gainValue[UpgradeInfo::kRows] = {};
  engine::ui::Widget* m_fullValue[UpgradeInfo::kRows] = {};
  std::unique_ptr<SendOnce> m_upgradeSend;
  std::unique_ptr<TutorialCompleteReply> m_tutorialComplete;
};
