// Fuzz target of the timetable reader: any bytes are measured as the file
// kind their second byte names and read as a timetable file; a file the
// reader takes is handed to the model and must then be captured again at
// the length it was read. The same bytes go through the upgrade chain: from
// the step of their version byte when they look like a file of versions 7
// to 18, and from each legacy layout's step; what the chain makes is read.
// Bytes that name the data file are also read into an empty school, every
// question answered yes, so that the take-over of the lists runs.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>

#include "files/data_file.h"
#include "files/settings_file.h"
#include "files/timetable_measure.h"
#include "files/timetable_model.h"
#include "files/timetable_reader.h"
#include "files/timetable_writer.h"
#include "files/upgrade/upgrade_steps.h"
#include "model/model.h"
#include "platform/application.h"
#include "platform/msgbox_record.h"

namespace {

// A copy of the default settings file of the build, whose parameter bounds
// the reader checks every file against, as the program does.
std::string& SettingsCopy() {
  static std::string path;
  return path;
}

void RemoveSettingsCopy() {
  files::CloseSettingsFile();
  std::filesystem::remove(SettingsCopy());
}

bool OpenSettingsCopy() {
  SettingsCopy() = (std::filesystem::temp_directory_path() /
                    ("vako_fuzz_settings_" + std::to_string(::getpid()) + ".inw")).string();
  std::error_code error;
  std::filesystem::copy_file(VAKO_DEFAULT_SETTINGS, SettingsCopy(),
                             std::filesystem::copy_options::overwrite_existing, error);
  if (error || files::OpenSettingsFile(SettingsCopy()) != files::SettingsOpen::Opened) return false;
  std::atexit(RemoveSettingsCopy);
  return true;
}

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
  return OpenSettingsCopy() && model::ResetDataModel(1) == 1;
}

const files::ReaderTexts kTexts = {"FIC  FICTICIOS", "Primeros a poner", "Sin asignar o sin aula",
                                   "Sin profesor"};

// Reads a file image as a timetable; a file the reader takes goes into the
// model and is captured again at the length it was read.
void ReadAndApply(std::span<const std::uint8_t> bytes) {
  files::TimetableImage image;
  const files::TimetableReadResult result =
      files::ReadTimetableImage(bytes, files::ValidateParameterBlock, kTexts, image);
  if (result.fault != 0) return;
  const std::vector<std::uint8_t> read = files::SerializeTimetableImage(image);
  files::ApplyTimetableImage(std::move(image));
  files::TimetableImage again;
  if (!files::CaptureTimetableImage(again)) __builtin_trap();
  if (files::SerializeTimetableImage(again).size() != read.size()) __builtin_trap();
}

// The chain from step `first` on, in memory; what it makes is read.
void Upgrade(const std::uint8_t* data, std::size_t size, int first) {
  files::upgrade::Bytes image(data, data + size);
  for (int step = first; step <= files::upgrade::kLastStep; ++step) {
    files::upgrade::Bytes out;
    if (files::upgrade::kUpgradeChain[static_cast<std::size_t>(step)](image, out) != 0) return;
    image = std::move(out);
  }
  ReadAndApply(image);
}

// The data file read into an empty school, every element of it added.
void ReadDataFile(std::span<const std::uint8_t> bytes) {
  if (model::ResetDataModel(1) != 1) __builtin_trap();
  platform::SetMessageBoxRecorder([](const platform::MessageBoxSpec&) { return platform::kAnswerYes; });
  if (files::LoadDataFileImage(bytes) == 1) {
    files::TimetableImage again;
    if (!files::CaptureTimetableImage(again)) __builtin_trap();
  }
  platform::SetMessageBoxRecorder([](const platform::MessageBoxSpec&) { return platform::kAnswerOk; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool prepared = Prepare();
  if (!prepared) __builtin_trap();
  if (size >= 2) {
    // The walks of the element and data files see the same bytes.
    files::SectionMeasure measure;
    files::MeasureDataFileSections({data, size}, data[1] % 7, measure);
  }
  ReadAndApply({data, size});
  if (size >= 2 && data[1] == files::kDataFileKind) ReadDataFile({data, size});
  if (size >= 2 && data[1] == files::kTimetableKind && data[0] >= 7 && data[0] <= 18) {
    Upgrade(data, size, files::upgrade::FirstStepOfVersion(data[0]));
  }
  for (int legacy = 0; legacy <= 4; ++legacy) Upgrade(data, size, legacy);
  return 0;
}
