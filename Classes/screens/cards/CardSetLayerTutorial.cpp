// The card list's part in the tutorials: the main tutorial's hints on the
// scripted cards and the confirm button, the cards the script has given by
// then, and the feature guide's finger on the card to pick.
#include <vector>

#include "data/config/TutorialConfig.h"
#include "data/model/CardBagData.h"
#include "data/model/CardData.h"
#include "data/model/FreewillTutorialData.h"
#include "data/model/GameData.h"
#include "data/model/TutorialData.h"
#include "engine/Dictionary.h"
#include "engine/TableViewCell.h"
#include "engine/ui/Button.h"
#include "screens/cards/CardSetLayer.h"
#include "screens/cards/CardSetMode.h"
#include "screens/cards/GridTableView.h"
#include "screens/cards/MainCardView.h"
#include "screens/hub/FreewillFinger.h"
#include "screens/hub/HubTutorial.h"

using namespace engine;

namespace {

// The guides this list takes part in: the upgrade guide (main quest 1001)
// and the evolution guide (main quest 1003).
constexpr int kUpgradeGuide = 2, kEvolutionGuide = 4;
// The card the upgrade guide suggests first, and the level below which any
// other card is worth upgrading.
constexpr int kSuggestedUpgradeType = 14061;
constexpr int kUpgradeWorthLevel = 30;
// The level the scripted captain is back at before the tutorial's upgrade.
constexpr int kCaptainLevelBeforeUpgrade = 10;

CardBagData* bag() { return GetGameData()->getCardBagData(); }

// Every owned card of the type (collected first: refreshing may touch the bag).
std::vector<CardData*> ownedOfType(int type) {
  std::vector<CardData*> out;
  for (const DictElement& e : bag()->getCards()->elements()) {
    auto* card = static_cast<CardData*>(e.object);
    if (card->getType() == type) out.push_back(card);
  }
  return out;
}

void addFakeDrawResult(int which) {
  if (CardData* card = GetTutorialConfig()->getFakeDrawResult(which)) bag()->addCardData(card);
}

}  // namespace

void CardSetLayer::checkTutorial() {
  TutorialConfig* script = GetTutorialConfig();
  auto pointAtCard = [this](int type) {
    MainCardView* view = getTutorialTarget(type);
    if (!view) return;
    view->enableTutorialTouch();
    HubTutorial::arrow(view, HubTutorial::kPointerClick);
  };
  const int sub = HubTutorial::subStep();
  switch (HubTutorial::step()) {
    case 2:
      if (sub == 25) pointAtCard(script->getCaptainId());
      if (sub == 27) pointAtCard(script->getFakeDrawCardResult2());
      if (sub == 28) {
        refreshMainCardInfo();
        HubTutorial::arrow(m_sellBtn, HubTutorial::kPointerClick03);
      }
      return;
    case 3:
      // At 30 the hint has no target on this screen: a dimmed panel with
      // nothing to tap would hold the player, so nothing is shown.
      if (sub == 35) pointAtCard(script->getCaptainId());
      if (sub == 38) pointAtCard(script->getFakeDrawCardResult1());
      return;
    default:
      HubTutorial::deactivate();
      return;
  }
}

void CardSetLayer::makeSureFakeData() {
  const int step = GetGameData()->getTutorialData()->getStep();
  if (step != 2 && step != 3) return;
  const int captain = GetTutorialConfig()->getCaptainId();
  if (step == 2) {
    addFakeDrawResult(0);
    addFakeDrawResult(1);
  } else {
    addFakeDrawResult(0);
  }
  for (CardData* card : ownedOfType(captain + 1)) {
    card->setType(captain);
    if (step == 2) card->setLevel(kCaptainLevelBeforeUpgrade);
    card->refresh();
  }
}

MainCardView* CardSetLayer::getTutorialTarget(int cardType) const {
  for (unsigned int i = 0; i < m_table->getCellCount(); ++i) {
    TableViewCell* cell = m_table->cellAtIndex(i);
    if (!cell) continue;
    for (int k = 0; k < kPerRow; ++k) {
      auto* view = dynamic_cast<MainCardView*>(cell->getChildByTag(k));
      if (view && view->isEnabled() && view->isVisible() && view->getCardData() &&
          view->getCardData()->getType() == cardType)
        return view;
    }
  }
  return nullptr;
}

MainCardView* CardSetLayer::getTutorialTargetByUID(int uid) const {
  MainCardView* view = viewOfUid(uid);
  return view && view->isEnabled() ? view : nullptr;
}

void CardSetLayer::checkFreewillTutorial() {
  FreewillTutorialData* guide = HubTutorial::guide();
  MainCardView* target = nullptr;
  if (guide && guide->isInTutorial()) {
    const int step = guide->getStep(), sub = guide->getSubStep();
    if (step == kUpgradeGuide && sub == 2) {
      std::vector<CardData*> suggested = ownedOfType(kSuggestedUpgradeType);
      const int uid = suggested.empty() ? bag()->getCardUIDByMin(kUpgradeWorthLevel) : suggested.front()->getUid();
      target = getTutorialTargetByUID(uid);
    } else if (step == kEvolutionGuide && sub == 7) {
      target = getTutorialTargetByUID(bag()->getCanEvoCardUID());
    } else if (step == kEvolutionGuide && sub == 9 && !m_cards.empty()) {
      target = getTutorialTargetByUID(m_cards.front()->getUid());
    }
  }
  if (!target) {
    FreewillFinger::remove(m_guideFinger);
    return;
  }
  if (!m_guideFinger && (m_guideFinger = FreewillFinger::createHint())) m_guideFinger->setTag(kGuideFingerTag);
  guide->setFinger(m_guideFinger, target, HubTutorial::kPointerClick);
}

void CardSetLayer::onFreewillCardTapped() {
  FreewillTutorialData* guide = HubTutorial::guide();
  if (!guide || !guide->isInTutorial()) return;
  const int step = guide->getStep(), sub = guide->getSubStep();
  if (step == kUpgradeGuide) guide->setSubStep(3);
  if (step == kEvolutionGuide && (sub == 7 || sub == 9)) guide->setSubStep(sub + 1);
}
