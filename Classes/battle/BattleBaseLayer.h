// BattleBaseLayer: the screen on which a formation is shown and edited: the
// five-lane field with the placed cards, a vertical pager of the other
// battle cards, the friend's slot, the captain and friend skills, the
// leadership read-out, the skill ranges of a dragged card, the level's class
// limit, the scene picture and the battle buttons. It holds what the battle
// screens and the deck editor share (paging, dragging a card to a cell or off
// the field, moving the friend slot, ranges, camera shake, the fight-UI
// animation ends); which formation it shows and what the buttons do is left
// to the derived screens through its virtual operations.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "animation/ZRCharaInstObserver.h"
#include "app/BaseLayer.h"
#include "battle/rules/BattleMap.h"

namespace engine {
class Array;
class LayerColor;
class Sprite;
class SpriteBatchNode;
}
namespace engine::ui {
class Button;
class ImageView;
class Label;
class Layout;
class PageView;
}
namespace zr::animation {
class ZRCharaInst;
}
class AssistantData;
class BattleBubble;
class BattleCardView;
class BattleEnergyBar;
class CardData;
class CardGroupData;
class SkillInfoDat;

class BattleBaseLayer : public BaseLayer, public zr::animation::ZRCharaInstObserver {
 public:
  static constexpr int kCardsPerPage = 5;
  static constexpr int kFieldLeft = 117;
  static constexpr int kFieldBottom = 52;
  // The name of the node spanning the field's cells.
  static constexpr const char* kGridName = "battle_grid";
  static constexpr float kRangeCycle = 3.2f;
  static constexpr int kUIPieceCount = 19;

  BattleBaseLayer();
  ~BattleBaseLayer() override;

  bool init() override;
  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void addNotificationListener() override;

  // ---- virtual operations of the derived screens ----
  void actionOnAnimationEnd(zr::animation::ZRAnimation* animation, zr::animation::ZRCharaInst* instance) override;
  void actionOnCustomEvent(engine::String* text, zr::animation::ZRCharaInst* instance) override;
  virtual void onWinLoseAnimationFinish(zr::animation::ZRCharaInst*) {}
  virtual void onVSAnimationFinish(zr::animation::ZRCharaInst*) {}
  virtual void onDropCardAnimationFinish(zr::animation::ZRCharaInst*) {}
  virtual void onThroneBrokeAnimationFinish(zr::animation::ZRCharaInst*) {}
  virtual void onSuperSkillAnimationFinish(zr::animation::ZRCharaInst*) {}
  virtual void lookEnemyCards() {}
  virtual void lookBack() {}
  virtual void pageUp();
  virtual void pageDown();
  virtual void leftGroup() {}
  virtual void rightGroup() {}
  virtual void quitBattleBeforeStart() {}
  virtual void quitBattleAfterStart() {}
  virtual void changeAniSpeed() {}
  virtual void changeAuto() {}
  virtual void changeLegendState();
  virtual void autoEmbattle() {}
  virtual void useFreeSuper() {}
  virtual void customInitUI();
  virtual void customInitData() {}
  virtual void updateCardLabels();
  virtual void onTopPanelHide() {}
  virtual void onTopPanelShow() {}
  virtual AssistantData* getAssistant() { return nullptr; }
  virtual void refreshCardView();
  virtual void refreshCardSet() {}
  virtual bool canAdjustCardGroup() { return true; }
  virtual bool isCardViewTouchDataValid(CardData*) { return true; }
  virtual void showCardDetailWhenTouchCardView(CardData* card);
  // True when the dragged copy should fly back.
  virtual bool moveCardToPos(BattleCardView* view, int position);
  virtual bool showInOffFieldCards(CardData*) { return true; }
  virtual void showTopMenu();
  virtual void showSkillRange(int cardType, int position);
  virtual void hideSkillRange();
  virtual void onCardViewTouched(engine::Ref* sender, engine::ui::TouchEventType phase);
  virtual void onStartBtnTouched(engine::Ref* sender, engine::ui::TouchEventType phase);
  virtual void onBackgroundTouched(engine::Ref* sender, engine::ui::TouchEventType phase);
  virtual void reloadPageViews();
  virtual CardGroupData* getCardGroupData() = 0;
  virtual void receiveAniEvent(engine::Ref*) {}

