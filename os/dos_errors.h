#pragma once
// Host errors as the DOS error numbers the programs report.

namespace tly {

// The DOS error number of a host errno value; `writing` picks the fallback (101, else 100).
int DosErrorFromErrno(int host_errno, bool writing);

}  // namespace tly
