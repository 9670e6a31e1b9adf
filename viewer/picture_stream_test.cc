// A file's bytes in pieces of any size come out as its picture without its SAUCE.

#include "viewer/picture_stream.h"

#include <gtest/gtest.h>

#include <string>

namespace tly {
namespace {

std::string Record(std::string_view title, int comment_lines) {
  std::string record(kSauceRecordSize, ' ');
  record.replace(0, 7, "SAUCE00");
  record.replace(7, title.size(), title);
  // The count must be written even when it is 0: the blank left there by the fill would read as 32
  // comment lines.
  record[104] = static_cast<char>(comment_lines);
  return record;
}

TEST(PictureStreamTest, PiecesOfAnySizeGiveThePictureAndTheSauce) {
  std::string art;
  // At least 3 x 16454 = 49362 bytes, more than the 2 x kHeldBack the stream may hold, so part of
  // the picture goes on before Finish.
  for (int i = 0; art.size() < 3 * PictureStream::kHeldBack; ++i) {
    art += "\x1b[1;3" + std::to_string(i % 8) + "mrow " + std::to_string(i) + "\r\n";
  }
  const std::string comments = "COMNT" + std::string(2 * kSauceCommentLineSize, 'c');
  const struct {
    const char* what;
    std::string file;
    std::string picture;
    std::string title;  // "" for no SAUCE
  } files[] = {
      {"no SAUCE", art, art, ""},
      {"a SAUCE record", art + "\x1a" + Record("Tall", 0), art, "Tall"},
      {"a record and comments", art + "\x1a" + comments + Record("Noted", 2), art, "Noted"},
      {"a short file", "hi\x1a" + Record("Short", 0), "hi", "Short"},
      {"an empty file", "", "", ""},
  };
  for (const auto& f : files) {
    // With pieces of kHeldBack + 1, the second brings the total to 32910, just over the limit of
    // 32908, and the held bytes go on whole. The last size gives the file in one Add; its + 1
    // keeps the step above zero for the empty file.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{4096},
                                    PictureStream::kHeldBack + 1, f.file.size() + 1}) {
      SCOPED_TRACE(std::string(f.what) + ", pieces of " + std::to_string(piece));
      std::string picture;
      // The view may point into the stream's own tail, which changes after the call, so the bytes
      // are copied.
      PictureStream stream([&picture](std::string_view bytes) { picture += bytes; });
      for (std::size_t at = 0; at < f.file.size(); at += piece) {
        stream.Add(std::string_view(f.file).substr(at, piece));
      }
      const std::optional<Sauce> sauce = stream.Finish();
      EXPECT_EQ(picture, f.picture);
      EXPECT_EQ(sauce.has_value(), !f.title.empty());
      if (sauce) {
        EXPECT_EQ(sauce->title, f.title);
      }
    }
  }
}

}  // namespace
}  // namespace tly
