// tlyview's run: shows BBS screens (.ASC, .ANS, .AVT and other ANSI or AVATAR screens) as a
// caller's terminal shows them.
//   tlyview FILE...                 in the terminal, waiting for Enter at each screen's pause
//   tlyview --text FILE...          the visible characters as plain lines, for scripts
// A FILE of "-" (or none, when standard input is not a terminal) is standard input.
//   tlyview --html [-o PAGE] FILE...  one web page with every screen (standard output
//                                   without -o); --each -o INDEX writes one page per screen
//                                   beside the index page INDEX

#include "viewer/viewer_run.h"

#include <algorithm>
#include <cstdint>
#include <functional>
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
#include "model/dos_path.h"
#include "os/calendar.h"
#include "os/environment.h"
#include "os/file_system.h"
#include "os/input_stream.h"
#include "os/standard_output.h"
#include "os/terminal.h"
#include "ui/wait_for_enter.h"
#include "viewer/html_page.h"
#include "viewer/page_screen.h"
#include "viewer/picture_stream.h"
#include "viewer/sauce.h"
#include "viewer/screen_decoder.h"
#include "viewer/screen_text.h"
#include "viewer/transcript.h"

namespace tly {
namespace {

// Lines of their own: the terminal writes each as one line of code page 437.
constexpr std::string_view kUsage[] = {
    "Usage: tlyview [--text] [--avatar] [--rows N] FILE...",
    "       tlyview --html [-o PAGE] [--each] [--title TEXT] [--cell WxH] [--avatar] [--rows N]",
    "               [[--heading TEXT] FILE]...",
};

constexpr std::string_view kHelp[] = {
    "Shows BBS screens (ANSI, AVATAR/0+ or plain text) as a caller's terminal shows them: in the",
    "terminal, waiting for Enter at each screen's pause, or as text or a web page.",
    "  --text        the characters a caller sees, as plain lines (also without a terminal)",
    "  --html        one self-contained web page of the screens, on standard output",
    "  -o PAGE, --output PAGE",
    "                write the page to PAGE instead, replacing it whole when complete",
    "  --each        one page per screen beside the index page PAGE (needs -o): the page of",
    "                MENU.ANS is MENU.ANS.html",
    "  --title TEXT  the site's title, beside the board's name (default: the board's name)",
    "  --heading TEXT  the title of the FILE after it (default: a statistic screen's header,",
    "                else the file's SAUCE title, else its name)",
    "  --cell WxH    every character cell exactly W x H pixels instead of fitting the window",
    "  --avatar      obey AVATAR/0+ commands in every file, not only in .AVT files",
    "  --rows N      keep the last N rows of a taller picture (default 10000, at most 100000)",
    "  --            the parameters after it are files, even those that begin with -",
    "  --help, -h    this text;  --version  the version",
    "A FILE of - is standard input, as is no FILE when standard input is a pipe or a file.",
    "Exit codes: 0 the screens were shown or written; 1 a file cannot be read or a page",
    "cannot be written; 64 the command line makes no sense (no file, an unknown option,",
    "--each without -o).",
};

// The most rows a picture may keep: 16 MB of rows.
constexpr std::size_t kMostRows = 100000;

// The name that standard input goes by.
constexpr std::string_view kStandardInput = "-";

struct Options {
  bool text = false;
  bool avatar = false;
  std::size_t rows = kDefaultRowLimit;
  bool html = false;
  bool each = false;
  std::string output;  // -o: the page, or with --each the index page
  std::string title;
  CellSize cell;
  std::vector<std::string> paths;
  Clock* clock = nullptr;  // for waiting while another program writes in the page's folder
  std::vector<std::string> headings;  // --heading of each path, "" where none was given
};

// A screen file read through: what a caller saw of it and the SAUCE it ended with.
struct Loaded {
  std::string path;
  std::string heading;
  std::optional<std::int64_t> modified;
  Transcript transcript;
  std::optional<Sauce> sauce;
};

bool IsStandardInput(std::string_view path) {
  return path == kStandardInput || path == "/dev/stdin";
}

// Reads the file (or standard input) in pieces into `bytes`, without keeping it whole, and
// says when the file was written: 0, or the DOS error number of the failure.
int ReadInPieces(FileSystem& files, InputStream* input, const std::string& path,
                 const std::function<void(std::string_view)>& bytes,
                 std::optional<std::int64_t>& modified) {
  std::vector<std::uint8_t> buffer(1 << 16);
  const auto pass = [&](std::size_t n) {
    bytes(std::string_view(reinterpret_cast<const char*>(buffer.data()), n));
  };
  if (IsStandardInput(path) && input != nullptr) {
    for (;;) {
      const ReadResult r = input->Read(buffer);
      if (r.error != 0) return r.error;
      if (r.bytes == 0) return 0;
      pass(r.bytes);
    }
  }
  OpenResult opened = files.OpenRead(path, Share::kDenyNone);
  if (opened.error != 0) return opened.error;
  modified = opened.file->ModifiedSeconds();
  for (std::uint64_t offset = 0;;) {
    const ReadResult r = opened.file->ReadAt(offset, buffer);
    if (r.error != 0) return r.error;
    if (r.bytes == 0) return 0;
    pass(r.bytes);
    offset += r.bytes;
  }
}

Codes CodesFor(const Options& options, std::string_view path) {
  return options.avatar ? Codes::kAvatar : CodesForName(path);
}

// The file's picture, SAUCE left out, fed to `picture`; its SAUCE, or the DOS error number.
struct Read {
  int error = 0;
  std::optional<Sauce> sauce;
  std::optional<std::int64_t> modified;
};
Read ReadPicture(FileSystem& files, InputStream* input, const std::string& path,
                 const std::function<void(std::string_view)>& picture) {
  PictureStream stream(picture);
  Read read;
  read.error = ReadInPieces(
      files, input, path, [&stream](std::string_view bytes) { stream.Add(bytes); }, read.modified);
  if (read.error == 0) read.sauce = stream.Finish();
  return read;
}

// The file as messages name it.
std::string Named(const std::string& path) {
  return IsStandardInput(path) ? std::string("standard input") : path;
}

void SayCannotRead(Terminal& terminal, const std::string& path, int error) {
  terminal.WriteErrorLine("tlyview: cannot read " + Named(path) + " (DOS error " +
                          std::to_string(error) + ")");
}

// The file's transcript, or nothing after telling the user that it could not be read. A
// picture taller than the row limit is said on standard error.
std::optional<Loaded> Load(const Options& options, FileSystem& files, InputStream* input,
                           Terminal& terminal, const std::string& path, PauseLines pause_lines) {
  TranscriptBuilder builder(CodesFor(options, path), options.rows, pause_lines);
  const Read read =
      ReadPicture(files, input, path, [&builder](std::string_view bytes) { builder.Feed(bytes); });
  if (read.error != 0) {
    SayCannotRead(terminal, path, read.error);
    return std::nullopt;
  }
  Loaded file{path, {}, read.modified, builder.Finish(), read.sauce};
  if (file.transcript.left_out > 0) {
    terminal.WriteErrorLine(
        "tlyview: " + Named(path) + ": the first " + std::to_string(file.transcript.left_out) +
        " rows are left out, the last " + std::to_string(file.transcript.rows.size()) +
        " shown (--rows N shows more)");
  }
  return file;
}

void ShowAsText(Terminal& terminal, const std::vector<Loaded>& loaded) {
  for (const Loaded& file : loaded) {
    for (const CellRow& row : file.transcript.rows) terminal.WriteLine(TrimmedText(row));
  }
}

// Each pause shows the screen and waits for Enter; a file without one waits before the next.
// Each file is shown as it is read.
int ShowFullScreen(const Options& options, FileSystem& files, InputStream* input,
                   Terminal& terminal) {
  Screen screen;
  screen.SetCursorVisible(false);
  for (std::size_t i = 0; i < options.paths.size(); ++i) {
    const std::string& path = options.paths[i];
    bool paused = false;
    DecoderHooks hooks;
    hooks.pause = [&](const ScreenRows& shown) {
      paused = true;
      Screen at_pause = shown.ToScreen();
      at_pause.SetCursorVisible(false);
      terminal.Present(at_pause);
      WaitForEnter(terminal);
    };
    ScreenDecoder decoder(screen, hooks, CodesFor(options, path));
    const Read read = ReadPicture(files, input, path,
                                  [&decoder](std::string_view bytes) { decoder.Feed(bytes); });
    if (read.error != 0) {
      terminal.Close();
      SayCannotRead(terminal, path, read.error);
      return 1;
    }
    decoder.Finish();
    if (!paused) {
      terminal.Present(screen);
      if (i + 1 < options.paths.size()) WaitForEnter(terminal);
    }
  }
  terminal.Close();
  return 0;
}

PageScreen ScreenOf(const Loaded& file, Calendar& calendar) {
  const std::string name = IsStandardInput(file.path) ? "stdin" : std::string(NamePart(file.path));
  PageScreen screen = ScreenForPage(name, file.transcript.rows, file.sauce, file.heading);
  if (file.modified) screen.written = calendar.LocalTimeOf(*file.modified);
  return screen;
}

std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Writes the page to the file as `write` makes it, replacing the file whole once it is
// complete; false after telling the user why not.
bool WritePage(const Options& options, FileSystem& files, Terminal& terminal,
               const std::string& path, const std::function<void(PageOutput&)>& write) {
  // Another program writing in the page's folder (a run of tly, another page) goes first.
  TurnWait wait;
  if (options.clock != nullptr) {
    wait = WaitForTurn(*options.clock, [&terminal](std::string_view folder) {
      terminal.WriteErrorLine("tlyview: waiting for another program writing in " +
                              std::string(folder));
    });
  }
  const FileContent content = [&write](const PieceWriter& piece) {
    bool writing = true;
    PageOutput out([&](std::string_view bytes) { writing = writing && piece(Bytes(bytes)); });
    write(out);
  };
  const WriteResult written = files.ReplaceFileMade(path, content, std::move(wait));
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
    if (options.output.empty()) {
      // Piped as it is made; after a failure the rest of the page goes nowhere.
      int error = 0;
      PageOutput out([&error](std::string_view piece) {
        if (error == 0) error = WriteStandardOutput(piece);
      });
      WriteHtmlPage(site, screens, {}, out);
      if (error != 0) {
        terminal.WriteErrorLine("tlyview: cannot write the page (DOS error " +
                                std::to_string(error) + ")");
        return 1;
      }
      return 0;
    }
    const auto page = [&](PageOutput& out) { WriteHtmlPage(site, screens, {}, out); };
    return WritePage(options, files, terminal, options.output, page) ? 0 : 1;
  }
  // One page per screen beside the index; two screens of the same name get numbered pages.
  const std::string folder(FolderPart(options.output));
  const std::string index_name(NamePart(options.output));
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
    const std::vector<PageScreen> one = {*entries[i].screen};
    const auto page = [&](PageOutput& out) { WriteHtmlPage(site, one, links, out); };
    if (!WritePage(options, files, terminal, folder + entries[i].href, page)) return 1;
  }
  const auto index_page = [&](PageOutput& out) { WriteHtmlIndex(site, entries, out); };
  return WritePage(options, files, terminal, options.output, index_page) ? 0 : 1;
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

// A number of rows, 1 to kMostRows.
std::optional<std::size_t> ParseRows(std::string_view text) {
  if (text.empty() || text.size() > 6) return std::nullopt;
  std::size_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::size_t>(c - '0');
  }
  if (value < 1 || value > kMostRows) return std::nullopt;
  return value;
}

