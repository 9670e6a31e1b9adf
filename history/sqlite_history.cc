#include "history/sqlite_history.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <set>

#include "common/message_path.h"
#include "history/history_schema.h"
#include "history/sqlite_library.h"
#include "os/signals.h"

namespace tly {
namespace {

// A statement that finalizes itself.
class Statement {
 public:
  Statement() = default;
  ~Statement() { sqlite3_finalize(s_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt*& handle() { return s_; }
  sqlite3_stmt* operator*() const { return s_; }

 private:
  sqlite3_stmt* s_ = nullptr;
};

// A run adds its rows at the end of the file and rewrites most of the fingerprints (one
// user in a hundred changes, spread over all of them): large pages read and write that in few
// steps. Entries per row of the two state tables: a row stays inside one page.
constexpr int kPageSize = 16384;
constexpr std::size_t kPositionEntrySize = 12;      // name hash u64, user id u32
constexpr std::size_t kFingerprintEntrySize = 8;    // u64
constexpr std::size_t kFingerprintChangeSize = 12;  // user id u32, fingerprint u64
constexpr std::size_t kRowRoom = kPageSize - 100;   // what a row may take of its page
constexpr std::size_t kPositionsPerRow = kRowRoom / kPositionEntrySize;
constexpr std::size_t kFingerprintsPerRow = kRowRoom / kFingerprintEntrySize;
// A full snapshot is written when the rows since the last one reach this many times the
// users: a period then reads at most that many rows a user more, and the file grows by a
// third more than the changes alone.
constexpr std::int64_t kRowsPerUserBetweenFullSnapshots = 3;
// A run changes the fingerprints of a few users spread over every row of user_fingerprints:
// it writes them apart, in a row of its own in fingerprint_changes, until those kept apart
// would pass a quarter of the users; that run folds them into user_fingerprints (the first
// run and a full snapshot always do). A run then writes a few pages instead of every row,
// and reads at most a quarter more entries.
constexpr std::size_t kFoldAtUsersPer = 4;
// As much of the file as SQLite maps (it maps no more than the file holds).
constexpr std::int64_t kMapSize = std::int64_t{1} << 31;

// The state's entries are little-endian. A whole row is read and written in one go: a run
// goes through every entry of the user file.
template <typename T>
std::uint8_t* Put(std::uint8_t* out, T value) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, &value, sizeof(T));
  } else {
    for (std::size_t i = 0; i < sizeof(T); ++i)
      out[i] = static_cast<std::uint8_t>(value >> (8 * i));
  }
  return out + sizeof(T);
}

template <typename T>
T Get(const std::uint8_t* in) {
  T value = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&value, in, sizeof(T));
  } else {
    for (std::size_t i = 0; i < sizeof(T); ++i) value |= static_cast<T>(T{in[i]} << (8 * i));
  }
  return value;
}

std::string_view BlobAt(sqlite3_stmt* s, int column) {
  const void* data = sqlite3_column_blob(s, column);
  const int size = sqlite3_column_bytes(s, column);
  // An empty blob comes as no pointer at all: an empty text that still points somewhere.
  return data ? std::string_view(static_cast<const char*>(data), static_cast<std::size_t>(size))
              : std::string_view("");
}

// Not copied: every caller binds right before the step that reads the bytes, and they outlive
// it.
void BindBlob(sqlite3_stmt* s, int index, std::string_view bytes) {
  // A zero-length blob, not NULL, for an empty text.
  sqlite3_bind_blob(s, index, bytes.empty() ? "" : bytes.data(), static_cast<int>(bytes.size()),
                    SQLITE_STATIC);
}

constexpr std::string_view kUserColumns =
    "uploaded_kb, downloaded_kb, uploads, downloads, calls, posted, security_level, "
    "last_call_date, last_call_time, flags";

// The user_change columns from `first` on, in the order of kUserColumns.
UserCounters UserCountersAt(sqlite3_stmt* s, int first) {
  UserCounters c;
  auto u16 = [&](int i) { return static_cast<std::uint16_t>(sqlite3_column_int(s, first + i)); };
  c.uploaded_kb = u16(0);
  c.downloaded_kb = u16(1);
  c.uploads = u16(2);
  c.downloads = u16(3);
  c.calls = u16(4);
  c.posted = u16(5);
  c.security_level = u16(6);
  c.last_call_date = CountedString<8>(BlobAt(s, first + 7));
  c.last_call_time = CountedString<5>(BlobAt(s, first + 8));
  const int flags = sqlite3_column_int(s, first + 9);
  c.deleted = (flags & kUserDeletedFlag) != 0;
  c.absent = (flags & kUserAbsentFlag) != 0;
  return c;
}

SnapshotRecord SnapshotAt(sqlite3_stmt* s) {
  SnapshotRecord r;
  r.id = sqlite3_column_int64(s, 0);
  const auto* taken = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
  r.taken = ParseLocalTime(taken ? taken : "").value_or(LocalTime{});
  r.system.total_calls = static_cast<std::int32_t>(sqlite3_column_int64(s, 2));
  r.system.active_total = static_cast<std::uint16_t>(sqlite3_column_int(s, 3));
  r.system.first_msg_number = static_cast<std::uint16_t>(sqlite3_column_int(s, 4));
  r.system.last_msg_number = static_cast<std::uint16_t>(sqlite3_column_int(s, 5));
  return r;
}

constexpr std::string_view kSnapshotColumns =
    "id, taken, total_calls, active_messages, first_message, last_message";

}  // namespace

