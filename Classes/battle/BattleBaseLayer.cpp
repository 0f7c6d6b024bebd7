// Building the screen, entering and leaving, the scene, the class limit, the
// skill box, the legend switch, filters and top panels, the camera shake and
// the fight-UI animation ends.
#include "battle/BattleBaseLayer.h"

#include <cstdio>
#include <cstdlib>

#include "animation/ZRCharaInst.h"
#include "animation/ZRCharactorManager.h"
#include "app/ResourceHelper.h"
#include "app/ScreenHost.h"
#include "app/SettingCache.h"
#include "app/SoundManager.h"
#include "app/UIUtil.h"
#include "app/UserSetting.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/RandomUtil.h"
#include "battle/BattleBubble.h"
#include "battle/BattleCardView.h"
#include "battle/BattleEnergyBar.h"
#include "data/config/MapInfoConfig.h"
#include "data/config/MapInfoDat.h"
#include "data/config/SkillInfoConfig.h"
#include "data/config/SkillInfoDat.h"
#include "data/model/GameData.h"
#include "data/model/PlayerData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Array.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "engine/String.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"

using zr::animation::ZRCharaInst;

namespace {

// The extra retain is the layer's own hold on the array, matched by one release in the
// destructor's loop. An array added to the constructor must be added to that loop too.
engine::Array* retainedArray() {
  engine::Array* a = engine::Array::create();
  a->retain();
  return a;
}

std::string text(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }

}  // namespace

// Pages are created once and held by a retain of their own, with no parent yet. A page can
// therefore leave the page view and return without being freed, along with the card views initUI
// hangs on it.
BattleBaseLayer::BattleBaseLayer()
    : m_offFieldCards(retainedArray()),
      m_pagePool(retainedArray()),
      m_onFieldViews(retainedArray()),
      m_viewPool(retainedArray()),
      m_enemyViews(retainedArray()) {
  for (engine::ui::Layout*& page : m_pages) {
    page = engine::ui::Layout::create();
    page->retain();
  }
}

BattleBaseLayer::~BattleBaseLayer() {
  for (engine::ui::Layout* page : m_pages) page->release();
  for (engine::Array* a : {m_offFieldCards, m_pagePool, m_onFieldViews, m_viewPool, m_enemyViews}) a->release();
  // init made this layer the delegate; clearing it keeps an animation that ends later from calling
  // into a destroyed layer.
  if (m_fightUIAni) m_fightUIAni->setDelegate(nullptr);
}

// Builds the node tree once. The camera root carries the field layer, so moving that one node
// shakes everything on the field together, while the top layer hangs on the screen itself and
// stays still. The result is true even when the layout cannot be loaded, because initUI reports
// nothing back.
bool BattleBaseLayer::init() {
  if (!BaseLayer::init()) return false;
  m_cameraRoot = engine::Layer::create();
  addChild(m_cameraRoot, 0);
  m_fieldLayer = engine::Layer::create();
  m_cameraRoot->addChild(m_fieldLayer, 0);
  m_effectLayer = engine::Node::create();
  // These depths order the overlays inside the field layer: m_limitArea at 80450 lies below the
  // effects at 80499, and the black super layer at 80500 covers both. A new overlay needs a depth
  // chosen against these three.
  m_fieldLayer->addChild(m_effectLayer, 80499);
  m_superLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255));
  m_superLayer->setVisible(false);
  m_fieldLayer->addChild(m_superLayer, 80500);
  m_superCells = engine::SpriteBatchNode::create("UI/battle_960/skilldistance_bg.png", 29);
  if (m_superCells) {
    m_superCells->setTag(0);
    m_superLayer->addChild(m_superCells, 0);
  }
  m_topLayer = engine::Layer::create();
  addChild(m_topLayer, 8);
  m_background = engine::Sprite::create();
  m_background->setPosition(UIUtil::getBattleBgPosition());
  m_fieldLayer->addChild(m_background, -1);
  // The bands hang on the background at a negative depth, so they draw behind its picture and move
  // with it.
  for (engine::Sprite*& band : m_sceneBands) {
    band = engine::Sprite::create();
    band->setVisible(false);
    m_background->addChild(band, -1);
  }
  auto* manager = zr::animation::ZRCharactorManager::SharedCharactorManager();
  m_sceneAni = manager->createInstanceOfId("animation/scene.chr", m_background);
  m_fightUIAni = manager->createInstanceOfId("animation/ui_fight.chr", m_background);
  if (m_fightUIAni) m_fightUIAni->setDelegate(this);
  m_limitArea = engine::LayerColor::create(engine::Color4B(0, 0, 0, 128));
  m_limitArea->setVisible(false);
  m_fieldLayer->addChild(m_limitArea, 80450);
  // Draws nothing: marks the cells' box (column 0, lane 0 at its origin) so a
  // script or test can find where a card is dropped by name.
  engine::Node* grid = engine::Node::create();
  grid->setName(kGridName);
  grid->setPosition(cellCorner(0, 0));
  grid->setContentSize(engine::Size(BattleMap::kCellWidth * 10.0f, BattleMap::kCellHeight * 5.0f));
  m_fieldLayer->addChild(grid, -1);
  initUI();
  return true;
}

