/*
 * Shows the names, heads and scores of the two sides of a match. init builds the layout and the
 * empty head sprites once, load resets the scores and fills in both sides, and addScoreOfCamp then
 * counts one point at a time. The counts live in m_leftScore and m_rightScore, and the labels only
 * display them. The last two getters give the score labels' centres in world coordinates.
 */
#include "battle/LadderScoreBoard.h"

#include "app/ResourceHelper.h"
#include "app/ScreenHost.h"
#include "app/UIUtil.h"
#include "app/widgets/MaskSprite.h"
#include "app/widgets/TextBoxFit.h"
#include "engine/ActionInterval.h"
#include "engine/Integer.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"

namespace {
constexpr const char* kHeadMask = "UI/friend_960/friend_touxiangdi_mask.png";
// A name has the board's row between its head and its score, centred where
// the layout puts it; a long one is drawn smaller, then cut with "...".
constexpr float kNameWidth = 88;
constexpr float kNameSize = 18, kNameFloorSize = 14;

void showName(engine::ui::Label* label, const std::string& name) {
  if (!label) return;
  // One line of the name's own size is the room's height.
  label->setTextAreaSize(engine::Size(0, 0));
  // A name fitted earlier may have left the label at a smaller size, which would make the measured
  // M, and so the room's height, too low.
  label->setFontSize(kNameSize);
  label->setText("M");
  const float line = label->getSize().height;
  TextBoxFit::fit(label, name, engine::Size(kNameWidth, line), kNameSize, kNameFloorSize);
}
}  // namespace

LadderScoreBoard* LadderScoreBoard::create() {
  auto* board = new LadderScoreBoard;
  if (board->init()) {
    board->autorelease();
    return board;
  }
  delete board;
  return nullptr;
}

bool LadderScoreBoard::init() {
  if (!Widget::init()) return false;
  m_root = ScreenHost::mountTemplate(this, "UI/LadderScoreBoard.json");
  if (!m_root) return false;
  using engine::ui::Helper;
  if (engine::ui::Widget* bg = Helper::requireWidget(m_root, "cell_bg_image")) setSize(bg->getSize());
  // The board is placed by its layout's anchor (its lower edge, so it stands
  // centred on the countdown bar's height, above the field); the root then
  // fills the board's own box.
  setAnchorPoint(m_root->getAnchorPoint());
  // With an anchor of (0.5, 0) and a board 200 wide, the root lands at (100, 0), the anchor's own
  // spot within the board.
  m_root->setPosition(engine::Vec2(getAnchorPoint().x * getSize().width, getAnchorPoint().y * getSize().height));
  m_leftHeadBg = Helper::requireWidget(m_root, "left_headbg");
  m_rightHeadBg = Helper::requireWidget(m_root, "right_headbg");
  // Each pair holds the address of the member, so the created sprite is stored on the board
  // itself. The head stays hidden until loadHead has a card for it.
  for (auto [frame, head] : {std::pair{m_leftHeadBg, &m_leftHead}, std::pair{m_rightHeadBg, &m_rightHead}}) {
    if (!frame) continue;
    *head = MaskSprite::create();
    if (!*head) continue;
    (*head)->setPosition(engine::Vec2(frame->getSize().width / 2, frame->getSize().height / 2));
    (*head)->setVisible(false);
    frame->addChild(*head, 1);
  }
  m_leftScoreLabel = Helper::requireWidgetAs<engine::ui::Label>(m_root, "leftscore");
  m_rightScoreLabel = Helper::requireWidgetAs<engine::ui::Label>(m_root, "rightscore");
  Helper::requireWidget(m_root, "score_sep");
  m_leftName = Helper::requireWidgetAs<engine::ui::Label>(m_root, "leftname");
  m_rightName = Helper::requireWidgetAs<engine::ui::Label>(m_root, "rightname");
  if (m_leftScoreLabel) {
    UIUtil::setUILabelColor(m_leftScoreLabel, getDefenseScoreColor());
    // The left label's layout scale serves as the resting scale of both labels in load and
    // addScore.
    m_baseScale = m_leftScoreLabel->getScale();
  }
  if (m_rightScoreLabel) UIUtil::setUILabelColor(m_rightScoreLabel, getOffenseScoreColor());
  for (engine::ui::Label* name : {m_leftName, m_rightName}) {
    if (!name) continue;
    UIUtil::setUILabelBasicAttr(name, "hanti.ttf", 18, engine::Color3B(255, 255, 255));
    UIUtil::setUILabelShadow(name, engine::Size(1, -1));
    name->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
  }
  return true;
}

void LadderScoreBoard::load(const std::string& leftName, const std::string& rightName, int leftCardType,
                            int rightCardType) {
  m_leftScore = m_rightScore = 0;
  for (engine::ui::Label* label : {m_leftScoreLabel, m_rightScoreLabel}) {
    if (!label) continue;
    // A pulse still running from addScore would go on changing the scale after the reset.
    label->stopAllActions();
    label->setScale(m_baseScale);
    label->setText("0");
  }
  showName(m_leftName, leftName);
  showName(m_rightName, rightName);
  loadHead(m_leftHeadBg, m_leftHead, leftCardType);
  loadHead(m_rightHeadBg, m_rightHead, rightCardType);
}

void LadderScoreBoard::loadHead(engine::ui::Widget* frame, MaskSprite* head, int cardType) {
  if (!frame || !head) return;
  // Type 0 or below means no card: the head hides and the frame keeps the image it had.
  if (cardType <= 0) {
    head->setVisible(false);
    return;
  }
  head->initWithFileAndMask(ResourceHelper::getCardHeadImgName(cardType).c_str(), kHeadMask);
  head->setVisible(true);
  if (auto* image = dynamic_cast<engine::ui::ImageView*>(frame))
    image->loadTexture(ResourceHelper::getHeadBgImg(ResourceHelper::getObjRarity(cardType)));
}

void LadderScoreBoard::addScore(engine::ui::Label* label, int value) {
  if (!label) return;
  label->setText(std::to_string(value));
  // Points can follow faster than the 0.4 second pulse, so the old one is stopped and the scale
  // put back before a new one starts. A base of 1.0 grows to 1.2 and returns.
  label->stopAllActions();
  label->setScale(m_baseScale);
  label->runAction(engine::Sequence::create({engine::ScaleTo::create(0.2f, m_baseScale * 1.2f),
                                             engine::ScaleTo::create(0.2f, m_baseScale)}));
}

void LadderScoreBoard::addScoreOfCamp(engine::Integer* camp) {
  if (!camp) return;
  if (camp->getValue() == 1) {
    // The count rises before addScore looks at the label, so it stays right even when the label is
    // missing.
    addScore(m_leftScoreLabel, ++m_leftScore);
  } else {
    addScore(m_rightScoreLabel, ++m_rightScore);
  }
}

namespace {
// Half the content size is the middle in the label's own coordinates, (20, 10) for a 40 by 20
// label. A missing label gives the world origin.
engine::Vec2 centreInWorld(const engine::ui::Label* label) {
  if (!label) return engine::Vec2(0, 0);
  const engine::Size& size = label->getContentSize();
  return label->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}
}  // namespace

engine::Vec2 LadderScoreBoard::getLeftScoreLabelWorldPos() const { return centreInWorld(m_leftScoreLabel); }

engine::Vec2 LadderScoreBoard::getRightScoreLabelWorldPos() const { return centreInWorld(m_rightScoreLabel); }
