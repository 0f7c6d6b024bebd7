/*
 * Builds one quest row from a layout file and keeps it in step with a quest it holds a reference
 * to. create runs init, which finds the widgets and hooks up the background; load can then be
 * called again at will to swap the quest and repaint. A touch works on whatever quest was loaded
 * last, and reports the cell to its delegate by tag, so the owner has to set both delegate and
 * tag.
 */
#include "screens/hub/TaskRandomCell.h"

#include <string>

#include "app/UIUtil.h"
#include "app/dialogs/PopUpAnimationLayer.h"
#include "data/config/QuestConfig.h"
#include "data/config/QuestDat.h"
#include "data/model/QuestData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutReader.h"
#include "network/NetManager.h"
#include "screens/hub/TaskLayer.h"

using namespace engine;

TaskRandomCell* TaskRandomCell::create() {
  auto* cell = new TaskRandomCell;
  if (cell->init()) {
    cell->autorelease();
    return cell;
  }
  delete cell;
  return nullptr;
}

TaskRandomCell::~TaskRandomCell() {
  if (m_quest) m_quest->release();
}

bool TaskRandomCell::init() {
  if (!Widget::init()) return false;
  setAnchorPoint(Vec2(0, 0));  // placed by its lower left corner, like the layout's root
  ui::Widget* file = ui::LayoutReader::getInstance()->widgetFromFile("UI/TaskRandomCell.json");
  if (!file || file->getChildren().empty()) return false;
  auto* root = dynamic_cast<ui::Widget*>(file->getChildren()[0]);
  if (!root) return false;
  // The extra reference keeps root alive between leaving its old parent and joining this cell;
  // addChild then holds its own, so ours is given back.
  root->retain();
  root->removeFromParentAndCleanup(false);
  root->setPosition(Vec2(0, 0));
  root->setTouchEnabled(false);
  addChild(root);
  root->release();
  using ui::Helper;
  m_bg = Helper::requireWidgetAs<ui::ImageView>(root, "cell_bg_image");
  if (m_bg) {
    m_bg->setTouchEnabled(true);
    m_bg->addTouchEventListener(this, ui::toucheventselector(&TaskRandomCell::onBackgroudTouched));
    // The cell takes the background's drawn size, so 400 x 100 at scale 0.5 gives 200 x 50.
    setSize(Size(m_bg->getSize().width * m_bg->getScaleX(), m_bg->getSize().height * m_bg->getScaleY()));
  }
  m_name = Helper::requireWidgetAs<ui::Label>(root, "task_name");
  m_desc = Helper::requireWidgetAs<ui::Label>(root, "task_desc");
  if (m_desc) {
    m_desc->setFontSize(22);
    UIUtil::setUILabelColor(m_desc, Color3B(231, 207, 170));
    UIUtil::setUILabelShadow(m_desc, Size(0, -1.5f));
  }
  Helper::requireWidget(root, "scoreimg");
  m_score = Helper::requireWidgetAs<ui::Label>(root, "score");
  m_rewardBtn = Helper::requireWidgetAs<ui::Button>(root, "reward_btn");
  // The button is only a picture here: touches belong to the background image.
  if (m_rewardBtn) m_rewardBtn->setTouchEnabled(false);
  if (auto* title = Helper::requireWidgetAs<ui::Label>(root, "progress_title")) title->setText("");
  m_progress = Helper::requireWidgetAs<ui::Label>(root, "progress_value");
  return true;
}

void TaskRandomCell::load(QuestData* quest) {
  // Retain comes before release so that loading the same quest again cannot drop its last
  // reference in between.
  if (quest) quest->retain();
  if (m_quest) m_quest->release();
  m_quest = quest;
  const QuestDat* row = quest ? GetQuestConfig()->getDatById(quest->getQuestId()) : nullptr;
  if (!row || row->getType() != 3) return;
  if (m_name) m_name->setText(row->getQuestName());
  if (m_desc) m_desc->setText(quest->getDesc());
  if (m_progress) {
    m_progress->setText(std::to_string(quest->getRealCount()) + "/" + std::to_string(row->getProgressMax()));
  }
  if (m_score) m_score->setText(std::to_string(row->getRewardNum1()));
  bool complete = quest->isComplete();
  if (m_rewardBtn) {
    m_rewardBtn->loadTextureNormal(complete ? "UI/task_960/rewardkuang_text.png" : "UI/task_960/rewardkuang1_text.png");
  }
  // An unfinished quest is darkened; a complete one gets its normal brightness back.
  UIUtil::setUIImageViewDarkEnable(m_bg, !complete);
}

void TaskRandomCell::onBackgroudTouched(Ref*, ui::TouchEventType event) {
  if (event != ui::TOUCH_EVENT_ENDED) return;
  if (m_quest && m_quest->isComplete()) NetManager::getInstance()->requestGainQuestReward(m_quest->getQuestId());
  // Selection follows the claim request without waiting for its reply, and is skipped if the
  // delegate is not a TaskLayer.
  if (auto* screen = dynamic_cast<TaskLayer*>(m_delegate)) screen->setSelectedTask(getTag());
}
