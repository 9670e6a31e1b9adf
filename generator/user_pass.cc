#include "generator/user_pass.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "common/error_box.h"
#include "common/little_endian.h"
#include "common/program_exit.h"
#include "common/ra_records.h"
#include "common/record_reader.h"
#include "generator/call_keys.h"

namespace tly {
namespace {

constexpr std::uint8_t kLightCyan = Attr(11, 0);
constexpr int kProgressRow = 8;
constexpr int kProgressCells = 10;

std::string TwoDigits(int value) {
  std::string text = std::to_string(value);
  return text.size() == 1 ? "0" + text : text;
}

// The ten-cell bar on row 8: cell c (1 to 10) is at column c + 9 and fills when the attempt
// number reaches step x c. The product is taken in 32 bits, as the counters of the file walk.
class ProgressTrack {
 public:
  ProgressTrack(std::int64_t user_count, GeneratorConsole& console)
      : step_(static_cast<std::int32_t>((user_count + 5) / 10)), console_(console) {
    console_.Draw(4, kProgressRow,
                  "  \xC0\xC4\x10 " + std::string(kProgressCells, static_cast<char>(0xB0)),
                  kLightCyan);
  }

  void Attempt(std::int64_t n) {
    if (n == due_) Fill();
  }

 private:
  void Fill() {
    console_.Draw(next_cell_ + 9, kProgressRow, "\xDB", kLightCyan);
    ++next_cell_;
    due_ = next_cell_ > kProgressCells ? -1 : Due();
  }
  std::int32_t Due() const {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(step_) *
                                     static_cast<std::uint32_t>(next_cell_));
  }

  std::int32_t step_;
  int next_cell_ = 1;
  std::int64_t due_ = Due();  // the attempt that fills the next cell; -1 when all are full
  GeneratorConsole& console_;
};

// One USERS.BBS record read in place, field by field at the offsets of UserRecord: the walk
// looks at every record once and copies nothing out of it. A text's length byte above its
// field's capacity reads as the capacity.
class UserView {
 public:
  explicit UserView(std::span<const std::uint8_t> record) : r_(record) {}

  std::string_view UserName() const { return Text(0, 35); }
  std::string_view LastCallTime() const { return Text(104, 5); }
  std::string_view LastCallDate() const { return Text(110, 8); }
  std::uint8_t StatusFlags() const { return r_[119]; }
  std::uint16_t PostedCount() const { return GetU16(r_, 128); }
  std::uint16_t SecurityLevel() const { return GetU16(r_, 132); }
  std::uint16_t CallCount() const { return GetU16(r_, 134); }
  std::uint16_t UploadCount() const { return GetU16(r_, 136); }
  std::uint16_t DownloadCount() const { return GetU16(r_, 138); }
  std::uint16_t UploadedKb() const { return GetU16(r_, 140); }
  std::uint16_t DownloadedKb() const { return GetU16(r_, 142); }
  std::int16_t DownloadedKbToday() const { return GetS16(r_, 144); }
  std::uint8_t ExtraFlags() const { return r_[151]; }

  // Record bytes as the plain key forms take them (byte i in bits 8i to 8i + 7).
  // CallWord: the bytes 104 to 111, LastCallTime's length byte and 5 characters, then
  // LastCallDate's length byte and first character. DateWord: LastCallDate's 8 characters.
  std::uint64_t CallWord() const { return Word(104); }
  std::uint64_t DateWord() const { return Word(111); }

 private:
  std::string_view Text(std::size_t offset, std::size_t capacity) const {
    return std::string_view(reinterpret_cast<const char*>(r_.data() + offset + 1),
                            std::min<std::size_t>(r_[offset], capacity));
  }
  std::uint64_t Word(std::size_t offset) const {
    std::uint64_t word = 0;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&word, r_.data() + offset, sizeof word);  // one load
    } else {
      for (int i = 0; i < 8; ++i) word |= std::uint64_t{r_[offset + i]} << (8 * i);
    }
    return word;
  }
  std::span<const std::uint8_t> r_;
};

// Compares user names with the ten unwanted names as whole counted strings: an empty name
// matches an empty entry. Most names differ in length from every entry, which one bit test
// tells.
class UnwantedNames {
 public:
  explicit UnwantedNames(const ConfigRecord& config) {
    for (const CountedString<35>& name : config.UnwantedUsers) {
      names_.push_back(name.View());
      lengths_ |= std::uint64_t{1} << name.length;
    }
  }

  bool Contains(std::string_view name) const {
    if (!(lengths_ >> name.size() & 1)) return false;
    return std::find(names_.begin(), names_.end(), name) != names_.end();
  }

 private:
  std::vector<std::string_view> names_;
  std::uint64_t lengths_ = 0;  // bit n: an entry of length n
};

