/*
 * Draws the tutorial over the running screen: dialogue with a portrait, pointers at controls, the
 * opening story and the card explanations. Everything sits on one panel that dims the screen and
 * catches touches. Each kind of display first calls reset, which clears the previous one and
 * returns a borrowed control, then sets up its own nodes and the panel. A touch, the story's end
 * or the skip button leads to moveToNextStep, which raises m_subStep and posts a notification for
 * whoever shows the next step.
 */
#include "screens/login/TutorialLayer.h"

#include "animation/ZRCharaInst.h"
#include "animation/ZRCharactorManager.h"
#include "app/UIUtil.h"
#include "app/util/LocalizationUtil.h"
#include "data/model/GameData.h"
#include "data/model/TutorialData.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/LayerColor.h"
#include "engine/String.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"

using namespace engine;

namespace {
constexpr int kExtrasZ = 10;
constexpr const char* kFont = "Arial Black.ttf";
constexpr const char* kSkipPlate = "UI/battle_960/button_auto.png";
constexpr const char* kSkipText = "UI/tutorial_960/text_skip.png";
constexpr const char* kTeachingLine = "UI/tutorial_960/teachingline.png";
constexpr const char* kCornerFrame = "UI/tutorial_960/teachingcardframe.png";
constexpr const char* kRectFrame = "UI/tutorial_960/teachingkuang.png";
constexpr const char* kCircleFrame = "UI/tutorial_960/teachingcircle.png";

// Where each main step's scripted part begins.
constexpr int kFirstSubSteps[] = {0, 2, 21, 31, 42, 50, 55, 64, 70};

const char* loc(const char* key) { return LocalizationUtil::getInstance()->getDataByKey(key); }

// Widgets report their size through getSize, plain nodes through the content size.
Size sizeOf(Node* node) {
  if (auto* w = dynamic_cast<ui::Widget*>(node)) return w->getSize();
  return node->getContentSize();
}

// Changing the texture alone would leave the sprite with its old rectangle, so the rectangle is
// set to the whole new picture. This also gives the sprite the content size that the frame
// placement measures. On failure the sprite keeps its old picture.
bool setPicture(Sprite* sprite, const std::string& file) {
  Texture2D* texture = TextureCache::getInstance()->addImage(file);
  if (!texture) return false;
  sprite->setTexture(texture);
  sprite->setTextureRect(Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
  return true;
}
}  // namespace

// The hint, the target and its parent were retained by this layer, so their references are dropped
// here.
TutorialLayer::~TutorialLayer() {
  if (m_clickHint) m_clickHint->removeFromParentAndCleanup(true);
  safeRelease(m_clickHint);
  safeRelease(m_target);
  safeRelease(m_targetParent);
}

// Main step 2 gives sub-step 21. A negative step starts at 0, and a step past the table, from 9
// on, gives the idle sub-step.
int TutorialLayer::firstSubStepOf(int mainStep) {
  if (mainStep < 0) return 0;
  if (mainStep >= static_cast<int>(sizeof(kFirstSubSteps) / sizeof(kFirstSubSteps[0]))) return kTutorialSubStepIdle;
  return kFirstSubSteps[mainStep];
}

bool TutorialLayer::init() {
  if (!BaseLayer::init() || !loadLayout("TutorialView")) return false;
  getTouchGroup()->setTouchPriority(kTouchPriority);
  m_panel = getWidget<ui::Layout>("panel");
  m_arrow = getWidget<ui::ImageView>("tutorial_arrow");
  m_finger = getWidget<ui::ImageView>("tutorial_finger");
  m_bubble = getWidget<ui::ImageView>("tutorial_text_bg");
  m_portrait = getWidget<ui::ImageView>("tutorial_role_img");
  m_text = getWidget<ui::Label>("tutorial_text");
  m_name = getWidget<ui::Label>("tutorial_name");
  // The arrow picture is the one widget the layout may lack; it is tested for null wherever it is
  // used.
  if (!m_panel || !m_finger || !m_bubble || !m_portrait || !m_text || !m_name) return false;
  m_panel->addTouchEventListener(this, ui::toucheventselector(&TutorialLayer::onBackgroundTouched));
  if (m_arrow) m_arrow->setVisible(false);
  UIUtil::setUILabelBasicAttr(m_text, kFont, 22, UIUtil::getColorByType(kColorTypeDarkBrown));
  UIUtil::setUILabelBasicAttr(m_name, kFont, 24, Color3B(255, 255, 255));
  UIUtil::setUILabelBoldStroke(m_name, Color3B(0, 0, 0), 2, 1);
  // The layout's places are recorded before anything moves. The dialogue animations slide and
  // mirror these nodes, and each new dialogue starts from these values.
  m_bubbleBase = m_bubble->getPosition();
  m_portraitBase = m_portrait->getPosition();
  m_textBase = m_text->getPosition();
  m_nameBase = m_name->getPosition();
  buildExtras();
  // Must follow buildExtras, since reset uses the skip button and others without a null test.
  reset();
  return true;
}

// Creates the nodes the layout file does not contain. They lie at z 10 on the panel, above the
// story instance, which is added without a z-order.
void TutorialLayer::buildExtras() {
  m_storyLabel = LabelTTF::create("", kFont, 30);
  m_storyLabel->enableStroke(Color3B(0, 0, 0), 3);
  m_panel->addChild(m_storyLabel, kExtrasZ);

  m_skipButton = ui::Button::create();
  m_skipButton->loadTextureNormal(kSkipPlate);
  if (Sprite* text = Sprite::create(kSkipText)) {
    Size plate = m_skipButton->getSize();
    text->setPosition(plate.width / 2, plate.height / 2 + 2);
    m_skipButton->addChild(text, 1);
  }
  Size win = Director::getInstance()->getWinSize();
  Size skip = m_skipButton->getSize();
  // Margins from the screen's right and top edges to the button's edges. On a 1136 by 640 iPhone 5
  // screen, a 100 by 40 button has its centre at 1136 - 50 - 108 = 978 and 640 - 20 - 20 = 600.
  float right = 20, top = 20;
  if (UIUtil::getUIFileResourceType() == kUIFileResourceTypeIphone5) right = 108;
  if (UIUtil::getUIFileResourceType() == kUIFileResourceTypeIpad) right = 52, top = 84;
  m_skipButton->setPosition(Vec2(win.width - skip.width / 2 - right, win.height - skip.height / 2 - top));
  m_skipButton->addTouchEventListener(this, ui::toucheventselector(&TutorialLayer::onSkipTouched));
  m_panel->addChild(m_skipButton, kExtrasZ);

  m_teachingLine = Sprite::create(kTeachingLine);
  // An empty sprite stands in for a missing picture, so later code can place the line and its
  // labels without null tests.
  if (!m_teachingLine) m_teachingLine = Sprite::create();
  m_teachingLine->setFlipY(true);
  m_teachingName = LabelTTF::create("", kFont, 22);
  m_teachingName->enableBold(2);
  m_teachingName->enableStroke(Color3B(0, 0, 0), 2);
  m_teachingName->setAnchorPoint(Vec2(0, 0.5f));
  m_teachingName->setPosition(50, 70);
  m_teachingText = LabelTTF::create("", kFont, 20);
  m_teachingText->setAnchorPoint(Vec2(0, 0.5f));
  m_teachingText->setPosition(50, 35);
  m_teachingLine->addChild(m_teachingName);
  m_teachingLine->addChild(m_teachingText);
  m_panel->addChild(m_teachingLine, kExtrasZ);

  m_frame = Sprite::create();
  m_panel->addChild(m_frame, kExtrasZ);
  m_corners = Node::create();
  // The corners run clockwise from the top left, the order showCorners relies on. One picture
  // serves all four by flipping, and each anchor lies at the outer corner, so a sprite's position
  // is the corner of the frame itself.
  const Vec2 anchors[4] = {Vec2(0, 1), Vec2(1, 1), Vec2(1, 0), Vec2(0, 0)};
  const bool flipX[4] = {false, true, true, false};
  const bool flipY[4] = {false, false, true, true};
  for (int i = 0; i < 4; ++i) {
    m_corner[i] = Sprite::create(kCornerFrame);
    if (!m_corner[i]) m_corner[i] = Sprite::create();
    m_corner[i]->setAnchorPoint(anchors[i]);
    m_corner[i]->setFlipX(flipX[i]);
    m_corner[i]->setFlipY(flipY[i]);
    m_corners->addChild(m_corner[i]);
  }
  m_panel->addChild(m_corners, kExtrasZ);
}

// ---------------------------------------------------------------------------
// Panel, reset and steps

void TutorialLayer::panelOn(int opacity) {
  m_panel->setVisible(true);
  m_panel->setEnabled(true);
  m_panel->setTouchEnabled(true);
  setTutorialBackgroundOpacity(opacity);
}

void TutorialLayer::setTutorialBackgroundOpacity(int opacity) {
  m_panel->setBackGroundColorOpacity(opacity < 0 ? 0 : opacity > 255 ? 255 : opacity);
}

// Makes the panel catch touches like panelOn but leaves the current dimming as it is.
void TutorialLayer::enableTutorialTouch() {
  m_panel->setVisible(true);
  m_panel->setEnabled(true);
  m_panel->setTouchEnabled(true);
}

// Hides the panel without returning a lifted target; reset does that.
void TutorialLayer::deactivate() {
  // A disabled panel draws nothing either: a dimmer left over a screen that
  // takes touches again would look like a hang.
  m_panel->setEnabled(false);
  m_panel->setTouchEnabled(false);
  m_panel->setVisible(false);
  stopAllActions();
  unscheduleAllSelectors();
}

// Both flags are needed: during the finger hint the panel is enabled but lets touches through, and
// then this is false.
bool TutorialLayer::isActive() const { return m_panel->isEnabled() && m_panel->isTouchEnabled(); }

// Returns the borrowed control, then stops and hides each display node. It leaves m_subStep and
// m_cardDetail alone, so a display can call it without losing its place in the tutorial. The panel
// ends up disabled, and the caller turns it on again.
void TutorialLayer::reset() {
  giveBackTargetToItsParent();
  for (Node* n : std::initializer_list<Node*>{m_bubble, m_portrait, m_finger, m_arrow, m_clickHint, m_storyLabel,
                                              m_skipButton, m_teachingLine, m_frame, m_corners, m_text, m_name}) {
    // The arrow may be missing from the layout, and the click hint does not exist until
    // showTutorialArrow first needs it.
    if (!n) continue;
    n->stopAllActions();
    n->setVisible(false);
  }
  m_skipButton->setTouchEnabled(false);
  m_panel->setEnabled(false);
  m_panel->setVisible(false);
  m_panel->setTouchEnabled(true);
  setTutorialBackgroundOpacity(0);
}

void TutorialLayer::resetAllData() {
  reset();
  m_subStep = 0;
  m_textAnimating = false;
  m_cardDetail = false;
}

// Sets the sub-step from the saved main step but returns the main step, not the sub-step.
int TutorialLayer::checkStartSubStep() {
  const int step = GetGameData()->getTutorialData()->getStep();
  m_subStep = firstSubStepOf(step);
  return step;
}

// The order matters: the sub-step is raised before the notification, so receivers see the new one,
// and reset and the dimming come before it too, so they do not wipe out what a receiver shows.
void TutorialLayer::moveToNextStep() {
  ++m_subStep;
  reset();
  panelOn(100);
  NotificationCenter::getInstance()->postNotification(kNextStepNotification, nullptr);
  if (Node* story = m_panel->getChildByTag(kStoryTag)) story->removeFromParentAndCleanup(true);
}

// ---------------------------------------------------------------------------
// Lifted targets

void TutorialLayer::bindTarget(Node* node) {
  giveBackTargetToItsParent();
  if (!node || !node->getParent()) return;
  m_target = node;
  // Leaving the parent drops the parent's reference, so the node needs one from here to survive
  // the move. The parent is retained too, so that it still exists when the node goes back.
  m_target->retain();
  m_targetParent = node->getParent();
  m_targetParent->retain();
  m_targetPosition = node->getPosition();
  m_targetZ = node->getZOrder();
  // The position is taken through world space so the control stays at the same place on screen: at
  // (30, 40) in a parent whose origin is at (200, 100), it lies at (230, 140) in the world.
  Vec2 world = m_targetParent->convertToWorldSpace(m_targetPosition);
  // Without cleanup the node keeps its running actions and schedules across the move.
  node->removeFromParentAndCleanup(false);
  node->setPosition(m_panel->convertToNodeSpace(world));
  m_panel->addChild(node, m_targetZ);
}

// Undoes bindTarget, restoring the saved position and z-order. With nothing lifted it does
// nothing, so reset may call it at any time.
void TutorialLayer::giveBackTargetToItsParent() {
  if (!m_target || !m_targetParent) return;
  m_target->removeFromParentAndCleanup(false);
  m_target->setPosition(m_targetPosition);
  m_targetParent->addChild(m_target, m_targetZ);
  safeRelease(m_target);
  safeRelease(m_targetParent);
}

// ---------------------------------------------------------------------------
// Dialogue

void TutorialLayer::showTutorialText(const std::string& text, const std::string& portrait, int side, int portraitFlip,
                                     const std::string& speaker, bool story) {
  reset();
  const bool mirrored = side != 0;
  if (Sprite* s = m_bubble->getSprite()) s->setFlipX(mirrored);
  const float flip = mirrored ? -1.f : 1.f;
  // The bubble's picture is flipped but its texts are not, so only their x changes sign: a text at
  // -180 moves to 180.
  m_text->setPosition(Vec2(m_textBase.x * flip, m_textBase.y));
  m_name->setPosition(Vec2(m_nameBase.x * flip, m_nameBase.y));
  if (!portrait.empty()) {
    m_portrait->loadTexture("card/big/" + portrait);
    // A given portrait is flipped by its own parameter, while the default one follows the side.
    if (Sprite* s = m_portrait->getSprite()) s->setFlipX(portraitFlip == 1);
  } else {
    m_portrait->loadTexture(kDefaultPortrait);
    if (Sprite* s = m_portrait->getSprite()) s->setFlipX(mirrored);
  }
  m_text->setText(text);
  if (!speaker.empty()) {
    m_name->setText(speaker);
    m_dialogueKind = story ? kDialogueStory : kDialogueClose;
  } else {
    m_name->setText(loc("NewPlayer_FriendName"));
    m_dialogueKind = kDialogueStep;
  }
  panelOn(100);
  startTextAnimation(side);
}

// Dialogue that also lifts a control. The binding must come after reset, which would hand the
// control straight back. Flips and positions are set to the left-hand layout because an earlier
// mirrored dialogue may have changed them.
void TutorialLayer::showTutorialTextWithTarget(const std::string& text, Node* node) {
  reset();
  bindTarget(node);
  m_portrait->loadTexture(kDefaultPortrait);
  if (Sprite* s = m_portrait->getSprite()) s->setFlipX(false);
  m_portrait->setPosition(m_portraitBase);
  m_dialogueKind = kDialogueStep;
  if (Sprite* s = m_bubble->getSprite()) s->setFlipX(false);
  m_text->setPosition(m_textBase);
  m_name->setPosition(m_nameBase);
  m_text->setText(text);
  m_name->setText(loc("NewPlayer_FriendName"));
  panelOn(100);
  startTextAnimation(0);
}

// Portrait and bubble slide in from opposite edges, run 50 past their places and settle back. The
// portrait takes 0.10 s and the bubble 0.15 s with its delay, so the text appears at 0.16 s, once
// both are at rest.
void TutorialLayer::startTextAnimation(int side) {
  const float w = Director::getInstance()->getWinSize().width;
  const Size portrait = m_portrait->getSize();
  const Size bubble = m_bubble->getSize();
  Vec2 target, start, bubbleStart;
  float d;
  if (side != 0) {
    // The right-hand place mirrors the layout's: on a width of 960, a base x of 150 becomes 810.
    target = Vec2(w - m_portraitBase.x, m_portraitBase.y);
    start = Vec2(w + portrait.width / 2, m_portraitBase.y);
    bubbleStart = Vec2(-bubble.width / 2, m_bubbleBase.y);
    d = 50;
  } else {
    target = m_portraitBase;
    start = Vec2(-portrait.width / 2, m_portraitBase.y);
    bubbleStart = Vec2(w + bubble.width / 2, m_bubbleBase.y);
    d = -50;
  }
  m_textAnimating = true;
  m_portrait->setVisible(true);
  m_portrait->setPosition(start);
  m_portrait->runAction(Sequence::create({MoveTo::create(0.07f, target + Vec2(-d, 0)), MoveTo::create(0.03f, target)}));
  m_bubble->setVisible(true);
  m_bubble->setPosition(bubbleStart);
  m_bubble->runAction(Sequence::create({DelayTime::create(0.05f), MoveTo::create(0.07f, m_bubbleBase + Vec2(d, 0)),
                                        MoveTo::create(0.03f, m_bubbleBase)}));
  m_text->setVisible(false);
  m_name->setVisible(false);
  m_text->runAction(Sequence::create({DelayTime::create(0.16f), Show::create(), CallFunc::create([this] {
                                        m_name->setVisible(true);
                                        // Touches on the dialogue are ignored until this point, so
                                        // a quick tap cannot pass over a text not yet shown. If
                                        // reset stops the sequence earlier, the flag stays set,
                                        // but it is read only while the portrait is visible.
                                        m_textAnimating = false;
                                      })}));
}

void TutorialLayer::onBackgroundTouched(Ref*, ui::TouchEventType type) {
  if (type != ui::TOUCH_EVENT_ENDED) return;
  // A visible portrait means a dialogue is open, and it takes the touch before the other cases.
  if (m_portrait->isVisible()) {
    if (m_textAnimating) return;
    if (m_dialogueKind == kDialogueStory) {
      NotificationCenter::getInstance()->postNotification(kStoryNextNotification, nullptr);
    } else if (m_dialogueKind == kDialogueClose) {
      deactivate();
    } else {
      moveToNextStep();
    }
    return;
  }
  if (m_cardDetail) {
    m_cardDetail = false;
    moveToNextStep();
  } else if (m_subStep == kSubStepTapAnywhere) {
    moveToNextStep();
  }
}

// ---------------------------------------------------------------------------
// Hints

void TutorialLayer::showTutorialArrow(Node* node, int style) {
  reset();
  bindTarget(node);
  const char* animation = clickHintAnimation(style);
  if (!m_clickHint) {
    m_clickHint = zr::animation::ZRCharactorManager::SharedCharactorManager()->createInstanceOfId(kClickHintFile, nullptr);
    // The instance is kept for later hints, and the extra reference keeps it alive while it is off
    // the panel.
    if (m_clickHint) m_clickHint->retain();
  }
  if (m_clickHint && animation && node) {
    m_clickHint->stopAllActions();
    m_clickHint->setVisible(true);
    if (m_clickHint->getParent() != m_panel) {
      m_clickHint->removeFromParentAndCleanup(false);
      m_panel->addChild(m_clickHint, node->getZOrder() + 1);
    } else {
      m_clickHint->setZOrder(node->getZOrder() + 1);
    }
    m_clickHint->playAniByName(animation, true);
    auto* widget = dynamic_cast<ui::Widget*>(node);
    const Size size = widget ? widget->getSize() : node->getContentSize();
    // The position marks the anchor, not the middle, so half the size less the anchor's share is
    // added. With anchor (0, 0), size 100 by 40 and scale 1, the hint moves by (50, 20). The
    // node's position is already in panel space, since bindTarget ran first.
    const Vec2 anchor = node->getAnchorPoint();
    m_clickHint->setPosition(node->getPosition() + Vec2((0.5f - anchor.x) * size.width * node->getScaleX(),
                                                        (0.5f - anchor.y) * size.height * node->getScaleY()));
  }
  panelOn(100);
}

const char* TutorialLayer::clickHintAnimation(int style) {
  switch (style) {
    case kTutorialPointerStyle03: return "ui_click03";
    case kTutorialPointerStyle04: return "ui_click04";
    case kTutorialPointerStyle02: return "ui_click02";
    case kTutorialPointerStyle01: return "ui_click";
    default: return nullptr;
  }
}

void TutorialLayer::showTutorialFinger(const Vec2& from, const Vec2& to) {
  reset();
  const Size size = m_finger->getSize();
  // Moves the picture half its width right and half its height down: at 80 by 100 the shift is
  // (40, -50). With a centred anchor this puts its top left corner on the given point.
  const Vec2 shift(size.width / 2, -size.height / 2);
  m_finger->setVisible(true);
  m_finger->setPosition(from + shift);
  // One round takes 2 s: 1.2 s of dragging and a 0.8 s pause, then a jump back to the start.
  m_finger->runAction(RepeatForever::create(Sequence::create(
      {MoveTo::create(1.2f, to + shift), DelayTime::create(0.8f), Place::create(from + shift)})));
  m_panel->setVisible(true);
  m_panel->setEnabled(true);
  // The player has to make the shown drag on the screen below, so the panel must not catch
  // touches.
  m_panel->setTouchEnabled(false);
  setTutorialBackgroundOpacity(0);
}

// ---------------------------------------------------------------------------
// Opening story

void TutorialLayer::playTutorialAnimation() {
  // A story left from an earlier call would share the tag by which the other methods find it.
  if (Node* old = m_panel->getChildByTag(kStoryTag)) old->removeFromParentAndCleanup(true);
  zr::animation::ZRCharaInst* story =
      zr::animation::ZRCharactorManager::SharedCharactorManager()->createInstanceOfId(kStoryFile, nullptr);
  if (story) {
    const Size ps = m_panel->getSize();
    story->setPosition(Vec2(ps.width / 2, ps.height / 2));
    story->setDelegate(this);
    story->setTag(kStoryTag);
    // Letterbox bars over the margins the design size leaves.
    struct Bar {
      float x, y, w, h;
    };
    // Coordinates count from the story's origin, which lies at the panel's centre. Type 2 leaves x
    // from -480 to 480 and y from -320 to 320 open, a 960 by 640 window; the other types get side
    // bars only, for the same 960 width.
    const std::vector<Bar> bars =
        UIUtil::getUIFileResourceType() == 2
            ? std::vector<Bar>{{-512, -384, 32, 768}, {480, -384, 32, 768}, {-512, -384, 1024, 64}, {-512, 320, 1024, 64}}
            : std::vector<Bar>{{-568, -320, 88, 640}, {480, -320, 88, 640}};
    for (const Bar& b : bars) {
      if (LayerColor* bar = LayerColor::create(Color4B(0, 0, 0, 255), b.w, b.h)) {
        bar->setPosition(Vec2(b.x, b.y));
        story->addChild(bar);
      }
    }
    m_panel->addChild(story);
    story->playAniByName(kStoryAnimation, false);
  }
  // Runs even if the story could not be created, so the skip button still offers a way on while
  // m_subStep is 0.
  panelOn(255);
  m_skipButton->setVisible(true);
  m_skipButton->setTouchEnabled(true);
}

void TutorialLayer::actionOnCustomEvent(const std::string& event) {
  // The first line has no predecessor to push out, so it enters at once; the later ones first send
  // the current line off to the left.
  if (event == "word1") {
    textAnimationFromRightToCenter(loc("MOVIE_TEXT1"));
    return;
  }
  static const char* const kLater[][2] = {
      {"word2", "MOVIE_TEXT2"}, {"word3", "MOVIE_TEXT3"}, {"word4", "MOVIE_TEXT4"}, {"word5", "MOVIE_TEXT5"}};
  for (const auto& row : kLater) {
    if (event == row[0]) textAnimationFromCenterToLeft(loc(row[1]));
  }
}

void TutorialLayer::textAnimationFromRightToCenter(const std::string& text) {
  const float pw = m_panel->getSize().width;
  m_storyLabel->stopAllActions();
  m_storyLabel->setString(text);
  m_storyLabel->setVisible(true);
  // Measured after the text is set, because the width depends on it.
  const float lw = m_storyLabel->getContentSize().width;
  m_storyLabel->setPosition(pw + lw / 2, 30);
  // Starts just past the right edge, runs 5 beyond the centre and comes back. With a panel of 960
  // and a text of 200 it goes from 1060 by -585 to 475, then to 480.
  std::vector<FiniteTimeAction*> steps = {EaseInOut::create(MoveBy::create(0.2f, Vec2(-(pw / 2 + lw / 2 + 5), 0)), 2),
                                          MoveBy::create(0.05f, Vec2(5, 0))};
  // No further line follows to push the last one out, so it waits 5 s and leaves by itself: from
  // 480 by -580 to -100, just out of sight.
  if (text == loc("MOVIE_TEXT5")) {
    steps.push_back(DelayTime::create(5));
    steps.push_back(EaseInOut::create(MoveBy::create(0.2f, Vec2(-(pw / 2 + lw / 2), 0)), 2));
  }
  m_storyLabel->runAction(Sequence::create(steps));
}

void TutorialLayer::textAnimationFromCenterToLeft(const std::string& next) {
  const float pw = m_panel->getSize().width;
  // This is the width of the line now on screen, not of the next one, as it is the old line that
  // must clear the edge.
  const float lw = m_storyLabel->getContentSize().width;
  m_storyLabel->stopAllActions();
  // The next text is captured by value because the callback runs after this method has returned.
  m_storyLabel->runAction(Sequence::create({EaseInOut::create(MoveBy::create(0.2f, Vec2(-(pw / 2 + lw / 2), 0)), 2),
                                            CallFunc::create([this, next] { textAnimationFromRightToCenter(next); })}));
}

void TutorialLayer::actionOnCustomEvent(engine::String* event, zr::animation::ZRCharaInst* instance) {
  // Events from animations other than the story are ignored.
  if (!event || !instance || instance->getCurrentAnimationName() != kStoryAnimation) return;
  actionOnCustomEvent(event->getCString());
}

void TutorialLayer::actionOnAnimationEnd(zr::animation::ZRAnimation*, zr::animation::ZRCharaInst* instance) {
  // A story that was already skipped is no longer a child of the panel, so a late end report does
  // not advance the tutorial a second time.
  if (!instance || instance->getTag() != kStoryTag || instance->getParent() != m_panel) return;
  // The instance is still inside its own play action: keep it alive past its removal.
  instance->setDelegate(nullptr);
  instance->retain();
  instance->autorelease();
  actionOnAnimationEnd();
}

void TutorialLayer::actionOnAnimationEnd() {
  if (Node* story = m_panel->getChildByTag(kStoryTag)) story->removeFromParentAndCleanup(true);
  m_skipButton->setVisible(false);
  m_skipButton->setTouchEnabled(false);
  moveToNextStep();
}

void TutorialLayer::onSkipTouched(Ref*, ui::TouchEventType type) {
  // The button belongs to sub-step 0. moveToNextStep raises the sub-step, so a second touch does
  // nothing.
  if (type != ui::TOUCH_EVENT_ENDED || m_subStep != 0) return;
  if (Node* story = m_panel->getChildByTag(kStoryTag)) {
    story->stopAllActions();
    story->removeFromParentAndCleanup(true);
  }
  m_skipButton->setVisible(false);
  m_skipButton->setTouchEnabled(false);
  moveToNextStep();
}

// ---------------------------------------------------------------------------
// Card-detail explanations

void TutorialLayer::placeTeachingLine(const Vec2& at, bool mirrored, const char* nameKey, const char* textKey) {
  m_teachingLine->setVisible(true);
  m_teachingLine->setFlipX(mirrored);
  m_teachingLine->setAnchorPoint(Vec2(0, 0));
  m_teachingLine->setPosition(at);
  const float lw = m_teachingLine->getContentSize().width;
  const Vec2 anchor = mirrored ? Vec2(1, 0.5f) : Vec2(0, 0.5f);
  const float x = mirrored ? lw - 50 : 50;
  m_teachingName->setAnchorPoint(anchor);
  m_teachingName->setPosition(x, 70);
  m_teachingName->setString(loc(nameKey));
  m_teachingText->setAnchorPoint(anchor);
  m_teachingText->setPosition(x, 35);
  m_teachingText->setString(loc(textKey));
}

// half holds half the frame's width and height, so (100, 60) puts the corners at 100 left and
// right and 60 above and below the centre. Rotating the parent node turns all four together.
void TutorialLayer::showCorners(const Vec2& centre, const Size& half, float rotation) {
  m_corners->setVisible(true);
  m_corners->setPosition(centre);
  m_corners->setRotation(rotation);
  m_corner[0]->setPosition(-half.width, half.height);
  m_corner[1]->setPosition(half.width, half.height);
  m_corner[2]->setPosition(half.width, -half.height);
  m_corner[3]->setPosition(-half.width, -half.height);
}

// Lifts one part of the card view, frames it and adds an explanation chosen by m_subStep. A null
// node leaves the panel switched off by reset.
void TutorialLayer::showTutorialCardDetailRect(Node* node) {
  reset();
  if (!node) return;
  const Vec2 p = node->getPosition();
  const Size size = sizeOf(node);
  const float s = node->getScale();
  const float rotation = node->getRotation();
  bindTarget(node);
  panelOn(150);
  // Tells onBackgroundTouched that the next touch ends the explanation, including in a sub-step
  // without a case below.
  m_cardDetail = true;
  // After the lift the target's position is in panel space, which the frames need. The position
  // read earlier serves if the node could not be lifted.
  const Vec2 centre = m_target ? m_target->getPosition() : p;
  const float x = centre.x, y = centre.y, w = size.width, h = size.height;
  const bool ipad = UIUtil::getUIFileResourceType() == kUIFileResourceTypeIpad;
  auto frame = [this](const char* file, float scale, float rot, const Vec2& at) {
    setPicture(m_frame, file);
    m_frame->setScale(scale);
    m_frame->setRotation(rot);
    m_frame->setPosition(at);
    m_frame->setVisible(true);
  };
  switch (m_subStep) {
    case 136:
      // Leaves 25 free on each side: a width of 200 at scale 1 gives a half width of 125.
      showCorners(Vec2(x, y), Size((w * s + 50) / 2, (h * s + 50) / 2), rotation);
      placeTeachingLine(Vec2(x + 270, y + 370), false, "DETAIL_TUTORIAL_RARITY_NAME", "DETAIL_TUTORIAL_RARITY_DESC");
      break;
    case 137:
      frame(kRectFrame, 0.8f, 90, Vec2(x + w / 2, y + h / 2));
      placeTeachingLine(Vec2(x + w, y + h), false, "DETAIL_TUTORIAL_STAR_NAME", "DETAIL_TUTORIAL_STAR_DESC");
      break;
    case 138:
    case 140: {
      frame(kCircleFrame, 1, 0, Vec2(x, y));
      const Size c = m_frame->getContentSize();
      const bool lv = m_subStep == 138;
      placeTeachingLine(Vec2(x + 0.2f * c.width, y + 0.2f * c.height), false,
                        lv ? "DETAIL_TUTORIAL_LV_NAME" : "DETAIL_TUTORIAL_CLASS_NAME",
                        lv ? "DETAIL_TUTORIAL_LV_DESC" : "DETAIL_TUTORIAL_CLASS_DESC");
      break;
    }
    case 139: {
      frame(kCircleFrame, 1.2f, 0, Vec2(x - 14, y));
      const Size c = m_frame->getContentSize();
      const float lw = m_teachingLine->getContentSize().width;
      // The line runs to the left here, so its whole width is subtracted. With a circle 100 wide
      // and a line of 300 it starts at x - 334 and its right end is at x - 34.
      placeTeachingLine(Vec2(x - 14 - 0.2f * c.width - lw, y + 0.2f * c.height), true, "DETAIL_TUTORIAL_LEAD_NAME",
                        "DETAIL_TUTORIAL_LEAD_DESC");
      break;
    }
    case 141:
      showCorners(Vec2(x, y), Size((w * s + 60) / 2, (h * s + 60) / 2), rotation);
      placeTeachingLine(Vec2(x + 40, y + h + 10), false, "DETAIL_TUTORIAL_SKILLS_NAME", "DETAIL_TUTORIAL_SKILLS_DESC");
      break;
    case 142: {
      // The frame is loaded first with a provisional position, because its final place depends on
      // the size of the picture.
      frame(kRectFrame, 1.5f, 90, Vec2());
      // Turned a quarter: the scaled width runs up the screen.
      const float fw = m_frame->getContentSize().width * 1.5f, fh = m_frame->getContentSize().height * 1.5f;
      // Puts the turned frame's left edge at x - 50 and its top 26 above y + h, or 16 on iPad. A
      // 200 by 60 picture gives fw 300 and fh 90, so the centre lies at x - 5 and y + h - 124.
      m_frame->setPosition(x + fh / 2 - 50, y + h - fw / 2 + (ipad ? 16 : 26));
      placeTeachingLine(Vec2(x + 60, y + h - (ipad ? 10 : 5)), false, "DETAIL_TUTORIAL_SUPERSKILL_NAME",
                        "DETAIL_TUTORIAL_SUPERSKILL_DESC");
      break;
    }
    default:
      break;
  }
}
