/*
 * Returns a default record: presence flag and version numbers all 0.
 */
#include "common/multitasker.h"

namespace tly {

MultitaskerInfo DetectDesqview() { return MultitaskerInfo{}; }

}  // namespace tly
