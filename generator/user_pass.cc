#include "generator/user_pass.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/error_box.h"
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
    if (next_cell_ == kProgressCells + 1) return;
    const auto due = static_cast<std::int32_t>(static_cast<std::uint32_t>(step_) *
                                               static_cast<std::uint32_t>(next_cell_));
    if (n != due) return;
    console_.Draw(next_cell_ + 9, kProgressRow, "\xDB", kLightCyan);
    ++next_cell_;
  }

 private:
  std::int32_t step_;
  int next_cell_ = 1;
  GeneratorConsole& console_;
};

// What the walk needs of the configuration, looked up once instead of per record.
struct UserFilter {
  explicit UserFilter(const ConfigRecord& config) : unwanted(config.UnwantedUsers) {
    for (int i = 0; i < kSecurityRowCount; ++i) {
      if (!config.SecDescription[i].Empty()) rows.push_back({i, config.SecLevel[i]});
    }
  }

  // Whole counted strings: an empty name matches an empty entry.
  bool Unwanted(const CountedString<35>& name) const {
    for (const CountedString<35>& entry : unwanted) {
      if (name == entry) return true;
    }
    return false;
  }

  struct Row {
    int index;
    std::uint16_t level;
  };
  std::array<CountedString<35>, kUnwantedUserCount> unwanted;
  std::vector<Row> rows;  // the security rows that have a description
};

void CountUser(RunState& run, const UserRecord& user, GeneratorConsole& console) {
  RunTotals& totals = run.Totals;
  totals.DownloadTimes += user.DownloadCount;
  totals.UploadTimes += user.UploadCount;
  totals.DownloadKb += user.DownloadedKb;
  totals.UploadKb += user.UploadedKb;
  totals.MessagesPosted += user.PostedCount;
  if (user.CallCount > 1) ++totals.RepeatCallers;
  if (user.LastCallDate == run.TodayDate) totals.TodayDownloadKb += user.DownloadedKbToday;

  RankingTables& tables = run.Tables;
  const std::string_view name = user.UserName.View();
  tables.UploadKbTable.Offer(name, user.UploadedKb);
  tables.DownloadKbTable.Offer(name, user.DownloadedKb);
  tables.UploadTimesTable.Offer(name, user.UploadCount);
  tables.DownloadTimesTable.Offer(name, user.DownloadCount);
  tables.CallsTable.Offer(name, user.CallCount);
  tables.MessagesTable.Offer(name, user.PostedCount);

  const std::int32_t date = DateKey(user.LastCallDate.View(), console);
  const std::uint16_t time = TimeKey(user.LastCallTime.View(), console);
  tables.LastCallersTable.OfferLastCall(name, date, time);
}

// Flags and levels count every record, unwanted users included.
void CountRecord(RunTotals& totals, const UserRecord& user, const UserFilter& filter) {
  if (user.Deleted()) ++totals.DeletedUsers;
  if (user.Ansi()) ++totals.AnsiUsers;
  if (user.Avatar()) ++totals.AvatarUsers;
  for (const UserFilter::Row& row : filter.rows) {
    // 16-bit counters, as the layout has them: they wrap past 65535.
    if (row.level == user.SecurityLevel) ++totals.SecurityLevelUsers[row.index];
  }
}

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

  const UserFilter filter(run.Config);
  RecordReader reader(*file, kUserRecordSize);
  for (std::int64_t n = 0;; ++n) {
    progress.Attempt(n);
    const RecordRead read = reader.Read(static_cast<std::uint64_t>(n));
    if (read.error != 0) throw FatalRuntimeError{read.error};
    if (read.record.empty()) break;
    const UserRecord user = DecodeUserRecord(read.record);
    if (!filter.Unwanted(user.UserName)) CountUser(run, user, console);
    CountRecord(run.Totals, user, filter);
  }
}

}  // namespace tly
