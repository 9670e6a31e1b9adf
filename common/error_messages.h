#pragma once
// The one table that turns DOS and run-time I/O error numbers into the error box's text.

#include <string>
#include <string_view>

namespace tly {

// The generator's table knows "File Not Found!" for 2 and names unknown numbers
// ("Unknow Error #4!"); the editor's has no entry for 2 and says "Unknow Error!" for any number
// it does not know.
enum class ErrorTable { kGenerator, kEditor };

std::string ErrorMessage(ErrorTable table, int error);

// Centres the text in 32 columns, the smaller half of the padding on the left; a longer text
// stays whole.
std::string CentreIn32(std::string_view text);

}  // namespace tly
