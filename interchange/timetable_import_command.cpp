// The commands that read a timetable exported by Séneca or ITACA into the
// units, and their data kinds.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "files/files.h"
#include "interchange/import_frame.h"
#include "interchange/interchange.h"
#include "interchange/seneca_export.h"
#include "model/model.h"

namespace interchange {
namespace {

constexpr int kSenecaSystem = 0;
constexpr int kItacaTimetableKind = 218;  // "*.xml" of the interchange masks
constexpr int kUndoSenecaTimetable = 43;
constexpr int kUndoItacaTimetable = 96;

using TimetableReader = void (*)(const std::uint8_t* text, std::size_t n);

// The whole file with the zero bytes the readers may look past its end.
int ReadTimetable(std::span<const std::uint8_t> image, int undoAction, TimetableReader reader) {
  std::vector<std::uint8_t> text(image.begin(), image.end());
  text.resize(image.size() + kTextPadding, 0);
  model::TakeUndoSnapshot(undoAction, 0);
  reader(text.data(), image.size());
  MarkImportedData();
  return 1;
}

}  // namespace

void RegisterTimetableReaders() {
  files::RegisterDataKindReader(kSenecaTimetableKind, [](std::span<const std::uint8_t> image, const std::string&, int) {
    return ReadTimetable(image, kUndoSenecaTimetable, ImportSenecaTimetable);
  });
  files::RegisterDataKindReader(kItacaTimetableKind, [](std::span<const std::uint8_t> image, const std::string&, int) {
    return ReadTimetable(image, kUndoItacaTimetable, ImportItacaTimetable);
  });
}

int ImportTimetableFile(platform::WindowHandle owner, int system) {
  const int kind = system == kSenecaSystem ? kSenecaTimetableKind : kItacaTimetableKind;
  return files::ChooseInterchangeFile(owner, kind - files::kKindInterchangeBase, false);
}

}  // namespace interchange
