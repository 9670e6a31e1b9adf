#pragma once
// The editor's field kit: the settings all fields share (the pad character, the keys that end a
// field) and the few operations every field kind uses. The
// editor run owns one FieldKit; the widgets change its settings while they run.

#include <cstdint>
#include <string_view>
#include <vector>

#include "model/keys.h"
#include "model/screen.h"
#include "os/terminal.h"

namespace tly {

inline constexpr std::uint8_t kDotPadChar = 250;  // a small centred dot

struct FieldKitState {
  std::uint8_t PadChar = kDotPadChar;
  // Keys that end a text or number field and keep its text, besides Enter.
  std::vector<int> EndKeys = {key::kEnter};
};

// Colours of the fields.
inline constexpr std::uint8_t kPromptAttr = Attr(15, 0);
inline constexpr std::uint8_t kFieldAttr = Attr(0, 7);
inline constexpr std::uint8_t kOtherChoiceAttr = Attr(7, 0);
inline constexpr std::uint8_t kMessageAttr = Attr(12, 0);

struct FieldKit {
  Screen& screen;
  Terminal& terminal;
  FieldKitState state;

  FieldKit(Screen& s, Terminal& t) : screen(s), terminal(t) {}

  // Shows the screen and waits for a key. Input that has closed reads as ESC, so that a run
  // without a keyboard ends through the cancel path instead of waiting forever.
  int ReadKey();
  // The short beep for a key that a field does not take.
  void Beep();
  bool IsEndKey(int key) const;

  // Sets the list widgets' settings and puts the usual ones back.
  void UseListSettings(std::vector<int> end_keys);
  void UseUsualSettings();
};

// Writes the prompt at (column, row) and returns the column where the field starts.
int WritePrompt(Screen& screen, int column, int row, std::string_view prompt);

}  // namespace tly
