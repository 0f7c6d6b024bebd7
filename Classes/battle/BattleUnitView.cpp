// Building, placing, the figure's animations, walking, glows and death.
#include "battle/BattleUnitView.h"

#include "animation/ZRCharaInst.h"
#include "animation/ZRCharactorManager.h"
#include "app/ResourceHelper.h"
#include "app/SettingCache.h"
#include "app/SoundManager.h"
#include "app/UserSetting.h"
#include "battle/AnimationMgr.h"
#include "battle/BattleFontNode.h"
#include "battle/BattleSpecialSkillBar.h"
#include "battle/BattleSpeed.h"
#include "battle/rules/BattleCard.h"
#include "battle/rules/BattleCardSkill.h"
#include "battle/rules/BattleMap.h"
#include "battle/rules/BattleTypes.h"
#include "battle/rules/GameLogic.h"
#include "data/config/SkillInfoDat.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/LabelBMFont.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "engine/String.h"

using zr::animation::ZRCharaInst;

namespace {

// Must match the list in positionedNodes().
constexpr int kNodeCount = 5;
constexpr float kWalkSeconds = 0.6333333333333333f;  // 19 frames at 30 per second
constexpr float kCardWidth = 82;
// The tile's lower-left corner from the figure's attach point, so that the
// 86 x 106 tile is centred on the figure.
const engine::Vec2 kTileOrigin(-48, -36);

bool endsWith(const std::string& s, const char* tail) {
  std::string t(tail);
  return s.size() >= t.size() && s.compare(s.size() - t.size(), t.size(), t) == 0;
}

// Turns "card_move_m" into "card_move", so that names can be compared without regard to direction.
std::string withoutMirror(const std::string& name) {
  return endsWith(name, "_m") ? name.substr(0, name.size() - 2) : name;
}

bool isWalk(const std::string& name) {
  return name == "card_move" || name == "card_movefast" || name == "card_moveslow";
}

// The extra reference belongs to the view and is given back in its destructor, so the node stays
// valid even if the layer drops it first.
engine::Node* newNode() {
  engine::Node* node = engine::Node::create();
  node->retain();
  return node;
}

// May return null, which callers have to test. With a null parent the instance is left unattached.
ZRCharaInst* newInstance(const char* file, engine::Node* parent, int z) {
  ZRCharaInst* instance = zr::animation::ZRCharactorManager::SharedCharactorManager()->createInstanceOfId(file, nullptr);
  if (instance && parent) parent->addChild(instance, z);
  return instance;
}

engine::Vec2 cellPosition(int pos) {
  BattleMap::ScreenPoint p = GetBattleMap()->getCardPosition(pos);
  return engine::Vec2(p.x, p.y);
}

}  // namespace

engine::Vec2 BattleUnitView::tilePoint(float x, float y) { return kTileOrigin + engine::Vec2(x, y); }

BattleUnitView::BattleUnitView(BattleCard* card) : m_card(card) { m_card->retain(); }

// The nodes can still be null here if initRenderer() never ran. The card is released last, because
// the figure under m_cardNode has it as its delegate.
BattleUnitView::~BattleUnitView() {
  for (auto& held : m_buffAnis) held.second->release();
  for (int i = 0; i < kNodeCount; ++i) {
    engine::Node* node = positionedNodes(i);
    if (!node) continue;
    node->removeFromParentAndCleanup(true);
    node->release();
  }
  if (m_waitingSoul) {
    GetAnimationMgr()->stopAndRemoveGlobalAni(m_waitingSoul);
    m_waitingSoul->release();
  }
  m_card->release();
}

// The five nodes that stand at the card's place, for i from 0 to 4. They are null until
// initRenderer(), and the loops that show, place or move them rely on it having run.
engine::Node* BattleUnitView::positionedNodes(int i) const {
  engine::Node* nodes[kNodeCount] = {m_cardNode, m_buffNode, m_skillNode, m_fontNode, m_imageNode};
  return nodes[i];
}

