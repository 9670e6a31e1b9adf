#include "common/error_messages.h"

#include <map>

namespace tly {

std::string ErrorMessage(ErrorTable table, int error) {
  static const std::map<int, std::string_view> kTexts = {
      {2, "File Not Found!"},
      {3, "Can't find directory!"},
      {5, "Access denied!"},
      {15, "Invalid driveletter specified!"},
      // Not a text of the DOS table: another program kept the folder for too long (the DOS
      // number of a lock violation).
      {33, "Folder in use by another run!"},
      {100, "Disk read error!"},
      {101, "Disk write error!"},
      {150, "Disk is write protected!"},
      {152, "Drive not ready!"},
      {154, "CRC read error!"},
      {156, "Disk seek error!"},
      {158, "Sector not found!"},
      {162, "Drive failure!"},
  };
  auto it = kTexts.find(error);
  if (table == ErrorTable::kEditor) {
    if (error == 2 || it == kTexts.end()) return "Unknow Error!";
    return std::string(it->second);
  }
  if (it == kTexts.end()) return "Unknow Error #" + std::to_string(error) + "!";
  return std::string(it->second);
}

std::string CentreIn32(std::string_view text) {
  if (text.size() >= 32) return std::string(text);
  const std::size_t padding = 32 - text.size();
  const std::size_t left = padding / 2;
  return std::string(left, ' ') + std::string(text) + std::string(padding - left, ' ');
}

}  // namespace tly
