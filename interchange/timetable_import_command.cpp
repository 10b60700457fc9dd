// The commands that read a timetable exported by Séneca or ITACA into the
// units, and their data kinds.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "files/files.h"
#include "files/timetable_model.h"
#include "files/xml_root.h"
#include "interchange/import_frame.h"
#include "interchange/interchange.h"
#include "interchange/seneca_export.h"
#include "model/model.h"
#include "model/undo/undo_withdraw.h"
#include "services/message_boxes.h"

namespace interchange {
namespace {

constexpr int kSenecaTimetableSystem = 0;
constexpr int kItacaTimetableKind = 218;  // "*.xml" of the interchange masks
constexpr int kUndoSenecaTimetable = 43;
constexpr int kUndoItacaTimetable = 96;

constexpr int kStrNotSenecaTimetable = 10187;  // "No parece un archivo de exportación de SENECA."
constexpr int kStrNotItacaTimetable = 10748;
// The largest exported timetable read: 1 KB of text for a session of every
// teacher in every cell.
constexpr std::uint64_t kLargestTimetableExport =
    std::uint64_t{1024} * model::kElementMaxima[model::kTeachers] * model::kMaxCells;

using TimetableReader = TimetableReading (*)(const std::uint8_t* text, std::size_t n);

// The whole file with the zero bytes the readers may look past its end; a
// file cut short, or one without a root element (whose sessions could only
// stand in comments or declarations), is refused before it is read. The
// data are marked changed
// only after a reading that met a session and ran to its end; otherwise the
// school, its flags and its undo history are put back.
int ReadTimetable(std::span<const std::uint8_t> image, int undoAction, TimetableReader reader, int notExport) {
  if (RefuseCutExport(image) || RefuseForeignFile(files::RootElementState(image) != files::XmlRoot::None, notExport)) return 0;
  const std::vector<std::uint8_t> text = files::PaddedCopy(image);
  files::TimetableImage kept;
  const bool restorable = files::CaptureTimetableImage(kept);
  const int flags = model::Model().modifiedFlags;
  const int units = model::UnitCount();
  model::UndoRingBefore undo;
  model::TakeWithdrawableUndoSnapshot(undoAction, 0, undo);
  const TimetableReading reading = reader(text.data(), image.size());
  const bool read = model::UnitCount() > units || reading.skipped > 0;
  if (read && !reading.cancelled) {
    MarkImportedData();
    return 1;
  }
  if (restorable) {
    files::ApplyTimetableImage(std::move(kept));
    model::RebuildUnitSelection();
  }
  model::WithdrawUndoSnapshot(undo);
  model::Model().modifiedFlags = flags;
  if (!reading.cancelled) services::ShowErrorById(notExport);
  return 0;
}

}  // namespace

void RegisterTimetableReaders() {
  files::RegisterDataKindReader(kSenecaTimetableKind, [](std::span<const std::uint8_t> image, const std::string&, int) {
    return ReadTimetable(image, kUndoSenecaTimetable, ImportSenecaTimetable, kStrNotSenecaTimetable);
  }, kLargestTimetableExport);
  files::RegisterDataKindReader(kItacaTimetableKind, [](std::span<const std::uint8_t> image, const std::string&, int) {
    return ReadTimetable(image, kUndoItacaTimetable, ImportItacaTimetable, kStrNotItacaTimetable);
  }, kLargestTimetableExport);
}

int ImportTimetableFile(platform::WindowHandle owner, int system) {
  const int kind = system == kSenecaTimetableSystem ? kSenecaTimetableKind : kItacaTimetableKind;
  return files::ChooseInterchangeFile(owner, kind - files::kKindInterchangeBase, false);
}

}  // namespace interchange
