#pragma once
// The sort keys of a user's last call, made from the texts USERS.BBS holds: the date key
// YYMMDD from MM-DD-YY and the time key HHMM from HH:MM. A text that is not a number gives
// key 0 and the console line "Error at Position: " with where the number went wrong.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/little_endian.h"
#include "common/ra_records.h"
#include "generator/generator_console.h"

namespace tly {

// The outcome of reading a text as a whole integer.
struct IntegerText {
  std::int32_t value = 0;  // 0 unless the text is valid
  int error_position = 0;  // 0 when valid; else the 1-based position where it fails

  bool Valid() const { return error_position == 0; }
};

// Reads a text as the DOS run-time's Val read an integer: leading spaces are skipped, then an
// optional "+" or "-", then one or more decimal digits up to the end of the text. Anything
// else fails at the first character that does not fit that form; a text that ends before
// its first digit (empty, all spaces, a lone sign) fails just past its end; a value outside
// the signed 32-bit range fails at the digit that takes it out.
IntegerText ParseInteger(std::string_view text);

// "12-31-91" -> "911231": every "-" removed, then the last two characters moved to the front.
std::string DateKeyText(std::string_view last_call_date);
// "09:05" -> "0905": every ":" removed.
std::string TimeKeyText(std::string_view last_call_time);

// The key as a number, with the text's error position when it is not one.
IntegerText DateKeyOf(std::string_view last_call_date);
IntegerText TimeKeyOf(std::string_view last_call_time);

// "Error at Position: 3"
std::string ErrorAtPositionLine(int position);

// The keys of a text as the user pass makes them: on a text that is not a number they write
// the error line at the cursor and give 0. The time key keeps the low 16 bits of its number.
std::int32_t DateKey(std::string_view last_call_date, GeneratorConsole& console);
std::uint16_t TimeKey(std::string_view last_call_time, GeneratorConsole& console);

namespace call_keys_detail {

// The last call's fields (UserRecord::LastCallFields) as two 8-byte words, XORed with the
// forms the BBS writes: a length byte of 5 and "HH:MM", a length byte of 8 and "MM-DD-YY".
// Each digit is left as its value, each other byte of the forms as 0. The time's word ends
// with the date's first character, which the date's word checks.
struct LastCallWords {
  std::uint64_t time;  // from the lowest byte: 0, H, H, 0, M, M, 0, the date's first character
  std::uint64_t date;  // M, M, 0, D, D, 0, Y, Y

  explicit LastCallWords(std::span<const std::uint8_t, 15> fields)
      : time(GetU64(fields, 0) ^ 0x0008'3030'3A30'3005),
        date(GetU64(fields, 7) ^ 0x3030'2D30'302D'3030) {}

  // Both forms hold when the bytes that are not digits are 0, every digit's high nibble is
  // 0, and adding 6 to each digit carries out of none. Nearly every record's do, and the
  // pass asks it of every record: so it is asked of both fields at once.
  bool Plain() const {
    return ((time & 0x00FF'F0F0'FFF0'F0FF) |
            ((time + 0x0000'0606'0006'0600) & 0x0000'F0F0'00F0'F000) |
            (date & 0xF0F0'FFF0'F0FF'F0F0) |
            ((date + 0x0606'0006'0600'0606) & 0xF0F0'00F0'F000'F0F0)) == 0;
  }

  // The keys of plain forms. Times ten plus the next byte puts each pair of digits' number
  // in the byte of its first digit; no byte carries, as no number passes 99.
  std::int32_t DateKey() const {
    const std::uint64_t pairs = date * 10 + (date >> 8);
    return static_cast<std::int32_t>(((pairs >> 48) & 0xFF) * 10000 + (pairs & 0xFF) * 100 +
                                     ((pairs >> 24) & 0xFF));  // YYMMDD
  }
  std::uint16_t TimeKey() const {
    const std::uint64_t pairs = time * 10 + (time >> 8);
    return static_cast<std::uint16_t>(((pairs >> 8) & 0xFF) * 100 + ((pairs >> 32) & 0xFF));
  }
};

}  // namespace call_keys_detail

// Both keys of a record's last call, made as DateKey and TimeKey make them: any error line is
// written when the keys are made, the date's first. A plain time's key is read from its
// digits only when asked: the last callers table asks for it only on a day it may take.
class LastCallKeys {
 public:
  // Made for nearly every record, so kept in the pass's loop; the general way stays out of it.
  [[gnu::always_inline]] LastCallKeys(const UserRecord& user, GeneratorConsole& console)
      : words_(user.LastCallFields()), plain_(words_.Plain()) {
    if (plain_) [[likely]] {
      date_ = words_.DateKey();
      return;
    }
    date_ = DateKey(user.LastCallDate(), console);
    time_ = TimeKey(user.LastCallTime(), console);
  }

  // Whether both fields held the forms the BBS writes.
  bool Plain() const { return plain_; }
  std::int32_t Date() const { return date_; }
  std::uint16_t Time() const { return plain_ ? words_.TimeKey() : time_; }

 private:
  call_keys_detail::LastCallWords words_;
  bool plain_;
  std::int32_t date_;
  std::uint16_t time_ = 0;
};

}  // namespace tly