  // ---- for the derived screens ----
  void loadMapId(int mapId);
  void loadForbidden();
  void loadSkills(int captainSkillId, int friendSkillId);
  void refreshLegendState();
  void refreshOnFieldCardViews();
  void refreshLeadershipBar();
  void refreshFriendAreaPosition(int position);
  void refreshCombatValuePanel(bool animated);
  void reloadOffFieldCardData();
  void showLimitArea(int columns);
  void hideLimitArea();
  void showRange(engine::ui::Layout* layout, int skillId, const BattleMap::Point& point);
  void showSuperSkillRange(const SkillInfoDat* row, int position, int camp);
  void hideSuperSkillRange();
  void hideTopPanels();
  void showMoveCardError(int code);
  BattleCardView* popBattleCardView();
  // The last view of the pool, taken out of it and autoreleased; null when
  // the pool is empty.
  static BattleCardView* takePooledView(engine::Array* pool);
  // A new card view of the type whose card button answers onCardViewTouched.
  BattleCardView* newCardView(int type);
  void recycleBattleCardViews();
  void resetAllData();
  void shakeCamera(float duration, int amplitude);
  void resetCamera();
  void updateCameraShake(float dt);
  void moveView(engine::Node* node, const engine::Vec2& point, bool show);
  void placeView(engine::Node* node, const engine::Vec2& point, bool show);
  void recordUIPositions();
  engine::Vec2 getBgAnimationPosition() const { return engine::Vec2(700, 388); }
  static int getStarByStarFilter(int index);
  static int getClassByClassFilter(int index) { return index; }
  int getPageNum() const;
  void loadCardForPages(engine::ui::Layout* page, int index);
  void refreshPageArrow();
  void updatePageVisable();
  engine::ui::Layout* popEmptyPage();
  void recyclePages();
  BattleCardView* getDragViewTarget();
  void dragViewReset();
  void dragViewDisappear(bool flyBack);
  void onFriendAreaTouched(engine::Ref* sender, engine::ui::TouchEventType phase);
  void updateRange(float dt);

  // ---- read by the derived screens and the tests ----
  engine::Node* getCameraRoot() const { return m_cameraRoot; }
  engine::Node* getFieldLayer() const { return m_fieldLayer; }
  engine::Sprite* getBackground() const { return m_background; }
  engine::Array* getOffFieldCards() const { return m_offFieldCards; }
  engine::Array* getOnFieldCardViews() const { return m_onFieldViews; }
  engine::Array* getEnemyCardViews() const { return m_enemyViews; }
  engine::ui::PageView* getPageView() const { return m_pageView; }
  engine::ui::Layout* getPageLayout(int i) const { return m_pages[i]; }
  engine::ui::Layout* getCommonRange() const { return m_commonRange; }
  engine::ui::Layout* getSpecialRange() const { return m_specialRange; }
  engine::SpriteBatchNode* getSuperSkillCells() const { return m_superCells; }
  engine::LayerColor* getLimitArea() const { return m_limitArea; }
  BattleCardView* getDragView() const { return m_dragView; }
  BattleCardView* getFriendCardView() const { return m_friendCardView; }
  engine::ui::ImageView* getFriendArea() const { return m_friendArea; }
  // The class bubbles at the end of a lane (0 the lowest); null outside 0..4.
  BattleBubble* getLaneBubble(int lane) const { return lane >= 0 && lane < 5 ? m_laneBubbles[lane] : nullptr; }
  engine::ui::Button* getPageUpArrow() const { return m_pageUp; }
  engine::ui::Button* getPageDownArrow() const { return m_pageDown; }
  BattleEnergyBar* getEnergyBar() const { return m_energyBar; }
  engine::ui::Button* getSoundButton() const { return m_soundButton; }
  engine::ui::Label* getSoundLabel() const { return m_soundLabel; }
  const std::string& getScenePicture() const { return m_scenePicture; }
  zr::animation::ZRCharaInst* getSceneAnimation() const { return m_sceneAni; }
  zr::animation::ZRCharaInst* getFightUIAnimation() const { return m_fightUIAni; }
  zr::animation::ZRCharaInst* getStartAnimation() const { return m_startAni; }
  zr::animation::ZRCharaInst* getEyeAnimation() const { return m_eyeAni; }
  float getRangeClock() const { return m_rangeClock; }
  bool isShaking() const { return m_shakeActive != 0; }
  int getClassFilter() const { return m_classFilter; }
  int getStarFilter() const { return m_starFilter; }
  void setClassFilter(int filter) { m_classFilter = filter; }
  void setStarFilter(int filter) { m_starFilter = filter; }

 protected:
  void initUI();
  engine::ui::Button* wireButton(const std::string& name, std::function<void()> onEnded);
  engine::Vec2 cellCorner(int x, int y) const;
  void setRangeOpacity(engine::ui::Layout* layout, int opacity);
  void onTopStarTouched(int star);
  void onTopClassTouched(int cardClass);
  void extendSceneToWindow();
  void coverShake(int amplitude);

