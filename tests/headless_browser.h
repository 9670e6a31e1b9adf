#pragma once
// Headless Chromium for the tests of the web pages: a page drawn at a window size, its picture
// taken, or an expression evaluated in it as the browser loaded it. The pages themselves carry
// no script: the expression runs in a copy of the page.

#include <filesystem>
#include <string>
#include <vector>

#include "tests/process_runner.h"

namespace tly::testing {

// The browser to use: $TLY_CHROMIUM, else Debian's chromium; empty when there is none.
std::string FindChromium();

class HeadlessBrowser {
 public:
  // `work` is a folder for the browser's profiles and the pages' copies.
  HeadlessBrowser(std::string chromium, std::filesystem::path work)
      : chromium_(std::move(chromium)), work_(std::move(work)) {}

  // Chromium on the page with the arguments (a window size, --screenshot=FILE, --dump-dom),
  // asking for reduced motion unless `motion`, at `scale` device pixels to one CSS pixel. A
  // browser that hangs or fails is started again, a few times, before its failure counts.
  ProcessResult Run(const std::vector<std::string>& arguments, const std::string& page,
                    bool motion = false, int scale = 1);

  // The picture of the page in `shot`, as Run with --screenshot takes it, taken again until
  // two pictures in a row are the same (at most a few times): on a busy machine a frame may
  // be shown before all of its tiles are drawn, and such a picture differs from the next.
  ProcessResult Screenshot(std::vector<std::string> arguments, const std::string& page,
                           const std::filesystem::path& shot, bool motion = false, int scale = 1);

  // What the JavaScript expression gives, as text, in the page as the browser lays it out in
  // a window `width` CSS pixels wide; empty when the browser gave nothing. A copy of the page
  // with a script at its end sends the value to a page around it, which holds the copy in a
  // frame of that width (the browser's own window is never narrower than 500 pixels) and
  // which the browser prints.
  std::string Evaluate(const std::filesystem::path& page, const std::string& expression,
                       int width = 1280, bool motion = false);

  // Why the last Evaluate gave nothing (the browser's exit code and what it said); empty when
  // it gave a value.
  const std::string& Failure() const { return failure_; }

  // A new, empty folder under the work folder.
  std::string NewFolder(const std::string& name);

 private:
  ProcessResult RunOnce(const std::vector<std::string>& arguments, const std::string& page,
                        bool motion, int scale);

  std::string chromium_;
  std::filesystem::path work_;
  int folders_ = 0;
  std::string failure_;
};

// Text of the browser's DOM serialisation back to characters.
std::string UnescapedDom(std::string text);

}  // namespace tly::testing
