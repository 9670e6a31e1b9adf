/*
 * Takes from a user record the counters the history keeps.
 */
#include "history/snapshot.h"

namespace tly {

// The absent flag stays false, since there is a record to read; Absent() makes the counters of a
// user without one.
UserCounters UserCounters::Of(const UserRecord& user) {
  UserCounters c;
  c.uploaded_kb = user.UploadedKb();
  c.downloaded_kb = user.DownloadedKb();
  c.uploads = user.UploadCount();
  c.downloads = user.DownloadCount();
  c.calls = user.CallCount();
  c.posted = user.PostedCount();
  c.security_level = user.SecurityLevel();
  c.deleted = user.Deleted();
  c.last_call_date = CountedString<8>(user.LastCallDate());
  c.last_call_time = CountedString<5>(user.LastCallTime());
  return c;
}

}  // namespace tly
