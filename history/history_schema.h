#pragma once
// The history's database: one SQLite file, the tables below. Other programs may read it
// (the charts, a board's own scripts); only tly writes it, one transaction a run.
//
// Version 1 (PRAGMA user_version = 1, PRAGMA application_id = 0x544C5948, "TLYH"):
//
//   snapshot      one row a run, in the order of the runs
//     id              INTEGER PRIMARY KEY   1, 2, 3, ...
//     taken           TEXT    'YYYY-MM-DD HH:MM:SS', the board's local time of the run
//     total_calls     INTEGER SYSINFO.BBS's calls of the system
//     active_messages INTEGER MSGINFO.BBS's active messages in all
//     first_message   INTEGER MSGINFO.BBS's lowest message number
//     last_message    INTEGER MSGINFO.BBS's highest message number
//     full            INTEGER 1: the snapshot has a row in user_change for every user of
//                             the history (the first one, and now and then another)
//     user_rows       INTEGER the rows it added to user_change
//
//   user          one row a name ever seen in USERS.BBS
//     id              INTEGER PRIMARY KEY
//     name            BLOB    the name's bytes as USERS.BBS holds them (code page 437); two
//                             names are the same user when their bytes are equal, as the
//                             board compares names
//     first_snapshot  INTEGER the snapshot that first saw the name
//
//   user_change   a user's counters at a snapshot, only when they differ from the user's row
//                 before, or at a full snapshot (a user's counters at snapshot S are those of
//                 its row with the greatest snapshot <= S; no such row: not in the user file
//                 yet). Kept in the order of the snapshots: a run adds its rows at the end of
//                 the file. The rows at or before S from the last full snapshot at or before
//                 S on hold every user's counters at S.
//     user            INTEGER user.id
//     snapshot        INTEGER snapshot.id
//     uploaded_kb, downloaded_kb, uploads, downloads, calls, posted, security_level
//                     INTEGER the record's counters (0 to 65535)
//     last_call_date  BLOB    MM-DD-YY as the record holds it
//     last_call_time  BLOB    HH:MM as the record holds it
//     flags           INTEGER 1: deleted; 2: not in the user file any more (the counters
//                             are then 0)
//     PRIMARY KEY (snapshot, user)
//
//   area_change   a message area's name and active messages, only when they differ from
//                 the area's row before, or at a full snapshot (read as user_change; kept in
//                 snapshot order too, and a full snapshot has a row for every area)
//     snapshot        INTEGER snapshot.id
//     area            INTEGER 1 to 200
//     name            BLOB    the area's name from MESSAGES.RA (code page 437; empty for an
//                             area record without a name, or no record)
//     active          INTEGER its active messages in MSGINFO.BBS
//     PRIMARY KEY (snapshot, area)
//
//   area_state    each area's last row of area_change, for the next run to compare with
//     area, name, active      as in area_change
//
//   position_marks, user_fingerprints, fingerprint_changes   how a run finds what changed
//                 without reading the rows above (whose user stands on each record of the
//                 user file, and a fingerprint of each user's last row: those of
//                 user_fingerprints, then each run's new ones in fingerprint_changes, until
//                 a run folds them in); not for other readers.
//
// A counter that goes down from one snapshot to the next (reset by the sysop, or a new
// account under an old name) starts again from its new value: the change over a period is
// never negative.

#include <string_view>

namespace tly {

inline constexpr int kHistorySchemaVersion = 1;
inline constexpr int kHistoryApplicationId = 0x544C5948;  // "TLYH"

inline constexpr std::string_view kHistorySchema = R"sql(
CREATE TABLE snapshot (
  id INTEGER PRIMARY KEY,
  taken TEXT NOT NULL,
  total_calls INTEGER NOT NULL,
  active_messages INTEGER NOT NULL,
  first_message INTEGER NOT NULL,
  last_message INTEGER NOT NULL,
  full INTEGER NOT NULL,
  user_rows INTEGER NOT NULL
);
CREATE INDEX snapshot_taken ON snapshot (taken);
CREATE INDEX snapshot_full ON snapshot (id) WHERE full = 1;
CREATE TABLE user (
  id INTEGER PRIMARY KEY,
  name BLOB NOT NULL UNIQUE,
  first_snapshot INTEGER NOT NULL REFERENCES snapshot (id)
);
CREATE TABLE user_change (
  user INTEGER NOT NULL REFERENCES user (id),
  snapshot INTEGER NOT NULL REFERENCES snapshot (id),
  uploaded_kb INTEGER NOT NULL,
  downloaded_kb INTEGER NOT NULL,
  uploads INTEGER NOT NULL,
  downloads INTEGER NOT NULL,
  calls INTEGER NOT NULL,
  posted INTEGER NOT NULL,
  security_level INTEGER NOT NULL,
  last_call_date BLOB NOT NULL,
  last_call_time BLOB NOT NULL,
  flags INTEGER NOT NULL,
  PRIMARY KEY (snapshot, user)
) WITHOUT ROWID;
CREATE TABLE area_change (
  snapshot INTEGER NOT NULL REFERENCES snapshot (id),
  area INTEGER NOT NULL,
  name BLOB NOT NULL,
  active INTEGER NOT NULL,
  PRIMARY KEY (snapshot, area)
) WITHOUT ROWID;
CREATE TABLE area_state (area INTEGER PRIMARY KEY, name BLOB NOT NULL, active INTEGER NOT NULL);
CREATE TABLE position_marks (chunk INTEGER PRIMARY KEY, entries BLOB NOT NULL);
CREATE TABLE user_fingerprints (chunk INTEGER PRIMARY KEY, entries BLOB NOT NULL);
CREATE TABLE fingerprint_changes (snapshot INTEGER PRIMARY KEY, entries BLOB NOT NULL);
)sql";

// user_change.flags
inline constexpr int kUserDeletedFlag = 1;
inline constexpr int kUserAbsentFlag = 2;

}  // namespace tly