SqliteHistory::SqliteHistory(std::string path, sqlite3* db, Clock& clock)
    : path_(std::move(path)), db_(db), clock_(clock) {}

SqliteHistory::~SqliteHistory() {
  sqlite3_finalize(find_user_);
  sqlite3_finalize(add_user_);
  sqlite3_finalize(position_row_);
  sqlite3_finalize(fingerprint_row_);
  // An open transaction is rolled back: a run that did not commit leaves nothing.
  sqlite3_close_v2(db_);
}

HistoryFault SqliteHistory::Open(const std::string& path, Mode mode, Clock& clock,
                                 std::unique_ptr<SqliteHistory>& history) {
  if (const std::string& missing = LoadSqlite(); !missing.empty()) {
    return HistoryFault::Of(HistoryFault::Kind::kCannotOpen, path, missing);
  }
  sqlite3* db = nullptr;
  const int flags =
      // A file that may not be written is opened read-only all the same.
      mode == Mode::kWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READWRITE;
  const int code = sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  if (code != SQLITE_OK) {
    const std::string detail = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    sqlite3_close_v2(db);
    const bool read_only = (code & 0xFF) == SQLITE_READONLY || (code & 0xFF) == SQLITE_PERM;
    return HistoryFault::Of(
        read_only ? HistoryFault::Kind::kReadOnly : HistoryFault::Kind::kCannotOpen, path, detail);
  }
  sqlite3_extended_result_codes(db, 1);
  history.reset(new SqliteHistory(path, db, clock));
  sqlite3_busy_handler(db, &SqliteHistory::WaitWhileBusy, history.get());
  // The journal is kept from run to run, its header cleared at a commit: the next run writes
  // over pages the file system has already given it, rather than to a file made anew. It is
  // cut back after a large run (the first snapshot, a full one). The pages a run changes stay
  // in memory until the commit: a cache that spilled them early would write and sync the
  // journal in the middle of the run.
  if (mode == Mode::kWrite) {
    // The page size of a new file is set before the run's transaction begins: inside it
    // the file's size is fixed already. An existing file keeps its own.
    if (HistoryFault f = history->Execute("PRAGMA page_size = " + std::to_string(kPageSize) +
                                          "; PRAGMA journal_mode = PERSIST; "
                                          "PRAGMA journal_size_limit = 4194304; "
                                          "PRAGMA cache_size = -8192")) {
      history.reset();
      return f;
    }
  }
  // The file is read through a map of it: a page only read (most of what a run reads) costs
  // neither a copy nor memory of the program's own (a millisecond a run at 65,535 users). A
  // disk that fails to read a mapped page raises SIGBUS instead of failing a read: it is
  // reported as the failed read would be, with the file named. The run has committed nothing
  // then, so the history and the screens stay as they were. A damaged file is no such
  // failure: SQLite checks what it reads.
  const HistoryFault read_fault = HistoryFault::Of(HistoryFault::Kind::kInputOutput, path);
  InstallMappedReadFaultHandler(ProgramLine("tly", read_fault.Message(), path),
                                read_fault.ExitCode());
  if (HistoryFault f = history->Execute("PRAGMA mmap_size = " + std::to_string(kMapSize))) {
    history.reset();
    return f;
  }
  if (mode == Mode::kRead) {
    if (HistoryFault fault = history->PrepareSchema(mode)) {
      history.reset();
      return fault;
    }
  }
  return {};
}

int SqliteHistory::WaitWhileBusy(void* self, int /*attempts*/) {
  auto* history = static_cast<SqliteHistory*>(self);
  constexpr int kStepMs = 20;
  if (history->waited_ms_ >= kHistoryBusyWaitMs) return 0;
  history->clock_.SleepMilliseconds(kStepMs);
  history->waited_ms_ += kStepMs;
  return 1;
}

HistoryFault SqliteHistory::Fault(int code) const {
  using Kind = HistoryFault::Kind;
  Kind kind = Kind::kInputOutput;
  switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      kind = Kind::kBusy;
      break;
    case SQLITE_NOTADB:
      kind = Kind::kNotDatabase;
      break;
    case SQLITE_CORRUPT:
      kind = Kind::kDamaged;
      break;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      kind = Kind::kReadOnly;
      break;
    case SQLITE_FULL:
      kind = Kind::kFull;
      break;
    case SQLITE_CANTOPEN:
      kind = Kind::kCannotOpen;
      break;
    default:
      break;
  }
  // An I/O error while writing to a full disk comes as SQLITE_IOERR_WRITE with ENOSPC.
  if ((code & 0xFF) == SQLITE_IOERR && sqlite3_system_errno(db_) == ENOSPC) kind = Kind::kFull;
  if ((code & 0xFF) == SQLITE_IOERR && sqlite3_system_errno(db_) == EROFS) kind = Kind::kReadOnly;
  return HistoryFault::Of(kind, path_, sqlite3_errmsg(db_));
}

HistoryFault SqliteHistory::Execute(std::string_view sql) {
  const std::string text(sql);
  const int code = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr);
  return code == SQLITE_OK ? HistoryFault{} : Fault(code);
}

HistoryFault SqliteHistory::Prepare(sqlite3_stmt*& statement, std::string_view sql) {
  const int code =
      sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
  return code == SQLITE_OK ? HistoryFault{} : Fault(code);
}