// Runs onEnded when a touch ends on the named button, after the click sound. A missing button
// gives null and no handler, so callers that keep the result must check it. The callback is copied
// into the listener, so whatever it captures has to live as long as the button.
engine::ui::Button* BattleBaseLayer::wireButton(const std::string& name, std::function<void()> onEnded) {
  auto* button = getWidget<engine::ui::Button>(name);
  if (!button) return nullptr;
  button->setTouchEnabled(true);
  button->addTouchEventListener([onEnded](engine::Ref*, engine::ui::TouchEventType type) {
    if (type != engine::ui::TOUCH_EVENT_ENDED) return;
    SoundManager::getInstance()->playButtonTouchEffect();
    onEnded();
  });
  return button;
}

// Looks up the layout's widgets, keeps those needed later, connects their touches and then adds
// the pieces built in code. It runs once, from init; state that must be fresh on each visit
// belongs in customInitUI. If the layout does not load, it stops before any widget member is set,
// which is one reason other methods test them for null.
void BattleBaseLayer::initUI() {
  if (!loadLayout("BattleUIView")) return;
  // Depth 7 puts the layout between the camera root at 0 and the top layer at 8.
  getTouchGroup()->getParent()->setZOrder(7);
  m_panel = getWidgetByName("panel");
  m_energyBar = BattleEnergyBar::create();
  if (m_panel && m_energyBar) m_panel->addChild(m_energyBar, 1);
  m_battlePanel = getWidgetByName("battle_panel");
  if (m_battlePanel) {
    m_battlePanel->setTouchEnabled(true);
    m_battlePanel->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::TouchEventType type) { onBackgroundTouched(sender, type); });
  }
  m_dropLabel = getWidget<engine::ui::Label>("drop_label");
  m_startButton = getWidget<engine::ui::Button>("start_button");
  if (m_startButton) {
    m_startButton->setSize(engine::Size(100, 100));
    m_startButton->setTouchEnabled(true);
    m_startButton->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::TouchEventType type) { onStartBtnTouched(sender, type); });
    m_startAni = zr::animation::ZRCharactorManager::SharedCharactorManager()->createInstanceOfId("animation/nqt.chr",
                                                                                                 m_startButton);
    if (m_startAni) m_startAni->setPosition(engine::Vec2(50, 50));  // the button's centre
  }
  if (auto* label = getWidget<engine::ui::Label>("start_label")) label->setText(text("Battle_Start"));
  wireButton("speed_button", [this] { changeAniSpeed(); });
  wireButton("auto_btn", [this] { changeAuto(); });
  wireButton("auto_embattle_btn", [this] { autoEmbattle(); });
  if (auto* label = getWidget<engine::ui::Label>("auto_embattle_label")) {
    label->setText(text("AutoEmbattle"));
    label->setColor(UIUtil::getColorByType(2));
    label->setFontSize(20);
    UIUtil::setUILabelBold(label, 1);
    label->setPosition(label->getPosition() + engine::Vec2(5, -2));
  }
  wireButton("menu_button", [this] { showTopMenu(); });
  wireButton("exit_btn", [this] { quitBattleBeforeStart(); });
  if (engine::ui::Widget* bubbles = getWidgetByName("bubble_panel")) {
    // One bubble per lane, 102 apart: lane 0 stands at y 0 and lane 3 at 306.
    for (int i = 0; i < 5; ++i) {
      if (BattleBubble* bubble = BattleBubble::create()) {
        bubble->setPosition(engine::Vec2(0, i * 102.0f));
        bubbles->addChild(bubble, 1);
        m_laneBubbles[i] = bubble;
      }
    }
  }
  m_forbidBar = getWidgetByName("forbid_bar");
  m_forbidJobs[0] = getWidget<engine::ui::ImageView>("forbid_job1");
  m_forbidJobs[1] = getWidget<engine::ui::ImageView>("forbid_job2");
  m_forbidLabel = getWidget<engine::ui::Label>("forbid_label");
  if (m_forbidLabel) {
    m_forbidLabel->setText(text("SelectLevel_Limit"));
    m_forbidLabel->setFontSize(20);
    m_forbidLabel->setColor(engine::Color3B(123, 213, 43));
    UIUtil::setUILabelBoldStroke(m_forbidLabel, engine::Color3B(0, 0, 0), 2, 1);
  }
  m_skillBox = getWidgetByName("skill_bg");
  m_captainSkillImg = getWidgetByName("captainskill_img");
  m_friendSkillImg = getWidgetByName("friendskill_img");
  m_captainSkillTitle = getWidget<engine::ui::Label>("captainskill_title");
  m_friendSkillTitle = getWidget<engine::ui::Label>("friendskill_title");
  m_captainSkillName = getWidget<engine::ui::Label>("captainskill_name");
  m_friendSkillName = getWidget<engine::ui::Label>("friendskill_name");
  for (engine::ui::Label* title : {m_captainSkillTitle, m_friendSkillTitle}) {
    if (!title) continue;
    title->setText(text("CAPTAIN_SKILL"));
    title->setColor(UIUtil::getColorByType(10));
    title->setFontSize(20);
    UIUtil::setUILabelShadow(title, engine::Size(1, -1));
  }
  for (engine::ui::Label* name : {m_captainSkillName, m_friendSkillName}) {
    if (!name) continue;
    name->setFontSize(20);
    name->setColor(engine::Color3B(255, 255, 255));
    UIUtil::setUILabelShadow(name, engine::Size(1, -1));
  }
  if (auto* label = getWidget<engine::ui::Label>("info_label")) {
    label->setText(text("Battle_Lead"));
    label->setFontSize(18);
    label->setColor(engine::Color3B(123, 213, 43));
  }
  m_infoValueLabel = getWidget<engine::ui::Label>("info_value_label");
  m_combatValue = getWidget<engine::ui::Label>("combat_value");
  if (m_combatValue) m_combatValue->setColor(UIUtil::getColorByType(10));
  getWidgetByName("countdown_label");
  if (auto* label = getWidget<engine::ui::Label>("cardset_label")) {
    label->setFontSize(18);
    UIUtil::setUILabelStroke(label, engine::Color3B(0, 0, 0), 2);
  }
  wireButton("left_button", [this] { leftGroup(); });
  wireButton("right_button", [this] { rightGroup(); });
  // wireButton has already played the click when this test runs, so an arrow pressed during a
  // scroll sounds but turns no page. The hit areas below test first and stay silent.
  m_pageUp = wireButton("pageup", [this] {
    if (!m_pageView || !m_pageView->isScrolling()) pageUp();
  });
  m_pageDown = wireButton("pagedown", [this] {
    if (!m_pageView || !m_pageView->isScrolling()) pageDown();
  });
  for (const char* hit : {"pageup1", "pagedown1"}) {
    if (engine::ui::Widget* area = getWidgetByName(hit)) {
      area->setTouchEnabled(true);
      // The direction is read from the tag once, here, and copied into the listener: 0 is up,
      // anything else down. Changing the tag later has no effect.
      bool up = area->getTag() == 0;
      area->addTouchEventListener([this, up](engine::Ref*, engine::ui::TouchEventType type) {
        if (type != engine::ui::TOUCH_EVENT_ENDED || (m_pageView && m_pageView->isScrolling())) return;
        SoundManager::getInstance()->playButtonTouchEffect();
        if (up) {
          pageUp();
        } else {
          pageDown();
        }
      });
    }
  }
  getWidgetByName("card_bar");
  m_pageView = getWidget<engine::ui::PageView>("pageview");
  if (m_pageView) {
    m_pageView->setTouchEnabled(false);
    m_pageView->addEventListenerPageView([this](engine::Ref*, engine::ui::PageViewEventType) { reloadPageViews(); });
    engine::Size s = m_pageView->getContentSize();
    for (engine::ui::Layout* page : m_pages) {
      // Each page swaps the page view's width and height and takes the opposite rotation, which
      // cancels the view's own, so the cards stand upright once the page is inside. A view of 100
      // x 600 gets pages of 600 x 100.
      page->setSize(engine::Size(s.height, s.width));
      page->setRotation(-m_pageView->getRotation());
      for (int j = 0; j < kCardsPerPage; ++j) {
        BattleCardView* view = BattleCardView::create();
        if (!view) continue;
        view->setType(-1);
        // The tag is the card's slot on its page. Slots run downward from the page's origin: slot
        // 0 stands one view height below it, slot 2 three.
        view->setTag(j);
        view->setPosition(engine::Vec2(5, -(j + 1) * BattleCardView::kViewHeight));
        view->getCardButton()->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { onCardViewTouched(sender, type); });
        page->addChild(view, 1, j);
      }
    }
  }
  // The button's tag is the state: 0 leads to lookEnemyCards, any other value to lookBack. It is
  // read at each press, so code that switches the view must keep the tag in step.
  m_eye = wireButton("view_button", [this] {
    if (m_eye && m_eye->getTag() == 0) {
      lookEnemyCards();
    } else {
      lookBack();
    }
  });
  if (m_eye) {
    // A separate instance of the same character file as m_fightUIAni. No delegate is set on it
    // here, so its animation ends do not come to this layer.
    m_eyeAni = zr::animation::ZRCharactorManager::SharedCharactorManager()->createInstanceOfId("animation/ui_fight.chr",
                                                                                               m_eye);
    if (m_eyeAni) m_eyeAni->setPosition(engine::Vec2(m_eye->getSize().width / 2, m_eye->getSize().height / 2));
  }
  getWidgetByName("filter_panel");
  m_topStarPanel = getWidgetByName("top_star_filter_panel");
  m_topClassPanel = getWidgetByName("top_class_filter_panel");
  m_topDetail = getWidgetByName("top_detail_scroll_view");
  m_topMenu = getWidgetByName("top_menu_panel");
  m_starFilterImg = getWidget<engine::ui::ImageView>("star_filter_img");
  m_classFilterImg = getWidget<engine::ui::ImageView>("class_filter_img");
  // Both flags are set together because hideTopPanels clears both; setting one alone would leave
  // the panel half open.
  wireButton("star_filter_btn", [this] { if (m_topStarPanel) m_topStarPanel->setEnabled(true), m_topStarPanel->setVisible(true); });
  wireButton("class_filter_btn", [this] { if (m_topClassPanel) m_topClassPanel->setEnabled(true), m_topClassPanel->setVisible(true); });
  for (const char* name : {"star_filter_label", "class_filter_label"}) {
    if (auto* label = getWidget<engine::ui::Label>(name)) {
      label->setText(text(name[0] == 's' ? "StarName" : "ClassName"));
      label->setFontSize(22);
      UIUtil::setUILabelStroke(label, engine::Color3B(0, 0, 0), 2);
    }
  }
  for (engine::ui::Widget* panel : {m_topStarPanel, m_topClassPanel, m_topDetail, m_topMenu}) {
    if (!panel) continue;
    panel->setTouchEnabled(true);
    // A touch released on any of these panels closes all four, not just the one touched.
    panel->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
      if (type == engine::ui::TOUCH_EVENT_ENDED) hideTopPanels();
    });
  }
  // The buttons are named by star value, not by index: 0 to 3 give star0, star3, star4 and star5.
  // The value is fixed in the listener here, while the class buttons below look theirs up at each
  // press.
  for (int i = 0; i < 4; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "star%d", getStarByStarFilter(i));
    int star = getStarByStarFilter(i);
    wireButton(name, [this, star] { onTopStarTouched(star); });
  }
  for (int i = 0; i <= 5; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "classbtn%d", i);
    wireButton(name, [this, i] { onTopClassTouched(getClassByClassFilter(i)); });
  }
  if (m_topMenu) {
    // Searches inside the menu panel, because the name exit_btn is also looked up in the whole
    // layout above and wired to quitBattleBeforeStart. Using that wider lookup here could put the
    // wrong way of quitting on the menu.
    auto menuButton = [this](const char* name, std::function<void()> then) {
      auto* button = dynamic_cast<engine::ui::Button*>(engine::ui::Helper::requireWidget(m_topMenu, name));
      if (!button) return;
      button->setTouchEnabled(true);
      button->addTouchEventListener([then](engine::Ref*, engine::ui::TouchEventType type) {
        if (type != engine::ui::TOUCH_EVENT_ENDED) return;
        SoundManager::getInstance()->playButtonTouchEffect();
        then();
      });
    };
    menuButton("exit_btn", [this] { quitBattleAfterStart(); });
    menuButton("continue_btn", [this] {
      onTopPanelHide();
      hideTopPanels();
    });
    menuButton("sound_btn", [this] { changeLegendState(); });
    m_soundButton = dynamic_cast<engine::ui::Button*>(engine::ui::Helper::requireWidget(m_topMenu, "sound_btn"));
    m_soundLabel = dynamic_cast<engine::ui::Label*>(engine::ui::Helper::requireWidget(m_topMenu, "sound_label"));
    if (auto* l = dynamic_cast<engine::ui::Label*>(engine::ui::Helper::requireWidget(m_topMenu, "exit_label")))
      l->setText(text("BattleMenu_Quit"));
    if (auto* l = dynamic_cast<engine::ui::Label*>(engine::ui::Helper::requireWidget(m_topMenu, "continue_label")))
      l->setText(text("BattleMenu_Continue"));
  }
  wireButton("friend_super", [this] { useFreeSuper(); });
  getWidgetByName("friend_super_labelbg");
  getWidgetByName("friend_super_label");

  // The two skill ranges and the friend slot on the field panel.
  if (m_battlePanel) {
    // Both ranges are built alike, as a hidden layout with ten children tagged 0 to 9. The slot
    // points at the member that receives the layout, so one loop fills both. Depths -3 and -2 draw
    // the special range over the common one, and both under the friend area at -1.
    struct RangeSpec {
      engine::ui::Layout** slot;
      engine::Color3B colour;
      int z;
    } specs[] = {{&m_commonRange, engine::Color3B(255, 255, 255), -3}, {&m_specialRange, engine::Color3B(255, 126, 0), -2}};
    for (RangeSpec& spec : specs) {
      engine::ui::Layout* range = engine::ui::Layout::create();
      UIUtil::setUILayoutAttr(range, spec.colour, 150);
      range->setVisible(false);
      for (int i = 0; i < 10; ++i) {
        engine::ui::Layout* child = engine::ui::Layout::create();
        UIUtil::setUILayoutAttr(child, spec.colour, 150);
        range->addChild(child, 0, i);
      }
      m_battlePanel->addChild(range, spec.z);
      *spec.slot = range;
    }
    m_friendArea = engine::ui::ImageView::create();
    m_friendArea->loadTexture("UI/battle_960/fight_friend_bar.png");
    m_friendArea->setAnchorPoint(engine::Vec2(0, 0));
    m_friendArea->setTouchEnabled(true);
    m_friendArea->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::TouchEventType type) { onFriendAreaTouched(sender, type); });
    m_battlePanel->addChild(m_friendArea, -1);
    m_friendCardView = BattleCardView::create();
    if (m_friendCardView) {
      m_friendCardView->setIsEnemy(false);
      m_friendCardView->setRole(2);
      m_friendCardView->setType(0);
      m_friendCardView->getCardButton()->addTouchEventListener(
          [this](engine::Ref* sender, engine::ui::TouchEventType type) { onCardViewTouched(sender, type); });
      m_battlePanel->addChild(m_friendCardView, 1);
    }
  }
  // The two drag pieces hang on the root group at 101 rather than on the battle panel, so they
  // draw over siblings of lower depth. Their touches are off; otherwise a piece under the finger
  // could catch the touch meant for what lies beneath it.
  engine::ui::Widget* rootGroup = getTouchGroup()->getRootWidget();
  m_friendAreaDrag = engine::ui::ImageView::create();
  m_friendAreaDrag->loadTexture("UI/battle_960/fight_friend_bar.png");
  m_friendAreaDrag->setVisible(false);
  m_friendAreaDrag->setTouchEnabled(false);
  rootGroup->addChild(m_friendAreaDrag, 101);
  m_dragView = BattleCardView::create();
  if (m_dragView) {
    m_dragView->setVisible(false);
    m_dragView->getCardButton()->setTouchEnabled(false);
    rootGroup->addChild(m_dragView, 101);
  }
  // Must stay the last step: it stores each piece's present position as its shown place, so a
  // piece moved or created after this would be recorded wrongly or not at all.
  recordUIPositions();
}

