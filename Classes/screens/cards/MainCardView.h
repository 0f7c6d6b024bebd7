// MainCardView: the standard card face (normal or big layout): picture,
// background by quality, class badge, level and name, star row, jewels by
// phase, battle mark, selection mark, the optional detail button, the glow of
// rare cards and the legend effects. It draws what its owner binds and holds
// no requests.
#pragma once
#include <string>

#include "engine/ui/Widget.h"

class CardData;
class CardInfoDat;
class StarView;
namespace engine::ui {
class Button;
class ImageView;
class Label;
class LabelBMFont;
}  // namespace engine::ui

class MainCardView : public engine::ui::Widget {
 public:
  static constexpr const char* kNormalFile = "UI/MainCardView.json";
  static constexpr const char* kBigFile = "UI/MainCardBigView.json";
  static constexpr int kGlowTag = 3495;
  static constexpr int kLegendTags[3] = {1000000, 1000001, 1000002};

  static MainCardView* create();
  static MainCardView* createBig();
  static MainCardView* createWithFile(const std::string& file);
  ~MainCardView() override;

  virtual bool initWithFile(const std::string& file);
  virtual CardData* getCardData() const { return m_card; }
  // Retains the new card before letting go of the old (they may be the
  // same); does not redraw.
  virtual void setCardData(CardData* card);

  void loadCard(CardData* card);
  void loadCard(CardInfoDat* row);
  void refresh();
  void updateCard();
  void scaleLvAnimation();
  void stopScaleLvAnimation();
  void checkLightAnimation();
  void refreshLegendAnimation();
  void activateLegendAni(int tag, int z, const std::string& name);
  void deactivateLegendAni(int tag);
  void refreshStage(int phase, int quality);
  void setEvoResClassAndQuality(int cardClass, int quality, int phase);
  void resetEvo();
  void setBattleImg();
  void hideBattleImg();
  void setForceHideStatusImg(bool hide);
  void setIsSelected(bool selected);
  bool isSelected() const;
  void setButtonTouchEnabled(bool on);
  void setDetailButtonVisible(bool on);
  void setDetailButtonEnabled(bool on);
  void setCardRotate(int degrees);
  void enableCascadeOpacity();
  void enableTutorialTouch();

  void onCardTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onDetailTouched(engine::Ref* sender, engine::ui::TouchEventType event);
  void onCardTypeTouched(engine::Ref* sender, engine::ui::TouchEventType event);

  engine::ui::Button* getDetailButton() const { return m_detailButton; }
  engine::ui::ImageView* getCardImage() const { return m_cardImage; }
  engine::ui::Button* getBgButton() const { return m_bgButton; }
  engine::ui::ImageView* getBattleImage() const { return m_battleImg; }
  engine::ui::ImageView* getClassBadge() const { return m_classBadge; }
  engine::ui::ImageView* getJewel(int i) const { return i >= 0 && i < 3 ? m_jewels[i] : nullptr; }
  engine::ui::LabelBMFont* getLevelLabel() const { return m_levelLabel; }
  engine::ui::Widget* getNameLabel() const { return m_nameLabel; }
  StarView* getStarView() const { return m_starView; }
  bool isBig() const { return m_big; }
  float getRootViewWidth() const { return 150; }
  float getRootViewHeight() const { return 210; }

 private:
  void setNameText(const std::string& text, int quality);

  CardData* m_card = nullptr;
  engine::ui::Widget* m_root = nullptr;
  engine::ui::LabelBMFont* m_levelLabel = nullptr;
  float m_levelScale = 1;  // the level label's scale in the layout
  engine::ui::Widget* m_nameLabel = nullptr;
  engine::ui::ImageView* m_battleImg = nullptr;
  engine::ui::ImageView* m_classImg = nullptr;
  engine::ui::ImageView* m_classBadge = nullptr;
  engine::ui::ImageView* m_cardImage = nullptr;
  engine::ui::Button* m_bgButton = nullptr;
  engine::ui::Button* m_detailButton = nullptr;
  engine::ui::ImageView* m_selected = nullptr;
  engine::ui::ImageView* m_jewels[3] = {};
  float m_firstJewelX = 0;
  float m_jewelStep = 0;
  StarView* m_starView = nullptr;
  bool m_big = false;
  bool m_forceHideStatus = false;
};