// A delay of 0 or less runs the callback inside this call. Otherwise it is given in battle time,
// so 1 second at speed 2 becomes 0.5 real seconds. The wait is an action of m_skillNode and is
// lost if that node is cleaned up first.
void BattleUnitView::runLater(float delay, std::function<void()> then) {
  if (delay <= 0) {
    then();
    return;
  }
  m_skillNode->runAction(engine::Sequence::create(
      {engine::DelayTime::create(delay / battleSpeedFactor()), engine::CallFunc::create(std::move(then))}));
}

// ---- building and placing ----

void BattleUnitView::initRenderer() {
  m_state = kStateIdle;
  m_dropped = m_deadShown = m_deathPresented = false;
  m_displayedHp = m_card->getHPLimit();
  // These five are siblings in the battle layer instead of one tree, since each is drawn at its
  // own height there. They therefore have to be moved and shown together.
  m_cardNode = newNode();
  m_buffNode = newNode();
  m_skillNode = newNode();
  m_fontNode = newNode();
  m_imageNode = newNode();
  // The inner nodes are not retained: their parents keep them alive. Back at -1 and fore at 1
  // leave the figure, added at 0, between them.
  m_cardForeNode = engine::Node::create();
  m_cardBackNode = engine::Node::create();
  m_aniForeNode = engine::Node::create();
  m_cardNode->addChild(m_cardBackNode, -1);
  m_cardNode->addChild(m_cardForeNode, 1);
  // The tile's pictures are laid out from its lower-left corner.
  engine::Node* back = engine::Node::create();
  back->setPosition(kTileOrigin);
  m_cardBackNode->addChild(back, 0);
  engine::Node* fore = engine::Node::create();
  fore->setPosition(kTileOrigin);
  m_cardForeNode->addChild(fore, 0);
  m_buffNode->addChild(m_aniForeNode, 0);
  // Lets a fade of the card node reach the pictures below it.
  m_cardNode->setCascadeOpacityEnabled(true);

  char name[96];
  std::snprintf(name, sizeof name, "UI/battlecard_960/fight_card_bg%d.png", m_card->getQuality());
  m_bgPicture = engine::Sprite::create(name);
  if (m_bgPicture) {
    m_bgPicture->setAnchorPoint(engine::Vec2(0, 0));
    back->addChild(m_bgPicture, 0);
    // Cards of big type 3 get a second picture, also chosen by quality, centred on the first.
    if (m_card->getBigType() == 3) {
      std::snprintf(name, sizeof name, "UI/battlecard_960/fight_card_bgb%d.png", m_card->getQuality());
      if (engine::Sprite* big = engine::Sprite::create(name)) {
        engine::Size s = m_bgPicture->getContentSize();
        big->setPosition(engine::Vec2(s.width / 2, s.height / 2));
        m_bgPicture->addChild(big, 1);
      }
    }
  }
  m_hpBar = engine::Sprite::create(m_card->getCamp() == kCampEnemy ? "UI/battlecard_960/fight_line_red.png"
                                                                   : "UI/battlecard_960/fight_line_green.png");
  if (m_hpBar) {
    m_hpBar->setTextureRect(engine::Rect(0, 0, 66, 5));
    // Anchored at its lower-left corner, so a narrower rect shortens the bar from the right.
    m_hpBar->setAnchorPoint(engine::Vec2(0, 0));
    m_hpBar->setPosition(engine::Vec2(12, 13));
    fore->addChild(m_hpBar, 2);
  }
  BattleCardSkill* special = m_card->getSpecialSkill();
  const SkillInfoDat* specialInfo = special ? special->getSkillInfo() : nullptr;
  // Without a special skill that needs preparation m_prepareBar stays null, and its users test for
  // that. It is created hidden.
  if (specialInfo && specialInfo->getPrepareRounds() > 0) {
    m_prepareBar = BattleSpecialSkillBar::create();
    if (m_prepareBar) {
      m_prepareBar->setPosition(engine::Vec2(-4, 50));
      m_prepareBar->loadSkill(specialInfo);
      m_prepareBar->setVisible(false);
      m_imageNode->addChild(m_prepareBar, 100);
    }
  }
  m_rolePicture = engine::Sprite::create("UI/battlecard_960/fight_card_friend.png");
  if (m_rolePicture) {
    m_rolePicture->setPosition(engine::Vec2(13, 93));
    m_rolePicture->setVisible(m_card->getRole() == kCardRoleFriend);
    fore->addChild(m_rolePicture, 3);
  }
  std::snprintf(name, sizeof name, "UI/battlecard_960/fight_cardjob%d.png", m_card->getQuality());
  m_classBg = engine::Sprite::create(name);
  if (m_classBg) {
    m_classBg->setPosition(engine::Vec2(69, 30));
    fore->addChild(m_classBg, 3);
    m_classPicture = engine::Sprite::create(ResourceHelper::getCardClassImgName(m_card->getCardClass()));
    if (m_classPicture) {
      engine::Size s = m_classBg->getContentSize();
      m_classPicture->setPosition(engine::Vec2(s.width / 2, s.height / 2));
      m_classPicture->setScale(0.5f);
      m_classBg->addChild(m_classPicture, 1);
    }
  }
  m_countPicture = engine::Sprite::create("UI/battlecard_960/fight_card_numbg.png");
  if (m_countPicture) {
    m_countPicture->setPosition(engine::Vec2(73, 92));
    // The count badge stays hidden until setTop() finds a stack to count.
    m_countPicture->setVisible(false);
    fore->addChild(m_countPicture, 4);
  }
  m_countLabel = engine::LabelBMFont::create("", "UI/font/white18_blackstroke.fnt");
  if (m_countLabel) {
    m_countLabel->setColor(engine::Color3B(255, 241, 211));
    m_countLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    m_countLabel->setPosition(engine::Vec2(72, 93));
    m_countLabel->setScale(0.7f);
    m_countLabel->setVisible(false);
    fore->addChild(m_countLabel, 5);
  }
  initAni();
  // Comes after the background picture is made, because the glows are centred by its size.
  refreshLegendAnimation();
  setToCurrentPos();
}

