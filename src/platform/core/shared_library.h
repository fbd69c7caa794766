#pragma once

#include <dlfcn.h>

#include <cstring>
#include <string>

namespace engine {

// A library the game opens itself, when it first needs it, instead of linking
// it: it then costs no start its loading and relocating. Never closed: code it
// ran at load (initialisers, threads) may still be in use, and unloading gains
// nothing.
class SharedLibrary {
 public:
  explicit SharedLibrary(const char* soname) : handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) {
      const char* why = dlerror();  // null when the loader gives no reason
      error_ = why ? why : "no reason given";
    }
  }

  bool opened() const { return handle_ != nullptr; }
  // The loader's reason when it could not be opened.
  const std::string& error() const { return error_; }

  // Points `fn` at `symbol`, or at null when the library lacks it (then
  // allBound() turns false).
  template <class Fn>
  void bind(const char* symbol, Fn& fn) {
    void* address = handle_ ? dlsym(handle_, symbol) : nullptr;
    if (!address) allBound_ = false;
    std::memcpy(&fn, &address, sizeof fn);  // object to function pointer, as POSIX allows
  }
  bool allBound() const { return handle_ && allBound_; }

 private:
  void* handle_;
  std::string error_;
  bool allBound_ = true;
};

}  // namespace engine
