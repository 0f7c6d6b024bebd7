// Shops: the shops by type, each made on its first reply.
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
  // One shop by its "type"; a shop the reply cannot describe is not made.
  // Null changes nothing.
  void parseShopData(const engine::Dictionary* data);
  // A purchase in a shop slot; missing shops and slots change nothing.
  void buy(int type, int slot);
  virtual void reset();
  virtual void updateData(float dt);

 private:
  engine::Dictionary* m_shops;
};