// If the figure cannot be created the view goes on without one, and the methods that play or bind
// check m_figure.
void BattleUnitView::initAni() {
  m_figure = newInstance(kFigureFile, m_cardNode, 0);
  if (!m_figure) return;
  // The card observes its figure and hands what it hears to the view.
  m_figure->setDelegate(m_card);
  bindPic("");
  m_figure->setPosition(engine::Vec2(-5, 24));
  m_figure->playAniByName(getAniName("card_idle"), 0, battleFps(nullptr, 0), true);
  // Hung on the figure's "replace" point, the tile pictures and the effects in front follow the
  // figure's movement within its animations.
  for (engine::Node* node : {m_cardForeNode, m_cardBackNode, m_aniForeNode}) m_figure->attach(node, "replace");
}

// An empty name selects the card's own fight picture, while "x.png" becomes
// "card/fight/fight_x.png". The choice is recorded even when there is no figure to put it on.
void BattleUnitView::bindPic(const std::string& name) {
  m_currentPicture = name.empty() ? m_card->getFightPicture() + ".png" : "card/fight/fight_" + name;
  if (!m_figure) return;
  static const char* kFigures[] = {"card_idle",       "card_move",      "card_movefast",     "card_moveslow",
                                   "card_attacked",   "card_dead",      "card_fight_far",    "card_fight_near",
                                   "card_skill",      "card_skill_self", "card_miss",        "card_body_glow",
                                   "card_body_unglow", "card_bossskill"};
  // The replacement is made for one animation at a time, so an animation left out of the list
  // would keep the placeholder body.
  for (const char* figure : kFigures) {
    std::string adjusted = getAniName(figure);
    m_figure->replaceContent("card_body_hd.png", nullptr, adjusted.c_str(), m_currentPicture);
    // A walk may be played in the other direction while in chaos.
    if (isWalk(figure)) {
      // For an enemy card adjusted is "card_move" and the other is "card_move_m"; for a player
      // card it is the reverse. Both directions are covered whether or not chaos is active now.
      std::string other = adjusted == figure ? std::string(figure) + "_m" : std::string(figure);
      m_figure->replaceContent("card_body_hd.png", nullptr, other.c_str(), m_currentPicture);
    }
  }
}

