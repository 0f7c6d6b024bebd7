/*
 * Shows the ladder rules, a picture and, for a player with ladder data, the rank and the reward of
 * that rank. The widgets are created once at load and hidden, filled and placed again by
 * loadMyInfo at each entry. Placement uses one running offset, which finally becomes the height of
 * the scroll area.
 */
#include "app/dialogs/rules/LadderRulePopUp.h"

#include <string>
#include <vector>

#include "app/ResourceHelper.h"
#include "app/UIUtil.h"
#include "app/dialogs/rules/RulePopUpKit.h"
#include "app/dialogs/DialogText.h"
#include "app/util/LocalizationUtil.h"
#include "app/util/StringUtil.h"
#include "data/config/LadderRewardConfig.h"
#include "data/model/GameData.h"
#include "data/model/LadderData.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace {
// Anchored at its corner like the other parts, so positions can be added up from plain widths and
// heights.
ui::Label* styledLabel(ui::ScrollView* scroll) {
  ui::Label* label = ui::Label::create();
  UIUtil::setUILabelBasicAttr(label, "Arial Black.ttf", 20, UIUtil::getColorByType(kColorTypeDarkBrown));
  label->setAnchorPoint(Vec2(0, 0));
  scroll->addChild(label);
  return label;
}
}  // namespace

bool LadderRulePopUp::initWithFile(const char* stem) {
  if (!PopUpAnimationLayer::initWithFile(stem)) return false;
  m_text = RulePopUpKit::setup(this, RulePopUpKit::kCaptionLadder, &m_scroll);
  // Without a scroll view the dialog still opens; the parts stay null and loadMyInfo returns
  // before using them.
  if (!m_scroll) return true;
  m_rewardDesc = RulePopUpKit::createTextLabel(m_scroll);
  for (int i = 0; i < kRewardIcons; ++i) {
    m_icons[i] = ui::ImageView::create();
    m_icons[i]->setAnchorPoint(Vec2(0, 0));
    // getSize() is multiplied by this same 0.4 in loadMyInfo; change the values together or counts
    // and description will be misplaced.
    m_icons[i]->setScale(0.4f);
    m_scroll->addChild(m_icons[i]);
    m_counts[i] = styledLabel(m_scroll);
  }
  m_topDesc = styledLabel(m_scroll);
  m_topDesc->setText(LocalizationUtil::getInstance()->getDataByKey("LadderRuleTopDesc"));
  m_rank = ui::LabelBMFont::create();
  m_rank->setFntFile("UI/font/ladderfont.fnt");
  m_rank->setAnchorPoint(Vec2(0, 0));
  m_scroll->addChild(m_rank);
  m_picture = ui::ImageView::create();
  m_picture->loadTexture("UI/pvp_960/rule_pic.png");
  m_picture->setAnchorPoint(Vec2(0, 0));
  m_scroll->addChild(m_picture);
  return true;
}

void LadderRulePopUp::onEnter() {
  PopUpAnimationLayer::onEnter();
  loadMyInfo();
}

void LadderRulePopUp::onExit() { PopUpAnimationLayer::onExit(); }

void LadderRulePopUp::onPopUpDidHide() {
  PopUpAnimationLayer::onPopUpDidHide();
  removeSelf();
}

void LadderRulePopUp::loadMyInfo() {
  if (!m_scroll || !m_text) return;
  LocalizationUtil* l = LocalizationUtil::getInstance();
  // Everything is hidden first, because a part shown at an earlier entry may not apply now, such
  // as a reward that no longer exists.
  for (Node* part : std::vector<Node*>{m_rewardDesc, m_topDesc, m_rank, m_picture}) part->setVisible(false);
  for (int i = 0; i < kRewardIcons; ++i) {
    m_icons[i]->setVisible(false);
    m_counts[i]->setVisible(false);
  }

  std::string rules;
  for (int i = 1; i <= 11; ++i) {
    rules += std::string(l->getDataByKey("LadderRuleDesc" + std::to_string(i))) + "\n";
    // A blank line after the seventh rule splits the eleven into two groups.
    if (i == 7) rules += "\n";
  }
  RulePopUpKit::showText(m_scroll, m_text, rules);
  // The offset for the next part: a text 300 high gives 305. Each block is placed at d and then
  // moves it on by its height and a gap.
  float d = m_text->getSize().height + 5;

  LadderData* ladder = GetGameData()->getLadderData();
  // Without usable ladder data there is no rank to show, so the picture follows the rules
  // directly.
  if (!ladder || ladder->isJustInit()) {
    m_picture->setVisible(true);
    m_picture->setPosition(Vec2(0, d));
    d += m_picture->getSize().height + 5;
  } else {
    m_rank->setVisible(true);
    m_topDesc->setVisible(true);
    m_picture->setVisible(true);
    m_rank->setText(ladder->getRankStr());
    float rankH = m_rank->getSize().height, topH = m_topDesc->getSize().height;
    m_rank->setPosition(Vec2(m_topDesc->getSize().width + 5, d));
    // Centres the caption on the taller or shorter rank text: with d 305, heights 40 and 20 give
    // 305 + 20 - 10 = 315.
    m_topDesc->setPosition(Vec2(0, d + rankH / 2 - topH / 2));
    float y = d + rankH + 5 + 20;
    m_picture->setPosition(Vec2(0, y));
    d = y + m_picture->getSize().height + 5 + 20;

    // The lookup also supplies from and to, the rank range that the description below names.
    int from = 0, to = 0;
    std::string reward = GetLadderRewardConfig()->getReward(ladder->getMyRank(), from, to);
    if (!reward.empty()) {
      // Ids and counts alternate: "5;10;7;200" gives object 5 with "x10" and object 7 with "x200".
      // Pairs beyond kRewardIcons are not shown.
      std::vector<int> values = StringUtil::getIntArrayFromStrSeparatedByChar(reward, ';');
      float x = 0;
      // Whole pairs only: an odd trailing integer has no count.
      for (int k = 0; k < kRewardIcons && 2 * k + 1 < static_cast<int>(values.size()); ++k) {
        m_icons[k]->setVisible(true);
        m_icons[k]->loadTexture(ResourceHelper::getObjImg(values[2 * k]));
        m_icons[k]->setPosition(Vec2(x, d));
        m_counts[k]->setVisible(true);
        m_counts[k]->setText("x" + std::to_string(values[2 * k + 1]));
        // An icon 100 wide takes 40 on screen, so its count starts at x + 40; with a count 30 wide
        // the next icon starts at x + 75.
        float cx = x + m_icons[k]->getSize().width * 0.4f;
        m_counts[k]->setPosition(Vec2(cx, d));
        x = cx + m_counts[k]->getSize().width + 5;
      }
      // A range of one rank uses the text with a single number.
      std::string desc = from == to ? DialogText::format("LadderRuleRewardDesc2", from)
                                    : DialogText::format("LadderRuleRewardDesc1", from, to);
      m_rewardDesc->setVisible(true);
      m_rewardDesc->setText(desc);
      // The row's height is taken from the first icon alone, so the icons are expected to be
      // equally high.
      float y2 = d + 5 + m_icons[0]->getSize().height * 0.4f;
      m_rewardDesc->setPosition(Vec2(0, y2));
      d = y2 + m_rewardDesc->getSize().height + 5;
    }
  }
  // Set last, when d covers all the parts shown; the jump must follow, as the top depends on this
  // height.
  m_scroll->setInnerContainerSize(Size(m_scroll->getSize().width, d));
  m_scroll->jumpToTop();
}
