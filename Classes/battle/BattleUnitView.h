// BattleUnitView: the picture of one battle card: its layered nodes at the
// card's cell, its animated figure and the priorities between its
// animations, walks, skill presentation, floating words and numbers, the HP
// bar that follows the newest record, buff, look and stealth pictures,
// death and revival, legend and super-skill glows and the preparation bar.
// It only reads the rules' state and records; a battle runs the same
// without it. Owned by the BattleFieldView, which keeps one per card.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "animation/ZRCharaInstObserver.h"
#include "battle/rules/SkillShowInfo.h"
#include "engine/Geometry.h"

namespace engine {
class LabelBMFont;
class Node;
class Sprite;
}
namespace zr::animation {
class ZRCharaInst;
}
class BattleCard;
class BattleCardBuff;
class BattleSpecialSkillBar;
class SkillEffectDat;

class BattleUnitView : public zr::animation::ZRCharaInstObserver {
 public:
  // The figure's animation priority: a request of a lower or equal state
  // than the current one is dropped unless forced.
  enum CARD_STATE { kStateIdle = 0, kStateHit = 1, kStateSkill = 2, kStateMove = 3, kStatePreparing = 4 };
  static constexpr int kMoveActionTag = 4956;
  static constexpr int kRaisedZOrder = 99999999;
  static constexpr int kDeathActionTag = 4957;
  static constexpr const char* kFigureFile = "animation/fight_effects.chr";
  static constexpr const char* kEffectsFile = "animation/battle_effects.chr";

  // A point of the 86 x 106 card tile (from its lower-left corner) in the
  // figure's space, where the tile is centred on the figure.
  static engine::Vec2 tilePoint(float x, float y);

  explicit BattleUnitView(BattleCard* card);
  ~BattleUnitView() override;
  BattleUnitView(const BattleUnitView&) = delete;
  BattleUnitView& operator=(const BattleUnitView&) = delete;

  BattleCard* getCard() const { return m_card; }

  // ---- building and placing ----
  void initRenderer();
  void initAni();
  void bindPic(const std::string& name);
  void addToWorld(engine::Node* layer);
  void initPvpOutline();
  void setTop(int liveCount);
  void setNotTop(int liveCount);
  void setPosId();
  void setVisable(bool visible);
  bool isVisible() const;
  engine::Vec2 getPosition() const;
  void setToCurrentPos();
  void moveNode(const engine::Vec2& to, float duration, float delay);

  // ---- figure animations ----
  void playAni(const std::string& name, int state, float delay, float duration, bool force);
  void playAniWithDelay(const std::string& name, int state, float delay, bool force);
  void playAniWithGcd(const std::string& name, int state, bool force);
  void playAni(const std::string& name, int state, bool force);
  void forcePlayIdleAnimation();
  // The preparation was cut short: bar and boss glow go, the figure idles.
  void stopPreparing();
  void prePlayAni(const std::string& name);
  void setState(int state) { m_state = state; }
  int getState() const { return m_state; }
  bool canPlayAni(int state) const { return state > m_state; }
  std::string getAniName(const std::string& name) const;
  std::string getRealMoveAniName() const;
  float getMoveSpeedAniScale() const;
  void playMoveAnimation(int pos);
  void fakeMoveForward();

  // ---- effects on the card ----
  void playEffectAni(const std::string& name, float delay, float duration);
  void playEffectAniWithDelay(const std::string& name, float delay) { playEffectAni(name, delay, 0); }
  void playEffectAni(const std::string& name) { playEffectAni(name, 0, 0); }
  void playDirEffectAni(const std::string& name, int index, float delay);

  // ---- words, numbers, bars ----
  void showWord(const SkillShowInfo& record, float delay);
  void showSkillName(const std::string& name, float delay);
  void updateHp(int hp, float delay);
  void updateHpBar();
  void updatePrepareBar(float dt);
  // The presentation of the current skill's records.
  void hitPoint();

  // ---- buffs and looks ----
  void addBuffAni(const SkillEffectDat* effectRow);
  void removeBuffAni(const BattleCardBuff* buff);
  bool hasBuffOfName(const std::string& name, const BattleCardBuff* exceptBuff) const;
  void addStealthBuff(int effectId);
  void removeStealthBuff(int effectId);
  void addChangeCardBuff(const std::string& name);
  void removeChangeCardBuff(const std::string& name);

