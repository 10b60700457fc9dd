// The file layer writes the exports of element data and reads and writes
// the export layouts through these; the timetable exports share the general
// export through its link.
#include <string>

#include "data/element_exports.h"
#include "data/export_layout_dialog.h"
#include "data/general_export.h"
#include "files/files.h"
#include "interchange/general_export_link.h"
#include "model/model.h"
#include "model/selection/listed_units.h"
#include "services/message_boxes.h"

namespace data {
namespace {

constexpr int kStrWrongLength = 160;

// The fault doubles as the string id of its message, with 0 meaning success, so the result is
// inverted: fault 0 returns 1, and a fault shows its message and returns 0.
int ReadLayoutFile(std::span<const std::uint8_t> image, const std::string& path) {
  const int fault = ReadExportLayoutFile(image, OpenExportLayout());
  if (fault == kStrWrongLength) {
    // This message alone also gets the path, so it needs the call that takes a text.
    services::ShowErrorByIdWithText(kStrWrongLength, path, '\n');
  } else if (fault != 0) {
    services::ShowErrorById(fault);
  }
  return fault == 0 ? 1 : 0;
}

// The layout's dialogKind, not the file kind, picks the writer. Units and elements are looked up
// only now, so the selection must be ready before the file layer calls this.
bool WriteGeneralExport(std::vector<std::uint8_t>& out) {
  const ExportLayout& layout = OpenExportLayout();
  if (layout.dialogKind == kTimetableDialogKind) {
    WriteTimetableExport(out, layout, model::SelectedUnits());
  } else {
    WriteElementExport(out, layout, ExportedElements());
  }
  return true;
}

}  // namespace

void RegisterElementExports() {
  // The two accessors return references, so callers read and change the general export's own
  // layout, even while a dialog edits another one.
  interchange::GeneralExport() = {ExportPlacedClasses, []() -> bool& { return GeneralExportLayout().severalTeachersRoom; },
                                  []() -> std::array<char, 7>& { return GeneralExportLayout().days; }};
  for (int format = 0; format < kFieldExportFormats; ++format) {
    files::RegisterDataKindWriter(kFieldExportFirstKind + format, [](std::vector<std::uint8_t>& out, int kind) {
      // The lambda captures nothing and recovers the format from the kind: format 2 is registered
      // as kFieldExportFirstKind + 2 and subtracts back to 2.
      WriteFieldExport(out, kind - kFieldExportFirstKind, ExportedElements());
      return true;
    });
  }
  for (int kind : {kGeneralExportDbfKind, kGeneralExportTextKind}) {
    files::RegisterDataKindWriter(kind, [](std::vector<std::uint8_t>& out, int) { return WriteGeneralExport(out); });
  }
  // The bound is inclusive because kTimetableDialogKind needs a layout file kind too.
  for (int kind = kLayoutFileFirstKind; kind <= kLayoutFileFirstKind + kTimetableDialogKind; ++kind) {
    files::RegisterDataKindReader(kind, [](std::span<const std::uint8_t> image, const std::string& path, int) {
      return ReadLayoutFile(image, path);
    }, kLargestLayoutFile);
    files::RegisterDataKindWriter(kind, [](std::vector<std::uint8_t>& out, int) {
      const std::vector<std::uint8_t> bytes = ExportLayoutFileBytes(OpenExportLayout());
      // Appends, so bytes already in out stay in front.
      out.insert(out.end(), bytes.begin(), bytes.end());
      return true;
    });
  }
  RegisterElementImporter();
}

}  // namespace data
