// ResUpdateDataMgr: the resource packages of the passport's package list,
// ascending by version, and the newest application version the passport
// service knows. Filled by the version-check reply.
#pragma once
#include <string>

#include "engine/Ref.h"

namespace engine {
class Array;
}

class ResUpdateData;

class ResUpdateDataMgr : public engine::Ref {
 public:
  ResUpdateDataMgr();
  ~ResUpdateDataMgr() override;

  virtual engine::Array* getLists() const { return m_lists; }
  virtual std::string getLatestClientVersion() const { return m_latestClientVersion; }
  virtual void setLatestClientVersion(std::string v) { m_latestClientVersion = std::move(v); }
  // Empties the list; the latest client version becomes "0.0.0.0".
  virtual void reset();
  // Replaces the list (a null array gives an empty one) sorted by version;
  // a null latest version keeps the previous one.
  void parse(const engine::Array* list, const std::string* latestVersion);
  // The first package newer than the version, or null.
  ResUpdateData* getData(int version) const;

 private:
  engine::Array* m_lists;
  std::string m_latestClientVersion;
};
