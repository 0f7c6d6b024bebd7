/*
 * Shows a quest, a gift or an opening-server activity in one reusable row. create() fixes the kind
 * and init() mounts the matching layout, after which one of the three load methods fills the
 * widgets. Each load method retains its data object, hides the old reward slots through reset(),
 * fills the new ones, and ends by setting the background and buttons from the object's state.
 * Between loads, updateCD() can refresh a gift's countdown without rebuilding the row.
 */
#include "screens/hub/TaskCell.h"

#include <string>

#include "app/ResourceHelper.h"
#include "app/ScreenHost.h"
#include "app/UIUtil.h"
#include "app/util/LocalizationUtil.h"
#include "app/widgets/ObjView.h"
#include "data/config/OpenServerActConfig.h"
#include "data/config/OpenServerActDat.h"
#include "data/config/QuestConfig.h"
#include "data/config/QuestDat.h"
#include "data/model/GiftData.h"
#include "data/model/GiftStrengthData.h"
#include "data/model/OSAActData.h"
#include "data/model/QuestData.h"
#include "engine/Touch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "screens/hub/CellTouch.h"

using namespace engine;

TaskCell* TaskCell::create(int kind) {
  auto* cell = new TaskCell;
  // Must be set before init(), which chooses the layout file by it.
  cell->m_kind = kind;
  if (cell->init()) {
    cell->autorelease();
    return cell;
  }
  delete cell;
  return nullptr;
}

// Static, so a table can ask for the row size before a cell exists. The sizes are fixed here and
// not read from the layout; an unknown kind gets a default Size.
Size TaskCell::getRootViewSize(int kind) {
  if (kind == kKindQuest) return Size(766, 143);
  if (kind == kKindServerAct) return Size(690, 135);
  return Size();
}

// Gives back the references taken by the three setters; a cell may hold more than one if it was
// loaded with different types of data.
TaskCell::~TaskCell() {
  if (m_quest) m_quest->release();
  if (m_gift) m_gift->release();
  if (m_osa) m_osa->release();
}

bool TaskCell::init() {
  if (!Widget::init()) return false;
  setAnchorPoint(Vec2(0, 0));  // placed by its lower left corner, like the layout's root
  const char* file = m_kind == kKindServerAct ? "UI/ServerActCell.json" : "UI/TaskCell.json";
  m_root = ScreenHost::mountTemplate(this, file);
  if (!m_root) return false;
  using ui::Helper;
  m_bg = Helper::requireWidgetAs<ui::ImageView>(m_root, "cell_bg_image");
  if (auto* head = Helper::requireWidget(m_root, "head")) {
    m_head = ObjView::create();
    m_head->setPosition(Vec2(head->getSize().width / 2, head->getSize().height / 2));
    head->addChild(m_head);
  }
  m_name = Helper::requireWidgetAs<ui::Label>(m_root, "task_name");
  m_progressTitle = Helper::requireWidgetAs<ui::Label>(m_root, "task_progress_title");
  m_progress = Helper::requireWidgetAs<ui::Label>(m_root, "task_progress");
  m_desc = Helper::requireWidgetAs<ui::Label>(m_root, "task_desc");
  if (m_desc) {
    m_desc->setFontSize(22);
    UIUtil::setUILabelBold(m_desc, 1);
  }
  if (auto* title = Helper::requireWidgetAs<ui::Label>(m_root, "reward_title")) {
    title->setText(LocalizationUtil::getInstance()->getDataByKey("Quest_RewardDesc"));
  }
  m_rewardBtn = Helper::requireWidgetAs<ui::Button>(m_root, "reward_btn");
  m_goBtn = Helper::requireWidgetAs<ui::Button>(m_root, "go_btn");
  // Slots are found by name, "reward_container0" to "reward_container2" with matching labels. A
  // missing widget leaves its slot null, which the load methods and reset() check for.
  for (int i = 0; i < 3; ++i) {
    if (auto* box = Helper::requireWidget(m_root, "reward_container" + std::to_string(i))) {
      m_rewards[i] = ObjView::create();
      m_rewards[i]->setScale(0.3f);
      m_rewards[i]->setHideSelf(true);
      m_rewards[i]->setPosition(Vec2(box->getSize().width / 2, box->getSize().height / 2));
      box->addChild(m_rewards[i]);
    }
    m_rewardLabels[i] = Helper::requireWidgetAs<ui::Label>(m_root, "reward_label" + std::to_string(i));
    if (m_rewardLabels[i]) {
      m_rewardLabels[i]->setFontName("comic sans ms.ttf");
      m_rewardLabels[i]->setFontSize(17);
      UIUtil::setUILabelShadow(m_rewardLabels[i], Size(1, -1));
    }
  }
  return true;
}

