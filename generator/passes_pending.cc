// Placeholder bodies until the passes land; this file goes away with them.
#include "generator/message_pass.h"
#include "generator/user_pass.h"

namespace tly {

CountedString<8> MakeTodayDate(CalendarDate) { return {}; }
void RunMessagePass(RunState&, FileSystem&, GeneratorConsole&) {}
void RunUserPass(RunState&, FileSystem&, GeneratorConsole&) {}

}  // namespace tly
