// tlyview: shows statistic screens (.ASC, .ANS, .AVT) as a caller's terminal shows them.
//   tlyview FILE...         in the terminal, waiting for Enter at each screen's pause
//   tlyview --text FILE...  the visible characters as plain lines, for scripts

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/version.h"
#include "console/environment.h"
#include "console/files.h"
#include "console/keys.h"
#include "console/terminal.h"
#include "viewer/screen_decoder.h"
#include "viewer/screen_text.h"

namespace tly {
namespace {

constexpr std::string_view kUsage = "Usage: tlyview [--text] FILE...";

struct Loaded {
  std::string path;
  std::string bytes;
};

// The whole file, or the DOS error number of the failure.
int ReadWhole(FileSystem& files, const std::string& path, std::string& bytes) {
  OpenResult opened = files.OpenRead(path, Share::kDenyNone);
  if (opened.error != 0) return opened.error;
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

// Reads keys until Enter, or until no key can come.
void WaitForEnter(Terminal& terminal) {
  for (int k = terminal.ReadKey(); k != key::kEnter && k != key::kNone;) k = terminal.ReadKey();
}

void ShowAsText(Terminal& terminal, const std::vector<Loaded>& loaded) {
  for (const Loaded& file : loaded) {
    for (const std::string& line : TranscriptLines(file.bytes)) terminal.WriteLine(line);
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
    decoder.Feed(loaded[i].bytes);
    decoder.Finish();
    if (!paused) {
      terminal.Present(screen);
      if (i + 1 < loaded.size()) WaitForEnter(terminal);
    }
  }
  terminal.Close();
}

int Main(const std::vector<std::string>& args) {
  bool text = false;
  std::vector<std::string> paths;
  for (const std::string& arg : args) {
    if (arg == "--text") {
      text = true;
    } else if (arg == "--help" || arg == "-h") {
      OpenTerminal()->WriteLine(kUsage);
      return 0;
    } else if (arg == "--version") {
      OpenTerminal()->WriteLine(VersionLine("tlyview"));
      return 0;
    } else {
      paths.push_back(arg);
    }
  }
  std::unique_ptr<Terminal> terminal = OpenTerminal();
  if (paths.empty()) {
    terminal->WriteErrorLine(kUsage);
    return 2;
  }

  SystemEnvironment environment;
  HostFileSystem files(environment);
  std::vector<Loaded> loaded;
  for (const std::string& path : paths) {
    Loaded file{path, {}};
    if (const int error = ReadWhole(files, path, file.bytes); error != 0) {
      terminal->WriteErrorLine("tlyview: cannot read " + path + " (DOS error " +
                               std::to_string(error) + ")");
      return 1;
    }
    loaded.push_back(std::move(file));
  }

  if (text || !terminal->FullScreen()) {
    ShowAsText(*terminal, loaded);
  } else {
    ShowFullScreen(*terminal, loaded);
  }
  return 0;
}

}  // namespace
}  // namespace tly

int main(int argc, char** argv) {
  return tly::Main(std::vector<std::string>(argv + 1, argv + argc));
}
