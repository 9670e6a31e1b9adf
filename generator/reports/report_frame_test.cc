/*
 * Checks the frame byte by byte in the three encodings, by building small reports through the
 * shared fixture and comparing them with strings put together by hand. One helper writes a whole
 * report with no body, so that a test can look at its start or its end; the other gives just what
 * a single call adds after the head. The title test changes the fixture's run, which is harmless
 * to the others because GoogleTest builds a new test object for each test.
 */
#include "generator/reports/report_frame.h"

#include <gtest/gtest.h>

#include <string>

#include "generator/reports/report_test_fixture.h"

namespace tly {
namespace {

using namespace report_test;

const std::string kEsc = "\x1b";

class ReportFrameTest : public testing::Test {
 protected:
  // Only the frame: head and bottom with nothing between.
  std::string EmptyFrame(Encoding encoding, std::string_view header) {
    return fixture.Write(encoding, [&](const ReportInput& target) {
      ReportFile r = OpenReport(target, CountedString<27>(header));
      return CloseReport(r);
    });
  }
  // The bytes one frame piece adds after OpenReport.
  std::string Piece(Encoding encoding, const std::function<void(ReportFile&)>& piece) {
    // Filled from inside the callback, because the report exists only while that runs.
    std::string bytes;
    fixture.Write(encoding, [&](const ReportInput& target) {
      ReportFile r = OpenReport(target, CountedString<27>("H"));
      const std::size_t start = r.Bytes().size();
      piece(r);
      bytes = r.Bytes().substr(start);
      // The callback has to return a file's bytes; the piece is already copied out, so an empty
      // string will do.
      return std::string();
    });
    return bytes;
  }

