// mkboard: writes a plausible demo board for the generator and the editor to work on.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/version.h"
#include "os/clock.h"
#include "os/system_clock.h"
#include "tests/board_fixture.h"

namespace tly {
namespace {

// The help, under the name the program was started by: mkboard in the build tree,
// tly-demo-board where it is installed.
std::string Usage(const std::string& name) {
  // As wide as the name, so that the second line's bracket stands under the first's. For "mkboard"
  // both brackets follow 19 characters: 7 of "Usage: ", 7 of the name and 5 more.
  const std::string indent(name.size(), ' ');
  return "Usage: " + name + " DIR [--users N] [--areas N] [--seed S] [--days D [--active P]]\n" +
         "       " + indent + "     [--absolute]\n" + "       " + name +
         " --help | -h | --version\n"
         "\n"
         "Writes a demo RemoteAccess board of invented callers into DIR (created when\n"
         "missing; files there are replaced):\n"
         "  DIR/RA/       CONFIG.RA, MESSAGES.RA, SYSINFO.BBS\n"
         "  DIR/MSGBASE/  MSGINFO.BBS, USERS.BBS\n"
         "  DIR/SCREENS/  empty, for the statistic screens\n"
         "  DIR/TLY.CFG   a configuration: every screen and encoding on, a few security\n"
         "                levels, the user \"Sysop\" left out of the statistics\n"
         "\n"
         "  --users N    number of users (default 250)\n"
         "  --areas N    number of message areas, 1 to 200 (default 18); areas past the\n"
         "               named ones are numbered\n"
         "  --seed S     the same seed gives the same board (default 1991); last calls lie in\n"
         "               the two years before now\n"
         "  --days D     the board as it stands D days later: each day some users call (and\n"
         "               post, upload, download), a few new users join, the system's calls\n"
         "               and the message areas grow; the same seed gives the same days\n"
         "  --active P   the share of the users who call on each of those days, in per cent\n"
         "               (default 5; 0 to 100)\n"
         "  --absolute   name the folders in TLY.CFG by absolute path, so that tly works from\n"
         "               any folder; they must fit the 30 characters of a directory field\n"
         "  --help, -h   this text;  --version  the version\n"
         "\n"
         "Then run the generator in DIR (the configuration names the folders relative to it):\n"
         "  cd DIR && tly TLY.CFG          (with --absolute: tly DIR/TLY.CFG)\n"
         "and look at the screens with tlyview DIR/SCREENS/TLY_CALL.ANS. The editor finds the\n"
         "board's CONFIG.RA through RA:  cd DIR && RA=DIR/RA tlycfg\n"
         "\n"
         "Exit codes: 0 the board was written; 1 a file could not be written; 2 the command\n"
         "line makes no sense.\n";
}

constexpr int kDefaultUsers = 250;
constexpr std::uint32_t kDefaultSeed = 1991;
// Tested only with --absolute, when Main() puts full paths into the configuration's directory
// fields.
constexpr std::size_t kDirectoryCapacity = 30;

// A small generator of its own, so that a seed gives the same board with any library.
class Random {
 public:
  // The lowest bit is forced on because a state of zero would stay zero for ever: seed 0 starts
  // from state 1.
  explicit Random(std::uint32_t seed) : state_((std::uint64_t{seed} * 0x9E3779B97F4A7C15u) | 1) {}
  // One xorshift step on 64 bits; the upper half of the new state is the result. The shifts and
  // their order determine every board, so changing them changes what each seed gives.
  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<std::uint32_t>(state_ >> 32);
  }
  // 0 to range - 1.
  std::uint32_t Below(std::uint32_t range) { return range == 0 ? 0 : Next() % range; }
  // For 0 to 100: 0 is never true, 100 always. A number is drawn in either case, so the sequence
  // moves on by one whatever the percentage.
  bool Chance(int percent) { return Below(100) < static_cast<std::uint32_t>(percent); }
  template <typename T, std::size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[Below(N)];
  }

 private:
  // Never zero: it starts odd, and a xorshift step turns only zero into zero.
  std::uint64_t state_;
};

