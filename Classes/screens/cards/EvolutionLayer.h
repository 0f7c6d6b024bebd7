// EvolutionLayer: the card evolution screen: the card before and after, the
// material card the recipe asks for, up to three evolution items with owned
// and needed counts (missing ones bought with gems, or the whole shortage
// paid with gems at a VIP level that allows it), the leadership and 5-star
// checks, and the evolution animation after the server's reply.
#pragma once
#include <memory>

#include "animation/ZRCharaInstObserver.h"
#include "app/BaseLayer.h"

class CardData;
class CommonPopUpView;
class EvoDat;
class MainCardView;
class MoneyView;
class SendOnce;
class TutorialCompleteReply;
namespace engine::ui {
class Button;
}

class EvolutionLayer : public BaseLayer, public zr::animation::ZRCharaInstObserver {
 public:
  static constexpr int kItems = 3;
  static constexpr int kAnimationTag = 3847;
  static constexpr int kClickHintTag = 283756;
  static constexpr int kClickHintZ = 200;
  // The feature guide of this screen and the main quest it leads to.
  static constexpr int kEvolutionGuide = 4;
  static constexpr int kEvolutionGuideQuest = 1003;
  static constexpr const char* kRoute = "gamelogic.cardHandler.cardEvolve";
  static constexpr const char* kBuyRoute = "gamelogic.itemHandler.buyItem";
  static constexpr const char* kShield = "evo_animation_touch";
  static constexpr int kMsgCodeCoinNotEnough = 4001;
  static constexpr int kMsgCodeClientTimeout = -9999;
  static constexpr int kMsgCodeCardDataStale = 5001;

  ZR_SCREEN_CREATE_FUNC(EvolutionLayer)
  EvolutionLayer();
  ~EvolutionLayer() override;

  void update(float dt) override;
  bool init() override;
  void onEnter() override;
  void onExit() override;
  void addNotificationListener() override;
  void actionOnAnimationEnd(zr::animation::ZRAnimation* animation, zr::animation::ZRCharaInst* instance) override;
  void actionOnCustomEvent(engine::String*, zr::animation::ZRCharaInst*) override {}

  void refresh();
  void refreshEvoItems(const EvoDat* recipe);
  void clearCards();
  void checkTutorial();

  void onButtonTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onItemAddTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onEvoBtnTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onLeadershipConfirmed(engine::Node* button, CommonPopUpView* dialog);
  void onStarsConfirmed(engine::Node* button, CommonPopUpView* dialog);
  void onGemReplaceConfirmed(engine::Node* button, CommonPopUpView* dialog);
  void onBuyItemConfirmed(engine::Node* button, CommonPopUpView* dialog);
  void onReceiveEvoMsg(engine::Dictionary* reply);
  void onReceiveItemAddMsg(engine::Dictionary* reply);
  void onReceiveTutorialComplete(engine::Dictionary* reply);

  CardData* getCardBefore() const { return m_before; }
  CardData* getCardAfter() const { return m_after; }
  MainCardView* getBeforeView() const { return m_beforeView; }
  MainCardView* getAfterView() const { return m_afterView; }
  MainCardView* getResourceView() const { return m_resView; }
  bool isEvolveInFlight() const;
  bool isBuyInFlight() const;
  bool isAnimating() const;

 private:
  const EvoDat* recipeOf(const CardData* card) const;
  void fillSide(int side, CardData* card);
  void loadResourceView(const EvoDat* recipe);
  void checkStars();
  void checkResource();
  void sendEvolve(bool useGems);
  void onEvoSuccess();
  void finishAnimation();
  // Where the evolution burst is played: its picture is drawn around the cards from there.
  engine::Vec2 burstPoint();
  void setShield(bool on);
  void enableMaterialParts(bool on);
  void prepareFakeData();
  void resetFreewillTutorial();
  void checkFreewillTutorial();
  int ownedMaterialUid() const;

  CardData* m_before = nullptr;
  CardData* m_after = nullptr;
  MainCardView* m_beforeView = nullptr;
  MainCardView* m_afterView = nullptr;
  MainCardView* m_resView = nullptr;
  engine::Node* m_clickHint = nullptr;
  int m_buyItemId = 0;
  int m_buyCount = 0;
  MoneyView* m_coinView = nullptr;
  MoneyView* m_gemView = nullptr;
  engine::ui::Button* m_confirm = nullptr;
  engine::ui::Widget* m_confirmLabel = nullptr;
  engine::ui::Widget* m_costLabel = nullptr;
  engine::ui::Widget* m_shield = nullptr;
  engine::ui::Widget* m_itemNum[kItems] = {};
  engine::ui::Button* m_itemFrame[kItems] = {};
  engine::ui::Widget* m_itemImg[kItems] = {};
  engine::ui::Button* m_itemAdd[kItems] = {};
  std::unique_ptr<SendOnce> m_evolveSend;
  std::unique_ptr<SendOnce> m_buySend;
  std::unique_ptr<TutorialCompleteReply> m_tutorialComplete;
};