void BattleBaseLayer::onEnter() {
  BaseLayer::onEnter();
  // Cells, figures and card views stand where the resolution class puts the
  // field, on this screen's geometry and on the rules' field alike.
  engine::Vec2 offset = UIUtil::getBattleSceneOffset();
  m_geometry.setSceneOffset(offset.x, offset.y);
  GetBattleMap()->setSceneOffset(offset.x, offset.y);
  // The resets run on entering as well as on leaving, so nothing they cover carries over from an
  // earlier visit. Data is set up before the interface, so customInitUI can rely on what
  // customInitData has done.
  resetAllData();
  resetCamera();
  customInitData();
  customInitUI();
}

void BattleBaseLayer::onExit() {
  // A shake may be under way when the screen is left; resetting the camera here ends it and puts
  // the field back in place.
  resetAllData();
  hideSkillRange();
  resetCamera();
  BaseLayer::onExit();
}

// The camera shake is not advanced here; updateCameraShake takes its own time step and has to be
// called separately.
void BattleBaseLayer::update(float dt) {
  updateRange(dt);
  updateCardLabels();
  updatePageVisable();
}

// Animation events come by two routes, this notification and actionOnCustomEvent, and both end in
// receiveAniEvent. An event sent both ways would be handled twice.
void BattleBaseLayer::addNotificationListener() {
  engine::NotificationCenter::getInstance()->addObserver(
      this, [this](engine::Ref* object) { receiveAniEvent(object); }, "battle_ani_event");
}