// Stores the flag and darkens the background when off. The buttons are not affected;
// enableButton() handles them.
void TaskCell::setIsCellEnable(bool enabled) {
  m_enabled = enabled;
  UIUtil::setUIImageViewDarkEnable(m_bg, !enabled);
}

// The new object is retained before the old one is released, so setting the same quest again is
// harmless: a count of 1 goes to 2 and back to 1, where the other order would reach 0 and destroy
// it. Null just clears the reference.
void TaskCell::setQuest(QuestData* quest) {
  if (quest) quest->retain();
  if (m_quest) m_quest->release();
  m_quest = quest;
}

// Same order of retain and release as in setQuest(), for the same reason.
void TaskCell::setGift(GiftData* gift) {
  if (gift) gift->retain();
  if (m_gift) m_gift->release();
  m_gift = gift;
}

// Follows setQuest() as well: retain first, then release.
void TaskCell::setOSAActData(OSAActData* act) {
  if (act) act->retain();
  if (m_osa) m_osa->release();
  m_osa = act;
}

// A reused cell that showed three rewards and now gets one would otherwise keep two old ones. The
// head icon is not hidden, so it stays until another object is loaded into it.
void TaskCell::reset() {
  for (int i = 0; i < 3; ++i) {
    if (m_rewards[i]) m_rewards[i]->setVisible(false);
    if (m_rewardLabels[i]) m_rewardLabels[i]->setVisible(false);
  }
}

void TaskCell::loadObjInHead(int objId) { loadObjInContainer(m_head, objId); }

void TaskCell::loadObjInContainer(ObjView* view, int objId) {
  if (!view) return;
  view->load(objId);
  // Undoes the hiding done by reset(); the count label beside it is shown by the caller.
  view->setVisible(true);
}

// Switches visibility and touch together with the enabled flag, which isGoTouched() reads, so a
// hidden go button does not count as touched.
static void enableButton(ui::Button* button, bool on) {
  if (!button) return;
  button->setEnabled(on);
  button->setVisible(on);
  button->setTouchEnabled(on);
}

// A null quest, or one whose id has no table row, returns before anything changes, so the cell
// keeps its previous contents.
void TaskCell::loadQuest(QuestData* quest) {
  const QuestDat* row = quest ? GetQuestConfig()->getDatById(quest->getQuestId()) : nullptr;
  if (!row) return;
  setQuest(quest);
  if (m_name) m_name->setText(row->getQuestName());
  std::string desc = quest->getDesc();
  if (m_desc) m_desc->setText(desc.empty() ? " " : desc);
  if (m_progressTitle) m_progressTitle->setText("");
  if (m_progress) {
    // The count comes from the quest and the maximum from the table row, for example "3/10".
    m_progress->setText(std::to_string(quest->getRealCount()) + "/" + std::to_string(row->getProgressMax()));
  }
  reset();
  loadObjInHead(row->getRewardId1());
  for (int i = 0; i < 3; ++i) {
    int count = row->getRewardNumByIndex(i);
    // A reward with count 0 leaves its own slot hidden and later ones do not move up: counts 5, 0,
    // 2 fill slots 0 and 2.
    if (count == 0) continue;
    loadObjInContainer(m_rewards[i], row->getRewardIdByIndex(i));
    if (m_rewardLabels[i]) {
      m_rewardLabels[i]->setText("x" + std::to_string(count));
      m_rewardLabels[i]->setVisible(true);
    }
  }
  bool complete = quest->getQuestState() == kQuestStateComplete;
  setIsCellEnable(complete);
  // Exactly one of the two buttons is on: go while the quest is unfinished, reward once it is
  // complete.
  enableButton(m_goBtn, !complete);
  enableButton(m_rewardBtn, complete);
  if (complete && m_rewardBtn) m_rewardBtn->loadTextureNormal("UI/task_960/rewardkuang_text.png");
}

bool TaskCell::isTouched(Touch* touch) const { return CellTouch::inside(m_root, touch, false); }

