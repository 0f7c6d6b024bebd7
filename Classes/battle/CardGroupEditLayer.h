// CardGroupEditLayer: the deck editor: the formation screen without its
// battle buttons, paging through the player's normal card groups (and the
// ladder defence group as a last page) in mode 0, or editing only the
// ladder defence group in mode 1. Its finish button saves what changed and
// leaves once the server has taken every save; a refused save keeps the
// editor open and tells the player.
#pragma once
#include <string>

#include "battle/BattleBaseLayer.h"

enum CardGroupEditType { kCardGroupEditNormal = 0, kCardGroupEditLadderDefence = 1 };

class CardGroupEditLayer : public BattleBaseLayer {
 public:
  static constexpr const char* kSaveLadderRoute = "gamelogic.ladderHandler.saveDefendGroup";
  static constexpr const char* kSaveGroupRoute = "gamelogic.cardHandler.saveCardGroup";
  static constexpr const char* kSaveUsingRoute = "gamelogic.cardHandler.saveUsingCardGroup";

  ZR_SCREEN_CREATE_FUNC(CardGroupEditLayer)
  CardGroupEditLayer();

  bool init() override;
  void update(float dt) override;
  void onEnter() override;
  void onExit() override;
  void addNotificationListener() override;
  void leftGroup() override;
  void rightGroup() override;
  void customInitUI() override;
  void customInitData() override;
  void updateCardLabels() override;
  void refreshCardSet() override;
  void showCardDetailWhenTouchCardView(CardData* card) override;
  CardGroupData* getCardGroupData() override;

  void setType(int mode) { m_mode = mode; }
  int getType() const { return m_mode; }
  bool isCurLadderGroup();
  void onFinishTouched(engine::Ref* sender, engine::ui::TouchEventType phase);
  void onChangeCaptainTouched(engine::Ref* sender, engine::ui::TouchEventType phase);
  void beforeChangeCaptainInDefault();
  void onReceiveSaveLadderCardGroup(engine::Ref* reply);

  // ---- read by the tests ----
  int getCurrentIndex() const { return m_index; }
  int getPageCount() const { return m_groupCount + m_ladderPage; }
  int getPendingSaves() const { return m_pendingSaves; }
  engine::ui::Button* getFinishButton() const { return m_finishButton; }
  engine::ui::Button* getChangeCaptainButton() const { return m_captainButton; }

 private:
  engine::ui::Button* addPanelButton(const char* key, float right, void (CardGroupEditLayer::*handler)(engine::Ref*, engine::ui::TouchEventType));
  bool sendLadderGroup();
  void onSaveReply(engine::Ref* reply);
  void leaveWhenSaved();
  int nextState() const;

  int m_mode = kCardGroupEditNormal;
  int m_index = 0;
  int m_groupCount = 0;
  int m_ladderPage = 0;
  // Saves sent by the finish button and not yet answered; the screen leaves
  // when the last one succeeds and stays when any fails.
  int m_pendingSaves = 0;
  bool m_saveFailed = false;
  bool m_titleShifted = false;
  engine::ui::Button* m_finishButton = nullptr;
  engine::ui::Button* m_captainButton = nullptr;
};
