/*
 * Takes DOS and Linux path texts apart and completes them, working on the text alone. SplitDosPath
 * returns names of its own, while FolderPart and NamePart return views into the caller's text,
 * which must outlive them. NamePart is whatever FolderPart leaves, so the two joined give the
 * input again.
 */
#include "model/dos_path.h"

#include <algorithm>

#include "model/ascii_case.h"

namespace tly {
namespace {

bool IsDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool HasDrive(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' && IsDriveLetter(path[0]);
}

}  // namespace

DosPath SplitDosPath(std::string_view text) {
  std::string_view rest = UpToNul(text);
  DosPath path;
  if (HasDrive(rest)) {
    path.drive = AsciiUpper(rest[0]);
    rest.remove_prefix(2);
  }
  path.length = rest.size();
  path.rooted = !rest.empty() && IsPathSeparator(rest.front());
  // A name that ends the text puts from one past the size, which stops the loop; a doubled
  // separator gives end == from and adds no name.
  for (std::size_t from = 0; from <= rest.size();) {
    std::size_t end = from;
    while (end < rest.size() && !IsPathSeparator(rest[end])) ++end;
    if (end > from) path.names.emplace_back(rest.substr(from, end - from));
    from = end + 1;
  }
  return path;
}

std::string_view FolderPart(std::string_view path) {
  for (std::size_t end = path.size(); end > 0; --end) {
    if (IsPathSeparator(path[end - 1])) return path.substr(0, end);
  }
  if (HasDrive(path)) return path.substr(0, 2);
  return {};
}

std::string_view NamePart(std::string_view path) { return path.substr(FolderPart(path).size()); }

std::string WithClosingBackslash(std::string_view folder, std::size_t capacity) {
  if (folder.empty()) return "\\";
  std::string text(folder);
  if (!IsPathSeparator(text.back())) text += '\\';
  // The cut comes last, so a text that already fills the capacity loses the backslash just added.
  if (text.size() > capacity) text.resize(capacity);
  return text;
}

char SeparatorFor(std::string_view folder) {
  const bool slash = folder.find('/') != std::string_view::npos;
  const bool backslash = folder.find('\\') != std::string_view::npos;
  return slash && !backslash ? '/' : '\\';
}

std::string PathForMessage(std::string_view path) {
  std::string text(path);
  if (text.find('/') != std::string::npos) std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

}  // namespace tly
