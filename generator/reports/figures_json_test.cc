#include "generator/reports/figures_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/config_record.h"

namespace tly {
namespace {

using Json = nlohmann::json;

class FiguresJsonTest : public ::testing::Test {
 protected:
  FiguresJsonTest() {
    run.config = NewConfigRecord();
    run.config.BbsName = CountedString<30>("Harbour \"Lights\"");
    run.tables.ClearAll(run.config);
    run.made = RunMoment{{2026, 12, 25}, {23, 5, 9}, 60};
  }
  Json Document() const { return Json::parse(FiguresJson(run)); }

  RunState run;
};

TEST_F(FiguresJsonTest, NamesTheDocumentTheBoardAndTheRun) {
  const Json doc = Document();
  EXPECT_EQ(doc["format"], "tallyboard-figures");
  EXPECT_EQ(doc["version"], kFiguresVersion);
  EXPECT_EQ(doc["board"], "Harbour \"Lights\"");
  EXPECT_EQ(doc["made"], "2026-12-25T23:05:09+01:00");
  EXPECT_EQ(doc["period"]["name"], "all-time");
}

// A period's figures say which period and where they count from.
TEST_F(FiguresJsonTest, APeriodSaysWhereItsFiguresCountFrom) {
  run.period = RunPeriod{"7d", RunMoment{{2026, 12, 18}, {23, 30, 0}, 60}, true};
  EXPECT_EQ(Document()["period"], Json::parse(R"({"name": "7d",
      "counted_from": "2026-12-18T23:30:00+01:00", "began_before_history": true})"));
}

TEST(IsoLocalTime, WritesTheOffsetFromUtc) {
  struct Case {
    int offset_minutes;
    const char* expected;
  };
  const Case cases[] = {
      {0, "1995-06-03T09:07:05+00:00"},    {120, "1995-06-03T09:07:05+02:00"},
      {-300, "1995-06-03T09:07:05-05:00"}, {330, "1995-06-03T09:07:05+05:30"},
      {-210, "1995-06-03T09:07:05-03:30"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsoLocalTime(RunMoment{{1995, 6, 3}, {9, 7, 5}, c.offset_minutes}), c.expected);
  }
}

// Names as the screens show them: code page 437 in UTF-8, control bytes as blanks (a name
// holding ESC [ 2 J clears nobody's screen), quotes and backslashes escaped by the document.
TEST_F(FiguresJsonTest, NamesAreTheScreensTextInUtf8) {
  struct Case {
    std::string cp437;
    std::string utf8;
  };
  const Case cases[] = {
      {"Jos\x82 M\xa4oz", "Jos\u00e9 M\u00f1oz"}, {"Bad\x1b[2J", "Bad [2J"},
      {std::string("Nul\0Tab\t", 8), "Nul Tab "}, {"Back\\slash \"q\"", "Back\\slash \"q\""},
      {"\xb0\xdb Box", "\u2591\u2588 Box"},
  };
  run.tables.CallsTable.Clear(50);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    run.tables.CallsTable.Offer(cases[i].cp437, static_cast<std::uint32_t>(100 - i));
  }
  const Json entries = Document()["lists"]["calls"]["entries"];
  ASSERT_EQ(entries.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(entries[i]["name"], cases[i].utf8) << i;
  }
}

// A list holds what its screen prints: the filled entries up to the Top X count, numbered by
// their place, best first.
TEST_F(FiguresJsonTest, ListsHoldTheFilledEntriesUpToTheTopCount) {
  run.tables.UploadKbTable.Clear(3);
  for (auto [name, value] :
       {std::pair{"Ann", 5u}, {"Bob", 9u}, {"Cy", 9u}, {"Di", 2u}, {"Ed", 7u}}) {
    run.tables.UploadKbTable.Offer(name, value);
  }
  run.tables.AreasTable.Clear(10);
  run.tables.AreasTable.Offer("General", 12);
  run.tables.MessagesTable.Clear(0);
  run.tables.MessagesTable.Offer("Ann", 4);

  const Json lists = Document()["lists"];
  const Json expected_ulkb = Json::parse(R"([
      {"position": 1, "name": "Bob", "value": 9},
      {"position": 2, "name": "Cy", "value": 9},
      {"position": 3, "name": "Ed", "value": 7}])");
  EXPECT_EQ(lists["upload_kb"]["entries"], expected_ulkb);
  EXPECT_EQ(lists["upload_kb"]["top"], 3);
  EXPECT_EQ(lists["upload_kb"]["screen"], "TLY_ULKB");
  EXPECT_EQ(lists["upload_kb"]["header"], "Best Uploaders (KB)");
  EXPECT_EQ(lists["areas"]["entries"],
            Json::parse(R"([{"position": 1, "name": "General", "value": 12}])"));
  EXPECT_EQ(lists["messages"]["entries"], Json::array());
  EXPECT_EQ(lists["downloads"]["entries"], Json::array());

