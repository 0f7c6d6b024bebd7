// ResUpdateData: one downloadable resource package of the passport's package
// list: the resource version it brings, the MD5 digest of its ZIP file, the
// file name and the address.
#pragma once
#include <string>

#include "engine/Ref.h"

namespace engine {
class Dictionary;
}

class ResUpdateData : public engine::Ref {
 public:
  // Autoreleased.
  static ResUpdateData* create();

  virtual int getVersion() const { return m_version; }
  virtual void setVersion(int v) { m_version = v; }
  virtual std::string getMD5() const { return m_md5; }
  virtual void setMD5(std::string v) { m_md5 = std::move(v); }
  virtual std::string getFilename() const { return m_filename; }
  virtual void setFilename(std::string v) { m_filename = std::move(v); }
  virtual std::string getUrl() const { return m_url; }
  virtual void setUrl(std::string v) { m_url = std::move(v); }

  // Reads "version", "md5", "filename", "url"; null keeps the defaults.
  void parse(const engine::Dictionary* dict);

 private:
  int m_version = 0;
  std::string m_md5;
  std::string m_filename;
  std::string m_url;
};

// Version ascending.
bool sorter_resupdatedata(const engine::Ref* a, const engine::Ref* b);
