// GiftData: one entry of the reward centre: its kind, whether it is waiting
// (0), ready to collect (1) or collected (2), and what it gives (object id to
// count, by ascending id). This base is the kind the client does not know:
// no name, no rewards, no clock. The known kinds derive from it.
#pragma once
#include <initializer_list>
#include <map>
#include <string>

#include "engine/Ref.h"

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

enum GiftType {
  kGiftTypeMapStar = 0,
  kGiftTypeStrength = 1,
  kGiftTypeSignIn = 2,
  kGiftTypeVipDaily = 3,
  kGiftTypeLadderDaily = 4,
  kGiftTypeLadderHighest = 5,
  kGiftTypeTowerDaily = 6,
  kGiftTypeMonthCard = 7,
};

class GiftData : public engine::Ref {
 public:
  static GiftData* create();

  // False when the dictionary lacks a key this kind needs; nothing changes then.
  virtual bool parse(const engine::Dictionary* data);
  virtual void updateData(double dt) {}
  // Ready or waiting, not yet collected.
  virtual bool canShowInRewardCenter() const { return m_state != 2; }
  virtual std::string getName() const { return std::string(); }
  virtual std::string getDesc() const { return std::string(); }
  virtual const std::map<int, int>& getRewards() const { return m_rewards; }

  int getType() const { return m_type; }
  void setType(int v) { m_type = v; }
  int getState() const { return m_state; }
  void setState(int v) { m_state = v; }

  enum State { kStateWaiting = 0, kStateReady = 1, kStateCollected = 2 };

 protected:
  // Whether every key is present (null has none).
  static bool hasKeys(const engine::Dictionary* data, std::initializer_list<const char*> keys);
  // {"itemId", "count"} entries with an object id and a positive count.
  static void readRewardList(const engine::Array* list, std::map<int, int>& out);
  static std::string text(const char* key);
  static std::string formatted(const char* key, int value);

  int m_type = -1;
  int m_state = 0;
  std::map<int, int> m_rewards;
};