  // The lists stand in the order the screens are made.
  const nlohmann::ordered_json in_order = nlohmann::ordered_json::parse(FiguresJson(run));
  std::vector<std::string> keys;
  for (const auto& item : in_order["lists"].items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"areas", "upload_kb", "download_kb", "uploads",
                                            "downloads", "calls", "messages"}));
}

TEST_F(FiguresJsonTest, LastCallersCarryTheScreensDateAndTime) {
  run.tables.LastCallersTable.Clear(3);
  run.tables.LastCallersTable.OfferLastCall("Ann", 911231, 1200);
  run.tables.LastCallersTable.OfferLastCall("Bob", 50115, 930);
  run.tables.LastCallersTable.OfferLastCall("Cy", 0, 0);  // a date that was no number
  // The table orders by the date number YYMMDD: 91 stands after 05.
  EXPECT_EQ(Document()["last_callers"]["entries"], Json::parse(R"([
      {"position": 1, "name": "Ann", "date": "12-31-91", "time": "12:00"},
      {"position": 2, "name": "Bob", "date": "01-15-05", "time": "09:30"}])"));
}

// The summary figures, the averages and shares as the screens round them: halves away from
// zero, a zero divisor 0 over nothing and null (the screens' n/a) over anything else.
TEST_F(FiguresJsonTest, SummaryFiguresAsTheScreensRoundThem) {
  RunTotals& t = run.totals;
  t.UserCount = 8;
  t.DownloadTimes = 1;  // 12.5 hundredths per user: 0.13
  t.UploadTimes = 0;    // ratio over nothing: n/a
  t.DownloadKb = 300;
  t.UploadKb = 120;  // ratio 2.50
  t.TodayDownloadKb = -12;
  t.TotalCalls = 42;
  t.MessagesPosted = 0;
  t.AnsiUsers = 3;  // 37.5 per cent
  t.RepeatCallers = 8;
  t.DeletedUsers = 1;
  run.msg_info.ActiveTotal = 15;
  run.msg_info.FirstMsgNumber = 1;
  run.msg_info.LastMsgNumber = 1250;

  const Json doc = Document();
  const Json& file = doc["file_report"];
  EXPECT_EQ(file["users"], 8);
  EXPECT_EQ(file["downloads"], Json::parse(R"({"total": 1, "per_user": 0.13})"));
  EXPECT_EQ(file["uploads"], Json::parse(R"({"total": 0, "per_user": 0})"));
  EXPECT_TRUE(file["download_upload_ratio"].is_null());
  EXPECT_EQ(file["kb_ratio"], 2.5);
  EXPECT_EQ(file["kb_downloaded"], Json::parse(R"({"total": 300, "per_user": 37.5})"));
  EXPECT_EQ(file["kb_downloaded_today"], -12);

  const Json& system = doc["system_report"];
  EXPECT_EQ(system["connects"], Json::parse(R"({"total": 42, "per_user": 5.25})"));
  EXPECT_EQ(system["messages_posted"], Json::parse(R"({"total": 0, "per_user": 0})"));
  EXPECT_EQ(system["ansi_users"], Json::parse(R"({"total": 3, "percent": 37.5})"));
  EXPECT_EQ(system["avatar_users"], Json::parse(R"({"total": 0, "percent": 0})"));
  EXPECT_EQ(system["repeat_callers"], Json::parse(R"({"total": 8, "percent": 100})"));
  EXPECT_EQ(system["deleted_users"], 1);
  EXPECT_EQ(system["active_messages"], 15);
  EXPECT_EQ(system["first_message"], 1);
  EXPECT_EQ(system["last_message"], 1250);

  t.UserCount = 0;  // an empty user file: every average over nothing
  const Json empty = Document();
  EXPECT_TRUE(empty["file_report"]["downloads"]["per_user"].is_null());
  EXPECT_EQ(empty["file_report"]["uploads"]["per_user"], 0);
  EXPECT_TRUE(empty["system_report"]["ansi_users"]["percent"].is_null());
}

// The rows in use, in the configuration's order, and the screen's 16-bit total.
TEST_F(FiguresJsonTest, SecurityLevelsInUseInTheirOrder) {
  ConfigRecord& c = run.config;
  c.SecLevel[0] = 10;
  c.SecDescription[0] = CountedString<25>("New users");
  c.SecTime[0] = 30;
  c.SecDlKb[0] = 500;
  c.SecLevel[4] = 5;
  c.SecDescription[4] = CountedString<25>("Twit");
  c.SecLevel[2] = 99;  // no description: not in use
  run.totals.SecurityLevelUsers[0] = 65535;
  run.totals.SecurityLevelUsers[4] = 3;
  run.totals.DeletedUsers = 7;

  const Json security = Document()["security_levels"];
  EXPECT_EQ(security["levels"], Json::parse(R"([
      {"level": 10, "description": "New users", "time": 30, "download_kb": 500, "users": 65535},
      {"level": 5, "description": "Twit", "time": 0, "download_kb": 0, "users": 3}])"));
  EXPECT_EQ(security["total_users"], 2);  // 65538 in 16 bits, as the screen adds them
  EXPECT_EQ(security["deleted_users"], 7);
}

}  // namespace
}  // namespace tly