// 40 first names and 30 last names give 1200 plain pairs; UniqueName() lengthens a name when pairs
// run into each other. Adding or moving an entry changes the names that a seed gives.
const char* const kFirstNames[] = {
    "Alice",  "Bram",  "Carmen", "Dmitri",  "Edith",  "Felix",  "Greta", "Hiro",
    "Ingrid", "Jonas", "Kira",   "Lars",    "Marta",  "Nils",   "Olga",  "Pavel",
    "Quinn",  "Rosa",  "Sven",   "Tamsin",  "Ugo",    "Vera",   "Wim",   "Xenia",
    "Yusuf",  "Zora",  "Arjen",  "Beatriz", "Cyril",  "Dagny",  "Emil",  "Fenna",
    "Gideon", "Hanne", "Ivo",    "Jolien",  "Kasper", "Liesel", "Milo",  "Noor"};
const char* const kLastNames[] = {
    "Ackerby",   "Brightwater", "Cobbold",   "Dunmore",   "Elsworth",   "Fairhurst",
    "Gravenor",  "Hollinsby",   "Ingleby",   "Jessop",    "Kettlewell", "Lindqvist",
    "Marchetti", "Northcote",   "Oakhurst",  "Pemberly",  "Quarrie",    "Rothwell",
    "Sandeman",  "Thornbury",   "Underhill", "Vasquez",   "Wetherall",  "Yardley",
    "Zimmerlin", "Abernethy",   "Blackmore", "Castellan", "Drummond",   "Eastleigh"};
// The number of entries is also the default for --areas. MakeBoard() leaves index 11 without a
// name, so "Games" itself is not used, though "Games 2" is at index 29.
const char* const kAreaNames[] = {"General Chat",
                                  "Sysop Corner",
                                  "Programming",
                                  "Retro Computing",
                                  "Ham Radio",
                                  "Gardening",
                                  "Movies and TV",
                                  "Music",
                                  "Science",
                                  "Local News",
                                  "For Sale",
                                  "Games",
                                  "Modems and Networking",
                                  "Cooking",
                                  "Books and Reading",
                                  "Travel",
                                  "Photography",
                                  "Help Desk"};

// One security level: a row of the configuration's table and, through percent, the share of users
// whom PickLevel() puts there.
struct Level {
  std::uint16_t level;
  const char* description;
  std::uint8_t minutes;
  std::uint16_t download_kb;
  int percent;  // of the users
};
// The shares add up to 100, as PickLevel() needs. The last level has 0 and so is never drawn;
// MakeBoard() gives it to the first user by its index, 4, so the order matters.
const Level kLevels[] = {
    {10, "New Users", 30, 200, 25},     {20, "Regular Callers", 60, 1000, 45},
    {50, "Contributors", 90, 4000, 22}, {100, "Co-Sysops", 180, 9999, 8},
    {255, "Sysop", 255, 9999, 0},
};

using Days = std::chrono::sys_days;

// A day, and the minutes of it gone by: no call of the day may lie later than that.
struct Now {
  Days today;
  // 23:59 unless given: the days that LiveOneDay() plays are whole ones, and Now{date} is enough
  // for them.
  unsigned minutes = 24 * 60 - 1;
};

// Turns the clock's calendar date into a count of days, so that calls can be dated by adding and
// subtracting days across months and years.
Now TakeNow() {
  SystemClock clock;
  const CalendarDate d = clock.Today();
  const TimeOfDay t = clock.Now();
  return Now{Days(std::chrono::year(d.year) / std::chrono::month(static_cast<unsigned>(d.month)) /
                  std::chrono::day(static_cast<unsigned>(d.day))),
             static_cast<unsigned>(t.hour * 60 + t.minute)};
}

// Keeps the last two digits, which is how DateText() gets its year: 2026 becomes "26" and 7
// becomes "07".
std::string TwoDigits(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02u", value % 100);
  return text;
}

// MM-DD-YY, as the BBS writes a date.
std::string DateText(Days day) {
  const std::chrono::year_month_day ymd(day);
  return TwoDigits(static_cast<unsigned>(ymd.month())) + "-" +
         TwoDigits(static_cast<unsigned>(ymd.day())) + "-" +
         TwoDigits(static_cast<unsigned>(static_cast<int>(ymd.year())));
}