// The per-row user counts of the 15 security rows: a user counts in every row that has a
// description and the user's level, so a row's count is the number of users at its level.
// The walk counts users per level, one step a record whatever the rows, in 16 bits as the
// rows' counters are (they wrap past 65535); the rows take their counts at the end. The
// table is the same size for any board.
class LevelCounts {
 public:
  LevelCounts() : users_at_level_(65536, 0) {}

  void Count(std::uint16_t level) { ++users_at_level_[level]; }

  // Adds the counts into the rows' counters.
  void AddTo(const ConfigRecord& config, RunTotals& totals) const {
    for (int i = 0; i < kSecurityRowCount; ++i) {
      if (config.SecDescription[i].Empty()) continue;
      totals.SecurityLevelUsers[i] = static_cast<std::uint16_t>(
          totals.SecurityLevelUsers[i] + users_at_level_[config.SecLevel[i]]);
    }
  }

 private:
  std::vector<std::uint16_t> users_at_level_;
};

// A value table with its entry N's value at hand: a candidate that does not beat it, nearly
// every one after the first few records, costs one comparison.
class ValueSlot {
 public:
  explicit ValueSlot(RankingTable& table) : table_(table) { Refresh(); }
  bool Passes(std::uint32_t value) const { return value > bar_; }
  void Offer(std::string_view name, std::uint32_t value) {
    if (!Passes(value)) return;
    table_.Offer(name, value);
    Refresh();
  }

 private:
  // A table of no entries takes nothing: no 16-bit value passes the largest 32-bit one.
  void Refresh() { bar_ = table_.N == 0 ? UINT32_MAX : table_.At(table_.N).Value; }
  RankingTable& table_;
  std::uint32_t bar_;
};

// The last callers table likewise, with (Date, Time) of entry N as one number: a candidate
// enters when its (date, time) is at least that.
class LastCallSlot {
 public:
  explicit LastCallSlot(RankingTable& table) : table_(table) { Refresh(); }
  void Offer(std::string_view name, std::int32_t date, std::uint16_t time) {
    if (Key(date, time) < bar_) return;
    table_.OfferLastCall(name, date, time);
    Refresh();
  }
  // A plain last call (IsPlainDate, IsPlainTime): a day before entry N's is refused on its
  // characters alone, without making its keys.
  void OfferPlain(std::string_view name, std::uint64_t date_text, std::uint64_t time_text) {
    if (PlainDateOrder(date_text) < bar_order_) return;
    Offer(name, PlainDateValue(date_text), PlainTimeValue(time_text));
  }

 private:
  static std::int64_t Key(std::int32_t date, std::uint16_t time) {
    return std::int64_t{date} * 65536 + time;
  }
  void Refresh() {
    if (table_.N == 0) {
      bar_ = INT64_MAX;
      bar_order_ = UINT64_MAX;
      return;
    }
    const RankEntry& last = table_.At(table_.N);
    bar_ = Key(last.Date, last.Time);
    // Plain dates have keys 0 to 999999: all lie above a negative date (the texts give
    // none, as every "-" is removed, but an entry is an entry), none above a larger one.
    bar_order_ = last.Date < 0        ? 0
                 : last.Date > 999999 ? UINT64_MAX
                                      : PlainDateOrderOfKey(last.Date);
  }
  RankingTable& table_;
  std::int64_t bar_;
  std::uint64_t bar_order_;  // PlainDateOrder of entry N's date
};

// The plain last call: a time of 5 characters "HH:MM" and a date of 8 "MM-DD-YY", as the
// BBS writes them, told from two words of the record at once (the call word holds both
// length bytes and the time's characters).
bool IsPlainCall(std::uint64_t call_word, std::uint64_t date_word) {
  return (call_word & 0x00FF0000000000FF) == 0x0008000000000005 && IsPlainTime(call_word >> 8) &&
         IsPlainDate(date_word);
}

// Today's date as the walk compares it with a plain date: its 8 characters as a word.
struct TodayText {
  explicit TodayText(const CountedString<8>& today) : text(today) {
    for (std::size_t i = 0; i < today.length; ++i) {
      word |= std::uint64_t{static_cast<unsigned char>(today.text[i])} << (8 * i);
    }
  }
  // Whole counted strings; `plain`: the user's date is a plain one of 8 characters.
  bool Is(const UserView& user, bool plain) const {
    if (plain) return text.length == 8 && user.DateWord() == word;
    return user.LastCallDate() == text.View();
  }
  const CountedString<8> text;
  std::uint64_t word = 0;
};

// The walk over the records; its totals are kept here, close at hand, and stored into the
// run by Finish, however the walk ends.
class UserWalk {
 public:
  UserWalk(RunState& run, GeneratorConsole& console)
      : run_(run),
        console_(console),
        unwanted_(run.Config),
        today_(run.TodayDate),
        totals_(run.Totals),
        upload_kb_(run.Tables.UploadKbTable),
        download_kb_(run.Tables.DownloadKbTable),
        upload_times_(run.Tables.UploadTimesTable),
        download_times_(run.Tables.DownloadTimesTable),
        calls_(run.Tables.CallsTable),
        messages_(run.Tables.MessagesTable),
        last_callers_(run.Tables.LastCallersTable) {}