  ReportFixture fixture;
};

// In the banner line the credit follows the 12 characters of the program name and version: 12 + 48
// = 60. A blank and the two borders make that 63 columns.
TEST_F(ReportFrameTest, BannerCreditIsFortyEightCharactersAndTheBannerSixty) {
  EXPECT_EQ(kBannerCredit.size(), 48u);
  EXPECT_EQ(kBannerCredit, kCredit);
}

// Without colour codes and shadow each line is 63 columns. For the title line that is 1 + 1 + 27 +
// 2 + 30 + 1 + 1, where the name's 30 are 17 blanks and 13 letters. The top border has no shadow
// after it.
TEST_F(ReportFrameTest, AnsiHeadLinesByteByByte) {
  const std::string name_line = Blanks(17) + "Harbour Light";
  const std::string expected =
      "\x05\x0c" + kEsc + "[1;37;44m" + "\xd5" + Chars('\xcd', 61) + "\xb8\r\n" +  //
      kV + " " + kEsc + "[1;32;44m" + Filled("Best Uploaders (KB)", 27) + "  " + name_line + kEsc +
      "[1;37;44m" + " " + kV + kEsc + "[0;34;40m" + "\xb0\xb0\r\n" +  //
      kEsc + "[1;37;44m" + kV + " " + kEsc + "[1;31;44m" + "TLY 1.00    " + kCredit + kEsc +
      "[1;37;44m" + kV + kEsc + "[0;34;40m" + "\xb0\xb0\r\n" +  //
      kEsc + "[1;37;44m" + kV + Chars('\xc4', 61) + kV + kEsc + "[0;34;40m" + "\xb0\xb0\r\n";
  const std::string file = EmptyFrame(Encoding::kAns, "Best Uploaders (KB)");
  EXPECT_EQ(file.substr(0, expected.size()), expected);
}

// The same four lines in AVATAR: \x16\x01 and an attribute byte set a colour, and \x16\x19 starts
// a repeated run.
TEST_F(ReportFrameTest, AvatarHeadLinesByteByByte) {
  const std::string frame = "\x16\x01\x1f";
  const std::string shadow = std::string("\x16\x01\x01", 3);
  const std::string expected =
      "\x05\x0c" + frame + "\xd5" + "\x16\x19\x01\xcd\x3d" + "\xb8\r\n" +  //
      kV + " " + "\x16\x01\x1a" + Filled("Best Callers (Times)", 27) + "  " + Blanks(17) +
      "Harbour Light" + frame + " " + kV + shadow + "\xb0\xb0\r\n" +  //
      frame + kV + " " + "\x16\x01\x1c" + "TLY 1.00    " + kCredit + frame + kV + shadow +
      "\xb0\xb0\r\n" +  //
      frame + kV + "\x16\x19\x01\xc4\x3d" + kV + shadow + "\xb0\xb0\r\n";
  const std::string file = EmptyFrame(Encoding::kAvt, "Best Callers (Times)");
  EXPECT_EQ(file.substr(0, expected.size()), expected);
}

// Only the end of the file is compared, so the head does not matter here. The shadow line starts
// two columns in and is 63 characters long, as wide as the box.
TEST_F(ReportFrameTest, AnsiBottomShadowLineAndPromptWriteTheirRunsOut) {
  const std::string file = EmptyFrame(Encoding::kAns, "X");
  const std::string shadow = kEsc + "[0;34;40m";
  const std::string prompt = kEsc + "[0;36;40m";
  const std::string expected = kEsc + "[1;37;44m" + "\xd4" + Chars('\xcd', 61) + "\xbe" + shadow +
                               "\xb0\xb0\r\n" + "  " + Chars('\xb0', 63) + "\r\n" + "\r\n" +
                               prompt + Blanks(18) + "Press [" + kEsc + "[1;33;40m" + "ENTER" +
                               prompt + "] to continue.\x01\x0c\r\n";
  // With a shorter file the subtraction below would wrap round and substr would throw instead of
  // giving a plain failure.
  ASSERT_GE(file.size(), expected.size());
  EXPECT_EQ(file.substr(file.size() - expected.size()), expected);
}

TEST_F(ReportFrameTest, AsciiFileIsTheFrameWithoutAnyCode) {
  EXPECT_EQ(EmptyFrame(Encoding::kAsc, "The File Report"),
            AscHead("The File Report", Blanks(17) + "Harbour Light") + AscBottom());
}

// A run takes five bytes: \x16\x19, a pattern length of 1, the character and the count, here \x3d
// for 61. The whole line, with its two leading control bytes and line end, is 14 bytes.
TEST_F(ReportFrameTest, AvatarTopBorderUsesTheRepeatCommand) {
  const std::string file = EmptyFrame(Encoding::kAvt, "X");
  EXPECT_EQ(file.substr(0, 14), "\x05\x0c\x16\x01\x1f\xd5\x16\x19\x01\xcd\x3d\xb8\r\n");
}

// The two runs differ in their count: \x3d is the 61 characters between the corners, \x3f the 63
// of the shadow line.
TEST_F(ReportFrameTest, AvatarBottomShadowLineAndPrompt) {
  const std::string file = EmptyFrame(Encoding::kAvt, "X");
  const std::string shadow = std::string("\x16\x01\x01", 3);
  const std::string expected = std::string("\x16\x01\x1f") + "\xd4" + "\x16\x19\x01\xcd\x3d" +
                               "\xbe" + shadow + "\xb0\xb0\r\n" + "  " + "\x16\x19\x01\xb0\x3f" +
                               "\r\n" + "\r\n" + std::string("\x16\x01\x03", 3) + Blanks(18) +
                               "Press [" + std::string("\x16\x01\x0e", 3) + "ENTER" +
                               std::string("\x16\x01\x03", 3) + "] to continue.\x01\x0c\r\n";
  ASSERT_GE(file.size(), expected.size());
  EXPECT_EQ(file.substr(file.size() - expected.size()), expected);
}

TEST_F(ReportFrameTest, TitleFieldWidths) {
  struct Case {
    std::string header, bbs_name, title_line;
  };
  // A header that fills its 27 columns, an empty one, and a name of 30 letters that leaves no
  // blanks before it. With the empty header the blanks run together: 1 + 27 + 2 + 17 = 47.
  const Case cases[] = {
      {std::string(27, 'h'), "Harbour Light",
       kV + std::string(" ") + std::string(27, 'h') + "  " + Blanks(17) + "Harbour Light " + kV},
      {"", "Harbour Light", kV + Blanks(1 + 27 + 2 + 17) + "Harbour Light " + kV},
      {"Head", std::string(30, 'n'),
       kV + std::string(" Head") + Blanks(23) + "  " + std::string(30, 'n') + " " + kV},
  };
  for (const Case& c : cases) {
    fixture.run.config.BbsName.Assign(c.bbs_name);
    // The name line is stored in the run, so it has to be made again after the name changes, or
    // the report would show the previous one.
    fixture.run.BbsNameLine = MakeBbsNameLine(fixture.run.config);
    const std::string file = EmptyFrame(Encoding::kAsc, c.header);
    const std::size_t start = file.find("\r\n") + 2;
    EXPECT_EQ(file.substr(start, file.find("\r\n", start) - start), c.title_line + "\xb0\xb0");
  }
}

// The number takes two columns, so positions 1 to 99 keep what follows in line. For position 1 ANS
// puts the blink code before the colour, while AVATAR puts it after an attribute of its own, \x1e
// in place of \x1b. ASC shows no difference.
TEST_F(ReportFrameTest, BeginRankLineInEachEncoding) {
  struct Case {
    Encoding encoding;
    int position;
    std::string bytes;
  };
  const std::string ans_frame = kEsc + "[1;37;44m";
  const std::string avt_frame = "\x16\x01\x1f";
  const Case cases[] = {
      {Encoding::kAsc, 1, kV + Blanks(3) + " 1" + Blanks(3)},
      {Encoding::kAsc, 2, kV + Blanks(3) + " 2" + Blanks(3)},
      {Encoding::kAsc, 10, kV + Blanks(3) + "10" + Blanks(3)},
      {Encoding::kAns, 1,
       ans_frame + kV + Blanks(3) + kEsc + "[5m" + kEsc + "[1;36;44m" + " 1" + Blanks(3)},
      {Encoding::kAns, 2, ans_frame + kV + Blanks(3) + kEsc + "[1;36;44m" + " 2" + Blanks(3)},
      {Encoding::kAns, 10, ans_frame + kV + Blanks(3) + kEsc + "[1;36;44m" + "10" + Blanks(3)},
      {Encoding::kAvt, 1, avt_frame + kV + Blanks(3) + "\x16\x01\x1e\x16\x02" + " 1" + Blanks(3)},
      {Encoding::kAvt, 2, avt_frame + kV + Blanks(3) + "\x16\x01\x1b" + " 2" + Blanks(3)},
      {Encoding::kAvt, 10, avt_frame + kV + Blanks(3) + "\x16\x01\x1b" + "10" + Blanks(3)},
      {Encoding::kAsc, 100, kV + Blanks(3) + "100" + Blanks(3)},  // a longer number stays whole
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << Extension(c.encoding) << " " << c.position);
    EXPECT_EQ(Piece(c.encoding, [&](ReportFile& r) { BeginRankLine(r, c.position); }), c.bytes);
  }
}

// Three plain dashes are shorter than the five-byte repeat command. The longer runs use it in
// AVATAR, with the counts \x23 for 35 and \x0e for 14.
TEST_F(ReportFrameTest, ColumnRuleKeepsItsFirstThreeDashesPlain) {
  const std::string dash3 = Chars('\xc4', 3);
  EXPECT_EQ(Piece(Encoding::kAsc, WriteColumnRule), kV + Blanks(2) + dash3 + Blanks(3) +
                                                        Chars('\xc4', 35) + Blanks(3) +
                                                        Chars('\xc4', 14) + " " + kV + kShadowEnd);
  EXPECT_EQ(Piece(Encoding::kAvt, WriteColumnRule),
            std::string("\x16\x01\x1f") + kV + Blanks(2) + dash3 + Blanks(3) +
                "\x16\x19\x01\xc4\x23" + Blanks(3) + "\x16\x19\x01\xc4\x0e" + " " + kV +
                std::string("\x16\x01\x01", 3) + kShadowEnd);
}

// The frame colour 1;37;44 does not end a blink, but the leading 0 of the shadow colour does. That
// colour therefore comes twice: before the blank and border, and again for the shadow itself.
TEST_F(ReportFrameTest, EndBodyLineResetsThroughTheShadowColourBeforeTheBorder) {
  EXPECT_EQ(Piece(Encoding::kAsc, EndBodyLine), std::string(" ") + kV + kShadowEnd);
  EXPECT_EQ(Piece(Encoding::kAns, EndBodyLine),
            kEsc + "[0;34;40m" + kEsc + "[1;37;44m" + " " + kV + kEsc + "[0;34;40m" + kShadowEnd);
}

// In the case with control characters \x1b and \x7f become blanks and \x80 stays; the six bytes
// then get two blanks to fill 8.
TEST_F(ReportFrameTest, NumbersAndBoardTextArePaddedToTheirFieldsButNeverCut) {
  struct Case {
    std::function<void(ReportFile&)> put;
    std::string bytes;
  };
  const Case cases[] = {
      {[](ReportFile& r) { r.PutNumber(7, 4); }, "   7"},
      {[](ReportFile& r) { r.PutNumber(-12, 4); }, " -12"},
      {[](ReportFile& r) { r.PutNumber(123456, 4); }, "123456"},
      {[](ReportFile& r) { r.PutNumber(0, 0); }, "0"},
      {[](ReportFile& r) { r.PutBoardText("Bob", 6); }, "Bob   "},
      {[](ReportFile& r) { r.PutBoardText("\x1b[2J\x7f\x80", 8); }, " [2J \x80  "},
      {[](ReportFile& r) { r.PutBoardText("Longer than", 6); }, "Longer than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(Piece(Encoding::kAsc, c.put), c.bytes);
  }
}

}  // namespace
}  // namespace tly