// Restores on each entry what a battle may have changed, since initUI runs only once: the start
// and eye animations, the drop count, the positions of field and panel, the hidden friend card and
// the closed top panels.
void BattleBaseLayer::customInitUI() {
  if (m_startAni) m_startAni->playAniByName("ingame_start", true);
  if (m_eyeAni) m_eyeAni->playAniByName("ui_ft_eye", true);
  if (m_dropLabel) {
    m_dropLabel->setTag(0);
    m_dropLabel->setText("x0");
  }
  m_fieldLayer->setPosition(engine::Vec2(0, 0));
  if (m_battlePanel) m_battlePanel->setPosition(engine::Vec2(0, 0));
  if (m_friendCardView) {
    m_friendCardView->setEnabled(false);
    m_friendCardView->setVisible(false);
    m_friendCardView->getCardButton()->setTouchEnabled(true);
  }
  for (engine::ui::Widget* panel : {m_topStarPanel, m_topClassPanel, m_topDetail, m_topMenu}) {
    if (!panel) continue;
    panel->setEnabled(false);
    panel->setVisible(false);
  }
  refreshLegendState();
  refreshCombatValuePanel(false);
}

void BattleBaseLayer::showCardDetailWhenTouchCardView(CardData*) {
  // The card detail is the game scene's pop-up; a derived screen without it shows nothing.
}

