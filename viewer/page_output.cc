/*
 * Collects a written page in memory and moves the string out.
 */
#include "viewer/page_output.h"

namespace tly {

std::string WholePage(const std::function<void(PageOutput&)>& write) {
  PageOutput whole;
  write(whole);
  return std::move(whole.text());
}

}  // namespace tly
