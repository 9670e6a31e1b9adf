#include "viewer/picture_stream.h"

namespace tly {

void PictureStream::Add(std::string_view bytes) {
  const std::size_t total = tail_.size() + bytes.size();
  // Held bytes go on once twice as many are held, so that small pieces cost no more than
  // large ones.
  if (total <= 2 * kHeldBack) {
    tail_.append(bytes);
    return;
  }
  // Everything but the last kHeldBack bytes goes on.
  const std::size_t pass = total - kHeldBack;
  if (pass < tail_.size()) {
    picture_(std::string_view(tail_).substr(0, pass));
    tail_.erase(0, pass);
    tail_.append(bytes);
    return;
  }
  if (!tail_.empty()) picture_(tail_);
  const std::size_t from_bytes = pass - tail_.size();
  if (from_bytes > 0) picture_(bytes.substr(0, from_bytes));
  tail_.assign(bytes.substr(from_bytes));
}

std::optional<Sauce> PictureStream::Finish() {
  SauceSplit split = SplitSauce(tail_);
  if (!split.picture.empty()) picture_(split.picture);
  tail_.clear();
  return std::move(split.sauce);
}

}  // namespace tly