// HH:MM of a last call; one of `now`'s day lies between midnight and now.
std::string TimeText(Random& random, bool today, const Now& now) {
  // Evenings are busier.
  const unsigned hour = random.Chance(60) ? 17 + random.Below(7) : random.Below(24);
  unsigned minutes = hour * 60 + random.Below(60);
  // Wraps a time that has not come yet back into the part of the day gone by. At 10:05, minute
  // 605, a drawn 20:30 is 1230 % 606 = 18, so "00:18". The + 1 lets the present minute itself
  // occur and avoids dividing by zero at midnight.
  if (today) minutes %= now.minutes + 1;
  return TwoDigits(minutes / 60) + ":" + TwoDigits(minutes % 60);
}

// Draws names until one is new. The first three tries are a plain pair, the next three add a
// middle initial, and from then on the number of the try is added too, so that large boards still
// find free names. The chosen name is entered in `taken`.
std::string UniqueName(Random& random, std::set<std::string>& taken) {
  for (int attempt = 0;; ++attempt) {
    std::string name = std::string(random.Pick(kFirstNames)) + " ";
    if (attempt >= 3) name += std::string(1, static_cast<char>('A' + random.Below(26))) + ". ";
    name += random.Pick(kLastNames);
    if (attempt >= 6) name += " " + std::to_string(attempt);
    // The length is tested first, so a name that is too long is not entered in the set. insert()
    // both looks the name up and records it.
    if (name.size() <= 35 && taken.insert(name).second) return name;
  }
}

// Holds a sum at the top of its 16-bit field instead of letting it wrap: 70000 becomes 65535,
// where a plain cast would give 4464.
std::uint16_t Clamp16(std::uint64_t value) {
  return static_cast<std::uint16_t>(value > 65535 ? 65535 : value);
}

// Walks the levels, taking each share off the roll until the rest falls inside one. A roll of 72
// leaves 47 after the first level and 2 after the second, and 2 < 22 picks "Contributors".
const Level& PickLevel(Random& random) {
  int roll = static_cast<int>(random.Below(100));
  for (const Level& level : kLevels) {
    if (roll < level.percent) return level;
    roll -= level.percent;
  }
  // Not reached while the shares add up to 100; a smaller sum would send the remaining rolls here.
  return kLevels[0];
}

// `called_today`: the user's last call is on `now`'s day (the sysop's always is).
fixture::BoardUser MakeUser(Random& random, std::string name, const Level& level, const Now& now,
                            bool called_today = false) {
  fixture::BoardUser u;
  u.UserName = std::move(name);
  // Activity grows with the level; a few callers are far busier than the rest.
  const std::uint32_t weight = 1 + level.level / 20 + (random.Chance(10) ? 8 : 0);
  // At least 1, since a user on file has called.
  u.CallCount = Clamp16(1 + random.Below(40) * weight + (random.Chance(30) ? 0 : random.Below(5)));
  u.PostedCount = Clamp16(random.Chance(40) ? 0 : random.Below(30) * weight);
  u.UploadCount = Clamp16(random.Chance(50) ? 0 : random.Below(12) * weight);
  u.DownloadCount = Clamp16(random.Below(25) * weight);
  // Worked out from the count, so a user without uploads has no kilobytes either. The clamp is
  // needed: 231 uploads of 419 KB, possible at level 255 with the extra weight, make 96789.
  u.UploadedKb = Clamp16(std::uint64_t{u.UploadCount} * (20 + random.Below(400)));
  u.DownloadedKb = Clamp16(std::uint64_t{u.DownloadCount} * (20 + random.Below(300)));
  u.SecurityLevel = level.level;
  u.StatusFlags = static_cast<std::uint8_t>((random.Chance(5) ? fixture::kDeleted : 0) |
                                            (random.Chance(65) ? fixture::kAnsi : 0));
  u.ExtraFlags = random.Chance(15) ? fixture::kAvatar : 0;
  // Last calls within the two years before today; some today.
  int days_back = random.Chance(4) ? 0 : static_cast<int>(random.Below(730));
  // Overrides the draw after it was made, so the sysop's entry takes as many numbers from the
  // generator as it would without the flag.
  if (called_today) days_back = 0;
  u.LastCallDate = DateText(now.today - std::chrono::days(days_back));
  u.LastCallTime = TimeText(random, days_back == 0, now);
  // Only a caller of today has kilobytes for today, at most half the level's figure. With 9999
  // that is 4999, well within the signed 16-bit field.
  u.DownloadedKbToday =
      days_back == 0 ? static_cast<std::int16_t>(random.Below(level.download_kb / 2 + 1)) : 0;
  return u;
}

