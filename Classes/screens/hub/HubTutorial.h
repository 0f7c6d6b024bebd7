// HubTutorial: how the hub screens reach the tutorial: the main step and the
// branch mask (game data), the feature guide, and the scene's tutorial
// overlay. What a screen asks of the overlay (move on, a text, an arrow, a
// story line) is kept as the last request, which tests read; without an
// overlay the sub-step reads as idle and each request is logged.
#pragma once
#include <string>

#include "data/model/FreewillTutorialData.h"

namespace engine {
class Node;
}

class HubTutorial {
 public:
  static constexpr const char* kNextStepNotification = "notify_tutorial_next_step";
  static constexpr const char* kStoryNextNotification = "notify_story_next";
  static constexpr int kSubStepIdle = 146;
  // The overlay's click-hint styles, each named after the animation it
  // plays ("ui_click03", "ui_click04", "ui_click02", "ui_click").
  enum PointerStyle { kPointerClick03 = 0, kPointerClick04 = 1, kPointerClick02 = 2, kPointerClick = 3 };

  struct Request {
    std::string kind;  // "next", "text", "arrow", "off"
    std::string text;
    engine::Node* target = nullptr;
    int style = -1;
  };

  static int step();
  static bool inMainTutorial();
  static int subStep();
  static void moveOn();
  static void deactivate();
  static void text(const char* key);
  static void arrow(engine::Node* target, int style);
  static void setSubStep(int subStep);
  // One story row on the overlay; false when there is no overlay to wait
  // for the tap that asks for the next row.
  static bool storyLine(const std::string& text, const std::string& portrait, int side, int flip,
                        const std::string& speaker);
  static FreewillTutorialData* guide();

  static const Request& lastRequest() { return s_last; }
  static int requestCount() { return s_count; }

 private:
  static void record(const Request& r);
  static Request s_last;
  static int s_count;
};
