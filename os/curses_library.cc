#include "os/curses_library.h"

#include <dlfcn.h>

#include <type_traits>

namespace tly {

CursesLibrary curses_library;

namespace {

bool Load() {
  // The name the package's dependency provides; it brings its terminfo library with it,
  // where setupterm and the terminal's variables are found.
  void* library = dlopen("libncursesw.so.6", RTLD_LAZY | RTLD_LOCAL);
  if (library == nullptr) return false;
  bool found = true;
  const auto take = [&](auto& member, const char* name) {
    member = reinterpret_cast<std::remove_reference_t<decltype(member)>>(dlsym(library, name));
    found = found && member != nullptr;
  };
  CursesLibrary& c = curses_library;
#define TLY_CURSES_TAKE(name) take(c.name##_, #name);
  TLY_CURSES_FUNCTIONS(TLY_CURSES_TAKE)
#undef TLY_CURSES_TAKE
  take(c.setupterm_, "setupterm");
  take(c.del_curterm_, "del_curterm");
  take(c.stdscr_, "stdscr");
  take(c.COLORS_, "COLORS");
  take(c.COLOR_PAIRS_, "COLOR_PAIRS");
  take(c.cur_term_, "cur_term");
  return found;
}

}  // namespace

bool LoadCurses() {
  static const bool loaded = Load();
  return loaded;
}

}  // namespace tly