  void Take(const UserView& user) {
    if (!unwanted_.Contains(user.UserName())) CountUser(user);
    // Flags and levels count every record, unwanted users included.
    const std::uint8_t status = user.StatusFlags();
    totals_.DeletedUsers += status & 0x01;
    totals_.AnsiUsers += (status >> 3) & 0x01;
    totals_.AvatarUsers += (user.ExtraFlags() >> 1) & 0x01;
    levels_.Count(user.SecurityLevel());
  }

  void Finish() {
    levels_.AddTo(run_.Config, totals_);
    run_.Totals = totals_;
  }

 private:
  // The sums and the tables, for a user who is not unwanted.
  void CountUser(const UserView& user) {
    totals_.DownloadTimes += user.DownloadCount();
    totals_.UploadTimes += user.UploadCount();
    totals_.DownloadKb += user.DownloadedKb();
    totals_.UploadKb += user.UploadedKb();
    totals_.MessagesPosted += user.PostedCount();
    totals_.RepeatCallers += user.CallCount() > 1;
    const std::uint64_t call_word = user.CallWord();
    const std::uint64_t date_word = user.DateWord();
    const bool plain = IsPlainCall(call_word, date_word);
    if (today_.Is(user, plain)) totals_.TodayDownloadKb += user.DownloadedKbToday();

    // The six value tables in their order, then the last callers.
    const std::string_view name = user.UserName();
    // One test for all six (without a branch for each): most users make none of them. The
    // first test as an int makes every "|" an integer one, which is what is meant.
    if ((static_cast<int>(upload_kb_.Passes(user.UploadedKb())) |
         download_kb_.Passes(user.DownloadedKb()) | upload_times_.Passes(user.UploadCount()) |
         download_times_.Passes(user.DownloadCount()) | calls_.Passes(user.CallCount()) |
         messages_.Passes(user.PostedCount())) != 0) {
      upload_kb_.Offer(name, user.UploadedKb());
      download_kb_.Offer(name, user.DownloadedKb());
      upload_times_.Offer(name, user.UploadCount());
      download_times_.Offer(name, user.DownloadCount());
      calls_.Offer(name, user.CallCount());
      messages_.Offer(name, user.PostedCount());
    }

    if (plain) {
      last_callers_.OfferPlain(name, date_word, call_word >> 8);
      return;
    }
    // Any other text the general way, with its error line when it is not a number.
    const std::int32_t date = DateKey(user.LastCallDate(), console_);
    const std::uint16_t time = TimeKey(user.LastCallTime(), console_);
    last_callers_.Offer(name, date, time);
  }

  RunState& run_;
  GeneratorConsole& console_;
  const UnwantedNames unwanted_;
  LevelCounts levels_;
  const TodayText today_;
  RunTotals totals_;
  ValueSlot upload_kb_, download_kb_, upload_times_, download_times_, calls_, messages_;
  LastCallSlot last_callers_;
};

}  // namespace

CountedString<8> MakeTodayDate(CalendarDate today) {
  const std::string year = std::to_string(today.year);
  const std::string short_year = year.size() > 2 ? year.substr(2) : std::string();
  return CountedString<8>(TwoDigits(today.month) + "-" + TwoDigits(today.day) + "-" + short_year);
}

void RunUserPass(RunState& run, FileSystem& files, GeneratorConsole& console) {
  OpenResult opened = files.OpenRead(run.Config.MsgBaseDir.Str() + "USERS.BBS", Share::kDenyNone);
  if (opened.error != 0) {
    ShowErrorBox(console.screen(), console.terminal(), ErrorTable::kGenerator, opened.error);
  }
  const std::unique_ptr<InputFile> file = std::move(opened.file);
  run.Totals.UserCount = static_cast<std::int64_t>(file->Size() / kUserRecordSize);

  console.StatusLine(4, 7, "\xFE Analizing Userbase File", kLightCyan);
  ProgressTrack progress(run.Totals.UserCount, console);

  // Attempt n reads record n; the last attempt finds no whole record. The reader hands over
  // the records it holds from n on at once, and each is its own attempt.
  UserWalk walk(run, console);
  RecordReader reader(*file, kUserRecordSize);
  for (std::int64_t n = 0;;) {
    progress.Attempt(n);
    const RecordRead read = reader.ReadFrom(static_cast<std::uint64_t>(n));
    if (read.error != 0) {
      walk.Finish();
      throw FatalRuntimeError{read.error};
    }
    if (read.record.empty()) break;
    const std::size_t records = read.record.size() / kUserRecordSize;
    for (std::size_t i = 0; i < records; ++i, ++n) {
      if (i > 0) progress.Attempt(n);  // the first attempt's was before the read
      walk.Take(UserView(read.record.subspan(i * kUserRecordSize, kUserRecordSize)));
    }
  }
  walk.Finish();
}

}  // namespace tly
