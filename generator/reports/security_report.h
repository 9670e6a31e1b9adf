#pragma once
// The security report: the security levels as the sysop described them, each with its number
// of users, then the total of the user column and the number of deleted users.

#include <string>
#include <string_view>

#include "generator/reports/report_frame.h"

namespace tly {

std::string WriteSecurityReport(const ReportInput& input);

}  // namespace tly
