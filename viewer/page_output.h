#pragma once
// Where a page goes as it is written: into one string of exactly its size, or in pieces to a
// writer (standard output) as it is made. A page of tens of megabytes (a screen with a new
// colour in every cell) is then held once at most, never copied as it grows, and not at all
// when it is piped.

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
  void Reserve(std::size_t size) { text_.reserve(size); }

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

// The page that `write` writes, in one string of its exact size: a first writing counts its
// bytes without keeping them, the second keeps them.
std::string WholePage(const std::function<void(PageOutput&)>& write);

}  // namespace tly