// The options, or the reason they make no sense. Without a file, a pipe or a file as
// standard input is the file.
std::optional<std::string> Parse(const std::vector<std::string>& args, const InputStream* input,
                                 Options& options) {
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
    } else if (arg == "--avatar") {
      options.avatar = true;
    } else if (arg == "--rows") {
      std::string count;
      const std::optional<std::size_t> rows = value(count) ? ParseRows(count) : std::nullopt;
      if (!rows) return "--rows needs a number of rows from 1 to " + std::to_string(kMostRows);
      options.rows = *rows;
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
  if (options.paths.empty()) {
    if (input == nullptr || input->IsTerminal()) return "no file given";
    add_path(std::string(kStandardInput));
  }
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
              Calendar& calendar, const Environment& environment, Clock* clock,
              InputStream* input) {
  for (const std::string& arg : args) {
    if (arg == "--") break;
    if (arg == "--help" || arg == "-h") return AnswerHelp(terminal, kUsage, kHelp);
    if (arg == "--version") return AnswerVersion(terminal, "tlyview");
  }
  Options options;
  options.clock = clock;
  if (const std::optional<std::string> problem = Parse(args, input, options)) {
    return RefuseOption(terminal, "tlyview: " + *problem, kUsage);
  }

  if (!options.html && !options.text && terminal.FullScreen()) {
    return ShowFullScreen(options, files, input, terminal);
  }
  // Every file is read before anything is written: a file that cannot be read leaves no
  // half of the output behind. A web page has nothing to wait for: it leaves the pause
  // prompt out.
  const PauseLines pause_lines = options.html ? PauseLines::kLeftOut : PauseLines::kShown;
  std::vector<Loaded> loaded;
  for (std::size_t i = 0; i < options.paths.size(); ++i) {
    std::optional<Loaded> file =
        Load(options, files, input, terminal, options.paths[i], pause_lines);
    if (!file) return 1;
    file->heading = options.headings[i];
    loaded.push_back(std::move(*file));
  }
  if (options.html) return WriteHtml(options, environment, calendar, files, terminal, loaded);
  ShowAsText(terminal, loaded);
  return 0;
}

}  // namespace tly
