#include "generator/message_pass.h"

#include <array>
#include <memory>
#include <string>

#include "common/ra_records.h"
#include "common/record_reader.h"

namespace tly {
namespace {

// A one-record file read from its start; the bytes a short file lacks stay zero.
template <std::size_t Size>
ReadResult ReadWholeRecord(InputFile& file, std::array<std::uint8_t, Size>& record) {
  record.fill(0);
  return file.ReadAt(0, record);
}

// A read failing here, after the open, is a fatal run-time error.
FileFault ReadMsgInfo(RunState& run, FileSystem& files) {
  const std::string path = run.config.MsgBaseDir.Str() + "MSGINFO.BBS";
  const OpenResult opened = files.OpenRead(path, Share::kDenyNone);
  if (opened.error != 0) return FileFault::ErrorBox(opened.error, path);
  std::array<std::uint8_t, kMsgInfoRecordSize> record;
  const ReadResult r = ReadWholeRecord(*opened.file, record);
  if (r.error != 0) return FileFault::RuntimeError(r.error, path);
  run.msg_info = DecodeMsgInfoRecord(record);
  return {};
}

// Record k defines area k + 1 and pairs with its count in MSGINFO.BBS. That file counts areas
// 1 to 200 only, so records past the 200th have nothing to rank by and are not read.
FileFault WalkAreas(RunState& run, InputFile& file, const std::string& path) {
  RecordReader reader(file, kAreaRecordSize);
  for (int k = 0; k < kMsgInfoAreas; ++k) {
    const RecordRead read = reader.Read(static_cast<std::uint64_t>(k));
    if (read.error != 0) return FileFault::RuntimeError(read.error, path);
    if (read.record.empty()) return {};
    const AreaRecord area = DecodeAreaRecord(read.record);
    run.area_names[k] = area.AreaName;
    if (!area.AreaName.Empty()) {
      run.tables.AreasTable.Offer(area.AreaName.View(), run.msg_info.ActivePerArea[k]);
    }
  }
  return {};
}

// A read failure here, as for the configuration files, is reported in the error box.
FileFault ReadTotalCalls(RunState& run, FileSystem& files) {
  const std::string path = run.config.SystemDir.Str() + "SYSINFO.BBS";
  const OpenResult opened = files.OpenRead(path, Share::kDenyNone);
  if (opened.error != 0) return FileFault::ErrorBox(opened.error, path);
  std::array<std::uint8_t, kSysInfoRecordSize> record;
  const ReadResult r = ReadWholeRecord(*opened.file, record);
  if (r.error != 0) return FileFault::ErrorBox(r.error, path);
  run.totals.TotalCalls = DecodeSysInfoRecord(record).SystemCalls;
  return {};
}

}  // namespace

FileFault RunMessagePass(RunState& run, FileSystem& files, GeneratorConsole& console) {
  console.StatusLine(4, 6, "\xFE Analyzing Message Base Files", Attr(11, 0));
  {
    // Both files are opened before either is read, MESSAGES.RA first.
    const std::string path = run.config.SystemDir.Str() + "MESSAGES.RA";
    const OpenResult areas = files.OpenRead(path, Share::kDenyNone);
    if (areas.error != 0) return FileFault::ErrorBox(areas.error, path);
    if (FileFault fault = ReadMsgInfo(run, files)) return fault;
    if (FileFault fault = WalkAreas(run, *areas.file, path)) return fault;
  }
  return ReadTotalCalls(run, files);
}

}  // namespace tly
