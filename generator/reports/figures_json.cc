/*
 * Turns the state of a run into one indented JSON document without changing that state.
 * FiguresJson writes the head of the document and then calls one builder per table. Each table
 * builder starts from the object Screen returns and adds its own figures, so the three common keys
 * come first. Text from the board's files passes through Text, and averages, shares and ratios
 * pass through Hundredths, which keeps the figures in step with the printed screens.
 */
#include "generator/reports/figures_json.h"

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "common/statistic_screens.h"
#include "generator/reports/board_text.h"
#include "generator/reports/last_callers_report.h"
#include "generator/reports/number_format.h"
#include "generator/reports/ranked_list_report.h"
#include "model/cp437.h"

namespace tly {
namespace {

// Keys keep the order they are written in, so the document reads like the screens.
using Json = nlohmann::ordered_json;

// A text from the board's files as a screen shows it, in UTF-8.
std::string Text(std::string_view cp437) { return Cp437ToUtf8(BoardText(cp437)); }

// The key of each ranked list, in production order.
std::string_view ListKey(ScreenId screen) {
  switch (screen) {
    case ScreenId::kArea:
      return "areas";
    case ScreenId::kUlkb:
      return "upload_kb";
    case ScreenId::kDlkb:
      return "download_kb";
    case ScreenId::kUltm:
      return "uploads";
    case ScreenId::kDltm:
      return "downloads";
    case ScreenId::kCall:
      return "calls";
    case ScreenId::kMsgs:
      return "messages";
    // A screen that is not a ranked list has no key. A new entry in kRankedLists needs a case
    // above, or its list would be stored under the empty key.
    default:
      return "";
  }
}

// What every table says about its screen: its file stem, its header, whether the
// configuration selects it.
Json Screen(const ConfigRecord& config, ScreenId screen) {
  Json out;
  out["screen"] = Info(screen).stem;
  out["header"] = Text(config.HeaderOf(screen).View());
  // Only reported: the table is written to the document whether or not its screen is selected.
  out["selected"] = config.IsSelected(screen);
  return out;
}

// A quotient the screens show with two decimals, as a number; null where they show "n/a".
Json Hundredths(std::int64_t dividend, std::int64_t divisor, std::int64_t scale) {
  // The scale sets the unit: 100 gives a plain quotient in hundredths, 10000 a percentage in
  // hundredths. One download among 8 users is 12.5 hundredths, rounded to 13 and written as 0.13;
  // 3 users of 8 at scale 10000 is 3750, written as 37.5.
  const std::optional<std::int64_t> q = QuotientHundredths(dividend, divisor, scale);
  if (!q) return nullptr;
  // The nearest double prints back as the two-decimal figure.
  return static_cast<double>(*q) / 100.0;
}

Json PerUser(std::int64_t total, std::int64_t users) {
  return Json{{"total", total}, {"per_user", Hundredths(total, users, 100)}};
}

Json Share(std::int64_t count, std::int64_t users) {
  return Json{{"total", count}, {"percent", Hundredths(count, users, 10000)}};
}

// Serves every ranked list: list.table is a pointer to member that picks the table out of
// run.tables.
Json RankedList(const RunState& run, const RankedListInstance& list) {
  const RankingTable& table = run.tables.*list.table;
  Json out = Screen(run.config, list.screen);
  out["top"] = table.N;
  // Made an array at once, so that a list without entries is written as [] and not as null.
  Json entries = Json::array();
  for (int position = 1; position <= table.N; ++position) {
    const RankEntry& entry = table.At(position);
    // A zero value marks a place that is not filled. Positions count from 1 and are the places in
    // the table, not a count of the entries written.
    if (entry.Value == 0) continue;
    entries.push_back(
        Json{{"position", position}, {"name", Text(entry.Name.View())}, {"value", entry.Value}});
  }
  out["entries"] = std::move(entries);
  return out;
}

Json LastCallers(const RunState& run) {
  const RankingTable& table = run.tables.LastCallersTable;
  Json out = Screen(run.config, ScreenId::kLast);
  out["top"] = table.N;
  Json entries = Json::array();
  for (int position = 1; position <= table.N; ++position) {
    const RankEntry& entry = table.At(position);
    // Here the date, not the value, tells whether a place is filled, so a caller whose date was
    // stored as 0 is left out.
    if (entry.Date == 0) continue;
    entries.push_back(Json{{"position", position},
                           {"name", Text(entry.Name.View())},
                           {"date", LastCallDateText(entry.Date)},
                           {"time", LastCallTimeText(entry.Time)}});
  }
  out["entries"] = std::move(entries);
  return out;
}

Json FileReport(const RunState& run) {
  const RunTotals& t = run.totals;
  Json out = Screen(run.config, ScreenId::kFile);
  out["users"] = t.UserCount;
  out["downloads"] = PerUser(t.DownloadTimes, t.UserCount);
  out["uploads"] = PerUser(t.UploadTimes, t.UserCount);
  // Downloads per upload. With no uploads it is null, unless there were no downloads either, which
  // gives 0.
  out["download_upload_ratio"] = Hundredths(t.DownloadTimes, t.UploadTimes, 100);
  out["kb_downloaded"] = PerUser(t.DownloadKb, t.UserCount);
  out["kb_uploaded"] = PerUser(t.UploadKb, t.UserCount);
  out["kb_ratio"] = Hundredths(t.DownloadKb, t.UploadKb, 100);
  // Signed: a negative figure is passed on as it is.
  out["kb_downloaded_today"] = t.TodayDownloadKb;
  return out;
}

Json SystemReport(const RunState& run) {
  const RunTotals& t = run.totals;
  Json out = Screen(run.config, ScreenId::kSyst);
  out["connects"] = PerUser(t.TotalCalls, t.UserCount);
  out["users"] = t.UserCount;
  out["deleted_users"] = t.DeletedUsers;
  out["messages_posted"] = PerUser(t.MessagesPosted, t.UserCount);
  out["ansi_users"] = Share(t.AnsiUsers, t.UserCount);
  out["avatar_users"] = Share(t.AvatarUsers, t.UserCount);
  // The message figures come from the message info record, not from the run's totals.
  out["active_messages"] = run.msg_info.ActiveTotal;
  out["first_message"] = run.msg_info.FirstMsgNumber;
  out["last_message"] = run.msg_info.LastMsgNumber;
  out["repeat_callers"] = Share(t.RepeatCallers, t.UserCount);
  return out;
}

Json SecurityLevels(const RunState& run) {
  const ConfigRecord& c = run.config;
  Json out = Screen(c, ScreenId::kSecl);
  Json levels = Json::array();
  for (int i = 0; i < kSecurityRowCount; ++i) {
    // The index ties the configuration's columns to SecurityLevelUsers, so skipping a row does not
    // shift the user counts of the later ones.
    if (c.SecDescription[i].Empty()) continue;  // a row not in use
    levels.push_back(Json{{"level", c.SecLevel[i]},
                          {"description", Text(c.SecDescription[i].View())},
                          {"time", c.SecTime[i]},
                          {"download_kb", c.SecDlKb[i]},
                          {"users", run.totals.SecurityLevelUsers[i]}});
  }
  out["levels"] = std::move(levels);
  // Added in 16 bits as on the screen, so it can be less than the sum of the rows: 65535 + 3 gives
  // 2.
  out["total_users"] = TotalSecurityUsers(run.totals);
  out["deleted_users"] = run.totals.DeletedUsers;
  return out;
}

}  // namespace

std::string IsoLocalTime(const RunMoment& m) {
  // The sign is printed separately, so hours and minutes are taken from the absolute value: -210
  // becomes 210 and prints as -03:30. Dividing the negative number would put a minus sign into
  // both parts.
  const int offset = std::abs(m.utc_offset_minutes);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", m.date.year,
                m.date.month, m.date.day, m.time.hour, m.time.minute, m.time.second,
                m.utc_offset_minutes < 0 ? '-' : '+', offset / 60, offset % 60);
  return text;
}

std::string FiguresJson(const RunState& run) {
  Json doc;
  doc["format"] = "tallyboard-figures";
  doc["version"] = kFiguresVersion;
  doc["board"] = Text(run.config.BbsName.View());
  doc["made"] = IsoLocalTime(run.made);
  Json period{{"name", run.period.name}};
  // Only a limited period has a starting moment; for all-time both keys are absent, not null.
  if (run.period.name != "all-time") {
    period["counted_from"] = IsoLocalTime(run.period.counted_from);
    period["began_before_history"] = run.period.before_history;
  }
  doc["period"] = std::move(period);
  Json lists;
  // The order of kRankedLists becomes the order of the keys, since Json keeps insertion order.
  for (const RankedListInstance& list : kRankedLists) {
    lists[std::string(ListKey(list.screen))] = RankedList(run, list);
  }
  doc["lists"] = std::move(lists);
  doc["last_callers"] = LastCallers(run);
  doc["file_report"] = FileReport(run);
  doc["system_report"] = SystemReport(run);
  doc["security_levels"] = SecurityLevels(run);
  // Indented by two blanks. dump throws on a string that is not valid UTF-8, so code page 437 text
  // must have gone through Text before it gets here.
  return doc.dump(2) + "\n";
}

}  // namespace tly