// The card node is sorted by its cell, while its buff, skill and image nodes get fixed heights in
// the layer. Texts go under the layer's shared font node, found by tag 80300. Call it after
// initRenderer().
void BattleUnitView::addToWorld(engine::Node* layer) {
  if (!layer || !m_cardNode) return;
  layer->addChild(m_cardNode, BattleMap::getZOrder(m_card->getPosId(), m_card->getGridCount()));
  layer->addChild(m_buffNode, 80100);
  layer->addChild(m_skillNode, 80200);
  layer->addChild(m_imageNode, 80400);
  if (auto* fonts = dynamic_cast<BattleFontNode*>(layer->getChildByTag(80300))) fonts->addChild(m_fontNode, 0);
  if (GetGameLogic()->getBattleType() == kBattleTypePvp) initPvpOutline();
}

void BattleUnitView::initPvpOutline() {
  engine::Sprite* outline = engine::Sprite::create(m_card->getCamp() == kCampPlayer ? "UI/pvp_960/fight_card_greenbg.png"
                                                                                   : "UI/pvp_960/fight_card_redbg.png");
  if (!outline) return;
  outline->setAnchorPoint(engine::Vec2(0, 0));
  outline->setPosition(kTileOrigin - engine::Vec2(3, 3));
  // Order -1 puts the outline under the tile's pictures, which sit at 0 in the same node.
  m_cardBackNode->addChild(outline, -1);
}

// For the view shown on top of a cell. The badge appears just for enemies with at least two alive:
// a count of 3 shows "3", a count of 1 shows nothing, and player cards never have it.
void BattleUnitView::setTop(int liveCount) {
  setPosId();
  bool badge = m_card->getCamp() == kCampEnemy && liveCount >= 2;
  if (badge && m_countLabel) m_countLabel->setString(std::to_string(liveCount));
  if (m_countLabel) m_countLabel->setVisible(badge);
  if (m_countPicture) m_countPicture->setVisible(badge);
}

void BattleUnitView::setNotTop(int liveCount) {
  setPosId();
  if (m_countLabel) m_countLabel->setVisible(false);
  if (m_countPicture) m_countPicture->setVisible(false);
}

void BattleUnitView::setPosId() {
  // A raised card keeps its height; sorting it by cell here would drop it back among the others.
  if (!m_cardNode || m_cardNode->getZOrder() == kRaisedZOrder) return;
  int z = BattleMap::getZOrder(m_card->getPosId(), m_card->getGridCount());
  if (m_cardNode->getParent()) {
    // Goes through the parent so that its children are sorted again; a node without a parent just
    // stores the value for later.
    m_cardNode->getParent()->reorderChild(m_cardNode, z);
  } else {
    m_cardNode->setZOrder(z);
  }
}

void BattleUnitView::setVisable(bool visible) {
  for (int i = 0; i < kNodeCount; ++i) positionedNodes(i)->setVisible(visible);
}

bool BattleUnitView::isVisible() const { return m_cardNode && m_cardNode->isVisible(); }

engine::Vec2 BattleUnitView::getPosition() const { return m_cardNode ? m_cardNode->getPosition() : engine::Vec2(); }

// Places the nodes at the card's cell at once, without a walk.
void BattleUnitView::setToCurrentPos() {
  engine::Vec2 at = cellPosition(m_card->getPosId());
  for (int i = 0; i < kNodeCount; ++i) positionedNodes(i)->setPosition(at);
}

// Duration and delay are real seconds here, so callers divide by the battle speed first.
void BattleUnitView::moveNode(const engine::Vec2& to, float duration, float delay) {
  for (int i = 0; i < kNodeCount; ++i) {
    engine::Node* node = positionedNodes(i);
    // Stopping by tag ends just the earlier move, which would otherwise pull against the new one.
    // Other actions, such as a callback waiting in runLater(), keep running.
    node->stopActionByTag(kMoveActionTag);
    engine::Action* move = engine::MoveTo::create(duration, to);
    if (delay != 0) move = engine::Sequence::create({engine::DelayTime::create(delay), engine::MoveTo::create(duration, to)});
    // The tag goes on the outermost action, the sequence when there is a delay, so that the next
    // call can find and stop the whole of it.
    move->setTag(kMoveActionTag);
    node->runAction(move);
  }
}

