#include "generator/message_pass.h"

#include <array>
#include <memory>
#include <string>

#include "common/error_box.h"
#include "common/program_exit.h"
#include "common/ra_records.h"
#include "common/record_reader.h"

namespace tly {
namespace {

std::unique_ptr<InputFile> OpenOrErrorBox(FileSystem& files, const std::string& path,
                                          GeneratorConsole& console) {
  OpenResult opened = files.OpenRead(path, Share::kDenyNone);
  if (opened.error != 0) {
    ShowErrorBox(console.screen(), console.terminal(), ErrorTable::kGenerator, opened.error);
  }
  return std::move(opened.file);
}

// A one-record file read from its start; the bytes a short file lacks stay zero.
template <std::size_t Size>
ReadResult ReadWholeRecord(InputFile& file, std::array<std::uint8_t, Size>& record) {
  record.fill(0);
  return file.ReadAt(0, record);
}

void ReadMsgInfo(RunState& run, FileSystem& files, GeneratorConsole& console) {
  const std::unique_ptr<InputFile> file =
      OpenOrErrorBox(files, run.Config.MsgBaseDir.Str() + "MSGINFO.BBS", console);
  std::array<std::uint8_t, kMsgInfoRecordSize> record;
  const ReadResult r = ReadWholeRecord(*file, record);
  if (r.error != 0) throw FatalRuntimeError{r.error};
  run.MsgInfo = DecodeMsgInfoRecord(record);
}

// Record k defines area k + 1 and pairs with its count in MSGINFO.BBS. That file counts areas
// 1 to 200 only, so records past the 200th have nothing to rank by and are not read.
void WalkAreas(RunState& run, InputFile& file) {
  RecordReader reader(file, kAreaRecordSize);
  for (int k = 0; k < kMsgInfoAreas; ++k) {
    const RecordRead read = reader.Read(static_cast<std::uint64_t>(k));
    if (read.error != 0) throw FatalRuntimeError{read.error};
    if (read.record.empty()) return;
    const AreaRecord area = DecodeAreaRecord(read.record);
    if (!area.AreaName.Empty()) {
      run.Tables.AreasTable.Offer(area.AreaName.View(), run.MsgInfo.ActivePerArea[k]);
    }
  }
}

// A read failure here, as for the configuration files, is reported in the error box.
void ReadTotalCalls(RunState& run, FileSystem& files, GeneratorConsole& console) {
  const std::unique_ptr<InputFile> file =
      OpenOrErrorBox(files, run.Config.SystemDir.Str() + "SYSINFO.BBS", console);
  std::array<std::uint8_t, kSysInfoRecordSize> record;
  const ReadResult r = ReadWholeRecord(*file, record);
  if (r.error != 0) {
    ShowErrorBox(console.screen(), console.terminal(), ErrorTable::kGenerator, r.error);
  }
  run.Totals.TotalCalls = DecodeSysInfoRecord(record).SystemCalls;
}

}  // namespace

void RunMessagePass(RunState& run, FileSystem& files, GeneratorConsole& console) {
  console.StatusLine(4, 6, "\xFE Analyzing Message Base Files", Attr(11, 0));
  {
    // Both files are opened before either is read, MESSAGES.RA first.
    const std::unique_ptr<InputFile> areas =
        OpenOrErrorBox(files, run.Config.SystemDir.Str() + "MESSAGES.RA", console);
    ReadMsgInfo(run, files, console);
    WalkAreas(run, *areas);
  }
  ReadTotalCalls(run, files, console);
}

}  // namespace tly
