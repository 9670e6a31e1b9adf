#pragma once
// A screen file as the web page shows it: its rows as a caller saw them without the pause
// prompt, which means nothing on a page, and the title a visitor reads instead of its file
// name.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/local_time.h"
#include "viewer/sauce.h"
#include "viewer/transcript.h"

namespace tly {

struct PageScreen {
  std::string title;       // the heading, UTF-8
  std::string name;        // the file's name without its folders, as given
  std::string board_name;  // UTF-8, from a statistic screen's title line; empty for other art
  std::optional<LocalTime> written;  // when the file was written, where that is known
  std::vector<CellRow> rows;
};

// The screen of a file's transcript (taken without its pause prompts) and its SAUCE. The title
// is `title` when it is not empty, else the header of a statistic screen ("Best Callers
// (Times)"), else the SAUCE title, else the file's name.
PageScreen ScreenForPage(std::string_view name, std::vector<CellRow> rows,
                         const std::optional<Sauce>& sauce, std::string_view title = {});

// The same of the file's whole bytes, in the codes its name says.
PageScreen ScreenForPage(std::string_view name, std::string_view bytes,
                         std::string_view title = {});

}  // namespace tly
