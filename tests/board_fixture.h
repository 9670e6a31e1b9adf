#pragma once
// Writes a board's files for tests and tools: the RemoteAccess files (USERS.BBS, MSGINFO.BBS,
// MESSAGES.RA, SYSINFO.BBS, CONFIG.RA) and the generator's configuration file, each encoded
// field by field at its offsets.
//
// Quick use:
//   fixture::Board board;                       // an empty board in RA/, MSGBASE/, SCREENS/
//   board.users.push_back({.UserName = "Ann Lee", .CallCount = 3});
//   board.areas = {"General", "", "Sysop"};     // "" is an empty area record
//   board.msg_info.ActivePerArea[0] = 12;        // area 1
//   MemoryFileSystem fs;
//   fixture::WriteBoard(board, fs);             // or WriteBoard(board, "/tmp/some/folder")
//   ... run with board.config (or read fixture::ConfigPath(board)) ...
// Single files can be replaced afterwards (fs.AddFile(fixture::BoardPath(board, "USERS.BBS"),
// bytes)) to test short or odd files.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/config_record.h"
#include "common/ra_records.h"
#include "testing/memory_file_system.h"

namespace tly::fixture {

// One USERS.BBS record, with the field names of UserRecord, written at the offsets of
// UserRecordLayout. Texts longer than their field
// are cut to it. The defaults make an ordinary user: valid last-call date and time, one call.
struct BoardUser {
  std::string UserName = "Test User";
  std::string LastCallTime = "12:00";     // HH:MM
  std::string LastCallDate = "01-01-91";  // MM-DD-YY
  std::uint8_t StatusFlags = 0;           // kDeleted, kAnsi
  std::uint16_t PostedCount = 0;
  std::uint16_t SecurityLevel = 10;
  std::uint16_t CallCount = 1;
  std::uint16_t UploadCount = 0;
  std::uint16_t DownloadCount = 0;
  std::uint16_t UploadedKb = 0;
  std::uint16_t DownloadedKb = 0;
  std::int16_t DownloadedKbToday = 0;
  std::uint8_t ExtraFlags = 0;  // kAvatar
};

inline constexpr std::uint8_t kDeleted = UserRecordLayout::kDeletedFlag;  // StatusFlags
inline constexpr std::uint8_t kAnsi = UserRecordLayout::kAnsiFlag;        // StatusFlags
inline constexpr std::uint8_t kAvatar = UserRecordLayout::kAvatarFlag;    // ExtraFlags

// The fields of CONFIG.RA the programs read (offsets as RaConfigFields). SystemDir may be
// longer than the 30 characters a reader uses (up to 60 are written).
struct BoardRaConfig {
  std::string path_751;      // 751
  std::string display_dir;   // 812
  std::string msg_base_dir;  // 995
  std::string system_dir;    // 1056
  std::string system_name;   // 1258
};

// Record encoders: each gives exactly one record of its file's size.
std::vector<std::uint8_t> EncodeUser(const BoardUser& user);                // 158 bytes
std::vector<std::uint8_t> EncodeUsers(std::span<const BoardUser> users);    // 158 each
std::vector<std::uint8_t> EncodeArea(std::string_view name);                // 128 bytes
std::vector<std::uint8_t> EncodeAreas(std::span<const std::string> names);  // 128 each
std::vector<std::uint8_t> EncodeMsgInfo(const MsgInfoRecord& info);         // 406 bytes
std::vector<std::uint8_t> EncodeSysInfo(std::int32_t system_calls);         // 168 bytes
std::vector<std::uint8_t> EncodeRaConfig(const BoardRaConfig& config);      // 3186 bytes

// A configuration as the editor leaves a new one (NewConfigRecord), with this name and
// these directories (each should end with a separator).
ConfigRecord BoardConfig(std::string_view bbs_name, std::string_view system_dir,
                         std::string_view msgbase_dir, std::string_view screen_dir);

// A whole board. Where the files go comes from config: CONFIG.RA, MESSAGES.RA and SYSINFO.BBS
// in SystemDir, MSGINFO.BBS and USERS.BBS in MsgBaseDir; ScreenDir is made as an empty
// folder; the configuration file is written at config_file. The default directories are
// relative ("RA/", "MSGBASE/", "SCREENS/"): in a MemoryFileSystem they lie under its current
// directory ("/"), in a real folder under that folder.
struct Board {
  ConfigRecord config = BoardConfig("Test Board", "RA/", "MSGBASE/", "SCREENS/");
  std::string config_file = "TLY.CFG";
  BoardRaConfig ra_config;         // written as CONFIG.RA
  std::vector<std::string> areas;  // MESSAGES.RA, record k = area k + 1
  MsgInfoRecord msg_info;          // MSGINFO.BBS
  std::int32_t SystemCalls = 0;    // SYSINFO.BBS
  std::vector<BoardUser> users;    // USERS.BBS
};

// A small board: two users, one message area; its configuration is TLY.CFG.
Board SmallBoard();

// The path of one of the board's files as the generator forms it: the configured directory
// followed by the name ("RA/MESSAGES.RA"); "USERS.BBS" and "MSGINFO.BBS" lie in MsgBaseDir,
// every other name in SystemDir.
std::string BoardPath(const Board& board, std::string_view file_name);

struct BoardFile {
  std::string path;  // as BoardPath forms it, or config_file
  std::vector<std::uint8_t> bytes;
};
// Every file of the board, the configuration file first.
std::vector<BoardFile> BoardFiles(const Board& board);

// Into memory: adds every file (and the screen folder), replacing files already there.
void WriteBoard(const Board& board, MemoryFileSystem& files);
// Into a real folder: a relative path is taken under `root`, an absolute one as it is;
// folders are created as needed. Throws std::runtime_error when a file cannot be written.
void WriteBoard(const Board& board, const std::filesystem::path& root);
// One file into a real folder, creating its parent folders.
void WriteHostFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace tly::fixture
