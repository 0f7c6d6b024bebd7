// LateLibrary: opens a shared library the engine looks up when first needed
// instead of linking it, and binds its functions one by one, each failure
// named by what the library is for ("transfer", "shaping").
#pragma once
#include <string>

namespace engine {

class LateLibrary {
 public:
  LateLibrary(const char* name, const char* role, std::string& error);
  ~LateLibrary();
  LateLibrary(const LateLibrary&) = delete;
  LateLibrary& operator=(const LateLibrary&) = delete;

  bool isOpen() const { return handle_ != nullptr; }

  // Looks the symbol up into out; false (out null) with the reason in error.
  template <typename Function>
  bool bind(const char* symbol, Function& out) {
    out = reinterpret_cast<Function>(find(symbol));
    return out != nullptr;
  }

  // Keeps the library mapped for the rest of the process.
  void keep() { handle_ = nullptr; }

 private:
  void* find(const char* symbol);

  void* handle_ = nullptr;
  const char* role_;
  std::string& error_;
};

}  // namespace engine