// Reads the file's version; a writer makes the tables of a new file. Inside a transaction, so
// two first runs do not both make them.
HistoryFault SqliteHistory::PrepareSchema(Mode mode) {
  int application = 0, version = 0, objects = 0;
  {
    Statement header;
    if (HistoryFault f = Prepare(header.handle(),
                                 "SELECT (SELECT application_id FROM pragma_application_id), "
                                 "(SELECT user_version FROM pragma_user_version), "
                                 "(SELECT count(*) FROM sqlite_schema)")) {
      return f;
    }
    const int code = sqlite3_step(*header);
    if (code != SQLITE_ROW) return Fault(code);
    application = sqlite3_column_int(*header, 0);
    version = sqlite3_column_int(*header, 1);
    objects = sqlite3_column_int(*header, 2);
  }

  if (application == 0 && version == 0 && objects == 0) {
    if (mode == Mode::kRead) return HistoryFault::Of(HistoryFault::Kind::kNotDatabase, path_);
    if (HistoryFault f = Execute(kHistorySchema)) return f;
    return Execute("PRAGMA application_id = " + std::to_string(kHistoryApplicationId) +
                   "; PRAGMA user_version = " + std::to_string(kHistorySchemaVersion) + ";");
  }
  if (application != kHistoryApplicationId) {
    return HistoryFault::Of(HistoryFault::Kind::kNotDatabase, path_, "not a tly history");
  }
  if (version > kHistorySchemaVersion) {
    return HistoryFault::Of(HistoryFault::Kind::kNewer, path_,
                            "version " + std::to_string(version));
  }
  // Version 1 is the first: an older file would be brought up to date here, step by step.
  return {};
}

HistoryFault SqliteHistory::Begin() {
  waited_ms_ = 0;
  if (HistoryFault f = Execute("BEGIN IMMEDIATE")) return f;
  if (HistoryFault f = PrepareSchema(Mode::kWrite)) return f;
  sqlite3_finalize(find_user_);
  sqlite3_finalize(add_user_);
  find_user_ = add_user_ = nullptr;
  id_error_ = 0;
  if (HistoryFault f = Prepare(find_user_, "SELECT id FROM user WHERE name = ?1")) return f;
  return Prepare(add_user_, "INSERT INTO user (name, first_snapshot) VALUES (?1, ?2)");
}

HistoryFault SqliteHistory::LoadState() {
  state_error_ = 0;
  position_chunk_ = fingerprint_chunk_ = static_cast<std::size_t>(-1);
  fingerprint_reads_ = 0;
  all_fingerprints_ = false;
  sqlite3_finalize(position_row_);
  sqlite3_finalize(fingerprint_row_);
  position_row_ = fingerprint_row_ = nullptr;
  if (HistoryFault f =
          Prepare(position_row_, "SELECT entries FROM position_marks WHERE chunk = ?1")) {
    return f;
  }
  if (HistoryFault f =
          Prepare(fingerprint_row_, "SELECT entries FROM user_fingerprints WHERE chunk = ?1")) {
    return f;
  }

  // How many entries each table holds: all its rows are full but the last.
  std::uint64_t known_users = 0;
  std::size_t base_ids = 0;
  {
    Statement sizes;
    if (HistoryFault f =
            Prepare(sizes.handle(),
                    "SELECT (SELECT chunk FROM position_marks ORDER BY chunk DESC LIMIT 1), "
                    "(SELECT length(entries) FROM position_marks ORDER BY chunk DESC LIMIT 1), "
                    "(SELECT chunk FROM user_fingerprints ORDER BY chunk DESC LIMIT 1), "
                    "(SELECT length(entries) FROM user_fingerprints ORDER BY chunk DESC LIMIT 1), "
                    "(SELECT coalesce(max(id), 0) FROM user)")) {
      return f;
    }
    if (const int code = sqlite3_step(*sizes); code != SQLITE_ROW) return Fault(code);
    known_users = static_cast<std::uint64_t>(sqlite3_column_int64(*sizes, 4));
    const auto entries = [&](int chunk, int length, std::size_t per_row, std::size_t size) {
      if (sqlite3_column_type(*sizes, chunk) == SQLITE_NULL) return std::size_t{0};
      return static_cast<std::size_t>(sqlite3_column_int64(*sizes, chunk)) * per_row +
             static_cast<std::size_t>(sqlite3_column_int64(*sizes, length)) / size;
    };
    position_count_ = entries(0, 1, kPositionsPerRow, kPositionEntrySize);
    base_ids = entries(2, 3, kFingerprintsPerRow, kFingerprintEntrySize);
    fingerprint_rows_ = (base_ids + kFingerprintsPerRow - 1) / kFingerprintsPerRow;
  }
  if (base_ids > known_users + 1) {
    return HistoryFault::Of(HistoryFault::Kind::kDamaged, path_, "fingerprints of no user");
  }

  // The fingerprints the runs since the last fold kept apart, in the order of the runs: the
  // last of each user holds.
  logged_.clear();
  logged_entries_ = 0;
  std::size_t logged_limit = 0;
  Statement logged;
  if (HistoryFault f =
          Prepare(logged.handle(), "SELECT entries FROM fingerprint_changes ORDER BY snapshot")) {
    return f;
  }
  int code;
  while ((code = sqlite3_step(*logged)) == SQLITE_ROW) {
    const std::string_view entries = BlobAt(*logged, 0);
    const std::size_t count = entries.size() / kFingerprintChangeSize;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(entries.data());
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t* entry = bytes + i * kFingerprintChangeSize;
      const FingerprintChange change{Get<std::uint32_t>(entry), Get<std::uint64_t>(entry + 4)};
      if (change.id == 0 || change.id > known_users) {
        return HistoryFault::Of(HistoryFault::Kind::kDamaged, path_, "a fingerprint of no user");
      }
      KeepApart(change);
      logged_limit = std::max<std::size_t>(logged_limit, change.id + 1);
    }
    logged_entries_ += count;
  }
  if (code != SQLITE_DONE) return Fault(code);
  id_limit_ = std::max<std::size_t>({base_ids, logged_limit, 1});

  Statement since_full;
  if (HistoryFault f = Prepare(since_full.handle(),
                               "SELECT (SELECT max(id) FROM snapshot WHERE full = 1), "
                               "(SELECT coalesce(sum(user_rows), 0) FROM snapshot WHERE id > "
                               "(SELECT coalesce(max(id), 0) FROM snapshot WHERE full = 1))")) {
    return f;
  }
  if (code = sqlite3_step(*since_full); code != SQLITE_ROW) return Fault(code);
  const auto users = static_cast<std::int64_t>(id_limit_ - 1);
  const std::int64_t rows = sqlite3_column_int64(*since_full, 1);
  full_due_ = sqlite3_column_type(*since_full, 0) == SQLITE_NULL ||
              (rows > 0 && rows >= kRowsPerUserBetweenFullSnapshots * users);
  return {};
}