void BattleBaseLayer::showTopMenu() {
  if (m_topMenu) {
    m_topMenu->setEnabled(true);
    m_topMenu->setVisible(true);
  }
  // Called even when the layout has no menu panel. The star and class filter buttons open their
  // panels without this call.
  onTopPanelShow();
}

void BattleBaseLayer::onStartBtnTouched(engine::Ref*, engine::ui::TouchEventType phase) {
  if (phase == engine::ui::TOUCH_EVENT_ENDED) SoundManager::getInstance()->playButtonTouchEffect();
}

void BattleBaseLayer::onBackgroundTouched(engine::Ref*, engine::ui::TouchEventType phase) {
  if (phase == engine::ui::TOUCH_EVENT_ENDED) SoundManager::getInstance()->playButtonTouchEffect();
}

// ---- scene and limits ----

void BattleBaseLayer::loadMapId(int mapId) {
  // Loading the same map again keeps the picture, even one chosen at random, and the class limits.
  // Only the animations after this block start again.
  if (mapId != m_mapId) {
    m_mapId = mapId;
    std::string name;
    if (mapId == 0) {
      name = "level11.jpg";
    } else if (mapId == 1) {
      name = "level01.jpg";
    } else if (mapId == 2) {
      name = "level03.jpg";
    } else if (mapId != -1) {
      // Any id outside -1 to 2 is looked up in the map table, and one of the row's non-empty scene
      // names is drawn at random. The cast to size_t makes the draw unsigned, so the index stays
      // below the list's size even for a negative number. An unknown id leaves the name empty,
      // which hides the background.
      const MapInfoDat* row = GetMapInfoConfig()->getDatByID(mapId);
      std::vector<std::string> scenes;
      if (row) {
        for (const std::string& scene : row->getScenePictures())
          if (!scene.empty()) scenes.push_back(scene);
      }
      // An empty list draws nothing: no picture rather than a division by zero.
      if (!scenes.empty()) name = scenes[static_cast<size_t>(RandomUtil::nextInt()) % scenes.size()] + ".jpg";
    }
    m_scenePicture = name;
    if (!name.empty()) m_background->initWithFile("scene/" + name);
    m_background->setVisible(!name.empty());
    extendSceneToWindow();
    // Reads m_mapId, so it has to come after the assignment at the top of this block.
    loadForbidden();
  }
  if (m_sceneAni) {
    // Characters 5 and 6 of the picture name number its animation; a short
    // or unnumbered name gives 0.
    int number = 0;
    // For example, level03.jpg has 03 at these places and plays scene_03a, while level11.jpg plays
    // scene_11a. The length is tested first because substr throws when its start lies past the end
    // of the string.
    if (m_scenePicture.size() >= 7) number = std::atoi(m_scenePicture.substr(5, 2).c_str());
    char animation[24];
    std::snprintf(animation, sizeof animation, "scene_%02da", number);
    m_sceneAni->setPosition(getBgAnimationPosition());
    m_sceneAni->playAniByName(animation, true);
  }
  if (m_fightUIAni) {
    m_fightUIAni->setPosition(engine::Vec2(70, 380));
    m_fightUIAni->playAniByName("ui_ft_jewel_a", true);
  }
}