// Builds the whole board in memory and writes nothing. Everything random comes from one generator,
// so a draw added or moved here changes all that follows it. `now` moves the last calls but not
// the counters. With 0 users there is no sysop entry.
fixture::Board MakeBoard(int users, std::size_t areas, std::uint32_t seed, const Now& now) {
  Random random(seed);
  fixture::Board board;
  const std::string bbs_name = "Harbour Lights BBS";
  board.config.BbsName.Assign(bbs_name);
  // The same text as the first user's name below; the two must stay alike for the sysop to be left
  // out of the statistics.
  board.config.UnwantedUsers[0].Assign("Sysop");
  int row = 0;
  for (const Level& level : kLevels) {
    board.config.SecLevel[row] = level.level;
    board.config.SecDescription[row].Assign(level.description);
    board.config.SecTime[row] = level.minutes;
    board.config.SecDlKb[row] = level.download_kb;
    ++row;
  }

  // Reserved from the start, because the first user gets this name without going through
  // UniqueName().
  std::set<std::string> taken = {"Sysop"};
  std::uint64_t calls = 0;
  for (int i = 0; i < users; ++i) {
    fixture::BoardUser u =
        i == 0 ? MakeUser(random, "Sysop", kLevels[4], now, true)
               : MakeUser(random, UniqueName(random, taken), PickLevel(random), now);
    // The sysop calls ten times as often as drawn. Setting the flags afresh also clears a deleted
    // mark that MakeUser() may have drawn.
    if (i == 0) {
      u.CallCount = Clamp16(u.CallCount * 10ull);
      u.StatusFlags = fixture::kAnsi;
    }
    // Added after the sysop's count was raised, so the system's total covers the figure that is
    // stored.
    calls += u.CallCount;
    board.users.push_back(u);
  }
  // The BBS has taken more calls than its present users remember: deleted and purged ones.
  board.SystemCalls = static_cast<std::int32_t>(calls + calls / 3 + random.Below(500));

  std::uint32_t active = 0;
  for (std::size_t k = 0; k < areas; ++k) {
    // One area number left unused, as sysops leave gaps.
    const std::string name = k < std::size(kAreaNames)
                                 ? std::string(kAreaNames[k])
                                 : std::string(kAreaNames[k % std::size(kAreaNames)]) + " " +
                                       std::to_string(k / std::size(kAreaNames) + 1);
    // Index 11 keeps its place in the list with an empty name, so the numbers of later areas do
    // not shift. Beyond the named ones the names repeat with a number: index 18 is "General Chat
    // 2".
    board.areas.push_back(k == 11 ? std::string() : name);
    // Some areas are empty; the first three are the busy ones, with up to 899 messages against 349
    // for the others.
    const auto count = static_cast<std::uint16_t>(
        k == 11 ? 0 : (random.Chance(15) ? 0 : random.Below(k < 3 ? 900 : 350)));
    board.msg_info.ActivePerArea[k] = count;
    active += count;
  }
  // The counts of 200 areas can add up to more than 65535, so the sum is kept in 32 bits and
  // clamped only here.
  board.msg_info.ActiveTotal = Clamp16(active);
  // Message numbers cover more than the messages still there, as if some had been deleted. With
  // first number 100 and 400 active, the last number lies from 500 to 600.
  board.msg_info.FirstMsgNumber = static_cast<std::uint16_t>(1 + random.Below(2000));
  board.msg_info.LastMsgNumber =
      Clamp16(board.msg_info.FirstMsgNumber + active + random.Below(active / 4 + 1));
  board.ra_config.system_name = bbs_name;
  return board;
}

