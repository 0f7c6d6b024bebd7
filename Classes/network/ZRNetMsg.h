// ZRNetMsg: one sent request (route and parameters), kept until its reply,
// its time-out or its resend.
#pragma once
#include <string>

#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

class ZRNetMsg : public engine::Ref {
 public:
  static ZRNetMsg* create();
  ~ZRNetMsg() override;

  virtual engine::Dictionary* getData();
  virtual void setData(engine::Dictionary* data);
  virtual std::string getRoute();
  virtual void setRoute(const std::string& route);

 private:
  std::string m_route;
  engine::Dictionary* m_data = nullptr;
};
