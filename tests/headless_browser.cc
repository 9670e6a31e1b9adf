#include "tests/headless_browser.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string_view>
#include <utility>

#include "tests/screen_files.h"

namespace tly::testing {

std::string FindChromium() {
  if (const char* named = std::getenv("TLY_CHROMIUM"); named != nullptr && *named != '\0') {
    return named;
  }
  for (const char* path : {"/usr/bin/chromium", "/usr/lib/chromium/chromium"}) {
    if (::access(path, X_OK) == 0) return path;
  }
  return "";
}

namespace {

// A browser that hangs or crashes on a busy machine (a stuck start, a lost child process) says
// nothing about the page, so it is started again before its failure counts. A page that is
// wrong is wrong every time; these only bound how long a stuck browser is waited for.
constexpr int kBrowserAttempts = 3;
constexpr int kBrowserHangMs = 60000;
constexpr int kPictureAttempts = 5;

}  // namespace

ProcessResult HeadlessBrowser::Run(const std::vector<std::string>& arguments,
                                   const std::string& page, bool motion, int scale) {
  ProcessResult result;
  for (int attempt = 0; attempt < kBrowserAttempts; ++attempt) {
    result = RunOnce(arguments, page, motion, scale);
    if (result.exit_code == 0) break;
  }
  return result;
}

ProcessResult HeadlessBrowser::Screenshot(std::vector<std::string> arguments,
                                          const std::string& page,
                                          const std::filesystem::path& shot, bool motion,
                                          int scale) {
  arguments.push_back("--screenshot=" + shot.string());
  std::string last;
  ProcessResult shown;
  for (int attempt = 0; attempt < kPictureAttempts; ++attempt) {
    shown = Run(arguments, page, motion, scale);
    if (shown.exit_code != 0) return shown;
    std::string picture = ReadFile(shot);
    if (!last.empty() && picture == last) break;
    last = std::move(picture);
  }
  return shown;
}

ProcessResult HeadlessBrowser::RunOnce(const std::vector<std::string>& arguments,
                                       const std::string& page, bool motion, int scale) {
  // A fresh profile each time: one left by a browser that was stopped may still be locked.
  std::vector<std::string> argv = {chromium_,
                                   "--headless",
                                   "--disable-gpu",
                                   "--disable-quic",
                                   "--no-first-run",
                                   "--disable-background-networking",
                                   "--disable-component-update",
                                   "--disable-sync",
                                   "--hide-scrollbars",
                                   "--force-device-scale-factor=" + std::to_string(scale),
                                   "--user-data-dir=" + NewFolder("profile")};
  // On a busy machine the compositor may draw a frame before all of its tiles are rastered,
  // and the picture then has holes: each frame waits for every stage instead. The picture or
  // the DOM is taken once the page has loaded and its virtual clock has run on, however long
  // that takes in real time.
  argv.push_back("--run-all-compositor-stages-before-draw");
  argv.push_back("--virtual-time-budget=5000");
  if (!motion) argv.push_back("--force-prefers-reduced-motion");
  if (::geteuid() == 0) argv.push_back("--no-sandbox");
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  argv.push_back("file://" + page);
  return RunPiped(argv, {}, work_.string(), "", kBrowserHangMs);
}

std::string HeadlessBrowser::Evaluate(const std::filesystem::path& page,
                                      const std::string& expression, int width, bool motion) {
  failure_.clear();
  std::string copy = ReadFile(page);
  const std::size_t body_end = copy.rfind("</body>");
  if (body_end == std::string::npos) {
    failure_ = page.string() + " has no </body>";
    return "";
  }
  copy.insert(body_end, "<script>parent.postMessage(String(" + expression + "),'*')</script>");
  const std::string inner = "evaluated" + std::to_string(++folders_) + ".html";
  std::ofstream(work_ / inner, std::ios::binary) << copy;
  const std::filesystem::path outer = work_ / ("frame" + std::to_string(folders_) + ".html");
  std::ofstream(outer, std::ios::binary)
      << "<!DOCTYPE html><html><body style=\"margin:0\"><iframe src=\"" << inner
      << "\" style=\"display:block;border:0;width:" << width
      << "px;height:900px\"></iframe><pre id=\"value\"></pre><script>addEventListener("
         "'message',e=>{const v=document.getElementById('value');v.textContent=e.data;"
         "v.dataset.came=1})</script>"
         "</body></html>";
  const ProcessResult dumped =
      Run({"--window-size=" + std::to_string(width + 500) + ",1000", "--dump-dom"}, outer.string(),
          motion);
  const std::string_view came = "<pre id=\"value\" data-came=\"1\">";
  const std::size_t begin = dumped.out.find(came);
  const std::size_t end = dumped.out.find("</pre>", begin);
  if (dumped.exit_code != 0 || begin == std::string::npos || end == std::string::npos) {
    failure_ = "the browser ended with " + std::to_string(dumped.exit_code) +
               (begin == std::string::npos ? " before the page sent its value" : "") + ": " +
               dumped.err;
    return "";
  }
  return UnescapedDom(dumped.out.substr(begin + came.size(), end - begin - came.size()));
}

std::string HeadlessBrowser::NewFolder(const std::string& name) {
  const std::filesystem::path folder = work_ / (name + std::to_string(++folders_));
  std::filesystem::create_directory(folder);
  return folder.string();
}

std::string UnescapedDom(std::string text) {
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&nbsp;", "\u00a0"}, {"&amp;", "&"}};
  for (const auto& [entity, ch] : entities) {
    for (std::size_t at = text.find(entity); at != std::string::npos;
         at = text.find(entity, at + 1)) {
      text.replace(at, std::string_view(entity).size(), ch);
    }
  }
  return text;
}

}  // namespace tly::testing
