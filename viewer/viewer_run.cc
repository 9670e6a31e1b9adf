// tlyview's run: shows BBS screens (.ASC, .ANS, .AVT and other ANSI or AVATAR screens) as a
// caller's terminal shows them.
//   tlyview FILE...                 in the terminal, waiting for Enter at each screen's pause
//   tlyview --text FILE...          the visible characters as plain lines, for scripts
//   tlyview --html [-o PAGE] FILE...  one web page with every screen (standard output
//                                   without -o); --each -o INDEX writes one page per screen
//                                   beside the index page INDEX

#include "viewer/viewer_run.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/program_options.h"
#include "common/turn_wait.h"
#include "os/calendar.h"
#include "os/environment.h"
#include "os/file_system.h"
#include "os/standard_output.h"
#include "os/terminal.h"
#include "ui/wait_for_enter.h"
#include "viewer/html_page.h"
#include "viewer/page_screen.h"
#include "viewer/sauce.h"
#include "viewer/screen_decoder.h"
#include "viewer/screen_text.h"
#include "viewer/transcript.h"

namespace tly {
namespace {

// Lines of their own: the terminal writes each as one line of code page 437.
constexpr std::string_view kUsage[] = {
    "Usage: tlyview [--text] FILE...",
    "       tlyview --html [-o PAGE] [--each] [--title TEXT] [--cell WxH]",
    "               [[--heading TEXT] FILE]...",
};

constexpr std::string_view kHelp[] = {
    "Shows BBS screens (ANSI, AVATAR/0+ or plain text) as a caller's terminal shows them: in the",
    "terminal, waiting for Enter at each screen's pause, or as text or a web page.",
    "  --text        the characters a caller sees, as plain lines (also without a terminal)",
    "  --html        one self-contained web page of the screens, on standard output",
    "  -o PAGE       write the page to PAGE instead, replacing it whole when complete",
    "  --each        one page per screen, NAME.html beside the index page PAGE (needs -o)",
    "  --title TEXT  the site's title, beside the board's name (default: the board's name)",
    "  --heading TEXT  the title of the FILE after it (default: a statistic screen's header,",
    "                else the file's SAUCE title, else its name)",
    "  --cell WxH    every character cell exactly W x H pixels instead of fitting the window",
    "  --help        this text;  --version  the version",
};

struct Options {
  bool text = false;
  bool html = false;
  bool each = false;
  std::string output;  // -o: the page, or with --each the index page
  std::string title;
  CellSize cell;
  std::vector<std::string> paths;
  Clock* clock = nullptr;  // for waiting while another program writes in the page's folder
  std::vector<std::string> headings;  // --heading of each path, "" where none was given
};

struct Loaded {
  std::string path;
  std::string heading;
  std::string bytes;
  std::optional<std::int64_t> modified;
  std::size_t picture_size = 0;  // the bytes before the file's SAUCE
  std::optional<Sauce> sauce;

