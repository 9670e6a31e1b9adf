// The figures file of a run of the built generator: valid against its published schema (checked
// by Debian's python3-jsonschema, a real validator), and saying what the screens of the same run
// say: the same names, the same figures, in the same order.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "common/statistic_screens.h"
#include "model/cp437.h"
#include "tests/board_fixture.h"
#include "tests/process_runner.h"
#include "tests/screen_files.h"
#include "tests/temp_folder.h"

namespace tly {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using testing::ProcessResult;
using testing::ReadFile;
using testing::RunPiped;

// The lines of an ASC screen, without their CR LF.
std::vector<std::string> ScreenLines(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", at);
    // A last line without CR LF is dropped: "ab\r\ncd" gives just "ab". An empty line between two
    // CR LF pairs is kept as an empty string.
    if (end == std::string::npos) break;
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

std::string Trimmed(std::string text) {
  // On a text of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole text is
  // erased. The second erase then works on an empty string, which is allowed.
  text.erase(text.find_last_not_of(' ') + 1);
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

// Columns from..to (1-based, the left border is column 1) of a screen line, in UTF-8 and
// without the blanks around it.
std::string Columns(const std::string& line, std::size_t from, std::size_t to) {
  // Without this guard substr would throw on a line that ends before the column. The cut is made
  // on the code page 437 bytes, where one byte is one column, and converted afterwards: in UTF-8
  // an accented letter takes two bytes and would shift the columns. Columns 10 to 44 become
  // substr(9, 35).
  if (line.size() < from) return "";
  return Trimmed(Cp437ToUtf8(line.substr(from - 1, to - from + 1)));
}

// An entry line of a list: a border, blanks and the position right-aligned in columns 5 and 6.
bool IsEntryLine(const std::string& line) {
  // Index 5 is column 6, the units digit, which a right-aligned position has whether it is 1 or
  // 10. The size test comes first, so that the indexing and substr calls after it stay inside the
  // line.
  return line.size() > 9 && line[0] == '\xb3' && line.substr(1, 3) == "   " &&
         std::isdigit(static_cast<unsigned char>(line[5])) && line.substr(6, 3) == "   ";
}

// The figures of a summary line after its label: numbers, or "n/a" where a quotient has none.
std::vector<std::string> FiguresAfter(const std::vector<std::string>& lines,
                                      const std::string& label) {
  // The first line that contains the label decides, so a label must be specific enough not to
  // match an earlier line. Every figure after it is collected in order: " 22  5.50" gives "22" and
  // "5.50".
  for (const std::string& line : lines) {
    const std::size_t at = line.find(label);
    if (at == std::string::npos) continue;
    std::vector<std::string> figures;
    const std::string rest = line.substr(at + label.size());
    const std::regex figure(R"(n/a|-?[0-9]+(\.[0-9]+)?)");
    for (auto it = std::sregex_iterator(rest.begin(), rest.end(), figure);
         it != std::sregex_iterator(); ++it) {
      figures.push_back(it->str());
    }
    return figures;
  }
  // The empty result lets the caller go on after the failure is recorded, but a caller that takes
  // at(0) from it throws.
  ADD_FAILURE() << "no line with " << label;
  return {};
}

// A JSON figure as the screens write it: integers whole, quotients with two decimals.
std::string Shown(const Json& value) {
  // The JSON type picks the format, not the value: a quotient written as 7.0 gives "7.00", while
  // an integer 7 gives "7". A quotient stored as an integer would therefore not match its screen.
  if (value.is_null()) return "n/a";
  if (value.is_number_integer()) return std::to_string(value.get<std::int64_t>());
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value.get<double>());
  return text;
}

// Holds a small board whose records cover the awkward cases: an area without a name, two areas
// with equal counts, code page 437 letters, an ESC in a name, a deleted user and an unwanted one.
// GoogleTest builds a new object for each test, so a test may change board_ freely, as long as it
// does so before Run writes the board to disk.
class FiguresEndToEndTest : public ::testing::Test {
 protected:
  FiguresEndToEndTest() {
    // The area counts add up to ActiveTotal: 120 + 33 + 120 = 273. The second area has neither a
    // name nor a count, so the numbering has a gap.
    board_.areas = {"General Chat", "", "Caf\x82 Talk", "Sysop Corner"};
    board_.msg_info.ActivePerArea[0] = 120;
    board_.msg_info.ActivePerArea[2] = 33;
    board_.msg_info.ActivePerArea[3] = 120;
    board_.msg_info.FirstMsgNumber = 17;
    board_.msg_info.LastMsgNumber = 1250;
    board_.msg_info.ActiveTotal = 273;
    board_.SystemCalls = 4711;
    // The figures are chosen so that the order in the lists is known. By kilobytes uploaded it is
    // Old Timer 60000, José 1800, Ann Lee 900: the deleted user still takes a place, which is why
    // the list test looks for José at index 1.
    const fixture::BoardUser users[] = {
        {.UserName = "Ann Lee",
         .LastCallTime = "09:30",
         .LastCallDate = "03-15-95",
         .StatusFlags = fixture::kAnsi,
         .PostedCount = 40,
         .CallCount = 12,
         .UploadCount = 3,
         .DownloadCount = 17,
         .UploadedKb = 900,
         .DownloadedKb = 4000},
        {.UserName = "Jos\x82 Mu\xa4oz",
         .LastCallTime = "22:05",
         .LastCallDate = "03-14-95",
         .PostedCount = 7,
         .SecurityLevel = 20,
         .CallCount = 5,
         .UploadCount = 9,
         .DownloadCount = 2,
         .UploadedKb = 1800,
         .DownloadedKb = 90,
         .ExtraFlags = fixture::kAvatar},
        {.UserName = "Bad\x1b[2JName",
         .LastCallTime = "23:59",
         .LastCallDate = "12-31-94",
         .PostedCount = 1,
         .CallCount = 1,
         .DownloadCount = 1,
         .DownloadedKb = 1},
        {.UserName = "Old Timer",
         .LastCallDate = "01-02-03",
         .StatusFlags = fixture::kDeleted,
         .PostedCount = 300,
         .SecurityLevel = 20,
         .CallCount = 999,
         .UploadCount = 40,
         .UploadedKb = 60000},
        {.UserName = "Sysop", .PostedCount = 5000, .SecurityLevel = 255, .CallCount = 3000},
    };
    board_.users.assign(std::begin(users), std::end(users));
    // This keeps the Sysop record out of the lists; its 5000 messages and 3000 calls would
    // otherwise lead two of them.
    board_.config.UnwantedUsers[0] = CountedString<35>("Sysop");
    // Levels 10 and 20 go into slots 0 and 3, so the levels in use are not next to each other in
    // the table.
    board_.config.SecLevel[0] = 10;
    board_.config.SecDescription[0] = CountedString<25>("New Users");
    board_.config.SecTime[0] = 30;
    board_.config.SecDlKb[0] = 200;
    board_.config.SecLevel[3] = 20;
    board_.config.SecDescription[3] = CountedString<25>("Regular Callers");
    board_.config.SecTime[3] = 60;
    board_.config.SecDlKb[3] = 1000;
    // Screen reads .ASC files alone, so these tests have no use for the other two formats.
    board_.config.MakeAns = 0;
    board_.config.MakeAvt = 0;
    // Four users are counted, so a limit of 3 really cuts the calls list: 999, 12 and 5 stay, and
    // the user with a single call drops out.
    board_.config.TopCount[Info(ScreenId::kCall).top_count_index] = 3;
  }

  // Runs tly with --json into the folder and reads the figures back.
  Json Run() {
    // The board is written here, not in the constructor, so changes a test makes to board_
    // beforehand take effect. The program runs inside the folder, which is what the relative file
    // names refer to.
    fixture::WriteBoard(board_, folder_);
    const ProcessResult result =
        RunPiped({TLY_BIN, "--json", "figures.json", "tly.cfg"}, {}, folder_.string());
    // EXPECT is used because ASSERT returns without a value and would not compile in a function
    // that returns Json.
    EXPECT_EQ(result.exit_code, 0) << result.err;
    return Json::parse(ReadFile(folder_ / "figures.json"));
  }
  // Reads what the last Run left in the folder, so Run must come first.
  std::vector<std::string> Screen(std::string_view stem) const {
    return ScreenLines(ReadFile(folder_ / "SCREENS" / (std::string(stem) + ".ASC")));
  }

  // Members are initialised in the order they are declared, and folder_ takes its value from
  // temp_, so temp_ has to stay above it.
  testing::TempFolder temp_;
  const fs::path& folder_ = temp_.path();
  fixture::Board board_;
};

TEST_F(FiguresEndToEndTest, TheFileIsValidAgainstItsSchema) {
  Run();
  // Debian's interpreter, where python3-jsonschema installs; the schema is checked as a schema
  // of its draft first.
  const std::string check =
      "import json, sys, jsonschema\n"
      "schema = json.load(open(sys.argv[1]))\n"
      "jsonschema.Draft202012Validator.check_schema(schema)\n"
      "jsonschema.Draft202012Validator(schema).validate(json.load(open(sys.argv[2])))\n";
  // With -c, Python puts the arguments after the script into sys.argv from index 1: the schema
  // first, then the document. An invalid document raises an exception that nothing catches, so the
  // exit code is not 0 and the traceback ends up in err.
  const auto validate = [&](const std::string& name) {
    return RunPiped(
        {"/usr/bin/python3", "-c", check, TLY_FIGURES_SCHEMA, (folder_ / name).string()}, {}, "");
  };
  const ProcessResult valid = validate("figures.json");
  EXPECT_EQ(valid.exit_code, 0) << valid.err;

  // A period's figures, from a history, follow the same schema.
  const ProcessResult period = RunPiped(
      {TLY_BIN, "--history", "board.history", "--period", "7d", "--json", "period.json", "tly.cfg"},
      {}, folder_.string());
  // ASSERT, because the parse below needs the file this run writes.
  ASSERT_EQ(period.exit_code, 0) << period.err;
  const Json period_doc = Json::parse(ReadFile(folder_ / "period.json"));
  EXPECT_EQ(period_doc["period"]["name"], "7d");
  // Run records no history, so this run's own snapshot is the first in board.history, and a period
  // of seven days reaches back beyond it.
  EXPECT_EQ(period_doc["period"]["began_before_history"], true);
  const ProcessResult period_valid = validate("period.json");
  EXPECT_EQ(period_valid.exit_code, 0) << period_valid.err;

  // The validator does catch what breaks the schema.
  Json broken = Json::parse(ReadFile(folder_ / "figures.json"));
  // The copy differs from the document that has just passed in this one value, so its refusal
  // shows that the schema constrains the entries and that the check above can fail.
  broken["lists"]["calls"]["entries"][0]["value"] = 0;
  const std::string broken_text = broken.dump();
  fixture::WriteHostFile(folder_ / "broken.json",
                         std::vector<std::uint8_t>(broken_text.begin(), broken_text.end()));
  EXPECT_NE(validate("broken.json").exit_code, 0);
}

TEST_F(FiguresEndToEndTest, ListsHoldTheScreensNamesAndValuesInTheirOrder) {
  const Json doc = Run();
  EXPECT_EQ(doc["board"], "Test Board");
  const std::pair<const char*, ScreenId> lists[] = {
      {"areas", ScreenId::kArea},       {"upload_kb", ScreenId::kUlkb},
      {"download_kb", ScreenId::kDlkb}, {"uploads", ScreenId::kUltm},
      {"downloads", ScreenId::kDltm},   {"calls", ScreenId::kCall},
      {"messages", ScreenId::kMsgs}};
  // Both sides are brought to the form "position|name|value", for instance "1|Old Timer|999", and
  // compared as whole vectors, so a missing, extra or reordered entry fails as well as a wrong
  // figure.
  for (const auto& [key, screen] : lists) {
    SCOPED_TRACE(key);
    const Json& list = doc["lists"][key];
    EXPECT_EQ(list["screen"], Info(screen).stem);
    std::vector<std::string> from_screen, from_json;
    for (const std::string& line : Screen(Info(screen).stem)) {
      if (!IsEntryLine(line)) continue;
      // Position, name, value: columns 5 and 6, 10 to 44, and from 51 on.
      from_screen.push_back(Columns(line, 5, 6) + "|" + Columns(line, 10, 44) + "|" +
                            Columns(line, 51, 56));
    }
    for (const Json& entry : list["entries"]) {
      from_json.push_back(Shown(entry["position"]) + "|" + entry["name"].get<std::string>() + "|" +
                          Shown(entry["value"]));
    }
    // Two empty vectors would be equal, so without this a list that vanished from both outputs
    // would pass.
    EXPECT_FALSE(from_json.empty());
    EXPECT_EQ(from_json, from_screen);
  }
  // What the screens show of the board's texts: code page 437 as UTF-8, ESC as a blank.
  EXPECT_EQ(doc["lists"]["upload_kb"]["entries"][1]["name"], "Jos\u00e9 Mu\u00f1oz");
  // The two areas with 120 messages come first, which leaves this one, with 33, in third place.
  EXPECT_EQ(doc["lists"]["areas"]["entries"][2]["name"], "Caf\u00e9 Talk");
  // By kilobytes downloaded the order is Ann Lee 4000, José 90 and then this user with 1.
  EXPECT_EQ(doc["lists"]["download_kb"]["entries"][2]["name"], "Bad [2JName");
  EXPECT_EQ(doc["lists"]["calls"]["entries"].size(), 3u);  // its Top X count
}

TEST_F(FiguresEndToEndTest, LastCallersHoldTheScreensNamesDatesAndTimes) {
  const Json doc = Run();
  std::vector<std::string> from_screen, from_json;
  for (const std::string& line : Screen("TLY_LAST")) {
    if (!IsEntryLine(line)) continue;
    // The name has 35 columns, the date 8 (MM-DD-YY) and the time 5 (HH:MM); the JSON texts must
    // have the same form, as they are compared unchanged.
    from_screen.push_back(Columns(line, 5, 6) + "|" + Columns(line, 10, 44) + "|" +
                          Columns(line, 46, 53) + "|" + Columns(line, 57, 61));
  }
  for (const Json& entry : doc["last_callers"]["entries"]) {
    from_json.push_back(Shown(entry["position"]) + "|" + entry["name"].get<std::string>() + "|" +
                        entry["date"].get<std::string>() + "|" + entry["time"].get<std::string>());
  }
  // Five records less the unwanted Sysop; Old Timer counts although deleted.
  EXPECT_EQ(from_json.size(), 4u);  // every counted user
  EXPECT_EQ(from_json, from_screen);
}

TEST_F(FiguresEndToEndTest, SummaryFiguresAreTheScreensFigures) {
  // This has to precede Run, which writes the users out. UploadedKb is left alone, so the kilobyte
  // ratio still has figures on both sides.
  for (fixture::BoardUser& user : board_.users) user.UploadCount = 0;  // a ratio over nothing
  const Json doc = Run();
  const Json& file = doc["file_report"];
  const std::vector<std::string> file_lines = Screen("TLY_FILE");
  // The order, total before average, is the order of the two figures on the screen line. The
  // vectors are compared whole, so an extra number on the line fails too.
  const auto per_user = [](const Json& pair) {
    return std::vector<std::string>{Shown(pair["total"]), Shown(pair["per_user"])};
  };
  EXPECT_EQ(FiguresAfter(file_lines, "Number of Downloads"), per_user(file["downloads"]));
  EXPECT_EQ(FiguresAfter(file_lines, "Number of Uploads"), per_user(file["uploads"]));
  EXPECT_EQ(FiguresAfter(file_lines, "Kilobytes Downloaded"), per_user(file["kb_downloaded"]));
  EXPECT_EQ(FiguresAfter(file_lines, "Kilobytes Uploaded"), per_user(file["kb_uploaded"]));
  EXPECT_EQ(FiguresAfter(file_lines, "Downloaded Today"),
            std::vector<std::string>{Shown(file["kb_downloaded_today"])});
  // The two ratio lines, in order: "1.00 : " and the ratio.
  std::vector<std::string> ratios;
  for (const std::string& line : file_lines) {
    if (line.find("Ratio") == std::string::npos) continue;
    // Each line is passed on its own, because FiguresAfter stops at the first match and would give
    // the first ratio twice. Taking "1.00 : " as the label keeps the 1.00 from being read as a
    // figure.
    ratios.push_back(FiguresAfter({line}, "1.00 : ").at(0));
  }
  EXPECT_EQ(ratios, (std::vector<std::string>{Shown(file["download_upload_ratio"]),
                                              Shown(file["kb_ratio"])}));

  const Json& system = doc["system_report"];
  const std::vector<std::string> system_lines = Screen("TLY_SYST");
  const auto share = [](const Json& pair) {
    return std::vector<std::string>{Shown(pair["total"]), Shown(pair["percent"])};
  };
  EXPECT_EQ(FiguresAfter(system_lines, "Number of Connects"), per_user(system["connects"]));
  // The blanks belong to the label: they keep it from matching a line where another word follows
  // "Number of Users" after a single blank.
  EXPECT_EQ(FiguresAfter(system_lines, "Number of Users   "),
            std::vector<std::string>{Shown(system["users"])});
  EXPECT_EQ(FiguresAfter(system_lines, "Number of Deleted Users"),
            std::vector<std::string>{Shown(system["deleted_users"])});
  EXPECT_EQ(FiguresAfter(system_lines, "Messages Posted"), per_user(system["messages_posted"]));
  EXPECT_EQ(FiguresAfter(system_lines, "with ANSI active"), share(system["ansi_users"]));
  EXPECT_EQ(FiguresAfter(system_lines, "with AVT/0 active"), share(system["avatar_users"]));
  EXPECT_EQ(FiguresAfter(system_lines, "Number of Active Messages"),
            std::vector<std::string>{Shown(system["active_messages"])});
  // Both numbers stand on one line, first before last; the fixture sets them to 17 and 1250.
  EXPECT_EQ(
      FiguresAfter(system_lines, "Numbered from"),
      (std::vector<std::string>{Shown(system["first_message"]), Shown(system["last_message"])}));
  // "N users have call this BBS more then once. ( P%)": the percent is cut to five characters
  // on the screen, so it is compared as a number.
  std::vector<std::string> repeat;
  for (const std::string& line : system_lines) {
    // The count stands ahead of the text here, so the left border serves as the label, and the
    // count and the percent follow it.
    if (line.find("more then once") != std::string::npos) repeat = FiguresAfter({line}, "\xb3");
  }
  // If no line matched, repeat is still empty, and the indexing below would be out of bounds.
  ASSERT_EQ(repeat.size(), 2u);
  EXPECT_EQ(repeat[0], Shown(system["repeat_callers"]["total"]));
  // A "100.00" cut to "100.0" still reads as 100. EXPECT_DOUBLE_EQ allows just a rounding error in
  // the last bits, so the JSON may not carry more decimals than the screen shows.
  EXPECT_DOUBLE_EQ(std::stod(repeat[1]), system["repeat_callers"]["percent"].get<double>());

  const Json& security = doc["security_levels"];
  std::vector<std::string> from_screen, from_json;
  for (const std::string& line : Screen("TLY_SECL")) {
    // A level's line: the level right-aligned in columns 3 to 7.
    if (line.size() < 60 || line[0] != '\xb3' ||
        !std::regex_match(line.substr(2, 5), std::regex(" *[0-9]+"))) {
      // Skips borders, headings and totals. The length test comes first in the condition, so
      // substr cannot throw and the columns read below, up to 58, exist.
      continue;
    }
    // Level, description (25 columns, the size of the field in the configuration), time, download
    // kilobytes and users; the level in slot 0 begins "10|New Users|30|200|".
    from_screen.push_back(Columns(line, 3, 7) + "|" + Columns(line, 10, 34) + "|" +
                          Columns(line, 39, 41) + "|" + Columns(line, 45, 48) + "|" +
                          Columns(line, 54, 58));
  }
  for (const Json& level : security["levels"]) {
    from_json.push_back(Shown(level["level"]) + "|" + level["description"].get<std::string>() +
                        "|" + Shown(level["time"]) + "|" + Shown(level["download_kb"]) + "|" +
                        Shown(level["users"]));
  }
  // One row for each of the two slots filled in the fixture; the Sysop's level 255 is in neither
  // and gets no row. The fixed count also rules out a match between two empty vectors.
  EXPECT_EQ(from_json.size(), 2u);
  EXPECT_EQ(from_json, from_screen);
  EXPECT_EQ(FiguresAfter(Screen("TLY_SECL"), "Total Users"),
            std::vector<std::string>{Shown(security["total_users"])});
  EXPECT_EQ(FiguresAfter(Screen("TLY_SECL"), "Including"),
            std::vector<std::string>{Shown(security["deleted_users"])});
}

}  // namespace
}  // namespace tly
