/*
 * Turns a Board into the bytes of its files and stores them in memory or in a host folder. The
 * encoders start from a zeroed record of fixed size and put each value at its offset, so whatever
 * a board does not set reads as zero. BoardFiles pairs those bytes with their paths, and both
 * forms of WriteBoard go through it, so a test sees the same files in either place. The screen
 * folder holds none of these files and is therefore made separately.
 */
#include "tests/board_fixture.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "common/little_endian.h"
#include "testing/memory_file_system.h"

namespace tly::fixture {
namespace {

// A counted string of capacity `capacity` at the offset: the text cut to it, zeros behind.
void PutText(std::span<std::uint8_t> record, std::size_t offset, std::size_t capacity,
             std::string_view text) {
  // The length goes into one byte, so a capacity must not exceed 255. With the area name's
  // capacity of 127, a text of 130 characters is stored as length 127 and its first 127
  // characters.
  const std::size_t length = std::min(text.size(), capacity);
  // Clears capacity + 1 bytes, the length byte included, so the whole field must lie inside the
  // record; nothing here checks that.
  std::fill(record.begin() + offset, record.begin() + offset + capacity + 1, 0);
  record[offset] = static_cast<std::uint8_t>(length);
  std::copy(text.begin(), text.begin() + length, record.begin() + offset + 1);
}

void PutText(std::span<std::uint8_t> record, UserRecordLayout::Text field, std::string_view text) {
  PutText(record, field.offset, field.capacity, text);
}

void Append(std::vector<std::uint8_t>& to, const std::vector<std::uint8_t>& bytes) {
  to.insert(to.end(), bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> Bytes(std::span<const std::uint8_t> bytes) {
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace

std::vector<std::uint8_t> EncodeUser(const BoardUser& u) {
  using Layout = UserRecordLayout;
  std::vector<std::uint8_t> r(kUserRecordSize, 0);
  PutText(r, Layout::UserName, u.UserName);
  PutText(r, Layout::LastCallTime, u.LastCallTime);
  PutText(r, Layout::LastCallDate, u.LastCallDate);
  r[Layout::StatusFlags] = u.StatusFlags;
  PutU16(r, Layout::PostedCount, u.PostedCount);
  PutU16(r, Layout::SecurityLevel, u.SecurityLevel);
  PutU16(r, Layout::CallCount, u.CallCount);
  PutU16(r, Layout::UploadCount, u.UploadCount);
  PutU16(r, Layout::DownloadCount, u.DownloadCount);
  PutU16(r, Layout::UploadedKb, u.UploadedKb);
  PutU16(r, Layout::DownloadedKb, u.DownloadedKb);
  // The count is signed, and the cast keeps its bit pattern: -1 is written as FFFF hex and reads
  // back as -1 from a signed field.
  PutU16(r, Layout::DownloadedKbToday, static_cast<std::uint16_t>(u.DownloadedKbToday));
  r[Layout::ExtraFlags] = u.ExtraFlags;
  return r;
}

std::vector<std::uint8_t> EncodeUsers(std::span<const BoardUser> users) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(users.size() * kUserRecordSize);
  for (const BoardUser& u : users) Append(bytes, EncodeUser(u));
  return bytes;
}

std::vector<std::uint8_t> EncodeArea(std::string_view name) {
  std::vector<std::uint8_t> r(kAreaRecordSize, 0);
  // The length byte takes the first of the 128 bytes, which leaves 127 for the name. An empty name
  // gives a record of zeros only.
  PutText(r, 0, kAreaRecordSize - 1, name);
  return r;
}

std::vector<std::uint8_t> EncodeAreas(std::span<const std::string> names) {
  std::vector<std::uint8_t> bytes;
  for (const std::string& name : names) Append(bytes, EncodeArea(name));
  return bytes;
}

std::vector<std::uint8_t> EncodeMsgInfo(const MsgInfoRecord& info) {
  std::vector<std::uint8_t> r(kMsgInfoRecordSize, 0);
  PutU16(r, 0, info.FirstMsgNumber);
  PutU16(r, 2, info.LastMsgNumber);
  PutU16(r, 4, info.ActiveTotal);
  // The three totals fill bytes 0 to 5, so the count of area n + 1 stands at 6 + 2 * n: area 1 at
  // 6, area 2 at 8. The 406-byte record has room for (406 - 6) / 2 = 200 of them.
  for (int n = 0; n < kMsgInfoAreas; ++n) PutU16(r, 6 + 2 * n, info.ActivePerArea[n]);
  return r;
}

std::vector<std::uint8_t> EncodeSysInfo(std::int32_t system_calls) {
  std::vector<std::uint8_t> r(kSysInfoRecordSize, 0);
  PutS32(r, 0, system_calls);
  return r;
}

std::vector<std::uint8_t> EncodeRaConfig(const BoardRaConfig& c) {
  std::vector<std::uint8_t> r(kRaConfigRecordSize, 0);
  // A field of capacity 60 takes 61 bytes with its length byte, so this one ends just where the
  // next begins, at 751 + 61 = 812. In the same way 995 + 61 = 1056.
  PutText(r, 751, 60, c.path_751);
  PutText(r, 812, 60, c.display_dir);
  PutText(r, 995, 60, c.msg_base_dir);
  PutText(r, 1056, 60, c.system_dir);
  PutText(r, 1258, 30, c.system_name);
  return r;
}

ConfigRecord BoardConfig(std::string_view bbs_name, std::string_view system_dir,
                         std::string_view msgbase_dir, std::string_view screen_dir) {
  ConfigRecord c = NewConfigRecord();
  c.BbsName.Assign(bbs_name);
  c.SystemDir.Assign(system_dir);
  c.MsgBaseDir.Assign(msgbase_dir);
  c.ScreenDir.Assign(screen_dir);
  return c;
}

std::string BoardPath(const Board& board, std::string_view file_name) {
  // The names are compared exactly, so "users.bbs" in lower case would be looked for in SystemDir.
  // No separator is added between directory and name, which is why the configured directories must
  // end with one.
  const bool in_msgbase = file_name == "USERS.BBS" || file_name == "MSGINFO.BBS";
  return (in_msgbase ? board.config.MsgBaseDir : board.config.SystemDir).Str() +
         std::string(file_name);
}

std::vector<BoardFile> BoardFiles(const Board& board) {
  return {
      {board.config_file, Bytes(EncodeConfigRecord(board.config))},
      {BoardPath(board, "CONFIG.RA"), EncodeRaConfig(board.ra_config)},
      {BoardPath(board, "MESSAGES.RA"), EncodeAreas(board.areas)},
      {BoardPath(board, "SYSINFO.BBS"), EncodeSysInfo(board.SystemCalls)},
      {BoardPath(board, "MSGINFO.BBS"), EncodeMsgInfo(board.msg_info)},
      {BoardPath(board, "USERS.BBS"), EncodeUsers(board.users)},
  };
}

void WriteBoard(const Board& board, MemoryFileSystem& files) {
  // The list is a temporary that lives until the loop ends, so the bytes can be moved out of it.
  for (BoardFile& file : BoardFiles(board)) files.AddFile(file.path, std::move(file.bytes));
  files.AddDirectory(board.config.ScreenDir.View());
}

namespace {

// Board paths may use backslashes, which a Linux host would take as part of a name. "RA\USERS.BBS"
// under /tmp/b becomes /tmp/b/RA/USERS.BBS. On such a host "C:/RA" is not absolute and ends up in
// a folder named "C:" under the root.
std::filesystem::path HostPath(const std::filesystem::path& root, std::string_view path) {
  std::string p(path);
  std::replace(p.begin(), p.end(), '\\', '/');
  const std::filesystem::path host(p);
  return host.is_absolute() ? host : root / host;
}

}  // namespace

void WriteHostFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  // A bare file name has an empty parent path, and there is no folder to create for it.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so the check behind it also catches an error that
  // shows only then, such as a full disk. A failed open is caught there as well.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void WriteBoard(const Board& board, const std::filesystem::path& root) {
  for (const BoardFile& file : BoardFiles(board)) {
    WriteHostFile(HostPath(root, file.path), file.bytes);
  }
  std::filesystem::create_directories(HostPath(root, board.config.ScreenDir.View()));
}

Board SmallBoard() {
  Board board;
  board.areas = {"General Chat"};
  board.msg_info.ActivePerArea[0] = 12;
  board.SystemCalls = 42;
  // Fields not named here keep the defaults of BoardUser, such as security level 10 and the last
  // call on 01-01-91.
  board.users.push_back({.UserName = "Ann Lee", .CallCount = 3, .UploadedKb = 120});
  board.users.push_back({.UserName = "Bob Ray", .CallCount = 5, .DownloadedKb = 300});
  return board;
}

}  // namespace tly::fixture