  std::string_view Picture() const { return std::string_view(bytes).substr(0, picture_size); }
};

// The whole file and when it was written, or the DOS error number of the failure.
int ReadWhole(FileSystem& files, const std::string& path, std::string& bytes,
              std::optional<std::int64_t>& modified) {
  OpenResult opened = files.OpenRead(path, Share::kDenyNone);
  if (opened.error != 0) return opened.error;
  modified = opened.file->ModifiedSeconds();
  bytes.assign(opened.file->Size(), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ReadResult r = opened.file->ReadAt(
        done, std::span(reinterpret_cast<std::uint8_t*>(bytes.data()) + done, bytes.size() - done));
    if (r.error != 0) return r.error;
    if (r.bytes == 0) break;
    done += r.bytes;
  }
  bytes.resize(done);
  return 0;
}

void ShowAsText(Terminal& terminal, const std::vector<Loaded>& loaded) {
  for (const Loaded& file : loaded) {
    for (const std::string& line : TranscriptLines(file.Picture())) terminal.WriteLine(line);
  }
}

// Each pause shows the screen and waits for Enter; a file without one waits before the next.
void ShowFullScreen(Terminal& terminal, const std::vector<Loaded>& loaded) {
  Screen screen;
  screen.SetCursorVisible(false);
  for (std::size_t i = 0; i < loaded.size(); ++i) {
    bool paused = false;
    DecoderHooks hooks;
    hooks.pause = [&](const Screen& shown) {
      paused = true;
      terminal.Present(shown);
      WaitForEnter(terminal);
    };
    ScreenDecoder decoder(screen, hooks);
    decoder.Feed(loaded[i].Picture());
    decoder.Finish();
    if (!paused) {
      terminal.Present(screen);
      if (i + 1 < loaded.size()) WaitForEnter(terminal);
    }
  }
  terminal.Close();
}

// The file name without its folders.
std::string BaseName(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The folder part of a path, with its closing separator ("" for the current folder).
std::string FolderOf(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? "" : path.substr(0, slash + 1));
}

PageScreen ScreenOf(const Loaded& file, Calendar& calendar) {
  PageScreen screen = ScreenForPage(BaseName(file.path), file.bytes, file.heading);
  if (file.modified) screen.written = calendar.LocalTimeOf(*file.modified);
  return screen;
}

std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Writes the page to the file, replacing it whole; false after telling the user why not.
bool WritePage(const Options& options, FileSystem& files, Terminal& terminal,
               const std::string& path, std::string_view page) {
  // Another program writing in the page's folder (a run of tly, another page) goes first.
  TurnWait wait;
  if (options.clock != nullptr) {
    wait = WaitForTurn(*options.clock, [&terminal](std::string_view folder) {
      terminal.WriteErrorLine("tlyview: waiting for another program writing in " +
                              std::string(folder));
    });
  }
  const WriteResult written = files.ReplaceFile(path, Bytes(page), std::move(wait));
  if (written.error == 0) return true;
  terminal.WriteErrorLine("tlyview: cannot write " + path + " (DOS error " +
                          std::to_string(written.error) + ")");
  return false;
}

int WriteHtml(const Options& options, const Environment& environment, Calendar& calendar,
              FileSystem& files, Terminal& terminal, const std::vector<Loaded>& loaded) {
  std::vector<PageScreen> screens;
  for (const Loaded& file : loaded) screens.push_back(ScreenOf(file, calendar));
  const std::int64_t made =
      MadeSeconds(environment.Get("SOURCE_DATE_EPOCH"), calendar.SecondsNow());
  SiteOptions site{options.title, "", calendar.LocalTimeOf(made), options.cell};
  for (const PageScreen& screen : screens) {
    if (site.board_name.empty()) site.board_name = screen.board_name;
  }
  if (!options.each) {
    const std::string page = HtmlPage(site, screens);
    if (options.output.empty()) {
      if (const int error = WriteStandardOutput(page); error != 0) {
        terminal.WriteErrorLine("tlyview: cannot write the page (DOS error " +
                                std::to_string(error) + ")");
        return 1;
      }
      return 0;
    }
    return WritePage(options, files, terminal, options.output, page) ? 0 : 1;
  }
  // One page per screen beside the index; two screens of the same name get numbered pages.
  const std::string folder = FolderOf(options.output);
  const std::string index_name = BaseName(options.output);
  std::set<std::string> taken = {index_name};
  std::vector<IndexEntry> entries;
  for (const PageScreen& screen : screens) {
    std::string name = screen.name + ".html";
    for (int n = 2; taken.contains(name); ++n) {
      name = screen.name + "-" + std::to_string(n) + ".html";
    }
    taken.insert(name);
    entries.push_back({&screen, name});
  }
  const PageLink index{"All screens of " + SiteName(site.title, site.board_name), index_name,
                       "index"};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::vector<PageLink> links = {index};
    if (i > 0)
      links.push_back({"Previous: " + entries[i - 1].screen->title, entries[i - 1].href, "prev"});
    if (i + 1 < entries.size()) {
      links.push_back({"Next: " + entries[i + 1].screen->title, entries[i + 1].href, "next"});
    }
    if (!WritePage(options, files, terminal, folder + entries[i].href,
                   HtmlPage(site, {*entries[i].screen}, links))) {
      return 1;
    }
  }
  return WritePage(options, files, terminal, options.output, HtmlIndex(site, entries)) ? 0 : 1;
}

// "WxH" in pixels, both 1 to 1000.
std::optional<CellSize> ParseCell(std::string_view text) {
  const auto number = [](std::string_view digits) -> int {
    if (digits.empty() || digits.size() > 4) return 0;
    int value = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return 0;
      value = value * 10 + (c - '0');
    }
    return value <= 1000 ? value : 0;
  };
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const CellSize cell{number(text.substr(0, x)), number(text.substr(x + 1))};
  if (!cell.Fixed()) return std::nullopt;
  return cell;
}

