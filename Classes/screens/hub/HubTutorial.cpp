/*
 * Passes the hub screens' tutorial requests to the scene's overlay and answers their questions
 * about the current step. The main step comes from the game data and the sub-step from the
 * overlay, so either can be absent without the other. Moves, texts, arrows and story lines go
 * through record() before they reach the overlay, which keeps the last one and a running count
 * even when nothing can be shown.
 */
#include "screens/hub/HubTutorial.h"

#include "app/GameScene.h"
#include "app/util/LocalizationUtil.h"
#include "data/model/GameData.h"
#include "data/model/TutorialData.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "screens/login/TutorialLayer.h"

namespace {
constexpr const char* kTag = "HubTutorial";

// The screens pass these styles straight to the overlay.
constexpr bool sameStyle(HubTutorial::PointerStyle hub, TutorialPointerStyle overlay) {
  return static_cast<int>(hub) == static_cast<int>(overlay);
}
// arrow() takes a plain int and hands it on unchanged, so renumbering either enum must stop the
// build here.
static_assert(sameStyle(HubTutorial::kPointerClick03, kTutorialPointerStyle03) &&
              sameStyle(HubTutorial::kPointerClick04, kTutorialPointerStyle04) &&
              sameStyle(HubTutorial::kPointerClick02, kTutorialPointerStyle02) &&
              sameStyle(HubTutorial::kPointerClick, kTutorialPointerStyle01));

// Looked up on each call and not stored, so a replaced or removed overlay leaves no stale pointer.
TutorialLayer* overlay() {
  GameScene* scene = GameScene::getInstance();
  return scene ? dynamic_cast<TutorialLayer*>(scene->getTutorialLayer()) : nullptr;
}
}  // namespace

HubTutorial::Request HubTutorial::s_last;
int HubTutorial::s_count = 0;

int HubTutorial::step() {
  TutorialData* t = GetGameData()->getTutorialData();
  // Without tutorial data the tutorial reads as finished, so screens behave normally.
  return t ? t->getStep() : TutorialData::kStepDone;
}

bool HubTutorial::inMainTutorial() {
  TutorialData* t = GetGameData()->getTutorialData();
  return t && t->isInTutorial();
}

int HubTutorial::subStep() {
  TutorialLayer* t = overlay();
  return t ? t->getTutorialSubStep() : kSubStepIdle;
}

FreewillTutorialData* HubTutorial::guide() { return GetGameData()->getFwTutorialData(); }

void HubTutorial::record(const Request& r) {
  // The target is copied as a plain pointer and not retained; it may be gone by the time
  // lastRequest() is read.
  s_last = r;
  ++s_count;
  if (overlay()) return;
  engine::logTag(kTag, "no tutorial overlay: %s %s%s (style %d) not shown", r.kind.c_str(), r.text.c_str(),
                 r.target ? (" on " + r.target->getName()).c_str() : "", r.style);
}

void HubTutorial::moveOn() {
  // Recorded before the overlay moves, so that requests made in answer to the move come later and
  // stay the last ones.
  record({"next", "", nullptr, -1});
  if (TutorialLayer* t = overlay()) t->moveToNextStep();
}

void HubTutorial::deactivate() {
  if (TutorialLayer* t = overlay()) t->deactivate();
}

void HubTutorial::text(const char* key) {
  std::string text = LocalizationUtil::getInstance()->getDataByKey(key);
  record({"text", text, nullptr, -1});
  if (TutorialLayer* t = overlay()) t->showTutorialText(text, "", 0, 0, "", true);
}

void HubTutorial::arrow(engine::Node* target, int style) {
  // A missing target is dropped without being recorded or counted.
  if (!target) return;
  record({"arrow", "", target, style});
  if (TutorialLayer* t = overlay()) t->showTutorialArrow(target, style);
}

// Not a recorded request: without an overlay the value is lost and subStep() still reads 146.
void HubTutorial::setSubStep(int subStep) {
  if (TutorialLayer* t = overlay()) {
    t->setTutorialSubStep(subStep);
    return;
  }
  engine::logTag(kTag, "no tutorial overlay: sub-step %d not kept", subStep);
}

bool HubTutorial::storyLine(const std::string& text, const std::string& portrait, int side, int flip,
                            const std::string& speaker) {
  // The record has no field for the side, so it goes in style.
  record({"story", speaker + ": " + text, nullptr, side});
  TutorialLayer* t = overlay();
  if (!t) return false;
  t->showTutorialText(text, portrait, side, flip, speaker, true);
  return true;
}
