// The battle result screen's drop pages: the objects the battle dropped,
// seven to a page, each popping in after the one before, the pages turning
// on their own until the last object has shown.
#include <string>

#include "app/widgets/ObjView.h"
#include "battle/SettlementLayer.h"
#include "battle/rules/BattleData.h"
#include "data/model/GameData.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Array.h"
#include "engine/Integer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"

namespace {

// Lays out the battle's drops and plans their whole appearance in advance. refreshDrops walks the
// drops once and adds up a single running delay that times each object, each page turn and, with
// several pages, the moment onPageViewAniFinish gives touch back. refreshDropArrows lights the
// arrows from the page currently shown.
constexpr int kDropsPerPage = 7;
constexpr float kFirstDelay = 0.15f;
constexpr float kDropGap = 0.1f;
constexpr float kPageGap = 0.2f;
constexpr const char* kDarkArrow = "UI/battle_960/button_up_dark.png";
constexpr const char* kLightArrow = "UI/battle_960/button_up_light.png";

// The same picture serves the normal and the pressed state.
void setArrow(engine::ui::Button* arrow, bool light) {
  if (arrow) arrow->loadTextures(light ? kLightArrow : kDarkArrow, light ? kLightArrow : kDarkArrow, "");
}

}  // namespace

void SettlementLayer::refreshDrops() {
  if (!m_dropPages) return;
  m_dropPages->removeAllPages();
  // Page turns still waiting from an earlier call would otherwise scroll the new pages.
  m_dropPages->stopAllActions();
  // A loss has no drops, which leaves no pages and both arrows dark.
  engine::Array* drops = isWin() ? GetGameData()->getBattleData()->getDrops() : nullptr;
  const int count = drops ? static_cast<int>(drops->count()) : 0;
  // Rounds up: 7 drops fill 1 page, 8 need 2, and 0 give none.
  const int pages = (count + kDropsPerPage - 1) / kDropsPerPage;
  float delay = kFirstDelay;
  engine::ui::Layout* page = nullptr;
  for (int i = 0; i < count; ++i) {
    const int slot = i % kDropsPerPage;
    if (slot == 0) {
      page = engine::ui::Layout::create();
      page->setSize(m_dropPages->getSize());
      m_dropPages->addPage(page);
      const int index = i / kDropsPerPage;
      if (index > 0) {
        // The next page turns in once the previous page's objects are in.
        m_dropPages->runAction(engine::Sequence::create(
            {engine::DelayTime::create(delay), engine::CallFunc::create([this, index] { m_dropPages->scrollToPage(index); })}));
        // With 8 drops, the first seven appear from 0.15 to 0.75 seconds, the page turns at 0.85
        // and the eighth appears at 1.05.
        delay += kPageGap;
      }
    }
    auto* objId = dynamic_cast<engine::Integer*>(drops->objectAtIndex(i));
    ObjView* view = ObjView::create();
    // A skipped entry leaves its place on the page empty but takes no time.
    if (!view || !objId) continue;
    view->loadForce(static_cast<int>(objId->getValue()));
    view->setPosition(engine::Vec2(65.0f + 100.0f * slot, 50));
    view->setScale(0.9f);
    view->setVisible(false);
    page->addChild(view);
    view->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::Show::create(), engine::ScaleTo::create(0.07f, 0.6f)}));
    delay += kDropGap;
  }
  // A single page takes touches at once; several stay locked so that a swipe cannot cross the
  // timed page turns.
  m_dropPages->setTouchEnabled(pages < 2);
  if (pages >= 2) {
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay), engine::CallFunc::create([this] { onPageViewAniFinish(); })}));
  }
  setArrow(getWidget<engine::ui::Button>("left_arrow"), false);
  setArrow(getWidget<engine::ui::Button>("right_arrow"), pages >= 2);
}

void SettlementLayer::onPageViewAniFinish() {
  if (m_dropPages) m_dropPages->setTouchEnabled(true);
}

// An arrow is light when a page lies on its side: on the middle one of three pages both are, on a
// single page neither.
void SettlementLayer::refreshDropArrows() {
  if (!m_dropPages) return;
  const int pages = m_dropPages->getPages() ? static_cast<int>(m_dropPages->getPages()->count()) : 0;
  const int current = m_dropPages->getCurPageIndex();
  setArrow(getWidget<engine::ui::Button>("left_arrow"), current > 0);
  setArrow(getWidget<engine::ui::Button>("right_arrow"), current < pages - 1);
}