// One day of the board's life: the callers of the day add to their counters, a few users join,
// the system counts the calls and the areas the messages.
void LiveOneDay(fixture::Board& board, int day, int active_percent, std::uint32_t seed, Days today,
                std::set<std::string>& taken) {
  // Each day has a generator of its own, made from the seed and the day's number. How many numbers
  // one day uses therefore does not shift the next, and the first three days of a run over five
  // are the same as those of a run over three.
  Random random(seed * 2654435761u + static_cast<std::uint32_t>(day));
  const Days date = today + std::chrono::days(day);
  std::uint64_t calls = 0, posted = 0;
  for (fixture::BoardUser& u : board.users) {
    // Deleted users do not call, and no number is drawn for them. The share is compared in
    // hundredths of a per cent: 5 per cent means a roll below 500 out of 10000.
    if ((u.StatusFlags & fixture::kDeleted) ||
        random.Below(10000) >= static_cast<std::uint32_t>(active_percent) * 100) {
      continue;
    }
    const std::uint32_t call_count = 1 + random.Below(3);
    const std::uint32_t posts = random.Chance(40) ? random.Below(6) : 0;
    const std::uint32_t uploads = random.Chance(20) ? 1 + random.Below(3) : 0;
    const std::uint32_t downloads = random.Chance(60) ? 1 + random.Below(5) : 0;
    const std::uint32_t download_kb = downloads * (20 + random.Below(300));
    u.CallCount = Clamp16(u.CallCount + call_count);
    u.PostedCount = Clamp16(u.PostedCount + posts);
    u.UploadCount = Clamp16(u.UploadCount + uploads);
    u.UploadedKb = Clamp16(u.UploadedKb + uploads * (20 + random.Below(400)));
    u.DownloadCount = Clamp16(u.DownloadCount + downloads);
    u.DownloadedKb = Clamp16(u.DownloadedKb + download_kb);
    // The field is signed, so its top is 32767 and Clamp16() would not do. Today's draws reach 5 *
    // 319 = 1595 at most.
    u.DownloadedKbToday = static_cast<std::int16_t>(std::min<std::uint32_t>(download_kb, 32767));
    u.LastCallDate = DateText(date);
    u.LastCallTime = TimeText(random, false, Now{date});
    // Gathered over all callers, so that the system's call count and the message areas below grow
    // by just what the users' own counters did.
    calls += call_count;
    posted += posts;
  }
  // None, one or two join. They are appended only after the loop over the users has ended: growing
  // the vector inside it would invalidate the loop's iterators, and a newcomer could be picked as
  // a caller too.
  for (std::uint32_t joined = random.Below(3); joined > 0; --joined) {
    fixture::BoardUser u = MakeUser(random, UniqueName(random, taken), kLevels[0], Now{date});
    // MakeUser() supplies the name, the level, the flags and the time of day; its invented history
    // is wiped here, leaving one call, made on this day, and no deleted mark.
    u.CallCount = 1;
    u.PostedCount = u.UploadCount = u.DownloadCount = u.UploadedKb = u.DownloadedKb = 0;
    u.DownloadedKbToday = 0;
    u.StatusFlags &= static_cast<std::uint8_t>(~fixture::kDeleted);
    u.LastCallDate = DateText(date);
    board.users.push_back(u);
    ++calls;
  }
  board.SystemCalls = static_cast<std::int32_t>(board.SystemCalls + calls);
  // Each message goes to one of the areas that have a name.
  std::vector<std::size_t> named;
  for (std::size_t k = 0; k < board.areas.size(); ++k) {
    if (!board.areas[k].empty()) named.push_back(k);
  }
  // Without a named area the messages are dropped: Below(0) gives 0, which would index an empty
  // list.
  for (std::uint64_t m = 0; m < posted && !named.empty(); ++m) {
    const std::size_t k = named[random.Below(static_cast<std::uint32_t>(named.size()))];
    // The area's count, the total and the last message number rise together, one for each message;
    // each stops at 65535 by itself.
    board.msg_info.ActivePerArea[k] = Clamp16(board.msg_info.ActivePerArea[k] + 1u);
    board.msg_info.ActiveTotal = Clamp16(board.msg_info.ActiveTotal + 1u);
    board.msg_info.LastMsgNumber = Clamp16(board.msg_info.LastMsgNumber + 1u);
  }
}

