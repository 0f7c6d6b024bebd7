// TutorialLayer: the one tutorial overlay above every screen (the game
// scene's child at z 80, touch priority -80). A dimming panel that blocks
// touches, a dialogue bubble with portrait and speaker, a target lifted
// above the panel, a sliding finger, the opening story's skip button and
// texts, and the framed explanations of the card detail view. Screens read
// the sub-step and call its operations; moveToNextStep tells them all.
// The click hint and the opening story are character animations; the
// overlay watches the story for its text events and its end.
#pragma once
#include "animation/ZRCharaInstObserver.h"
#include "app/BaseLayer.h"
#include "engine/Geometry.h"

namespace zr::animation {
class ZRCharaInst;
}

namespace engine {
class LabelTTF;
class Node;
class Sprite;
namespace ui {
class Button;
class ImageView;
class Label;
class Layout;
}  // namespace ui
}  // namespace engine

// The click-hint animation's styles.
enum TutorialPointerStyle {
  kTutorialPointerStyle03 = 0,
  kTutorialPointerStyle04 = 1,
  kTutorialPointerStyle02 = 2,
  kTutorialPointerStyle01 = 3,
};

class TutorialLayer : public BaseLayer, public zr::animation::ZRCharaInstObserver {
 public:
  static constexpr int kTutorialSubStepIdle = 146;
  static constexpr int kSubStepTapAnywhere = 123;
  static constexpr int kSubStepCardDetailFirst = 136;
  static constexpr int kSubStepCardDetailLast = 142;
  static constexpr int kTouchPriority = -80;
  static constexpr int kStoryTag = 9572876;
  static constexpr const char* kNextStepNotification = "notify_tutorial_next_step";
  static constexpr const char* kStoryNextNotification = "notify_story_next";
  static constexpr const char* kDefaultPortrait = "card/big/story0002.png";
  static constexpr const char* kClickHintFile = "animation/ui_click.chr";
  static constexpr const char* kStoryFile = "animation/dt_story.chr";
  static constexpr const char* kStoryAnimation = "dt_stroy";
  // The click-hint animation of a pointer style; null for an unknown style.
  static const char* clickHintAnimation(int style);

  // The kinds of dialogue a tap answers (see onBackgroundTouched).
  enum DialogueKind { kDialogueStep = 0, kDialogueStory = 1, kDialogueClose = 2 };

  ZR_SCREEN_CREATE_FUNC(TutorialLayer)
  ~TutorialLayer() override;
  bool init() override;

  virtual int getTutorialSubStep() const { return m_subStep; }
  virtual void setTutorialSubStep(int subStep) { m_subStep = subStep; }
  // The first sub-step of a main step (146 from step 9 on).
  static int firstSubStepOf(int mainStep);

  void moveToNextStep();
  void showTutorialText(const std::string& text, const std::string& portrait, int side, int portraitFlip,
                        const std::string& speaker, bool story);
  void showTutorialTextWithTarget(const std::string& text, engine::Node* node);
  void showTutorialArrow(engine::Node* node, int style);
  void showTutorialFinger(const engine::Vec2& from, const engine::Vec2& to);
  void showTutorialCardDetailRect(engine::Node* node);
  void playTutorialAnimation();
  void setTutorialBackgroundOpacity(int opacity);
  void enableTutorialTouch();
  void deactivate();
  bool isActive() const;
  void reset();
  void resetAllData();
  // After login: the sub-step of the game data's main step; the main step.
  int checkStartSubStep();

  // Story texts as the story animation's events slide them ("word1"..."word5").
  void actionOnCustomEvent(const std::string& event);
  void actionOnAnimationEnd();
  void actionOnAnimationEnd(zr::animation::ZRAnimation* animation, zr::animation::ZRCharaInst* instance) override;
  void actionOnCustomEvent(engine::String* event, zr::animation::ZRCharaInst* instance) override;

  engine::Node* getTarget() const { return m_target; }
  bool isTextAnimating() const { return m_textAnimating; }
  bool isCardDetailShown() const { return m_cardDetail; }
  int getDialogueKind() const { return m_dialogueKind; }
  engine::ui::Layout* getPanel() const { return m_panel; }
  engine::ui::Button* getSkipButton() const { return m_skipButton; }
  zr::animation::ZRCharaInst* getClickHint() const { return m_clickHint; }

  void onBackgroundTouched(engine::Ref* sender, engine::ui::TouchEventType type);
  void onSkipTouched(engine::Ref* sender, engine::ui::TouchEventType type);

 private:
  void buildExtras();
  void bindTarget(engine::Node* node);
  void giveBackTargetToItsParent();
  void panelOn(int opacity);
  void startTextAnimation(int side);
  void textAnimationFromRightToCenter(const std::string& text);
  void textAnimationFromCenterToLeft(const std::string& next);
  void placeTeachingLine(const engine::Vec2& at, bool mirrored, const char* nameKey, const char* textKey);
  void showCorners(const engine::Vec2& centre, const engine::Size& half, float rotation);

  int m_subStep = 0;
  engine::Node* m_target = nullptr;
  engine::Node* m_targetParent = nullptr;
  engine::Vec2 m_targetPosition;
  int m_targetZ = 0;
  bool m_textAnimating = false;
  bool m_cardDetail = false;
  int m_dialogueKind = kDialogueStep;

  engine::ui::Layout* m_panel = nullptr;
  engine::ui::ImageView* m_arrow = nullptr;
  engine::ui::ImageView* m_finger = nullptr;
  engine::ui::ImageView* m_bubble = nullptr;
  engine::ui::ImageView* m_portrait = nullptr;
  engine::ui::Label* m_text = nullptr;
  engine::ui::Label* m_name = nullptr;
  engine::Vec2 m_bubbleBase, m_portraitBase, m_textBase, m_nameBase;

  zr::animation::ZRCharaInst* m_clickHint = nullptr;  // retained, made on first use
  engine::LabelTTF* m_storyLabel = nullptr;
  engine::ui::Button* m_skipButton = nullptr;
  engine::Sprite* m_teachingLine = nullptr;
  engine::LabelTTF* m_teachingName = nullptr;
  engine::LabelTTF* m_teachingText = nullptr;
  engine::Sprite* m_frame = nullptr;
  engine::Node* m_corners = nullptr;
  engine::Sprite* m_corner[4] = {nullptr, nullptr, nullptr, nullptr};
};