void BattleBaseLayer::loadForbidden() {
  if (!m_forbidBar) return;
  // Maps up to 2 never reach the table and so show no limits. For the others the bar needs a
  // positive condition, and also the label and both icons, because the placing below uses all
  // three.
  const MapInfoDat* row = m_mapId > 2 ? GetMapInfoConfig()->getDatByID(m_mapId) : nullptr;
  if (!row || row->getCondition() <= 0 || !m_forbidLabel || !m_forbidJobs[0] || !m_forbidJobs[1]) {
    m_forbidBar->setEnabled(false);
    m_forbidBar->setVisible(false);
    return;
  }
  m_forbidBar->setEnabled(true);
  m_forbidBar->setVisible(true);
  std::vector<int> classes = row->getLimitClasses();
  float width = m_forbidLabel->getContentSize().width;
  // At most two classes are shown. An icon without a class is hidden and adds nothing to the row's
  // width.
  for (size_t i = 0; i < 2; ++i) {
    bool shown = i < classes.size();
    m_forbidJobs[i]->setVisible(shown);
    if (!shown) continue;
    m_forbidJobs[i]->loadTexture(ResourceHelper::getCardClassMainImgName(classes[i]));
    width += m_forbidJobs[i]->getContentSize().width;
  }
  float labelWidth = m_forbidLabel->getContentSize().width;
  // Centres the row on x 0. The label is anchored at its right edge, so x is where the text ends
  // and the icons begin. With a label 100 wide and two icons of 40, the width is 180 and x is 10:
  // the text runs from -90 to 10 and the icons are placed at 30 and 70. The second place is worked
  // out from the first icon's width, so the two are taken as equally wide.
  float x = -(width / 2 - labelWidth);
  m_forbidLabel->setAnchorPoint(engine::Vec2(1, 0.5f));
  m_forbidLabel->setPositionX(x);
  float first = m_forbidJobs[0]->getContentSize().width;
  m_forbidJobs[0]->setPositionX(x + first / 2);
  m_forbidJobs[1]->setPositionX(x + 1.5f * first);
}

void BattleBaseLayer::loadSkills(int captainSkillId, int friendSkillId) {
  if (!m_skillBox) return;
  // An id of -1 stands for no skill; with neither present the whole box is hidden.
  if (captainSkillId == -1 && friendSkillId == -1) {
    m_skillBox->setVisible(false);
    return;
  }
  m_skillBox->setVisible(true);
  bool both = captainSkillId != -1 && friendSkillId != -1;
  // With both skills the box is 64 high, its middle is 32 and the rows sit at 45 and 19. A single
  // skill gets a box of 32 and sits at its middle, 16, whichever of the two it is.
  m_skillBox->setContentSize(engine::Size(m_skillBox->getContentSize().width, both ? 64.0f : 32.0f));
  auto placeRow = [](engine::ui::Widget* img, engine::ui::Label* title, engine::ui::Label* name, bool shown, float y,
                     int skillId) {
    for (engine::ui::Widget* w : {img, static_cast<engine::ui::Widget*>(title), static_cast<engine::ui::Widget*>(name)}) {
      if (!w) continue;
      w->setVisible(shown);
      w->setPositionY(y);
    }
    if (!shown || !title || !name) return;
    // An id the skill table does not know gives an empty name rather than keeping the previous
    // one. The name is then placed from the title's width, 5 to the right of it, so the title's
    // text must already be set.
    const SkillInfoDat* row = GetSkillInfoConfig()->getDatByID(skillId);
    name->setText(row ? row->getSkillName() : std::string());
    name->setPosition(engine::Vec2(title->getPositionX() + title->getContentSize().width + 5, title->getPositionY()));
  };
  float mid = m_skillBox->getContentSize().height / 2;
  placeRow(m_captainSkillImg, m_captainSkillTitle, m_captainSkillName, captainSkillId != -1, mid + (both ? 13 : 0),
           captainSkillId);
  placeRow(m_friendSkillImg, m_friendSkillTitle, m_friendSkillName, friendSkillId != -1, mid - (both ? 13 : 0),
           friendSkillId);
}

// ---- legend switch, filters, top panels ----

