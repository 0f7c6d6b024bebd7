// ResUpdateDataMgr: the resource packages newer than the installed ones and
// the newest application version the passport service knows. The package
// records come with the version-check reply.
#pragma once
#include <string>

#include "engine/Ref.h"

namespace engine {
class Array;
}

class ResUpdateDataMgr : public engine::Ref {
 public:
  ResUpdateDataMgr();
  ~ResUpdateDataMgr() override;

  virtual engine::Array* getLists() const { return m_lists; }
  virtual std::string getLatestClientVersion() const { return m_latestClientVersion; }
  virtual void setLatestClientVersion(std::string v) { m_latestClientVersion = std::move(v); }
  virtual void reset();

 private:
  engine::Array* m_lists;
  std::string m_latestClientVersion;
};
