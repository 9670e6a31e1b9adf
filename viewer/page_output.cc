#include "viewer/page_output.h"

namespace tly {

std::string WholePage(const std::function<void(PageOutput&)>& write) {
  std::size_t size = 0;
  PageOutput counted([&size](std::string_view piece) { size += piece.size(); });
  write(counted);
  counted.Finish();
  PageOutput whole;
  whole.Reserve(size);
  write(whole);
  whole.Finish();
  return std::move(whole.text());
}

}  // namespace tly
