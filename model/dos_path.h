#pragma once
// Path texts as a DOS program or a Linux sysop wrote them ("C:\RA\CONFIG.RA",
// "/srv/bbs/ra/CONFIG.RA"): "\" and "/" both separate, "X:" at the start names a drive, a
// folder text that ends with either separator already ends with one, and a text ends at its
// first NUL, as DOS was given it. The rules of the text only: which host folder a drive
// stands for and which entry a name finds are the file systems' own.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tly {

constexpr bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

// The text up to its first NUL.
constexpr std::string_view UpToNul(std::string_view path) {
  return path.substr(0, path.find('\0'));
}

// A path text taken apart.
struct DosPath {
  std::optional<char> drive;       // the letter of "X:", upper-cased
  bool rooted = false;             // a separator follows the drive, or starts the text
  std::vector<std::string> names;  // between the separators, empty ones left out
  std::size_t length = 0;          // of the text after its drive, up to the NUL
};
DosPath SplitDosPath(std::string_view text);

// The folder part as the text gives it, with its closing separator: "C:\RA\" of
// "C:\RA\USERS.BBS", "C:" of "C:USERS.BBS", "" of a bare name.
std::string_view FolderPart(std::string_view path);
// The part after the last separator (and after a drive).
std::string_view NamePart(std::string_view path);

// A folder text ending with a separator, "\" appended when it has none, cut to `capacity`; an
// empty text becomes "\".
std::string WithClosingBackslash(std::string_view folder, std::size_t capacity);
// The separator to append to a folder text that ends with none: "/" for a text that uses "/"
// and no "\", else "\".
char SeparatorFor(std::string_view folder);

// A path as the programs' messages name it: with one kind of separator. A path that holds a
// "/" (a Linux path, perhaps with the "\" a DOS rule appended to its folder) reads with "/"
// throughout; a DOS path keeps its "\".
std::string PathForMessage(std::string_view path);

}  // namespace tly