// A folder as a directory text ending with "/".
std::string DirectoryText(const std::filesystem::path& path) {
  std::string text = path.string();
  // The test for empty comes first because back() must not be called on an empty string. A path
  // that already ends with "/" is left as it is.
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

// Accepts digits only, so no sign and no spaces. Ten digits at most keep the sum far from
// overflowing 64 bits while still leaving room for the largest seed, 4294967295. `value` may have
// been overwritten even when the result is false.
bool ParseNumber(std::string_view text, std::uint64_t limit, std::uint64_t& value) {
  if (text.empty() || text.size() > 10) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value <= limit;
}

// Returns the exit code for a command line that makes no sense, so that Main() can report and
// leave in one statement. All of it goes to standard error.
int Fail(const std::string& name, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n%s", name.c_str(), message.c_str(), Usage(name).c_str());
  return 2;
}

// How to run tly on the board: by its name once it is on the PATH; before that, from the
// build tree, by the path of the tly built beside this program.
std::string RunHint(const std::filesystem::path& self, const std::string& board, bool absolute) {
  std::string tly = "tly";
  bool on_path = false;
  if (const char* path = std::getenv("PATH"); path != nullptr) {
    // Takes PATH apart at its colons and stops at the first folder that holds a tly. Without a
    // colon left, substr() takes the whole rest, and the loop ends after that entry. Empty entries
    // are passed over.
    for (std::string_view rest = path; !on_path;) {
      const std::size_t colon = rest.find(':');
      const std::string_view folder = rest.substr(0, colon);
      // With an error code given, a folder that cannot be looked into counts as one without tly
      // instead of throwing.
      std::error_code error;
      on_path = !folder.empty() &&
                std::filesystem::is_regular_file(std::filesystem::path(folder) / "tly", error);
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
  }
  // For a board in /tmp/b this gives "tly /tmp/b/TLY.CFG" with absolute folders, else "cd /tmp/b
  // && tly TLY.CFG", as relative folders are found only from inside the board.
  const auto command = [&](const std::string& program) {
    return absolute ? program + " " + board + "/TLY.CFG"
                    : "cd " + board + " && " + program + " TLY.CFG";
  };
  if (!on_path) {
    std::error_code error;
    const std::filesystem::path built = self.parent_path() / ".." / "generator" / "tly";
    // A program started by its bare name has no folder of its own to go by; the path built above
    // would then start from the current folder, so it is not used.
    if (!self.has_parent_path() || !std::filesystem::is_regular_file(built, error)) {
      return "tly is not on the PATH yet: make install (or the package) puts it there; then\n"
             "run: " +
             command("tly") + "\n";
    }
    // Made absolute because the command may begin with a cd, after which a relative path would no
    // longer lead to the program.
    tly = std::filesystem::absolute(built).lexically_normal().string();
  }
  return "Run: " + command(tly) + "\n";
}

// Reads the options, builds the board in memory, plays the extra days, and only then writes. It
// returns 0 or, through Fail(), 2; exceptions pass to main(), which makes them 1.
int Main(const std::filesystem::path& self, const std::vector<std::string_view>& args) {
  const std::string name = self.filename().string();
  std::string dir;
  std::uint64_t users = kDefaultUsers;
  std::uint64_t areas = std::size(kAreaNames);
  std::uint64_t seed = kDefaultSeed;
  std::uint64_t days = 0;
  std::uint64_t active = 5;
  bool absolute = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    // Arguments are taken in order, so help is given only if nothing before it was refused.
    if (a == "--help" || a == "-h") {
      std::fputs(Usage(name).c_str(), stdout);
      return 0;
    } else if (a == "--version") {
      std::puts(VersionLine(name).c_str());
      return 0;
    } else if (a == "--users" || a == "--seed" || a == "--areas" || a == "--days" ||
               a == "--active") {
      if (i + 1 == args.size()) return Fail(name, std::string(a) + " needs a number");
      // Refers to the option's own variable, which ParseNumber() fills directly. The last case
      // stands for --seed, so a new option with a number needs its own case both here and in the
      // limits below.
      std::uint64_t& target = a == "--users"    ? users
                              : a == "--areas"  ? areas
                              : a == "--days"   ? days
                              : a == "--active" ? active
                                                : seed;
      const std::uint64_t limit = a == "--users"    ? 1000000
                                  : a == "--areas"  ? kMsgInfoAreas
                                  : a == "--days"   ? 36600
                                  : a == "--active" ? 100
                                                    : 0xFFFFFFFF;
      // The index moves on to the number before it is parsed, so the message below shows the text
      // that was refused. Zero areas needs its own test because ParseNumber() checks only the
      // upper limit.
      if (!ParseNumber(args[++i], limit, target) || (a == "--areas" && target == 0)) {
        return Fail(name, "not a number for " + std::string(a) + " (0 to " + std::to_string(limit) +
                              "): " + std::string(args[i]));
      }
    } else if (a == "--absolute") {
      absolute = true;
    } else if (!a.empty() && a[0] == '-') {
      // Anything else that begins with "-" ends up here, so a folder with such a name has to be
      // given as "./-name".
      return Fail(name, "unknown option " + std::string(a));
    } else if (dir.empty()) {
      dir = a;
    } else {
      return Fail(name, "one folder only");
    }
  }
  // An empty argument also comes to this, since it leaves `dir` empty.
  if (dir.empty()) return Fail(name, "no folder given");

  // Made absolute at once, because the text goes into the board's CONFIG.RA and into the hint,
  // where it must not depend on the current folder.
  const std::filesystem::path root = std::filesystem::absolute(dir).lexically_normal();
  // Read once, so that every date of the run is counted from the same moment.
  const Now now = TakeNow();
  const Days today = now.today;
  fixture::Board board = MakeBoard(static_cast<int>(users), static_cast<std::size_t>(areas),
                                   static_cast<std::uint32_t>(seed), now);
  // Collected from the finished board, since the set MakeBoard() used is gone; newcomers must not
  // take a present user's name.
  std::set<std::string> taken;
  for (const fixture::BoardUser& u : board.users) taken.insert(u.UserName);
  // Day 1 is the day after today, so with --days the last calls run into the future.
  for (std::uint64_t day = 1; day <= days; ++day) {
    LiveOneDay(board, static_cast<int>(day), static_cast<int>(active),
               static_cast<std::uint32_t>(seed), today, taken);
  }
  const std::string system_dir = DirectoryText(root / "RA");
  const std::string msgbase_dir = DirectoryText(root / "MSGBASE");
  const std::string screen_dir = DirectoryText(root / "SCREENS");
  if (absolute) {
    for (const std::string& d : {system_dir, msgbase_dir, screen_dir}) {
      // Checked before anything is written, so a refusal leaves the folder untouched. "/MSGBASE/"
      // and "/SCREENS/" take 9 characters, which leaves 21 for the board's folder.
      if (d.size() > kDirectoryCapacity) {
        return Fail(name, d + " is longer than the 30 characters of a directory field; choose a "
                              "shorter folder or leave out --absolute");
      }
    }
    board.config.SystemDir.Assign(system_dir);
    board.config.MsgBaseDir.Assign(msgbase_dir);
    board.config.ScreenDir.Assign(screen_dir);
  }
  // The board's own configuration names its folders in full, as the BBS keeps them.
  board.ra_config.system_dir = system_dir;
  board.ra_config.msg_base_dir = msgbase_dir;
  board.ra_config.display_dir = screen_dir;
  board.ra_config.path_751 = DirectoryText(root / "RA" / "NODES");
  fixture::WriteBoard(board, root);

  // The size of the list and not the value of --users, because LiveOneDay() may have added some.
  std::printf("%s: %llu users written to %s\n", name.c_str(),
              static_cast<unsigned long long>(board.users.size()), root.string().c_str());
  std::fputs(RunHint(self, root.string(), absolute).c_str(), stdout);
  return 0;
}

}  // namespace
}  // namespace tly

int main(int argc, char** argv) {
  // A program can be started with no arguments at all, not even its name; the fallback keeps the
  // messages and the help readable then.
  const std::filesystem::path self = argc > 0 && argv[0][0] != '\0' ? argv[0] : "mkboard";
  try {
    // Skips the program's name if there is one; with argc 0 both ends are equal and the list is
    // empty. The views point into argv, which lasts as long as the program.
    return tly::Main(self, std::vector<std::string_view>(argv + (argc > 0 ? 1 : 0), argv + argc));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", self.filename().string().c_str(), e.what());
    return 1;
  }
}
