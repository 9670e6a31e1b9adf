#include "viewer/page_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "viewer/screen_text.h"

namespace tly {
namespace {

// A statistic screen as the generator frames it: the box's head lines with the header padded
// to 27 and the board's name padded on the left to 30, one body line, the bottom, the shadow
// line, an empty line and the pause prompt with its two control bytes.
std::string StatisticScreen(std::string header, std::string board, bool ansi) {
  const std::string frame = ansi ? "\x1b[1;37;44m" : "";
  const std::string shadow = ansi ? "\x1b[0;34;40m\xb0\xb0" : "\xb0\xb0";
  header.resize(27, ' ');
  board.insert(0, 30 - board.size(), ' ');
  std::string banner = "TLY 1.00    Caller statistics for the board";
  banner.resize(60, ' ');
  std::string bytes = ansi ? "\x05\x0c" : "";
  bytes += frame + "\xd5" + std::string(61, '\xcd') + "\xb8\r\n";
  bytes += "\xb3 " + std::string(ansi ? "\x1b[1;32;44m" : "") + header + "  " + board + frame +
           " \xb3" + shadow + "\r\n";
  bytes += frame + "\xb3 " + banner + "\xb3" + shadow + "\r\n";
  bytes += frame + "\xb3" + std::string(61, '\xc4') + "\xb3" + shadow + "\r\n";
  bytes += frame + "\xb3" + std::string(61, ' ') + " \xb3" + shadow + "\r\n";
  bytes += frame + "\xd4" + std::string(61, '\xcd') + "\xbe" + shadow + "\r\n";
  bytes += "  " + std::string(63, '\xb0') + "\r\n\r\n";
  bytes += std::string(ansi ? "\x1b[0;36;40m" : "") + std::string(18, ' ') + "Press [" +
           (ansi ? "\x1b[1;33;40m" : "") + "ENTER" + (ansi ? "\x1b[0;36;40m" : "") +
           "] to continue.\x01\x0c\r\n";
  return bytes;
}

TEST(PageScreenTest, AStatisticScreenIsTitledByItsHeaderAndNamesTheBoard) {
  struct Case {
    std::string header, board;
    bool ansi;
    const char* title;
    const char* board_name;
  };
  const Case cases[] = {
      {"Best Callers (Times)", "Cave BBS", true, "Best Callers (Times)", "Cave BBS"},
      {"Most Active Message Areas", "Cave BBS", false, "Most Active Message Areas", "Cave BBS"},
      {std::string(27, 'H'), std::string(30, 'N'), true, "HHHHHHHHHHHHHHHHHHHHHHHHHHH",
       "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNN"},
      {"Caf\x82 & <Bar>",
       "\x8e"
       "rger BBS",
       false, "Caf\u00e9 & <Bar>", "\u00c4rger BBS"},
      // An empty header leaves the file's name.
      {"", "Cave BBS", true, "TLY_CALL.ANS", "Cave BBS"},
  };
  for (const Case& c : cases) {
    const PageScreen screen =
        ScreenForPage("TLY_CALL.ANS", StatisticScreen(c.header, c.board, c.ansi));
    EXPECT_EQ(screen.title, c.title) << c.header;
    EXPECT_EQ(screen.board_name, c.board_name) << c.header;
    EXPECT_EQ(screen.name, "TLY_CALL.ANS");
  }
}

// Art that ends with 0x1A and a SAUCE record: "SAUCE00", then the title in 35 bytes padded
// with blanks.
std::string WithSauce(std::string picture, std::string title) {
  std::string record(128, '\0');
  title.resize(35, ' ');
  record.replace(0, 7, "SAUCE00");
  record.replace(7, 35, title);
  return picture + "\x1a" + record;
}

TEST(PageScreenTest, OtherArtIsTitledBySauceOrNameUnlessATitleIsGiven) {
  struct Case {
    std::string bytes;
    const char* given;
    const char* title;
  };
  const Case cases[] = {
      {"\x1b[1;33mWelcome to the board\r\n", "", "MENU.ANS"},
      {"\x1b[1;33mWelcome to the board\r\n", "Main menu", "Main menu"},
      {WithSauce("\x1b[1;33mWelcome\r\n", "Welcome screen \x82"), "", "Welcome screen \u00e9"},
      {WithSauce("\x1b[1;33mWelcome\r\n", "Welcome screen"), "Main menu", "Main menu"},
      {WithSauce("\x1b[1;33mWelcome\r\n", ""), "", "MENU.ANS"},
      {StatisticScreen("Best Callers (Times)", "Cave BBS", true), "Our callers", "Our callers"},
      // A box that is not the generator's keeps the file's name.
      {"\xd5" + std::string(61, '\xcd') + "\xb8\r\n\xb3 Not ours" + std::string(52, ' ') +
           "\xb3\r\n",
       "", "MENU.ANS"},
  };
  for (const Case& c : cases) {
    const PageScreen screen = ScreenForPage("MENU.ANS", c.bytes, c.given);
    EXPECT_EQ(screen.title, c.title) << c.given;
    EXPECT_EQ(screen.board_name, c.given == std::string("Our callers") ? "Cave BBS" : "");
    for (const CellRow& row : screen.rows) {
      EXPECT_EQ(TrimmedText(row).find("SAUCE"), std::string::npos);
    }
  }
}

TEST(PageScreenTest, ThePausePromptIsLeftOutAndTheRowsAboveItStay) {
  for (const bool ansi : {false, true}) {
    const PageScreen screen = ScreenForPage("TLY_CALL.ANS", StatisticScreen("H", "B", ansi));
    std::vector<std::string> rows;
    for (const CellRow& row : screen.rows) rows.push_back(TrimmedText(row));
    ASSERT_EQ(rows.size(), 7u) << ansi;  // the box, its shadow line; no empty line, no prompt
    EXPECT_EQ(rows[6], "  " + std::string(63, '\xb0'));
    // The terminal's view keeps the prompt.
    const std::vector<std::string> text = TranscriptLines(StatisticScreen("H", "B", ansi));
    ASSERT_EQ(text.size(), 9u);
    EXPECT_EQ(text[8], std::string(18, ' ') + "Press [ENTER] to continue.");
  }
  // A pause in the middle of art leaves a blank row where its prompt stood; what follows stays.
  const PageScreen art = ScreenForPage("ART.ANS", "top\r\nmore?\x01\r\nbottom\r\n");
  ASSERT_EQ(art.rows.size(), 3u);
  EXPECT_EQ(TrimmedText(art.rows[0]), "top");
  EXPECT_EQ(TrimmedText(art.rows[1]), "");
  EXPECT_EQ(TrimmedText(art.rows[2]), "bottom");
}

}  // namespace
}  // namespace tly
