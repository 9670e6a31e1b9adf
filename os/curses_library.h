#pragma once
// ncurses, loaded the first time a program takes over a terminal rather than at every start:
// tly runs mostly from a scheduler with no terminal at all, and loading and relocating
// ncurses and its terminfo library took a good part of such a run's start. Include this
// instead of <curses.h>, as the last header (after <term.h> where that is needed): the curses
// calls below then go through the table that LoadCurses fills. A call that is new to the
// terminals needs its name in the list.

#include <curses.h>

// The functions the terminals call, of curses.h; term.h's two are in the table below.
// clang-format off
#define TLY_CURSES_FUNCTIONS(X) \
  X(beep) \
  X(cbreak) \
  X(curs_set) \
  X(delscreen) \
  X(doupdate) \
  X(endwin) \
  X(getmaxx) \
  X(getmaxy) \
  X(has_colors) \
  X(init_pair) \
  X(intrflush) \
  X(keypad) \
  X(meta) \
  X(mvwadd_wch) \
  X(mvwaddstr) \
  X(newterm) \
  X(noecho) \
  X(nonl) \
  X(resizeterm) \
  X(set_term) \
  X(setcchar) \
  X(start_color) \
  X(tigetstr) \
  X(typeahead) \
  X(wattrset) \
  X(werase) \
  X(wgetch) \
  X(wmove) \
  X(wrefresh) \
  X(wtimeout)
// clang-format on

struct term;

namespace tly {

struct CursesLibrary {
#define TLY_CURSES_MEMBER(name) decltype(&::name) name##_ = nullptr;
  TLY_CURSES_FUNCTIONS(TLY_CURSES_MEMBER)
#undef TLY_CURSES_MEMBER
  int (*setupterm_)(const char*, int, int*) = nullptr;
  int (*del_curterm_)(struct term*) = nullptr;
  // The library's variables.
  WINDOW** stdscr_ = nullptr;
  int* COLORS_ = nullptr;
  int* COLOR_PAIRS_ = nullptr;
  struct term** cur_term_ = nullptr;
};

// Filled by LoadCurses.
extern CursesLibrary curses_library;

// Loads the library once a process; whether every name in the table was found. Without it
// the programs write plain lines, as they do without a terminal.
bool LoadCurses();

}  // namespace tly

#define TLY_CURSES_CALL(name) (*tly::curses_library.name##_)
#undef beep
#define beep TLY_CURSES_CALL(beep)
#undef cbreak
#define cbreak TLY_CURSES_CALL(cbreak)
#undef curs_set
#define curs_set TLY_CURSES_CALL(curs_set)
#undef delscreen
#define delscreen TLY_CURSES_CALL(delscreen)
#undef doupdate
#define doupdate TLY_CURSES_CALL(doupdate)
#undef endwin
#define endwin TLY_CURSES_CALL(endwin)
#undef getmaxx
#define getmaxx TLY_CURSES_CALL(getmaxx)
#undef getmaxy
#define getmaxy TLY_CURSES_CALL(getmaxy)
#undef has_colors
#define has_colors TLY_CURSES_CALL(has_colors)
#undef init_pair
#define init_pair TLY_CURSES_CALL(init_pair)
#undef intrflush
#define intrflush TLY_CURSES_CALL(intrflush)
#undef keypad
#define keypad TLY_CURSES_CALL(keypad)
#undef meta
#define meta TLY_CURSES_CALL(meta)
#undef mvwadd_wch
#define mvwadd_wch TLY_CURSES_CALL(mvwadd_wch)
#undef mvwaddstr
#define mvwaddstr TLY_CURSES_CALL(mvwaddstr)
#undef newterm
#define newterm TLY_CURSES_CALL(newterm)
#undef noecho
#define noecho TLY_CURSES_CALL(noecho)
#undef nonl
#define nonl TLY_CURSES_CALL(nonl)
#undef resizeterm
#define resizeterm TLY_CURSES_CALL(resizeterm)
#undef set_term
#define set_term TLY_CURSES_CALL(set_term)
#undef setcchar
#define setcchar TLY_CURSES_CALL(setcchar)
#undef start_color
#define start_color TLY_CURSES_CALL(start_color)
#undef tigetstr
#define tigetstr TLY_CURSES_CALL(tigetstr)
#undef typeahead
#define typeahead TLY_CURSES_CALL(typeahead)
#undef wattrset
#define wattrset TLY_CURSES_CALL(wattrset)
#undef werase
#define werase TLY_CURSES_CALL(werase)
#undef wgetch
#define wgetch TLY_CURSES_CALL(wgetch)
#undef wmove
#define wmove TLY_CURSES_CALL(wmove)
#undef wrefresh
#define wrefresh TLY_CURSES_CALL(wrefresh)
#undef wtimeout
#define wtimeout TLY_CURSES_CALL(wtimeout)
#undef setupterm
#define setupterm TLY_CURSES_CALL(setupterm)
#undef del_curterm
#define del_curterm TLY_CURSES_CALL(del_curterm)
#undef stdscr
#define stdscr (*tly::curses_library.stdscr_)
#undef COLORS
#define COLORS (*tly::curses_library.COLORS_)
#undef COLOR_PAIRS
#define COLOR_PAIRS (*tly::curses_library.COLOR_PAIRS_)
#undef cur_term
#define cur_term (*tly::curses_library.cur_term_)
