// IapItem: one recharge offer of the store: price, gems and extra gems, its
// texts and the store's product id.
#pragma once
#include <string>

#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

class IapItem : public engine::Ref {
 public:
  static IapItem* create();

  virtual std::string getIapName() const { return m_iapName; }
  virtual void setIapName(std::string v) { m_iapName = std::move(v); }
  virtual std::string getIapDesc() const { return m_iapDesc; }
  virtual void setIapDesc(std::string v) { m_iapDesc = std::move(v); }
  virtual std::string getIapIdentifier() const { return m_iapIdentifier; }
  virtual void setIapIdentifier(std::string v) { m_iapIdentifier = std::move(v); }

  // False (nothing changed) for null or an offer lacking one of its keys.
  bool parse(const engine::Dictionary* data);
  bool isRecommend() const { return m_iapRecommend == 1; }

  int getIapId() const { return m_iapId; }
  int getIapType() const { return m_iapType; }
  int getIapRecommend() const { return m_iapRecommend; }
  int getIapPrice() const { return m_iapPrice; }
  int getIapGem() const { return m_iapGem; }
  int getIapExtraGem() const { return m_iapExtraGem; }

 private:
  int m_iapId = 0;
  int m_iapType = 0;
  int m_iapRecommend = 0;
  int m_iapPrice = 0;
  int m_iapGem = 0;
  int m_iapExtraGem = 0;
  std::string m_iapName;
  std::string m_iapDesc;
  std::string m_iapIdentifier;
};
