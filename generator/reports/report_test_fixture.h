#pragma once
// A run's records and a plain console for the report writers' tests, and
// the pieces of expected lines in plain text (ASC), spelled out from the box's characters.

#include <functional>
#include <string>
#include <string_view>

#include "common/config_record.h"
#include "generator/generator_console.h"
#include "generator/reports/report_frame.h"
#include "generator/reports/select_encoding.h"
#include "generator/run_state.h"
#include "testing/scripted_terminal.h"

namespace tly::report_test {

inline std::string Blanks(int n) { return std::string(n, ' '); }
inline std::string Chars(char ch, int n) { return std::string(n, ch); }
inline std::string Padded(std::string_view text, int width) {  // right-aligned
  return Blanks(width - static_cast<int>(text.size())) + std::string(text);
}
inline std::string Filled(std::string_view text, int width) {  // left-aligned
  return std::string(text) + Blanks(width - static_cast<int>(text.size()));
}

inline constexpr char kV = '\xb3';  // │
inline const std::string kShadowEnd = "\xb0\xb0\r\n";
inline const std::string kCredit = "Caller statistics for your bulletin board system";

// The four head lines and the bottom of the box of a plain-text file.
inline std::string AscHead(std::string_view header, std::string_view bbs_name_line) {
  return "\xd5" + Chars('\xcd', 61) + "\xb8\r\n" +                                       //
         kV + " " + Filled(header, 27) + "  " + std::string(bbs_name_line) + " " + kV +  //
         kShadowEnd +                                                                    //
         kV + " TLY 1.00    " + kCredit + kV + kShadowEnd +                              //
         kV + Chars('\xc4', 61) + kV + kShadowEnd;
}
inline std::string AscBottom() {
  return "\xd4" + Chars('\xcd', 61) + "\xbe" + kShadowEnd + "  " + Chars('\xb0', 63) + "\r\n" +
         "\r\n" + Blanks(18) + "Press [ENTER] to continue.\x01\x0c\r\n";
}
// A body line of a plain-text file from its 61 inner characters (or more, when a figure
// pushes the border right).
inline std::string AscBodyLine(std::string_view inner) {
  return kV + std::string(inner) + kV + kShadowEnd;
}

struct ReportFixture {
  ReportFixture() {
    run.config = NewConfigRecord();
    run.config.BbsName.Assign("Harbour Light");
    run.BbsNameLine = MakeBbsNameLine(run.config);
  }

  // The bytes the writer gives in the encoding.
  std::string Write(Encoding encoding,
                    const std::function<std::string(const ReportInput&)>& writer) {
    SelectEncoding(style, encoding, console);
    return writer(ReportInput{run, style});
  }

  RunState run;
  ScriptedTerminal terminal{false};
  GeneratorConsole console{terminal};
  ReportStyle style;
};

}  // namespace tly::report_test
