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
  // asking for reduced motion unless `motion`.
  ProcessResult Run(const std::vector<std::string>& arguments, const std::string& page,
                    bool motion = false);

  // What the JavaScript expression gives, as text, in the page as the browser loaded it: a
  // copy of the page with a script at its end puts the value in place of the page, and the
  // browser prints that DOM.
  std::string Evaluate(const std::filesystem::path& page, const std::string& expression,
                       std::vector<std::string> flags = {}, bool motion = false);

  // A new, empty folder under the work folder.
  std::string NewFolder(const std::string& name);

 private:
  std::string chromium_;
  std::filesystem::path work_;
  int folders_ = 0;
};

// Text of the browser's DOM serialisation back to characters.
std::string UnescapedDom(std::string text);

}  // namespace tly::testing
