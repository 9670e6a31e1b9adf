/*
 * Builds one-line failure texts as strings for the caller to write out.
 */
#include "common/message_path.h"

#include "model/dos_path.h"

namespace tly {

std::string ProgramLine(std::string_view program, std::string_view what, std::string_view path) {
  std::string line = std::string(program) + ": " + std::string(what);
  if (!path.empty()) line += " (" + PathForMessage(path) + ")";
  return line;
}

std::string UnmappedDriveLine(std::string_view program, std::string_view path) {
  // The size is tested first, so an empty or one-character path is never indexed past its end.
  if (path.size() < 2 || path[1] != ':') return "";
  char drive = path[0];
  // Variable names are case-sensitive on Linux, so "c:\ra" must also name TLY_DRIVE_C; the example
  // folder ends in "c".
  if (drive >= 'a' && drive <= 'z') drive = static_cast<char>(drive - 'a' + 'A');
  if (drive < 'A' || drive > 'Z') return "";
  const std::string variable = std::string("TLY_DRIVE_") + drive;
  return std::string(program) + ": drive " + drive + ": is not mapped to a host folder; set " +
         variable + " to the folder that stands for it, e.g. " + variable + "=/srv/dosemu/" +
         static_cast<char>(drive - 'A' + 'a');
}

}  // namespace tly