// ---- figure animations ----

std::string BattleUnitView::getAniName(const std::string& name) const {
  // Player cards use the "_m" animations and enemy cards the plain ones. In chaos the walks swap:
  // a player card plays "card_move" and an enemy "card_move_m".
  bool mirrored = m_card->getCamp() == kCampPlayer;
  // In chaos the card walks backward: its walk faces the other way.
  if (isWalk(name) && m_card->checkBuff(kEffectChaos)) mirrored = !mirrored;
  return mirrored ? name + "_m" : name;
}

std::string BattleUnitView::getRealMoveAniName() const {
  int change = m_card->getAdditionMoveSpeed();
  return change > 0 ? "card_movefast" : change < 0 ? "card_moveslow" : "card_move";
}

// Uses the same sign test as getRealMoveAniName(), so the fast walk goes with 2 and the slow one
// with 0.5. The size of the change does not matter. Both must be changed together.
float BattleUnitView::getMoveSpeedAniScale() const {
  int change = m_card->getAdditionMoveSpeed();
  return change > 0 ? 2.0f : change < 0 ? 0.5f : 1.0f;
}

void BattleUnitView::prePlayAni(const std::string& adjusted) {
  if (withoutMirror(adjusted) != "card_bossskill" && m_figure && m_figure->getCurrentAnimationName() == adjusted)
    stopBossBuff();
}

void BattleUnitView::stopBossBuff() {
  // Walks over a copy, because removing a child changes the list being read.
  for (engine::Node* child : std::vector<engine::Node*>(m_aniForeNode->getChildren())) {
    auto* instance = dynamic_cast<ZRCharaInst*>(child);
    if (instance && instance->getCurrentAnimationName() == "buff_boss_buff") {
      instance->stopAllActions();
      instance->removeFromParentAndCleanup(true);
    }
  }
}

// The common path behind the other play methods: picks the real walk and direction, asks
// canPlayAni() unless forced, adds the effects that go with the animation, then records the state
// and starts the figure. Delay and duration are in battle time, and a duration of 0 means the
// default frame rate.
void BattleUnitView::playAni(const std::string& requested, int state, float delay, float duration, bool force) {
  std::string name = requested;
  if (name == "card_move") {
    name = getRealMoveAniName();
    // A walk of 0.7 becomes 0.35 when fast and 1.4 when slow; a duration of 0 stays 0.
    duration /= getMoveSpeedAniScale();
  }
  std::string adjusted = getAniName(name);
  // Leaves before any effect is created, so a refused hit or death shows no glow or soul either.
  if (!m_figure || (!force && !canPlayAni(state))) return;
  if (name == "card_attacked") playEffectAni("card_hurtedred", delay, 0);
  if (name == "card_dead") playEffectAni("card_deadsoul", delay, 0);
  if (name == "card_skill" || name == "card_skill_self") {
    if (ZRCharaInst* glow = effectInstance(m_aniForeNode, 0)) {
      glow->setPosition(tilePoint(41, 51));
      // Removed by this view at its end (actionOnAnimationEnd), not by itself.
      glow->playAniByName("card_body_glow", 0, battleFps(nullptr, 0), 1, false, delay / battleSpeedFactor());
    }
  }
  if (name == "card_bossskill") {
    // A repeated request must not stack a second loop. This effect gets no delegate and stays
    // until stopBossBuff() removes it.
    bool playing = false;
    for (engine::Node* child : m_aniForeNode->getChildren()) {
      auto* instance = dynamic_cast<ZRCharaInst*>(child);
      if (instance && instance->getCurrentAnimationName() == "buff_boss_buff") playing = true;
    }
    if (!playing) {
      if (ZRCharaInst* boss = newInstance(kEffectsFile, m_aniForeNode, 0)) boss->playAniByName("buff_boss_buff", true);
    }
  }
  m_state = state;
  m_figure->setVisible(true);
  prePlayAni(adjusted);
  // A 21-frame animation asked to last 0.7 runs at 30 frames per second, or 60 at battle speed 2.
  float fps = battleFps(m_figure->getAnimationByName(adjusted), duration);
  m_figure->playAniByName(adjusted, 0, fps, name == "card_bossskill" ? 0 : 1, false, delay / battleSpeedFactor());
}