  // ---- death and revival ----
  void setIsDeaded(bool dead, float delay);
  void cardDeadAniFinish();
  void cardDeadedAndCleanUp();
  void revive();
  // The rules let the card go with a drop; it is posted when the death is shown.
  void setPendingDrop(int objId);

  // ---- glows ----
  void refreshLegendAnimation();
  void refreshLegend(zr::animation::ZRCharaInst*& instance, bool show, int order, const std::string& name);
  void refreshSuperSkillAni();

  // The figure (through the card) and the card's own effects report here.
  void actionOnAnimationEnd(zr::animation::ZRAnimation* animation, zr::animation::ZRCharaInst* instance) override;
  void actionOnCustomEvent(engine::String* event, zr::animation::ZRCharaInst* instance) override;

  // ---- read by the tests and the battle screen ----
  engine::Node* getCardNode() const { return m_cardNode; }
  engine::Node* getBuffNode() const { return m_buffNode; }
  engine::Node* getSkillNode() const { return m_skillNode; }
  engine::Node* getFontNode() const { return m_fontNode; }
  engine::Node* getImageNode() const { return m_imageNode; }
  engine::Node* getAniForeNode() const { return m_aniForeNode; }
  zr::animation::ZRCharaInst* getFigure() const { return m_figure; }
  engine::Sprite* getHpBar() const { return m_hpBar; }
  engine::LabelBMFont* getCountLabel() const { return m_countLabel; }
  BattleSpecialSkillBar* getPrepareBar() const { return m_prepareBar; }
  zr::animation::ZRCharaInst* getSuperSkillGlow() const { return m_superGlow; }
  zr::animation::ZRCharaInst* getWaitingSoul() const { return m_waitingSoul; }
  int getDisplayedHp() const { return m_displayedHp; }
  bool isDeadShown() const { return m_deadShown; }
  const std::vector<std::string>& getPictureStack() const { return m_pictureStack; }
  const std::map<std::string, zr::animation::ZRCharaInst*>& getBuffAnis() const { return m_buffAnis; }
  std::string getCurrentPicture() const { return m_currentPicture; }

 private:
  engine::Node* positionedNodes(int i) const;
  void runLater(float delay, std::function<void()> then);
  void stopBossBuff();
  void postDrop(float delay);
  zr::animation::ZRCharaInst* effectInstance(engine::Node* parent, int z);
  void presentRecord(const SkillShowInfo& record, const SkillEffectDat* row);

  BattleCard* m_card;
  engine::Node* m_cardNode = nullptr;
  engine::Node* m_buffNode = nullptr;
  engine::Node* m_skillNode = nullptr;
  engine::Node* m_fontNode = nullptr;
  engine::Node* m_imageNode = nullptr;
  engine::Node* m_cardForeNode = nullptr;
  engine::Node* m_cardBackNode = nullptr;
  engine::Node* m_aniForeNode = nullptr;
  zr::animation::ZRCharaInst* m_figure = nullptr;
  engine::Sprite* m_countPicture = nullptr;
  engine::LabelBMFont* m_countLabel = nullptr;
  engine::Sprite* m_rolePicture = nullptr;
  engine::Sprite* m_bgPicture = nullptr;
  engine::Sprite* m_classPicture = nullptr;
  engine::Sprite* m_classBg = nullptr;
  engine::Sprite* m_hpBar = nullptr;
  BattleSpecialSkillBar* m_prepareBar = nullptr;
  zr::animation::ZRCharaInst* m_legend[3] = {nullptr, nullptr, nullptr};
  zr::animation::ZRCharaInst* m_superGlow = nullptr;
  // Retained: a played-once field effect may be gone before the revival.
  zr::animation::ZRCharaInst* m_waitingSoul = nullptr;
  int m_state = kStateIdle;
  int m_displayedHp = 0;
  bool m_dropped = false;
  bool m_deadShown = false;
  bool m_deathPresented = false;
  int m_pendingDrop = 0;
  float m_deathDelay = 0;
  std::vector<std::string> m_pictureStack;
  std::string m_currentPicture;
  std::vector<int> m_stealthIds;
  std::map<std::string, zr::animation::ZRCharaInst*> m_buffAnis;
};
