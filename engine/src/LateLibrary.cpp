#include "engine/LateLibrary.h"

#include <dlfcn.h>

namespace engine {

LateLibrary::LateLibrary(const char* name, const char* role, std::string& error) : role_(role), error_(error) {
  // RTLD_LOCAL: its symbols stay out of the way of whatever else the process loads.
  handle_ = dlopen(name, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    error_ = std::string("cannot open the ") + role_ + " library " + name + ": " + (why ? why : "unknown reason");
  }
}

LateLibrary::~LateLibrary() {
  if (handle_) dlclose(handle_);
}

void* LateLibrary::find(const char* symbol) {
  void* found = handle_ ? dlsym(handle_, symbol) : nullptr;
  if (handle_ && !found) error_ = std::string("the ") + role_ + " library has no " + symbol;
  return found;
}

}  // namespace engine
