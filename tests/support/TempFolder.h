// TempFolder: a fresh folder under the temporary directory (TMPDIR), removed
// with everything in it when the object goes. For what outlives one test's
// own working folder, such as a peer shared by a suite.
#pragma once
#include <string>

namespace zr::test {

class TempFolder {
 public:
  // prefix names the folder ("<prefix>-XXXXXX"); path() is empty when it could not be made.
  explicit TempFolder(const std::string& prefix);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace zr::test
