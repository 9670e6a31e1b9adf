#include "generator/user_pass.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/ra_records.h"
#include "common/record_reader.h"
#include "generator/call_keys.h"
#include "generator/unwanted_names.h"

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
  // Ten times a pass: kept out of the loop's way.
  [[gnu::cold, gnu::noinline]] void Fill() {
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

// The per-row user counts of the security rows: a user counts in every row that has a
// description and the user's level, so a row's count is the number of users at its level.
// The walk counts the users at every level, one count a record, and the rows take the count
// of their level at the end. The counters are 16-bit, as the rows' counts are. They are kept
// in blocks of 256 levels: a block of its own for the levels of the rows, one shared block
// that takes the counts no row reads, so that a count is one step and no table of all 65,536
// levels is cleared page by page for nothing. Each level has two counters, taken by turns:
// records in a row are mostly of the same few levels, and one counter would make each count
// wait for the one before it.
class SecurityRows {
 public:
  explicit SecurityRows(const ConfigRecord& config) : config_(config) {
    blocks_.fill(&unread_);
    std::size_t used = 0;
    for (int i = 0; i < kSecurityRowCount; ++i) {
      if (config_.SecDescription[i].Empty()) continue;
      Block*& block = blocks_[config_.SecLevel[i] >> 8];
      if (block == &unread_) block = &read_[used++];
    }
  }
  SecurityRows(const SecurityRows&) = delete;
  SecurityRows& operator=(const SecurityRows&) = delete;

  void Count(std::uint16_t level) {
    ++(*blocks_[level >> 8])[turn_ | (level & 0xFF)];
    turn_ ^= 256;
  }

  // Adds the counts into the rows' counters.
  void AddTo(std::array<std::uint16_t, kSecurityRowCount>& counters) const {
    for (int i = 0; i < kSecurityRowCount; ++i) {
      if (config_.SecDescription[i].Empty()) continue;
      const std::uint16_t level = config_.SecLevel[i];
      const Block& block = *blocks_[level >> 8];
      counters[i] = static_cast<std::uint16_t>(counters[i] + block[level & 0xFF] +
                                               block[256 | (level & 0xFF)]);
    }
  }

 private:
  using Block = std::array<std::uint16_t, 2 * 256>;  // the first counters, then the second

  const ConfigRecord& config_;
  std::array<Block, kSecurityRowCount> read_{};  // at most one block a row
  Block unread_{};
  std::array<Block*, 256> blocks_;  // by the high byte of the level
  unsigned turn_ = 0;               // 0 or 256: whose turn it is
};

// A value table with the value a candidate must beat at hand: nearly every user makes no
// table, and then costs one comparison.
class ValueTable {
 public:
  explicit ValueTable(RankingTable& table) : table_(table) { Refresh(); }

  void Offer(std::string_view name, std::uint32_t value) {
    if (value <= bar_) return;
    table_.Offer(name, value);
    Refresh();
  }

 private:
  // Entry N's value. A table of no entries takes nothing: no 16-bit value beats the largest
  // 32-bit one.
  void Refresh() { bar_ = table_.N == 0 ? UINT32_MAX : table_.At(table_.N).Value; }

  RankingTable& table_;
  std::uint32_t bar_;
};

// The last callers table likewise, with entry N's date and time at hand: a candidate enters
// when its date and time are at least those. The date is asked first: most calls are on an
// earlier day, and then the time is not looked at.
class LastCallTable {
 public:
  explicit LastCallTable(RankingTable& table) : table_(table) { Refresh(); }

  void Offer(std::string_view name, const LastCallKeys& keys) {
    const std::int32_t date = keys.Date();
    if (date < bar_date_) return;
    const std::uint16_t time = keys.Time();
    if (date == bar_date_ && time < bar_time_) return;
    table_.OfferLastCall(name, date, time);
    Refresh();
  }

 private:
  // A table of no entries takes nothing: no date is after the largest one, and none on
  // that day is at or after a time above every 16-bit one.
  void Refresh() {
    if (table_.N == 0) {
      bar_date_ = INT32_MAX;
      bar_time_ = 65536;
      return;
    }
    bar_date_ = table_.At(table_.N).Date;
    bar_time_ = table_.At(table_.N).Time;
  }

  RankingTable& table_;
  std::int32_t bar_date_;
  std::int32_t bar_time_;
};

// One pass over the records, in the order of the walk's steps.
class UserWalk {
 public:
  UserWalk(RunState& run, GeneratorConsole& console)
      : console_(console),
        today_(run.TodayDate.View()),
        today_key_(PlainDateKeyOf(today_)),
        totals_(run.totals),
        upload_kb_(run.tables.UploadKbTable),
        download_kb_(run.tables.DownloadKbTable),
        upload_times_(run.tables.UploadTimesTable),
        download_times_(run.tables.DownloadTimesTable),
        calls_(run.tables.CallsTable),
        messages_(run.tables.MessagesTable),
        last_callers_(run.tables.LastCallersTable),
        unwanted_(run.config),
        security_rows_(run.config) {}

  void Take(const UserRecord& user) {
    const std::string_view name = user.UserName();
    if (!unwanted_.Contains(name)) CountUser(user, name);
    // Every record read, unwanted users included.
    totals_.DeletedUsers += user.Deleted();
    totals_.AnsiUsers += user.Ansi();
    totals_.AvatarUsers += user.Avatar();
    security_rows_.Count(user.SecurityLevel());
  }

  // However the walk ends.
  void Finish() { security_rows_.AddTo(totals_.SecurityLevelUsers); }

 private:
  // The sums and the tables, for a user who is not unwanted.
  void CountUser(const UserRecord& user, std::string_view name) {
    // Both keys are made first (each may write its error line): nothing else here writes.
    const LastCallKeys keys(user, console_);
    totals_.DownloadTimes += user.DownloadCount();
    totals_.UploadTimes += user.UploadCount();
    totals_.DownloadKb += user.DownloadedKb();
    totals_.UploadKb += user.UploadedKb();
    totals_.MessagesPosted += user.PostedCount();
    if (user.CallCount() > 1) ++totals_.RepeatCallers;
    if (IsToday(user, keys)) totals_.TodayDownloadKb += user.DownloadedKbToday();

    upload_kb_.Offer(name, user.UploadedKb());
    download_kb_.Offer(name, user.DownloadedKb());
    upload_times_.Offer(name, user.UploadCount());
    download_times_.Offer(name, user.DownloadCount());
    calls_.Offer(name, user.CallCount());
    messages_.Offer(name, user.PostedCount());
    last_callers_.Offer(name, keys);
  }

  // The key of today's date when it has the plain form, else -1, which no plain date's key is.
  static std::int32_t PlainDateKeyOf(std::string_view today) {
    std::array<std::uint8_t, 15> fields = {5, '0', '0', ':', '0', '0', 8};
    if (today.size() != 8) return -1;
    std::copy(today.begin(), today.end(), fields.begin() + 7);
    const call_keys_detail::LastCallWords words(fields);
    return words.Plain() ? words.DateKey() : -1;
  }

  // Whole counted strings. Two plain dates are the same text exactly when their keys are the
  // same, as a key is the date's six digits in another order.
  bool IsToday(const UserRecord& user, const LastCallKeys& keys) const {
    return keys.Plain() ? keys.Date() == today_key_ : user.LastCallDate() == today_;
  }

  GeneratorConsole& console_;
  const std::string_view today_;
  const std::int32_t today_key_;
  RunTotals& totals_;
  ValueTable upload_kb_, download_kb_, upload_times_, download_times_, calls_, messages_;
  LastCallTable last_callers_;
  const UnwantedNames unwanted_;
  SecurityRows security_rows_;
};

}  // namespace

