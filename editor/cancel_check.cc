/*
 * Ends the run after ESC by an exception, so no code after the call runs; the screen is presented
 * twice to put the tones between band and message.
 */
#include "editor/cancel_check.h"

#include "editor/program_exit.h"
#include "editor/title_band.h"

namespace tly {

void CancelCheck(FieldKit& kit) {
  if (kit.state.LastKey != key::kEsc) return;
  TitleBand(kit.screen);
  kit.terminal.Present(kit.screen);
  for (int hertz : {1200, 600, 1200, 600}) kit.terminal.Tone(hertz, 200);
  kit.screen.Write(14, 6, "<ESC> Pressed, Installation Procedure Canceled!", 0x9E);
  kit.screen.SetCursor(1, 8);
  kit.terminal.Present(kit.screen);
  throw ProgramExit{0};
}

}  // namespace tly
