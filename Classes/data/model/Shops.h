// Shops: the shops by type. The shop reply parser and purchases come with the
// shop replies.
#pragma once
#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

class ShopData;

class Shops : public engine::Ref {
 public:
  Shops();
  ~Shops() override;

  // shop type (integer key) to ShopData.
  engine::Dictionary* getShops() const { return m_shops; }
  ShopData* getShopByType(int type) const;
  virtual void reset();
  virtual void updateData(float dt);

 private:
  engine::Dictionary* m_shops;
};