bool SqliteHistory::ReadRow(sqlite3_stmt* s, std::size_t chunk, const RowVisitor& take) {
  std::span<const std::uint8_t> entries;
  int code = SQLITE_MISUSE;
  if (s != nullptr) {
    sqlite3_reset(s);
    sqlite3_bind_int64(s, 1, static_cast<std::int64_t>(chunk));
    code = sqlite3_step(s);
    if (code == SQLITE_ROW) {
      const std::string_view blob = BlobAt(s, 0);
      entries = {reinterpret_cast<const std::uint8_t*>(blob.data()), blob.size()};
    }
  }
  // Read before the reset, which lets the row's pages go.
  take(entries);
  if (s != nullptr) sqlite3_reset(s);
  if (code == SQLITE_ROW || code == SQLITE_DONE) return true;
  if (state_error_ == 0) state_error_ = code;
  return false;
}

bool SqliteHistory::ReadFingerprints(std::size_t chunk, std::vector<std::uint64_t>& fingerprints) {
  const std::size_t first = chunk * kFingerprintsPerRow;
  const std::size_t end = std::min(id_limit_, first + kFingerprintsPerRow);
  fingerprints.resize(end > first ? end - first : 0);
  const bool read = ReadRow(fingerprint_row_, chunk, [&](std::span<const std::uint8_t> entries) {
    const std::size_t count = std::min(entries.size() / kFingerprintEntrySize, fingerprints.size());
    for (std::size_t i = 0; i < count; ++i) {
      fingerprints[i] = Get<std::uint64_t>(entries.data() + i * kFingerprintEntrySize);
    }
    // Past the row's end: users the row does not hold yet.
    std::fill(fingerprints.begin() + static_cast<std::ptrdiff_t>(count), fingerprints.end(),
              kNotPresent);
  });
  // Those kept apart, in the order they were written: the last of a user holds.
  if (chunk < logged_.size()) {
    for (const FingerprintChange& kept : logged_[chunk]) {
      if (kept.id < end) fingerprints[kept.id - first] = kept.fingerprint;
    }
  }
  return read;
}

std::span<const PositionMark> SqliteHistory::MarksFrom(std::size_t position) {
  const std::size_t chunk = position / kPositionsPerRow;
  if (chunk != position_chunk_) {
    position_chunk_ = chunk;
    const std::size_t first = chunk * kPositionsPerRow;
    const std::size_t end = std::min(position_count_, first + kPositionsPerRow);
    position_marks_.resize(end > first ? end - first : 0);
    ReadRow(position_row_, chunk, [&](std::span<const std::uint8_t> entries) {
      const std::size_t count =
          std::min(entries.size() / kPositionEntrySize, position_marks_.size());
      for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* entry = entries.data() + i * kPositionEntrySize;
        position_marks_[i] = {Get<std::uint64_t>(entry), Get<std::uint32_t>(entry + 8)};
      }
      // A row shorter than it should be (a damaged file) gives records no user stood on.
      std::fill(position_marks_.begin() + static_cast<std::ptrdiff_t>(count), position_marks_.end(),
                PositionMark{});
    });
  }
  const std::size_t at = position % kPositionsPerRow;
  if (at >= position_marks_.size()) return no_mark_;
  return std::span<const PositionMark>(position_marks_).subspan(at);
}

std::span<const std::uint64_t> SqliteHistory::FingerprintsFrom(std::uint32_t id) {
  if (!all_fingerprints_) {
    const std::size_t chunk = id / kFingerprintsPerRow;
    // The detector asks in the order of the user file, which is mostly the order of the ids;
    // a file sorted anew asks all over: then every row is read once, into one table.
    if (chunk != fingerprint_chunk_ && ++fingerprint_reads_ <= 2 * fingerprint_rows_ + 2) {
      fingerprint_chunk_ = chunk;
      ReadFingerprints(chunk, fingerprints_);
    }
    if (chunk == fingerprint_chunk_) {
      const std::size_t at = id % kFingerprintsPerRow;
      if (at >= fingerprints_.size()) return no_fingerprint_;
      return std::span<const std::uint64_t>(fingerprints_).subspan(at);
    }
    std::vector<std::uint64_t> all(id_limit_, kNotPresent), row;
    for (std::size_t c = 0; c * kFingerprintsPerRow < id_limit_; ++c) {
      ReadFingerprints(c, row);
      std::copy(row.begin(), row.end(),
                all.begin() + static_cast<std::ptrdiff_t>(c * kFingerprintsPerRow));
    }
    fingerprints_ = std::move(all);
    all_fingerprints_ = true;
  }
  if (id >= fingerprints_.size()) return no_fingerprint_;
  return std::span<const std::uint64_t>(fingerprints_).subspan(id);
}

