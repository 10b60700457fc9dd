// Fuzz target of the timetable reader: any bytes are measured as the file
// kind their second byte names and read as a timetable file; a file the
// reader takes is handed to the model and must then be captured again at
// the length it was read.
#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <span>

#include "files/timetable_measure.h"
#include "files/timetable_model.h"
#include "files/timetable_reader.h"
#include "files/timetable_writer.h"
#include "model/model.h"
#include "platform/application.h"
#include "platform/msgbox_record.h"

namespace {

bool Prepare() {
  // The window system on its offscreen platform; every message box is
  // answered at once.
  static int argc = 1;
  static char name[] = "fuzz_timetable_reader";
  static char* argv[] = {name, nullptr};
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  platform::InitApplication(argc, argv);
  std::atexit(platform::ShutdownApplication);  // before the window system's statics go
  platform::SetMessageBoxRecorder([](const platform::MessageBoxSpec&) { return platform::kAnswerOk; });
  return model::ResetDataModel(1) == 1;
}

const files::ReaderTexts kTexts = {"FIC  FICTICIOS", "Primeros a poner", "Sin asignar o sin aula",
                                   "Sin profesor"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool prepared = Prepare();
  if (!prepared) __builtin_trap();
  if (size >= 2) {
    // The walks of the element and data files see the same bytes.
    files::SectionMeasure measure;
    files::MeasureDataFileSections({data, size}, data[1] % 7, measure);
  }
  files::TimetableImage image;
  const auto accept = [](std::span<std::uint8_t>) { return 1; };
  const files::TimetableReadResult result = files::ReadTimetableImage({data, size}, accept, kTexts, image);
  if (result.fault != 0) return 0;
  const std::vector<std::uint8_t> read = files::SerializeTimetableImage(image);
  files::ApplyTimetableImage(std::move(image));
  files::TimetableImage again;
  if (!files::CaptureTimetableImage(again)) __builtin_trap();
  if (files::SerializeTimetableImage(again).size() != read.size()) __builtin_trap();
  return 0;
}
