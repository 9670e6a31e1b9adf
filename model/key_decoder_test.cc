/*
 * Feeds raw terminal bytes to KeyDecoder and compares the key codes that come out. The
 * parameterised suites run each Case through Decode, which builds a fresh decoder, so no state
 * passes from case to case. The plain tests call Feed, Timeout and NextKey by hand where the
 * moment of each call matters, and the last one also gives the decoder a terminal's own strings.
 */
#include "model/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/keys.h"

namespace tly {
namespace {

// F1 to F10 are 128 + scan codes 59 to 68.
constexpr int F(int n) { return 128 + 58 + n; }

// NextKey removes the key it returns, so this empties the queue, oldest key first.
std::vector<int> Drain(KeyDecoder& decoder) {
  std::vector<int> keys;
  while (std::optional<int> k = decoder.NextKey()) keys.push_back(*k);
  return keys;
}

// Feeds the bytes as one burst, then lets the escape delay pass.
std::vector<int> Decode(const std::string& bytes) {
  KeyDecoder decoder;
  for (char c : bytes) decoder.Feed(static_cast<std::uint8_t>(c));
  // Settles what is still pending: a final ESC becomes a key, a partial sequence such as ESC [ 2
  // is dropped.
  decoder.Timeout();
  EXPECT_FALSE(decoder.Waiting());
  return Drain(decoder);
}

struct Case {
  // Becomes part of the gtest name: letters, digits and underscores only, and unique within its
  // suite.
  const char* name;
  std::string bytes;
  std::vector<int> keys;
};

class KeyDecoderCases : public ::testing::TestWithParam<Case> {};

TEST_P(KeyDecoderCases, DecodesTheBytes) { EXPECT_EQ(Decode(GetParam().bytes), GetParam().keys); }

std::string CaseName(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }

// In TwoEnters the first LF follows a CR and is swallowed while the second stands alone, so CR CR
// LF LF gives three Enters, not four.
INSTANTIATE_TEST_SUITE_P(
    Ordinary, KeyDecoderCases,
    ::testing::Values(Case{"Letters", "aZ~ 0", {'a', 'Z', '~', ' ', '0'}},
                      Case{"EnterAsCr", "\r", {key::kEnter}},
                      Case{"EnterAsLf", "\n", {key::kEnter}},
                      Case{"CrLfIsOneEnter", "a\r\nb", {'a', key::kEnter, 'b'}},
                      Case{"TwoEnters", "\r\r\n\n", {key::kEnter, key::kEnter, key::kEnter}},
                      Case{"BackspaceAsDel", "\x7f", {key::kBackspace}},
                      Case{"BackspaceAsCtrlH", "\x08", {key::kBackspace}},
                      Case{"Tab", "\t", {key::kTab}}, Case{"CtrlXIsF10", "\x18", {key::kF10}},
                      Case{"OtherControlKeys", "\x01\x1a", {1, 26}},
                      Case{"NulDropped", std::string("a\0b", 3), {'a', 'b'}},
                      Case{"Utf8Dropped", "a\xc3\xa9z\xe2\x95\x94!", {'a', 'z', '!'}}),
    CaseName);

// The byte after an ESC decides what the ESC was: a second ESC or a CR proves it a key of its own,
// while an unknown letter is swallowed with it. The literals are split because a hex escape takes
// in every hex digit that follows, so a "d" straight after \x1b would join the escape.
INSTANTIATE_TEST_SUITE_P(
    Escape, KeyDecoderCases,
    ::testing::Values(Case{"LoneEsc", "\x1b", {key::kEsc}},
                      Case{"TwoEscs", "\x1b\x1b", {key::kEsc, key::kEsc}},
                      Case{"EscBeforeEnter", "\x1b\r", {key::kEsc, key::kEnter}},
                      Case{"AltDLower",
                           "\x1b"
                           "d",
                           {key::kAltD}},
                      Case{"AltDUpper",
                           "\x1b"
                           "D",
                           {key::kAltD}},
                      Case{"OtherAltKeySwallowed",
                           "\x1b"
                           "x"
                           "a",
                           {'a'}},
                      Case{"EscThenSequence", "\x1b\x1b[A", {key::kEsc, key::kUp}}),
    CaseName);

// Modifiers are ignored: ESC [ 3 ; 5 ~ is looked up by its first number, ESC [ 1 ; 5 A by its
// final letter. The page keys have no names in model/keys.h, hence the bare scan codes.
INSTANTIATE_TEST_SUITE_P(
    Cursor, KeyDecoderCases,
    ::testing::Values(
        Case{"CsiArrows",
             "\x1b[A\x1b[B\x1b[C\x1b[D",
             {key::kUp, key::kDown, key::kRight, key::kLeft}},
        Case{"Ss3Arrows",
             "\x1bOA\x1bOB\x1bOC\x1bOD",
             {key::kUp, key::kDown, key::kRight, key::kLeft}},
        Case{"ModifiedArrows", "\x1b[1;5A\x1b[1;2D", {key::kUp, key::kLeft}},
        Case{"RxvtShiftedArrows", "\x1b[a\x1bOd", {key::kUp, key::kLeft}},
        Case{"HomeXterm", "\x1b[H", {key::kHome}}, Case{"HomeSs3", "\x1bOH", {key::kHome}},
        Case{"HomeLinux", "\x1b[1~", {key::kHome}}, Case{"HomeRxvt", "\x1b[7~", {key::kHome}},
        Case{"EndXterm", "\x1b[F", {key::kEnd}}, Case{"EndSs3", "\x1bOF", {key::kEnd}},
        Case{"EndLinux", "\x1b[4~", {key::kEnd}}, Case{"EndRxvt", "\x1b[8~", {key::kEnd}},
        Case{"Insert", "\x1b[2~", {key::kInsert}}, Case{"Delete", "\x1b[3~", {key::kDelete}},
        Case{"ModifiedDelete", "\x1b[3;5~", {key::kDelete}},
        Case{"RxvtShiftedDelete", "\x1b[3$", {key::kDelete}},
        Case{"PageKeys", "\x1b[5~\x1b[6~", {128 + 73, 128 + 81}},
        Case{"ShiftTab", "\x1b[Z", {key::kShiftTab}}),
    CaseName);

// The numbers before "~" skip 16 and 22, so the offset changes: 15 is F5 (15 - 10), 17 is F6 (17 -
// 11), 23 is F11 (23 - 12). F() fits F1 to F10 only, so F11 and F12 are written out.
INSTANTIATE_TEST_SUITE_P(
    Function, KeyDecoderCases,
    ::testing::Values(
        Case{"F10", "\x1b[21~", {key::kF10}},
        Case{"XtermF1ToF4", "\x1bOP\x1bOQ\x1bOR\x1bOS", {F(1), F(2), F(3), F(4)}},
        Case{"PuttyF1ToF4", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {F(1), F(2), F(3), F(4)}},
        Case{"LinuxF1ToF5", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {F(1), F(2), F(3), F(4), F(5)}},
        Case{"F5ToF9", "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~", {F(5), F(6), F(7), F(8), F(9)}},
        Case{"F11F12", "\x1b[23~\x1b[24~", {128 + 133, 128 + 134}},
        Case{"ModifiedF1", "\x1b[1;2P", {F(1)}}),
    CaseName);

// With no terminal strings given, the keypad forms yield plain characters, counted from 'p' as
// '0': 'y' is nine further on, '9'.
INSTANTIATE_TEST_SUITE_P(Keypad, KeyDecoderCases,
                         ::testing::Values(Case{"Digits", "\x1bOp\x1bOq\x1bOy", {'0', '1', '9'}},
                                           Case{"EnterAndSigns",
                                                "\x1bOM\x1bOk\x1bOm\x1bOj\x1bOo\x1bOn",
                                                {key::kEnter, '+', '-', '*', '/', '.'}}),
                         CaseName);

// The letter after a sequence shows that the sequence was swallowed whole and decoding went on
// right behind it. The 100 digits of OverlongParameters exceed the decoder's limit of 32, yet it
// reads on to the final byte, so no digit leaks out as a key.
INSTANTIATE_TEST_SUITE_P(
    Unknown, KeyDecoderCases,
    ::testing::Values(
        Case{"UnknownTilde", "\x1b[99~a", {'a'}}, Case{"UnknownFinal", "\x1b[5Ja", {'a'}},
        Case{"KeypadFive", "\x1b[E\x1bOE\x1b[Ga", {'a'}}, Case{"SgrMouse", "\x1b[<0;12;5Mb", {'b'}},
        Case{"FocusEvents", "\x1b[I\x1b[Oc", {'c'}},
        Case{"BracketedPaste", "\x1b[200~xy\x1b[201~", {'x', 'y'}},
        Case{"Intermediates", "\x1b[1 qz", {'z'}},
        Case{"OverlongParameters", "\x1b[" + std::string(100, '1') + "~k", {'k'}},
        Case{"KittyCsiU", "\x1b[97;5uq", {'q'}},
        Case{"BrokenOffByEsc", "\x1b[1\x1b[B", {key::kDown}},
        Case{"BrokenOffByControl", "\x1b[1\r", {key::kEnter}},
        Case{"PartialAtTimeout", "\x1b[2", {}}, Case{"PartialSs3AtTimeout", "\x1bO", {}}),
    CaseName);

TEST(KeyDecoder, EscWaitsForTheDelayBeforeItCounts) {
  KeyDecoder decoder;
  decoder.Feed(0x1b);
  EXPECT_TRUE(decoder.Waiting());
  EXPECT_EQ(decoder.NextKey(), std::nullopt);
  // Only this call queues the ESC key; until then the byte might still start a sequence.
  decoder.Timeout();
  EXPECT_FALSE(decoder.Waiting());
  EXPECT_EQ(Drain(decoder), std::vector<int>{key::kEsc});
}

TEST(KeyDecoder, BytesAfterTheDelayAreNewKeys) {
  // ESC, a pause longer than the delay, then "[A": the user typed ESC, '[' and 'A'.
  KeyDecoder decoder;
  decoder.Feed(0x1b);
  decoder.Timeout();
  // Timeout has returned the decoder to its ground state, so this is an ordinary character and
  // opens no sequence.
  decoder.Feed('[');
  decoder.Feed('A');
  EXPECT_EQ(Drain(decoder), (std::vector<int>{key::kEsc, '[', 'A'}));
}

TEST(KeyDecoder, SequenceArrivingInPiecesIsOneKey) {
  KeyDecoder decoder;
  for (char c : std::string("\x1b[21")) {
    decoder.Feed(static_cast<std::uint8_t>(c));
    EXPECT_TRUE(decoder.Waiting());
    EXPECT_EQ(decoder.NextKey(), std::nullopt);
  }
  decoder.Feed('~');
  EXPECT_FALSE(decoder.Waiting());
  EXPECT_EQ(Drain(decoder), std::vector<int>{key::kF10});
}

// Strings from the terminal's own description join the built-in forms.
TEST(KeyDecoderTerminalStrings, TakeTheKeysTheBuiltInFormsDoNotKnow) {
  // The constructor drops the DEL entry, which does not begin with ESC. The Up and Alt-D entries
  // are kept but not consulted, as a built-in key has been queued by then.
  const std::vector<TerminalKey> vt100_like = {
      {"\x1bOx", key::kF10},   // a vt100's F10: the keypad's 8 in application mode
      {"\x1bh", key::kHome},   // a Home of the terminal's own, ESC and a letter
      {"\x1b[5z", key::kEnd},  // a sequence of the usual grammar the built-in forms lack
      {"\x1b[A", key::kDown},  // the same bytes as a built-in form: the built-in Up wins
      {"\x1b"
       "d",
       key::kDelete},          // the same as Alt-D: Alt-D wins
      {"\x7f", key::kDelete},  // not an escape sequence: DEL stays Backspace
  };
  // In the burst, each new ESC restarts the collected bytes, so ESC O x is compared by itself, and
  // the '8' that the keypad form queued gives way to F10.
  struct StringCase {
    const char* name;
    std::string bytes;
    std::vector<int> keys;
  } cases[] = {
      {"the vt100 F10", "\x1bOx", {key::kF10}},
      {"esc and a letter", "\x1bh", {key::kHome}},
      {"an unknown csi sequence", "\x1b[5z", {key::kEnd}},
      {"a built-in form wins", "\x1b[A", {key::kUp}},
      {"alt-d wins",
       "\x1b"
       "d",
       {key::kAltD}},
      {"del keeps its meaning", "\x7f", {key::kBackspace}},
      {"other keypad digits stay digits", "\x1bOy\x1bOp", {'9', '0'}},
      {"in a burst, after an esc key", "\x1b\x1b\x1bOx", {key::kEsc, key::kEsc, key::kF10}},
      {"after a broken sequence", "\x1b[1\x1bh", {key::kHome}},
  };
  for (const StringCase& c : cases) {
    // The list is passed by value, so each row's decoder gets its own copy.
    KeyDecoder decoder(vt100_like);
    for (char b : c.bytes) decoder.Feed(static_cast<std::uint8_t>(b));
    decoder.Timeout();
    EXPECT_EQ(Drain(decoder), c.keys) << c.name;
  }
}

}  // namespace
}  // namespace tly
