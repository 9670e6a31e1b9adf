#pragma once
// Where a page goes as it is written: in pieces to a writer (standard output, its file) as it
// is made, or whole into one string. A page of tens of megabytes (a screen with a new colour
// in every cell) written in pieces is never held whole.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tly {

class PageOutput {
 public:
  using Pieces = std::function<void(std::string_view)>;

  // Keeps the whole page in text().
  PageOutput() = default;
  // Hands the page to `pieces` a piece at a time.
  explicit PageOutput(Pieces pieces) : pieces_(std::move(pieces)) {}

  // What the writers append to.
  std::string& text() { return text_; }

  // Between rows: hands over what is held once it makes a piece.
  void Pass() {
    if (pieces_ && text_.size() >= kPieceSize) HandOver();
  }
  // Hands over the rest; the whole page stays in text() when it is not written in pieces.
  void Finish() {
    if (pieces_ && !text_.empty()) HandOver();
  }

 private:
  static constexpr std::size_t kPieceSize = 1 << 16;
  void HandOver() {
    pieces_(text_);
    text_.clear();
  }

  Pieces pieces_;
  std::string text_;
};

// The page that `write` writes, whole in one string (for a page that is small, or looked at
// as a whole).
std::string WholePage(const std::function<void(PageOutput&)>& write);

}  // namespace tly