bool TaskCell::isGoTouched(Touch* touch) const {
  return m_goBtn && m_goBtn->isEnabled() && CellTouch::inside(m_goBtn, touch, true);
}

// The first reward also fills the head; the first three fill the containers.
void TaskCell::loadRewards(const std::map<int, int>& rewards) {
  // The map is walked in ascending id order, so {30: 1, 10: 5} puts id 10 in the head and slot 0
  // and id 30 in slot 1. A fourth entry ends the loop, and an empty map leaves the head as it was.
  int i = 0;
  for (const auto& [id, count] : rewards) {
    if (i == 0) loadObjInHead(id);
    if (i >= 3) break;
    loadObjInContainer(m_rewards[i], id);
    if (m_rewardLabels[i]) {
      m_rewardLabels[i]->setText("x" + std::to_string(count));
      m_rewardLabels[i]->setVisible(true);
    }
    ++i;
  }
}

// The reward button stays visible and enabled even when the reward is not ready; only its picture
// and the background differ. Use getIsCellEnable() to tell the two apart.
void TaskCell::setRewardState(bool ready) {
  setIsCellEnable(ready);
  enableButton(m_rewardBtn, true);
  if (m_rewardBtn) {
    m_rewardBtn->loadTextureNormal(ready ? "UI/task_960/rewardkuang_text.png" : "UI/task_960/rewardkuang1_text.png");
  }
}

// Decides both whether the progress labels are visible and whether updateCD() writes to them, so
// the two cannot disagree. A null gift is not counting.
static bool isCountingStrength(const GiftData* gift) {
  return gift && gift->getType() == kGiftTypeStrength && gift->getState() == 0;
}

void TaskCell::loadGift(GiftData* gift) {
  if (!gift) return;
  enableButton(m_goBtn, false);
  setGift(gift);
  if (m_name) m_name->setText(gift->getName());
  std::string desc = gift->getDesc();
  if (m_desc) m_desc->setText(desc.empty() ? " " : desc);
  reset();
  loadRewards(gift->getRewards());
  bool counting = isCountingStrength(gift);
  if (m_progressTitle) {
    m_progressTitle->setVisible(counting);
    m_progressTitle->setText(LocalizationUtil::getInstance()->getDataByKey("QuestRemainTxt"));
  }
  if (m_progress) m_progress->setVisible(counting);
  // Writes the first countdown text now, so that a reused cell does not show an old one. It reads
  // m_gift, so setGift() has to come first.
  updateCD();
  if (gift->getType() == kGiftTypeMonthCard && gift->getState() == 0) {
    setIsCellEnable(false);
    enableButton(m_rewardBtn, false);
    enableButton(m_goBtn, true);
    // Returns early because setRewardState() would switch the reward button back on beside the go
    // button.
    return;
  }
  setRewardState(gift->getState() == 1);
}

// Can be called on any cell: it does nothing unless the held gift is a strength gift in state 0.
void TaskCell::updateCD() {
  if (!isCountingStrength(m_gift) || !m_progress) return;
  auto* strength = dynamic_cast<GiftStrengthData*>(m_gift);
  if (strength) m_progress->setText(ResourceHelper::getTimeString(static_cast<int>(strength->getCD())));
}

// Unlike loadQuest(), a missing table row does not stop the load: the name and rewards stay empty
// and the maximum reads 0, as in "7/0".
void TaskCell::loadOSAData(OSAActData* act) {
  if (!act) return;
  enableButton(m_goBtn, false);
  setOSAActData(act);
  OpenServerActDat* row = GetOpenServerActConfig()->getInfo(act->getActId());
  if (m_name) m_name->setText(row ? row->getActName() : std::string());
  std::string desc = row ? row->getActDesc() : std::string();
  if (m_desc) m_desc->setText(desc.empty() ? " " : desc);
  reset();
  if (row) loadRewards(row->getRewards());
  if (m_progressTitle) {
    // Shown explicitly, since loadGift() hides both progress labels for gifts that are not
    // counting down.
    m_progressTitle->setVisible(true);
    m_progressTitle->setText("");
  }
  if (m_progress) {
    m_progress->setVisible(true);
    m_progress->setText(std::to_string(act->getCurrentVal()) + "/" + std::to_string(row ? row->getProgressMax() : 0));
  }
  setRewardState(act->getState() == 1);
}