CountedString<8> MakeTodayDate(CalendarDate today) {
  const std::string year = std::to_string(today.year);
  const std::string short_year = year.size() > 2 ? year.substr(2) : std::string();
  return CountedString<8>(TwoDigits(today.month) + "-" + TwoDigits(today.day) + "-" + short_year);
}

FileFault RunUserPass(RunState& run, FileSystem& files, GeneratorConsole& console,
                      UserRecordObserver* observer) {
  const std::string path = run.config.MsgBaseDir.Str() + "USERS.BBS";
  OpenResult opened = files.OpenRead(path, Share::kDenyNone);
  if (opened.error != 0) return FileFault::ErrorBox(opened.error, path);
  const std::unique_ptr<InputFile> file = std::move(opened.file);
  run.totals.UserCount = static_cast<std::int64_t>(file->Size() / kUserRecordSize);

  console.StatusLine(4, 7, "\xFE Analizing Userbase File", kLightCyan);
  ProgressTrack progress(run.totals.UserCount, console);

  // Attempt n reads record n; the walk ends at the first attempt that finds no whole record.
  UserWalk walk(run, console);
  RecordReader reader(*file, kUserRecordSize);
  for (std::int64_t n = 0;; ++n) {
    progress.Attempt(n);
    const RecordRead read = reader.Read(static_cast<std::uint64_t>(n));
    if (read.error != 0 || read.record.empty()) {
      walk.Finish();
      return read.error != 0 ? FileFault::RuntimeError(read.error, path) : FileFault{};
    }
    const UserRecord user(read.record);
    walk.Take(user);
    if (observer) observer->Take(static_cast<std::size_t>(n), user);
  }
}

}  // namespace tly