void BattleBaseLayer::refreshLegendState() {
  UserSetting* setting = SettingCache::getInstance()->getUserSetting();
  // Only a stored 1 means off. With no settings object the value is 0, so the animation counts as
  // on until it is switched off.
  int value = setting ? setting->getValue(UserSetting::getKey(kUserSettingBattleLegendAnimation, 0), 0) : 0;
  bool on = value != 1;
  if (m_soundLabel) m_soundLabel->setText(text(on ? "BattleMenu_LegendOn" : "BattleMenu_LegendOff"));
  if (m_soundButton) {
    const char* picture = on ? "UI/battle_960/button_effecton.png" : "UI/battle_960/button_effectoff.png";
    m_soundButton->loadTextures(picture, picture, picture);
  }
}

void BattleBaseLayer::changeLegendState() {
  UserSetting* setting = SettingCache::getInstance()->getUserSetting();
  if (setting) {
    const std::string key = UserSetting::getKey(kUserSettingBattleLegendAnimation, 0);
    int value = setting->getValue(key, 0);
    // Swaps 0 and 1; any other stored value becomes 0, which is on.
    int next = value == 0 || value == 1 ? 1 - value : 0;
    setting->save(next, key, GetGameData()->getPlayerData()->getUserId());
  }
  // Reads the setting again after the save, so the button shows what is stored. The notification
  // goes out even when there was no settings object to change.
  refreshLegendState();
  engine::NotificationCenter::getInstance()->postNotification("notify_battlelegendstatus");
}

int BattleBaseLayer::getStarByStarFilter(int index) {
  static const int kStars[] = {0, 3, 4, 5};
  // Star 0 means no filtering by stars, and an index out of range falls back to it.
  return index >= 0 && index < 4 ? kStars[index] : 0;
}

void BattleBaseLayer::onTopStarTouched(int star) {
  // The cards are refreshed only when the choice changes, but the panels close either way. Star 0
  // shows the common filter_all picture instead of a numbered one.
  if (star != m_starFilter) {
    m_starFilter = star;
    char picture[48];
    std::snprintf(picture, sizeof picture, "UI/battle_960/filter_star%d.png", star);
    if (m_starFilterImg) m_starFilterImg->loadTexture(star == 0 ? "UI/battle_960/filter_all.png" : picture);
    refreshCardView();
  }
  hideTopPanels();
}

void BattleBaseLayer::onTopClassTouched(int cardClass) {
  // Works like the star filter, with class 0 showing filter_all. The two choices are stored
  // separately, so changing one leaves the other in force.
  if (cardClass != m_classFilter) {
    m_classFilter = cardClass;
    char picture[48];
    std::snprintf(picture, sizeof picture, "UI/battle_960/filter_job%d.png", cardClass);
    if (m_classFilterImg) m_classFilterImg->loadTexture(cardClass == 0 ? "UI/battle_960/filter_all.png" : picture);
    refreshCardView();
  }
  hideTopPanels();
}

void BattleBaseLayer::hideTopPanels() {
  // Closing a panel that is already closed changes nothing, so callers need not know which is
  // open. onTopPanelHide follows on each call, even with nothing open, so its code must bear
  // running without an onTopPanelShow before it.
  for (engine::ui::Widget* panel : {m_topClassPanel, m_topStarPanel, m_topDetail, m_topMenu}) {
    if (!panel) continue;
    panel->setEnabled(false);
    panel->setVisible(false);
  }
  onTopPanelHide();
}

void BattleBaseLayer::showMoveCardError(int code) {
  // A code not listed here, such as 1 or 3, gives no key and therefore no message. Without a
  // screen host the message is dropped.
  const char* key = code == 2   ? "CardGroupError_Leadership"
                    : code == 4 ? "CardGroupError_RemoveLead"
                    : code == 5 ? "CardGroupError_RemoveFriend"
                    : code == 6 ? "CardGroupError_Friend"
                                : nullptr;
  ScreenHost* host = getScreenHost();
  if (key && host) host->showMsg(text(key));
}

// ---- camera shake ----

void BattleBaseLayer::shakeCamera(float duration, int amplitude) {
  coverShake(amplitude);
  // A new shake replaces one in progress: the time starts again from zero and the amplitudes do
  // not add up.
  m_shakeDuration = duration;
  m_shakeAmplitude = amplitude;
  m_shakeActive = 1;
  m_shakeElapsed = 0;
}

void BattleBaseLayer::resetCamera() {
  m_shakeDuration = 0;
  m_shakeAmplitude = 0;
  m_shakeActive = 0;
  m_shakeElapsed = 0;
  // Without this the field would stay at the last random offset. The null test allows a reset
  // before init has built the tree.
  if (m_cameraRoot) m_cameraRoot->setPosition(engine::Vec2(0, 0));
}