HistoryFault SqliteHistory::AddSnapshot(const LocalTime& taken, const SystemCounters& system,
                                        std::span<const AreaCounters> areas, std::int64_t& id) {
  Statement add, last_area, add_area, keep_area;
  if (HistoryFault f = Prepare(add.handle(),
                               "INSERT INTO snapshot (taken, total_calls, active_messages, "
                               "first_message, last_message, full, user_rows) "
                               "VALUES (?1, ?2, ?3, ?4, ?5, ?6, 0)")) {
    return f;
  }
  const std::string text = LocalTimeText(taken);
  sqlite3_bind_text(*add, 1, text.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int64(*add, 2, system.total_calls);
  sqlite3_bind_int(*add, 3, system.active_total);
  sqlite3_bind_int(*add, 4, system.first_msg_number);
  sqlite3_bind_int(*add, 5, system.last_msg_number);
  sqlite3_bind_int(*add, 6, full_due_ ? 1 : 0);
  if (const int code = sqlite3_step(*add); code != SQLITE_DONE) return Fault(code);
  id = snapshot_ = sqlite3_last_insert_rowid(db_);

  // Each area's last row, from area_state: area_change is in snapshot order, and an area's
  // last row may lie far back. An area never seen before counts from an empty record with no
  // messages; a full snapshot has every area.
  std::vector<std::optional<AreaCounters>> last(kMsgInfoAreas + 1);
  if (HistoryFault f = Prepare(last_area.handle(), "SELECT area, name, active FROM area_state")) {
    return f;
  }
  int code;
  while ((code = sqlite3_step(*last_area)) == SQLITE_ROW) {
    const int number = sqlite3_column_int(*last_area, 0);
    if (number < 1 || number > kMsgInfoAreas) {
      return HistoryFault::Of(HistoryFault::Kind::kDamaged, path_, "an area of no number");
    }
    last[static_cast<std::size_t>(number)] =
        AreaCounters{number, std::string(BlobAt(*last_area, 1)),
                     static_cast<std::uint16_t>(sqlite3_column_int(*last_area, 2))};
  }
  if (code != SQLITE_DONE) return Fault(code);
  if (HistoryFault f = Prepare(add_area.handle(),
                               "INSERT INTO area_change (snapshot, area, name, active) "
                               "VALUES (?1, ?2, ?3, ?4)")) {
    return f;
  }
  if (HistoryFault f = Prepare(keep_area.handle(),
                               "INSERT OR REPLACE INTO area_state (area, name, active) "
                               "VALUES (?1, ?2, ?3)")) {
    return f;
  }
  for (const AreaCounters& area : areas) {
    const std::optional<AreaCounters>& known = area.number >= 1 && area.number <= kMsgInfoAreas
                                                   ? last[static_cast<std::size_t>(area.number)]
                                                   : std::nullopt;
    const bool same = known ? known->name == area.name && known->active == area.active
                            : area.name.empty() && area.active == 0;
    if (same && !full_due_) continue;
    for (sqlite3_stmt* s : {*add_area, *keep_area}) {
      sqlite3_reset(s);
      int column = 1;
      if (s == *add_area) sqlite3_bind_int64(s, column++, snapshot_);
      sqlite3_bind_int(s, column++, area.number);
      BindBlob(s, column++, area.name);
      sqlite3_bind_int(s, column, area.active);
      if (const int added = sqlite3_step(s); added != SQLITE_DONE) return Fault(added);
    }
  }
  return {};
}

std::uint32_t SqliteHistory::IdOf(std::string_view name) {
  if (id_error_ != 0) return 0;
  sqlite3_reset(find_user_);
  BindBlob(find_user_, 1, name);
  int code = sqlite3_step(find_user_);
  if (code == SQLITE_ROW) return static_cast<std::uint32_t>(sqlite3_column_int64(find_user_, 0));
  if (code == SQLITE_DONE) {
    sqlite3_reset(add_user_);
    BindBlob(add_user_, 1, name);
    sqlite3_bind_int64(add_user_, 2, snapshot_);
    code = sqlite3_step(add_user_);
    if (code == SQLITE_DONE) return static_cast<std::uint32_t>(sqlite3_last_insert_rowid(db_));
  }
  id_error_ = code;
  return 0;
}

HistoryFault SqliteHistory::WriteUserChanges(std::span<const UserChange> changes) {
  if (id_error_ != 0) return Fault(id_error_);
  Statement add;
  if (HistoryFault f = Prepare(add.handle(), "INSERT INTO user_change (user, snapshot, " +
                                                 std::string(kUserColumns) +
                                                 ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, "
                                                 "?9, ?10, ?11, ?12)")) {
    return f;
  }
  for (const UserChange& change : changes) {
    const UserCounters& c = change.counters;
    sqlite3_reset(*add);
    sqlite3_bind_int64(*add, 1, change.user_id);
    sqlite3_bind_int64(*add, 2, snapshot_);
    const int values[] = {c.uploaded_kb, c.downloaded_kb, c.uploads,       c.downloads,
                          c.calls,       c.posted,        c.security_level};
    for (int i = 0; i < 7; ++i) sqlite3_bind_int(*add, 3 + i, values[i]);
    BindBlob(*add, 10, c.last_call_date.View());
    BindBlob(*add, 11, c.last_call_time.View());
    sqlite3_bind_int(*add, 12,
                     (c.deleted ? kUserDeletedFlag : 0) | (c.absent ? kUserAbsentFlag : 0));
    if (const int code = sqlite3_step(*add); code != SQLITE_DONE) return Fault(code);
  }
  Statement count;
  if (HistoryFault f =
          Prepare(count.handle(), "UPDATE snapshot SET user_rows = ?1 WHERE id = ?2")) {
    return f;
  }
  sqlite3_bind_int64(*count, 1, static_cast<std::int64_t>(changes.size()));
  sqlite3_bind_int64(*count, 2, snapshot_);
  if (const int code = sqlite3_step(*count); code != SQLITE_DONE) return Fault(code);
  return {};
}

void SqliteHistory::KeepApart(const FingerprintChange& change) {
  const std::size_t chunk = change.id / kFingerprintsPerRow;
  if (chunk >= logged_.size()) logged_.resize(chunk + 1);
  logged_[chunk].push_back(change);
}

HistoryFault SqliteHistory::SaveState(std::size_t position_count, std::span<const MarkChange> marks,
                                      std::span<const FingerprintChange> fingerprints) {
  if (state_error_ != 0) return Fault(state_error_);
  std::set<std::size_t> position_chunks;
  for (const MarkChange& m : marks) {
    if (m.position < position_count) position_chunks.insert(m.position / kPositionsPerRow);
  }
  const std::size_t chunk_count = (position_count + kPositionsPerRow - 1) / kPositionsPerRow;
  // The user file's length changed: the last chunk changes length too.
  if (position_count != position_count_ && chunk_count > 0) position_chunks.insert(chunk_count - 1);

  Statement drop, put_position;
  if (HistoryFault f = Prepare(drop.handle(), "DELETE FROM position_marks WHERE chunk >= ?1")) {
    return f;
  }
  if (HistoryFault f = Prepare(put_position.handle(),
                               "INSERT OR REPLACE INTO position_marks (chunk, entries) "
                               "VALUES (?1, ?2)")) {
    return f;
  }
  // Each row as it stands, with the run's marks put in.
  std::vector<std::uint8_t> bytes;
  for (std::size_t chunk : position_chunks) {
    if (!ReadRow(position_row_, chunk, [&](std::span<const std::uint8_t> entries) {
          bytes.assign(entries.begin(), entries.end());
        })) {
      return Fault(state_error_);
    }
    const std::size_t first = chunk * kPositionsPerRow;
    const std::size_t end = std::min(position_count, first + kPositionsPerRow);
    bytes.resize((end - first) * kPositionEntrySize);
    auto m = std::lower_bound(marks.begin(), marks.end(), first,
                              [](const MarkChange& c, std::size_t p) { return c.position < p; });
    for (; m != marks.end() && m->position < end; ++m) {
      std::uint8_t* out = bytes.data() + (m->position - first) * kPositionEntrySize;
      out = Put(out, m->mark.name_hash);
      Put(out, m->mark.user_id);
    }
    if (const int code = WriteRow(*put_position, static_cast<std::int64_t>(chunk), bytes);
        code != SQLITE_DONE) {
      return Fault(code);
    }
  }
  sqlite3_bind_int64(*drop, 1, static_cast<std::int64_t>(chunk_count));
  if (const int code = sqlite3_step(*drop); code != SQLITE_DONE) return Fault(code);
  position_count_ = position_count;
  position_chunk_ = static_cast<std::size_t>(-1);
  if (fingerprints.empty()) return {};

  std::size_t id_limit = id_limit_;
  for (const FingerprintChange& c : fingerprints)
    id_limit = std::max<std::size_t>(id_limit, c.id + 1);
  if (logged_entries_ + fingerprints.size() <= (id_limit - 1) / kFoldAtUsersPer) {
    // Kept apart: one row of this snapshot.
    Statement log;
    if (HistoryFault f = Prepare(log.handle(),
                                 "INSERT INTO fingerprint_changes (snapshot, entries) "
                                 "VALUES (?1, ?2)")) {
      return f;
    }
    bytes.resize(fingerprints.size() * kFingerprintChangeSize);
    std::uint8_t* out = bytes.data();
    for (const FingerprintChange& c : fingerprints) {
      out = Put(out, c.id);
      out = Put(out, c.fingerprint);
    }
    if (const int code = WriteRow(*log, snapshot_, bytes); code != SQLITE_DONE) return Fault(code);
    for (const FingerprintChange& c : fingerprints) KeepApart(c);
    logged_entries_ += fingerprints.size();
    id_limit_ = id_limit;
    fingerprint_chunk_ = static_cast<std::size_t>(-1);
    all_fingerprints_ = false;
    return {};
  }

  // Folded in: every row that this run's or the kept-apart fingerprints fall in, read as it
  // stands with those kept apart and this run's put in after them.
  for (const FingerprintChange& c : fingerprints) KeepApart(c);
  id_limit_ = id_limit;
  Statement put_fingerprint;
  if (HistoryFault f = Prepare(put_fingerprint.handle(),
                               "INSERT OR REPLACE INTO user_fingerprints (chunk, entries) "
                               "VALUES (?1, ?2)")) {
    return f;
  }
  std::vector<std::uint64_t> row;
  for (std::size_t chunk = 0; chunk < logged_.size(); ++chunk) {
    if (logged_[chunk].empty()) continue;
    if (!ReadFingerprints(chunk, row)) return Fault(state_error_);
    bytes.resize(row.size() * kFingerprintEntrySize);
    std::uint8_t* out = bytes.data();
    for (std::uint64_t f : row) out = Put(out, f);
    if (const int code = WriteRow(*put_fingerprint, static_cast<std::int64_t>(chunk), bytes);
        code != SQLITE_DONE) {
      return Fault(code);
    }
  }
  if (HistoryFault f = Execute("DELETE FROM fingerprint_changes")) return f;
  logged_.clear();
  logged_entries_ = 0;
  fingerprint_rows_ = (id_limit_ + kFingerprintsPerRow - 1) / kFingerprintsPerRow;
  fingerprint_chunk_ = static_cast<std::size_t>(-1);
  all_fingerprints_ = false;
  return {};
}

int SqliteHistory::WriteRow(sqlite3_stmt* s, std::int64_t key,
                            std::span<const std::uint8_t> bytes) {
  sqlite3_reset(s);
  sqlite3_bind_int64(s, 1, key);
  BindBlob(s, 2, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
  return sqlite3_step(s);
}

HistoryFault SqliteHistory::Commit() { return Execute("COMMIT"); }

HistoryFault SqliteHistory::SnapshotsTaken(const LocalTime& from, const LocalTime& to,
                                           std::vector<SnapshotRecord>& snapshots) {
  snapshots.clear();
  Statement s;
  if (HistoryFault f = Prepare(s.handle(), "SELECT " + std::string(kSnapshotColumns) +
                                               " FROM snapshot WHERE taken BETWEEN ?1 AND ?2 "
                                               "ORDER BY id")) {
    return f;
  }
  const std::string first = LocalTimeText(from), last = LocalTimeText(to);
  sqlite3_bind_text(*s, 1, first.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(*s, 2, last.c_str(), -1, SQLITE_TRANSIENT);
  int code;
  while ((code = sqlite3_step(*s)) == SQLITE_ROW) snapshots.push_back(SnapshotAt(*s));
  return code == SQLITE_DONE ? HistoryFault{} : Fault(code);
}

HistoryFault SqliteHistory::Snapshots(std::int64_t from, std::int64_t to,
                                      std::vector<SnapshotRecord>& snapshots) {
  snapshots.clear();
  Statement s;
  if (HistoryFault f = Prepare(s.handle(), "SELECT " + std::string(kSnapshotColumns) +
                                               " FROM snapshot WHERE id BETWEEN ?1 AND ?2 "
                                               "ORDER BY id")) {
    return f;
  }
  sqlite3_bind_int64(*s, 1, from);
  sqlite3_bind_int64(*s, 2, to);
  int code;
  while ((code = sqlite3_step(*s)) == SQLITE_ROW) snapshots.push_back(SnapshotAt(*s));
  return code == SQLITE_DONE ? HistoryFault{} : Fault(code);
}

HistoryFault SqliteHistory::FindBaseline(const LocalTime& start,
                                         std::optional<PeriodBaseline>& baseline) {
  baseline.reset();
  Statement s;
  if (HistoryFault f = Prepare(s.handle(),
                               "SELECT (SELECT max(id) FROM snapshot WHERE taken <= ?1), "
                               "(SELECT min(id) FROM snapshot)")) {
    return f;
  }
  const std::string text = LocalTimeText(start);
  sqlite3_bind_text(*s, 1, text.c_str(), -1, SQLITE_TRANSIENT);
  const int code = sqlite3_step(*s);
  if (code != SQLITE_ROW) return Fault(code);
  if (sqlite3_column_type(*s, 1) == SQLITE_NULL) return {};
  std::optional<std::int64_t> at_start;
  if (sqlite3_column_type(*s, 0) != SQLITE_NULL) at_start = sqlite3_column_int64(*s, 0);
  baseline = ChoosePeriodBaseline(at_start, sqlite3_column_int64(*s, 1));
  return {};
}

HistoryFault SqliteHistory::ForEachUserSeries(std::int64_t baseline, std::int64_t end,
                                              const UserSeriesVisitor& visit) {
  // Every user's row at the baseline lies between the last full snapshot at or before it and
  // the baseline: the rows from there on, put in user order.
  Statement s;
  if (HistoryFault f = Prepare(
          s.handle(), "SELECT user, snapshot, " + std::string(kUserColumns) +
                          " FROM user_change WHERE snapshot BETWEEN coalesce((SELECT max(id) FROM"
                          " snapshot WHERE full = 1 AND id <= ?1), 0) AND ?2")) {
    return f;
  }
  sqlite3_bind_int64(*s, 1, baseline);
  sqlite3_bind_int64(*s, 2, end);
  struct Row {
    std::uint32_t user;
    UserSeriesRow row;
  };
  std::vector<Row> rows;
  int code;
  while ((code = sqlite3_step(*s)) == SQLITE_ROW) {
    rows.push_back({static_cast<std::uint32_t>(sqlite3_column_int64(*s, 0)),
                    {sqlite3_column_int64(*s, 1), UserCountersAt(*s, 2)}});
  }
  if (code != SQLITE_DONE) return Fault(code);
  // In snapshot order already: a stable sort keeps it within each user.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row& a, const Row& b) { return a.user < b.user; });

  // The users in id order alongside, for their names.
  Statement names;
  if (HistoryFault f = Prepare(names.handle(),
                               "SELECT id, name, first_snapshot FROM user WHERE id >= ?1 "
                               "ORDER BY id")) {
    return f;
  }
  sqlite3_bind_int64(*names, 1, rows.empty() ? 0 : rows.front().user);
  const HistoryFault no_user =
      HistoryFault::Of(HistoryFault::Kind::kDamaged, path_, "a row of no user");
  HistoryUser user;
  std::vector<UserSeriesRow> series;
  for (std::size_t first = 0; first < rows.size();) {
    const std::uint32_t id = rows[first].user;
    std::size_t last = first;
    while (last < rows.size() && rows[last].user == id) ++last;
    while (user.id < id) {
      if ((code = sqlite3_step(*names)) != SQLITE_ROW) {
        return code == SQLITE_DONE ? no_user : Fault(code);
      }
      user = {static_cast<std::uint32_t>(sqlite3_column_int64(*names, 0)),
              std::string(BlobAt(*names, 1)), sqlite3_column_int64(*names, 2)};
    }
    if (user.id != id) return no_user;
    // From the user's last row at or before the baseline.
    std::size_t from = first;
    for (std::size_t i = first; i < last && rows[i].row.snapshot <= baseline; ++i) from = i;
    series.clear();
    for (std::size_t i = from; i < last; ++i) series.push_back(rows[i].row);
    visit(user, series);
    first = last;
  }
  return {};
}

HistoryFault SqliteHistory::ForEachAreaSeries(std::int64_t baseline, std::int64_t end,
                                              const AreaSeriesVisitor& visit) {
  // As the users' rows: every area's row at the baseline lies between the last full snapshot
  // at or before it and the baseline.
  Statement s;
  if (HistoryFault f =
          Prepare(s.handle(),
                  "SELECT area, snapshot, name, active FROM area_change WHERE snapshot BETWEEN"
                  " coalesce((SELECT max(id) FROM snapshot WHERE full = 1 AND id <= ?1), 0)"
                  " AND ?2")) {
    return f;
  }
  sqlite3_bind_int64(*s, 1, baseline);
  sqlite3_bind_int64(*s, 2, end);
  std::vector<std::vector<AreaSeriesRow>> by_area(kMsgInfoAreas + 1);
  int code;
  while ((code = sqlite3_step(*s)) == SQLITE_ROW) {
    const int area = sqlite3_column_int(*s, 0);
    if (area < 1 || area > kMsgInfoAreas) {
      return HistoryFault::Of(HistoryFault::Kind::kDamaged, path_, "an area of no number");
    }
    by_area[static_cast<std::size_t>(area)].push_back(
        {sqlite3_column_int64(*s, 1), std::string(BlobAt(*s, 2)),
         static_cast<std::uint16_t>(sqlite3_column_int(*s, 3))});
  }
  if (code != SQLITE_DONE) return Fault(code);
  for (int area = 1; area <= kMsgInfoAreas; ++area) {
    const std::vector<AreaSeriesRow>& rows = by_area[static_cast<std::size_t>(area)];
    // From the area's last row at or before the baseline; a row that only repeats the one
    // before it (a full snapshot's) says nothing.
    std::size_t from = 0;
    for (std::size_t i = 0; i < rows.size() && rows[i].snapshot <= baseline; ++i) from = i;
    std::vector<AreaSeriesRow> series;
    for (std::size_t i = from; i < rows.size(); ++i) {
      if (!series.empty() && series.back().name == rows[i].name &&
          series.back().active == rows[i].active) {
        continue;
      }
      series.push_back(rows[i]);
    }
    // An area empty all along has nothing to count: left out, as when only changes had rows.
    if (series.size() == 1 && series.front().name.empty() && series.front().active == 0) continue;
    if (!series.empty()) visit(area, series);
  }
  return {};
}

HistoryFault SqliteHistory::Users(std::vector<HistoryUser>& users) {
  users.clear();
  Statement s;
  if (HistoryFault f =
          Prepare(s.handle(), "SELECT id, name, first_snapshot FROM user ORDER BY id")) {
    return f;
  }
  int code;
  while ((code = sqlite3_step(*s)) == SQLITE_ROW) {
    users.push_back({static_cast<std::uint32_t>(sqlite3_column_int64(*s, 0)),
                     std::string(BlobAt(*s, 1)), sqlite3_column_int64(*s, 2)});
  }
  return code == SQLITE_DONE ? HistoryFault{} : Fault(code);
}

HistoryFault SqliteHistory::Check(std::vector<std::string>& problems) {
  problems.clear();
  Statement s;
  if (HistoryFault f = Prepare(s.handle(), "PRAGMA integrity_check")) return f;
  int code;
  while ((code = sqlite3_step(*s)) == SQLITE_ROW) {
    const auto* line = reinterpret_cast<const char*>(sqlite3_column_text(*s, 0));
    const std::string text = line ? line : "";
    if (text != "ok") problems.push_back(text);
  }
  return code == SQLITE_DONE ? HistoryFault{} : Fault(code);
}

}  // namespace tly
