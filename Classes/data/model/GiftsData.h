// GiftsData: the reward centre's gifts in the server's order, each of the
// kind its type names.
#pragma once
#include "engine/Ref.h"

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

class GiftData;
class SignInData;

class GiftsData : public engine::Ref {
 public:
  GiftsData();
  ~GiftsData() override;

  // GiftData in the server's order.
  engine::Array* getGifts() const { return m_gifts; }
  virtual void reset();
  virtual void updateData(double dt);

  // A new gift of the kind of that type; the plain kind for unknown types.
  static GiftData* createGift(int type);
  // The gift list, replaced whole; entries lacking what their kind needs are
  // left out. Null changes nothing.
  void parse(const engine::Array* list);
  // A pushed gift takes the place of the first gift of its type, or is
  // appended. Null or incomplete pushes change nothing.
  void parseOne(const engine::Dictionary* data);
  SignInData* getSignInData() const;
  // Gifts ready to collect, leaving out the sign-in and the star reward.
  int getCanGainRewardNum() const;

 private:
  static GiftData* giftFrom(const engine::Dictionary* data);

  engine::Array* m_gifts;
};
