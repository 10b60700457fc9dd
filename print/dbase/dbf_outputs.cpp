#include "print/dbase/dbf_outputs.h"

#include <cassert>
#include <cstdint>
#include <vector>

#include "files/files.h"
#include "platform/msgbox.h"
#include "print/dbase/dbf_listings.h"
#include "print/dbase/dbf_table_writer.h"
#include "print/dbase/dbf_timetables.h"
#include "print/dbase_output.h"
#include "print/left_out_notice.h"
#include "services/message_boxes.h"

namespace print {
namespace {

constexpr int kStrWriteOemText = 376;  // "¿Escribir caracteres OEM?"

// The run whose timetables the file layer is writing.
TimetablePageRun*& DbfTimetablesRun() {
  static TimetablePageRun* run = nullptr;
  return run;
}

}  // namespace

// The OEM question, then the file dialog and the write; nothing is created
// when the question is cancelled. True when the file was written.
bool ChooseDbfOutputFile(platform::WindowHandle owner, int kind) {
  const int answer = services::AskYesNoCancelById(kStrWriteOemText, services::kStyleYesNoCancel | services::kStyleQuestion);
  if (answer != platform::kAnswerYes && answer != platform::kAnswerNo) return false;
  DbfOemText() = answer == platform::kAnswerYes;
  return files::ChooseInterchangeFile(owner, kind - files::kKindInterchangeBase, true) == 1;
}

void WriteTimetablesAsDbf(platform::WindowHandle owner, TimetablePageRun& run) {
  DbfTimetablesRun() = &run;
  const bool written = ChooseDbfOutputFile(owner, kDbfTimetablesKind);
  DbfTimetablesRun() = nullptr;
  if (written) NameLeftOutElements(run.kind, run.leftOut, kStrLeftOutOfFile);
}

void WriteListingsAsDbf(platform::WindowHandle owner) { ChooseDbfOutputFile(owner, kDbfListingsKind); }

void RegisterDbaseOutputs() {
  files::RegisterDataKindWriter(kDbfTimetablesKind, [](std::vector<std::uint8_t>& out, int) {
    assert(DbfTimetablesRun() != nullptr);
    if (DbfTimetablesRun() == nullptr) return false;
    WriteDbfTimetables(out, *DbfTimetablesRun());
    return true;
  });
  files::RegisterDataKindWriter(kDbfListingsKind, [](std::vector<std::uint8_t>& out, int) {
    WriteDbfListings(out);
    return true;
  });
}

}  // namespace print