void BattleBaseLayer::updateCameraShake(float dt) {
  if (!m_shakeActive) return;
  // An amplitude of 0 would make the divisor below 0, so such a shake is ended here, as is one
  // without a duration.
  if (m_shakeDuration <= 0 || m_shakeAmplitude <= 0) {
    resetCamera();
    return;
  }
  m_shakeElapsed += dt;
  // Strictly greater, so a step landing exactly on the end still shakes. With a duration of 0.5
  // and steps of 0.25, the first two calls move the camera and the third, at 0.75, resets it.
  if (m_shakeElapsed > m_shakeDuration) {
    resetCamera();
    return;
  }
  // Presentation: the general random helper, never the battle's stream.
  int a = m_shakeAmplitude;
  // With an amplitude of 8 the divisor is 16, and a non-negative draw gives offsets from -8 to 7.
  // Each offset is counted from the origin and not from the last position, so the shake cannot
  // drift.
  int x = RandomUtil::nextInt() % (2 * a) - a;
  int y = RandomUtil::nextInt() % (2 * a) - a;
  m_cameraRoot->setPosition(engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
}

// ---- fight-UI animation ends ----

void BattleBaseLayer::actionOnAnimationEnd(zr::animation::ZRAnimation*, ZRCharaInst* instance) {
  if (!instance) return;
  // The animation's name decides the handler, and a name not listed is ignored. Card falls are
  // matched by a part of the name, so variants with a prefix or suffix count too; the others must
  // match exactly. At most one handler runs, and the name is not read again after it, so a handler
  // may start another animation.
  const std::string& name = instance->getCurrentAnimationName();
  if (name == "ui_ft_endlose" || name == "ui_ft_endwin") {
    onWinLoseAnimationFinish(instance);
  } else if (name == "ui_ft_start") {
    onVSAnimationFinish(instance);
  } else if (name == "ui_ft_jewel_b") {
    onThroneBrokeAnimationFinish(instance);
  } else if (name == "killstart") {
    onSuperSkillAnimationFinish(instance);
  } else if (name.find("ui_ft_cardfall") != std::string::npos) {
    onDropCardAnimationFinish(instance);
  }
}

void BattleBaseLayer::actionOnCustomEvent(engine::String* event, ZRCharaInst*) { receiveAniEvent(event); }

// ---- sliding pieces ----

void BattleBaseLayer::recordUIPositions() {
  // Each row holds a widget name and the offset from its shown to its hidden place: card_bar
  // slides 120 to the left, info_bar 120 up. The row without a name stands for the energy bar,
  // which is made in code and kept in a member. A row's index is also its index in the m_uiPieces,
  // m_uiShown and m_uiHidden arrays, so reordering rows changes what those indexes mean, and the
  // table needs at least kUIPieceCount rows.
  struct Piece {
    const char* name;
    float dx, dy;
  } pieces[] = {{"card_bar", -120, 0},      {"friend_super", -120, 0}, {"info_bar", 0, 120},
                {"countdown_bar", 0, 120},  {"dropbgimg", 0, 120},     {"exit_btn", 0, 120},
                {"menu_button", 0, 120},    {"forbid_bar", 0, 120},    {"filter_panel", 0, 120},
                {"start_button", 0, -120},  {"cardset_panel", 0, -120}, {"speed_button", 0, -120},
                {"auto_btn", 0, -120},      {"auto_embattle_btn", 0, -120}, {nullptr, 0, -120},
                {"skill_bg", 0, -120},      {"bubble_panel", 120, 0},  {"view_button", 0, 0},
                {"panel", 0, 0}};
  for (int i = 0; i < kUIPieceCount; ++i) {
    engine::Node* node = pieces[i].name ? getWidgetByName(pieces[i].name) : m_energyBar;
    // A missing widget is stored as null to keep the indexes aligned. Its two positions are not
    // set, so test the node before using them; moveView and placeView do that themselves.
    m_uiPieces[i] = node;
    if (!node) continue;
    m_uiShown[i] = node->getPosition();
    m_uiHidden[i] = node->getPosition() + engine::Vec2(pieces[i].dx, pieces[i].dy);
  }
  if (m_eye) {
    // Four places for the eye button: its own, 240 to the right of it, a mirrored place on the
    // other side and 120 to the left of that. In a window 960 wide with the button at x 900, they
    // are 900, 1140, 0 and -120.
    float winWidth = engine::Director::getInstance()->getWinSize().width;
    engine::Vec2 own = m_eye->getPosition();
    m_eyePositions[0] = own;
    m_eyePositions[1] = own + engine::Vec2(240, 0);
    m_eyePositions[2] = engine::Vec2(winWidth - own.x - 60, own.y);
    m_eyePositions[3] = m_eyePositions[2] - engine::Vec2(120, 0);
  }
}

void BattleBaseLayer::moveView(engine::Node* node, const engine::Vec2& point, bool show) {
  if (!node) return;
  // Stops a slide still running, so that two opposite ones do not fight over the node; the new one
  // starts from wherever the node is. All its other actions stop as well. Show comes before the
  // move and Hide after it, because the node would otherwise be invisible while it slides.
  node->stopAllActions();
  if (show) {
    node->runAction(engine::Sequence::create({engine::Show::create(), engine::MoveTo::create(0.24f, point)}));
  } else {
    node->runAction(engine::Sequence::create({engine::MoveTo::create(0.24f, point), engine::Hide::create()}));
  }
}

// The immediate counterpart of moveView: the node takes its place and visibility at once, without
// an action.
void BattleBaseLayer::placeView(engine::Node* node, const engine::Vec2& point, bool show) {
  if (!node) return;
  node->setVisible(show);
  node->setPosition(point);
}

// Orders views by ascending tag. The strict comparison gives false both ways for equal tags, which
// a sort needs from its predicate. Neither pointer may be null.
bool sorter_enemy_cards(const BattleCardView* a, const BattleCardView* b) { return a->getTag() < b->getTag(); }
