// RewardCell: one row of the mail list: the mail's icon (unread or with
// rewards waiting, else opened), its title, its delete countdown unless it
// never expires, and its text.
#pragma once
#include "engine/Geometry.h"
#include "engine/ui/Widget.h"

namespace engine {
class Touch;
namespace ui {
class ImageView;
class Label;
}  // namespace ui
}  // namespace engine
class MailData;

class RewardCell : public engine::ui::Widget {
 public:
  static constexpr const char* kLayoutFile = "UI/RewardCell.json";
  static constexpr const char* kMailNewImg = "UI/reward_960/mail1.png";
  static constexpr const char* kMailOpenedImg = "UI/reward_960/mail2.png";

  static RewardCell* create();
  ~RewardCell() override;
  bool init() override;

  static engine::Size getRootViewSize() { return engine::Size(766, 107); }
  void loadMail(MailData* mail);
  MailData* getMailData() const { return m_mail; }
  // The touch in the row's own space lies within its size, edges included.
  bool isTouched(engine::Touch* touch) const;

  engine::ui::Label* getNameLabel() const { return m_name; }
  engine::ui::Label* getLevelLabel() const { return m_level; }
  engine::ui::Label* getDetailLabel() const { return m_detail; }
  engine::ui::ImageView* getMailImg() const { return m_img; }

 private:
  MailData* m_mail = nullptr;
  engine::ui::ImageView* m_img = nullptr;
  engine::ui::Label* m_name = nullptr;
  engine::ui::Label* m_level = nullptr;
  engine::ui::Label* m_detail = nullptr;
};