  engine::Array* m_offFieldCards;
  engine::ui::Layout* m_pages[3] = {};
  engine::Array* m_pagePool;
  engine::Array* m_onFieldViews;
  engine::Array* m_viewPool;
  engine::Array* m_enemyViews;
  BattleBubble* m_laneBubbles[5] = {};
  int m_mapId = -1;
  int m_classFilter = 0;
  int m_starFilter = 0;
  float m_rangeClock = 0;
  float m_shakeElapsed = 0;
  float m_shakeDuration = 0;
  int m_shakeAmplitude = 0;
  int m_shakeActive = 0;
  // How far past the window the scene and the super-skill dim reach: the
  // largest shake amplitude so far.
  int m_shakeCover = 0;

  engine::Node* m_cameraRoot = nullptr;
  engine::Node* m_fieldLayer = nullptr;
  engine::Node* m_effectLayer = nullptr;
  engine::LayerColor* m_superLayer = nullptr;
  engine::SpriteBatchNode* m_superCells = nullptr;
  engine::Node* m_topLayer = nullptr;
  engine::Sprite* m_background = nullptr;
  // Mirrored edges of the scene picture above and below it, where the window
  // is taller than the picture or a shake moves its edge into view.
  engine::Sprite* m_sceneBands[2] = {};
  zr::animation::ZRCharaInst* m_sceneAni = nullptr;
  zr::animation::ZRCharaInst* m_fightUIAni = nullptr;
  engine::LayerColor* m_limitArea = nullptr;
  std::string m_scenePicture;
  // A field of this screen's own for range geometry: the battle's field is the rules'.
  BattleMap m_geometry;

  engine::ui::Widget* m_panel = nullptr;
  engine::ui::Widget* m_battlePanel = nullptr;
  engine::ui::Label* m_dropLabel = nullptr;
  engine::ui::Button* m_startButton = nullptr;
  engine::ui::Widget* m_skillBox = nullptr;
  engine::ui::Label* m_captainSkillTitle = nullptr;
  engine::ui::Label* m_friendSkillTitle = nullptr;
  engine::ui::Label* m_captainSkillName = nullptr;
  engine::ui::Label* m_friendSkillName = nullptr;
  engine::ui::Widget* m_captainSkillImg = nullptr;
  engine::ui::Widget* m_friendSkillImg = nullptr;
  engine::ui::Label* m_infoValueLabel = nullptr;
  engine::ui::Label* m_combatValue = nullptr;
  engine::ui::Widget* m_forbidBar = nullptr;
  engine::ui::Label* m_forbidLabel = nullptr;
  engine::ui::ImageView* m_forbidJobs[2] = {};
  engine::ui::PageView* m_pageView = nullptr;
  engine::ui::Button* m_pageUp = nullptr;
  engine::ui::Button* m_pageDown = nullptr;
  engine::ui::Widget* m_topStarPanel = nullptr;
  engine::ui::Widget* m_topClassPanel = nullptr;
  engine::ui::Widget* m_topDetail = nullptr;
  engine::ui::Widget* m_topMenu = nullptr;
  engine::ui::Label* m_soundLabel = nullptr;
  engine::ui::Button* m_soundButton = nullptr;
  engine::ui::ImageView* m_starFilterImg = nullptr;
  engine::ui::ImageView* m_classFilterImg = nullptr;
  engine::ui::Widget* m_eye = nullptr;
  zr::animation::ZRCharaInst* m_startAni = nullptr;
  zr::animation::ZRCharaInst* m_eyeAni = nullptr;
  engine::ui::Layout* m_commonRange = nullptr;
  engine::ui::Layout* m_specialRange = nullptr;
  engine::ui::ImageView* m_friendArea = nullptr;
  engine::ui::ImageView* m_friendAreaDrag = nullptr;
  BattleCardView* m_dragView = nullptr;
  BattleCardView* m_friendCardView = nullptr;
  BattleEnergyBar* m_energyBar = nullptr;
  // Shown and hidden positions of the sliding pieces.
  engine::Node* m_uiPieces[kUIPieceCount] = {};
  engine::Vec2 m_uiShown[kUIPieceCount];
  engine::Vec2 m_uiHidden[kUIPieceCount];
  engine::Vec2 m_eyePositions[4];

  // The drag in progress.
  float m_dragTravel = 0;
  engine::Vec2 m_dragStart;
  BattleCardView* m_touchedView = nullptr;
  engine::Vec2 m_friendDragStart;
};

bool sorter_battlecards(const CardData* a, const CardData* b);
bool sorter_enemy_cards(const BattleCardView* a, const BattleCardView* b);