void BattleUnitView::playAniWithDelay(const std::string& name, int state, float delay, bool force) {
  playAni(name, state, delay, 0, force);
}

void BattleUnitView::playAniWithGcd(const std::string& name, int state, bool force) {
  // The gcd counts tenths of a second: 15 gives an animation of 1.5 seconds at speed 1.
  playAni(name, state, 0, m_card->getGcd() * 0.1f, force);
}

void BattleUnitView::playAni(const std::string& name, int state, bool force) { playAni(name, state, 0, 0, force); }

// Skips canPlayAni(), so it works from any state, and does not touch the boss effect.
void BattleUnitView::forcePlayIdleAnimation() {
  m_state = kStateIdle;
  if (m_figure) m_figure->playAniByName(getAniName("card_idle"), 0, battleFps(nullptr, 0), true);
}

void BattleUnitView::stopPreparing() {
  if (m_prepareBar) m_prepareBar->setVisible(false);
  // Needed as well as the idle animation, which would leave the looping boss effect in front of
  // the card.
  stopBossBuff();
  forcePlayIdleAnimation();
}

void BattleUnitView::playMoveAnimation(int pos) {
  float duration = (1.0f / battleSpeedFactor()) * kWalkSeconds / getMoveSpeedAniScale();
  moveNode(cellPosition(pos), duration, 0);
  // Passed unscaled, unlike the slide's duration above: playAni() applies the walk scale and the
  // battle speed itself, and scaling here too would count them twice.
  playAni("card_move", kStateMove, 0, 0.7f, true);
  // The step is heard just while the cell's index divided by the lane count is 10 or less.
  if (pos / kBattleLaneCount <= 10) SoundManager::getInstance()->playEffect("sound/effect/UI/walk.mp3", false);
}

void BattleUnitView::fakeMoveForward() {
  float duration = (1.0f / battleSpeedFactor()) * kWalkSeconds / getMoveSpeedAniScale();
  engine::Vec2 at = cellPosition(m_card->getPosId());
  // Cells whose quotient is 0 step left and the rest step right, by one card width. The card's own
  // cell is not changed, so setToCurrentPos() would bring it back.
  at.x += (m_card->getPosId() / kBattleLaneCount) == 0 ? -kCardWidth : kCardWidth;
  moveNode(at, duration, 0);
  playAni("card_move", kStateMove, 0, 0.7f, true);
  SoundManager::getInstance()->playEffect("sound/effect/UI/walk.mp3", false);
}

// ---- effects on the card ----

ZRCharaInst* BattleUnitView::effectInstance(engine::Node* parent, int z) {
  // With the view as delegate, actionOnAnimationEnd() hears the end of the effect and removes it,
  // so callers need not keep the pointer.
  ZRCharaInst* instance = newInstance(kEffectsFile, parent, z);
  if (instance) instance->setDelegate(this);
  return instance;
}

void BattleUnitView::playEffectAni(const std::string& name, float delay, float duration) {
  ZRCharaInst* instance = effectInstance(m_skillNode, 0);
  if (!instance) return;
  std::string played = getAniName(name);
  // Not every effect has to exist in both directions, so the plain name is tried when the mirrored
  // one is missing.
  if (!instance->getAnimationByName(played)) played = name;
  if (!instance->getAnimationByName(played)) {
    // With nothing to play no end would be reported, and the instance would stay under
    // m_skillNode.
    instance->removeFromParentAndCleanup(true);
    return;
  }
  instance->playAniByName(played, 0, battleFps(instance->getAnimationByName(played), duration), 1, false,
                          delay / battleSpeedFactor());
}

// ---- glows ----

