#pragma once
// A screen file's bytes as they come in pieces (a file read in chunks, a pipe), passed on
// without the SAUCE at its end: the last bytes, which may hold one, wait for the end of the
// file. The memory it takes does not grow with the file.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "viewer/sauce.h"

namespace tly {

class PictureStream {
 public:
  explicit PictureStream(std::function<void(std::string_view)> picture)
      : picture_(std::move(picture)) {}

  void Add(std::string_view bytes);
  // The end of the file: passes on the rest of the picture; the file's SAUCE, if it has one.
  std::optional<Sauce> Finish();

  // The most a SAUCE takes at the end of a file: the record, a comment block of 255 lines and
  // the 0x1A before them.
  static constexpr std::size_t kHeldBack = kSauceRecordSize + 5 + 255 * kSauceCommentLineSize + 1;

 private:
  std::function<void(std::string_view)> picture_;
  std::string tail_;  // at most 2 x kHeldBack bytes
};

}  // namespace tly
