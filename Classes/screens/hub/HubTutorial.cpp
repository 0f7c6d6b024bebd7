#include "screens/hub/HubTutorial.h"

#include "app/util/LocalizationUtil.h"
#include "data/model/GameData.h"
#include "data/model/TutorialData.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace {
constexpr const char* kTag = "HubTutorial";
}

HubTutorial::Request HubTutorial::s_last;
int HubTutorial::s_count = 0;

int HubTutorial::step() {
  TutorialData* t = GetGameData()->getTutorialData();
  return t ? t->getStep() : TutorialData::kStepDone;
}

bool HubTutorial::inMainTutorial() {
  TutorialData* t = GetGameData()->getTutorialData();
  return t && t->isInTutorial();
}

int HubTutorial::subStep() { return kSubStepIdle; }

FreewillTutorialData* HubTutorial::guide() { return GetGameData()->getFwTutorialData(); }

void HubTutorial::record(const Request& r) {
  s_last = r;
  ++s_count;
  engine::logTag(kTag, "no tutorial overlay: %s %s%s (style %d) not shown", r.kind.c_str(), r.text.c_str(),
                 r.target ? (" on " + r.target->getName()).c_str() : "", r.style);
}

void HubTutorial::moveOn() { record({"next", "", nullptr, -1}); }

void HubTutorial::deactivate() {
  // Nothing is shown, so there is nothing to take down; not logged, as every
  // screen entry outside the tutorial asks for it.
}

void HubTutorial::text(const char* key) {
  record({"text", LocalizationUtil::getInstance()->getDataByKey(key), nullptr, -1});
}

void HubTutorial::arrow(engine::Node* target, int style) {
  if (target) record({"arrow", "", target, style});
}

void HubTutorial::setSubStep(int subStep) {
  engine::logTag(kTag, "no tutorial overlay: sub-step %d not kept", subStep);
}

bool HubTutorial::storyLine(const std::string& text, const std::string& portrait, int side, int flip,
                            const std::string& speaker) {
  record({"story", speaker + ": " + text, nullptr, side});
  (void)portrait;
  (void)flip;
  return false;
}