// The options, or the reason they make no sense.
std::optional<std::string> Parse(const std::vector<std::string>& args, Options& options) {
  std::string heading;  // for the next file
  const auto add_path = [&](const std::string& path) {
    options.paths.push_back(path);
    options.headings.push_back(heading);
    heading.clear();
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const auto value = [&](std::string& into) -> bool {
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    if (arg == "--text") {
      options.text = true;
    } else if (arg == "--html") {
      options.html = true;
    } else if (arg == "--each") {
      options.each = true;
    } else if (arg == "-o" || arg == "--output") {
      if (!value(options.output) || options.output.empty()) return arg + " needs a file name";
    } else if (arg == "--title") {
      if (!value(options.title)) return "--title needs a text";
    } else if (arg == "--heading") {
      if (!value(heading) || heading.empty()) return "--heading needs a text";
      if (i + 1 >= args.size()) return "--heading needs a FILE after its text";
    } else if (arg == "--cell") {
      std::string size;
      const std::optional<CellSize> cell = value(size) ? ParseCell(size) : std::nullopt;
      if (!cell) return "--cell needs a size in pixels such as 10x20";
      options.cell = *cell;
    } else if (arg == "--") {
      for (std::size_t j = i + 1; j < args.size(); ++j) add_path(args[j]);
      break;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return "unknown option " + arg;
    } else {
      add_path(arg);
    }
  }
  if (options.paths.empty()) return "no file given";
  if (options.text && options.html) return "--text and --html do not go together";
  const bool headings = std::any_of(options.headings.begin(), options.headings.end(),
                                    [](const std::string& h) { return !h.empty(); });
  const bool page_option = options.each || !options.output.empty() || !options.title.empty() ||
                           options.cell.Fixed() || headings;
  if (page_option && !options.html) {
    return "-o, --each, --title, --heading and --cell go with --html";
  }
  if (options.each && options.output.empty()) return "--each needs -o INDEX for the index page";
  return std::nullopt;
}

}  // namespace

int RunViewer(const std::vector<std::string>& args, Terminal& terminal, FileSystem& files,
              Calendar& calendar, const Environment& environment, Clock* clock) {
  for (const std::string& arg : args) {
    if (arg == "--") break;
    if (arg == "--help" || arg == "-h") return AnswerHelp(terminal, kUsage, kHelp);
    if (arg == "--version") return AnswerVersion(terminal, "tlyview");
  }
  Options options;
  options.clock = clock;
  if (const std::optional<std::string> problem = Parse(args, options)) {
    return RefuseOption(terminal, "tlyview: " + *problem, kUsage);
  }

  std::vector<Loaded> loaded;
  for (std::size_t i = 0; i < options.paths.size(); ++i) {
    const std::string& path = options.paths[i];
    Loaded file;
    file.path = path;
    file.heading = options.headings[i];
    if (const int error = ReadWhole(files, path, file.bytes, file.modified); error != 0) {
      terminal.WriteErrorLine("tlyview: cannot read " + path + " (DOS error " +
                              std::to_string(error) + ")");
      return 1;
    }
    SauceSplit split = SplitSauce(file.bytes);
    file.picture_size = split.picture.size();
    file.sauce = std::move(split.sauce);
    loaded.push_back(std::move(file));
  }

  if (options.html) return WriteHtml(options, environment, calendar, files, terminal, loaded);
  if (options.text || !terminal.FullScreen()) {
    ShowAsText(terminal, loaded);
  } else {
    ShowFullScreen(terminal, loaded);
  }
  return 0;
}

}  // namespace tly
