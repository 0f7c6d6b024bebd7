// GiftsData: the reward centre's gifts in the server's order. The list parser
// and the gift kinds come with the gift replies.
#pragma once
#include "engine/Ref.h"

namespace engine {
class Array;
}

class GiftsData : public engine::Ref {
 public:
  GiftsData();
  ~GiftsData() override;

  // GiftData in the server's order.
  engine::Array* getGifts() const { return m_gifts; }
  virtual void reset();
  virtual void updateData(double dt);

 private:
  engine::Array* m_gifts;
};