void BattleUnitView::refreshLegendAnimation() {
  UserSetting* setting = SettingCache::getInstance()->getUserSetting();
  // A missing setting counts as 0, which leaves the glows on.
  int off = setting ? setting->getValue(UserSetting::getKey(kUserSettingBattleLegendAnimation, 0), 0) : 0;
  int status = m_card->getLegendAniStatus();
  // The layers add up with the status: 0 shows the first, 1 the first two, 2 all three, and a
  // negative value none.
  refreshLegend(m_legend[0], off == 0 && status >= 0, 1, "ui_cardorangedown_l1");
  refreshLegend(m_legend[1], off == 0 && status >= 1, 1, "ui_cardorangedown_l2");
  refreshLegend(m_legend[2], off == 0 && status >= 2, 3, "ui_cardorangeup_l");
}

// Takes the pointer by reference so that an instance created on first need is stored in m_legend.
// Later calls hide or show that one.
void BattleUnitView::refreshLegend(ZRCharaInst*& instance, bool show, int order, const std::string& name) {
  if (!show) {
    if (instance) {
      instance->stopAllActions();
      instance->setVisible(false);
    }
    return;
  }
  if (!instance) {
    instance = newInstance("animation/ui_orangecard_l.chr", m_cardBackNode, order);
    if (!instance) return;
    if (m_bgPicture) {
      engine::Size s = m_bgPicture->getContentSize();
      instance->setPosition(kTileOrigin + engine::Vec2(s.width / 2, s.height / 2));
    }
  }
  instance->setVisible(true);
  // A glow already playing is left alone, so repeated refreshes do not restart it. Hiding stops
  // its actions, which is why it starts anew when shown again.
  if (!instance->getActionByTag(ZRCharaInst::kPlayActionTag)) instance->playAniByName(name, true);
}

void BattleUnitView::refreshSuperSkillAni() {
  GameLogic* logic = GetGameLogic();
  if (logic->getBattleType() == kBattleTypePvp || logic->getIsRecord()) return;
  if (m_card->getUseSuperSkillStatus() == kSuperSkillUsable) {
    if (!m_superGlow) {
      m_superGlow = effectInstance(m_aniForeNode, kRaisedZOrder);
      if (!m_superGlow) return;
      m_superGlow->setPosition(tilePoint(41, 51));
    }
    // Starts the opening part just when the glow is hidden or idle. When that part ends,
    // actionOnAnimationEnd() goes on to the looping "fullskill".
    if (!m_superGlow->isVisible() || !m_superGlow->getActionByTag(ZRCharaInst::kPlayActionTag)) {
      m_superGlow->setVisible(true);
      m_superGlow->playAniByName("fullskillstart", 0, battleFps(nullptr, 0), 1, false, 0);
    }
  } else if (m_superGlow && m_superGlow->isVisible()) {
    m_superGlow->stopAllActions();
    m_superGlow->setVisible(false);
  }
}

// ---- observer ----

void BattleUnitView::actionOnAnimationEnd(zr::animation::ZRAnimation*, ZRCharaInst* instance) {
  // Also receives the figure's events, passed on by the card. The figure and the super skill glow
  // are handled first because the view keeps pointers to them; the removal at the end is for
  // one-shot effects.
  if (!instance) return;
  std::string name = withoutMirror(instance->getCurrentAnimationName());
  if (instance == m_figure) {
    if (name == "card_dead") {
      // A dead card does not return to idle.
      cardDeadAniFinish();
    } else if (name != "card_bossskill") {
      // Fights, idle, skills, hits, misses and walks all come back to idle.
      forcePlayIdleAnimation();
    }
    return;
  }
  if (instance == m_superGlow) {
    if (name == "fullskillstart") m_superGlow->playAniByName("fullskill", 0, battleFps(nullptr, 0), true);
    return;
  }
  // These last until the preparation is stopped, so the end of one round must not remove them.
  if (name == "card_bossskill" || name == "buff_boss_buff") return;
  instance->removeFromParentAndCleanup(true);
}

void BattleUnitView::actionOnCustomEvent(engine::String* event, ZRCharaInst*) {
  // Passes the event on to whoever listens for "battle_ani_event", without saying which instance
  // raised it.
  engine::NotificationCenter::getInstance()->postNotification("battle_ani_event", event);
}
