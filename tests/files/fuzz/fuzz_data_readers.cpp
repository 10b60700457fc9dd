// Fuzz target of the readers of the other files a user opens: any bytes are
// read as an element file of each kind (in place of the elements and
// appended to them), a substitutions file, an environment file, the small
// formats (notes text, print labels, room lists, print fonts, colour tables,
// palette), the text import in both variants, another timetable's file and
// the settings file. Every question is answered yes, so that the readers go
// as far as the bytes let them; each starts from an empty school.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "files/data_kinds.h"
#include "files/element_files.h"
#include "files/element_text_import.h"
#include "files/other_timetable.h"
#include "files/settings_file.h"
#include "files/substitutions_file.h"
#include "files/timetable_environment.h"
#include "model/model.h"
#include "platform/application.h"
#include "platform/msgbox_record.h"

namespace {

std::filesystem::path FuzzFile(const char* name) {
  return std::filesystem::temp_directory_path() / ("vako_fuzz_" + std::to_string(::getpid()) + "_" + name);
}

// A copy of the default settings file of the build, whose parameter bounds
// the readers check environment files against, as the program does.
const std::filesystem::path& SettingsCopy() {
  static const std::filesystem::path path = FuzzFile("settings.inw");
  return path;
}

bool OpenSettingsCopy() {
  files::CloseSettingsFile();
  return files::OpenSettingsFile(SettingsCopy().string()) == files::SettingsOpen::Opened;
}

void RemoveFuzzFiles() {
  files::CloseSettingsFile();
  for (const char* name : {"settings.inw", "fuzzed.inw", "other.tod"}) std::filesystem::remove(FuzzFile(name));
}

bool Prepare() {
  static int argc = 1;
  static char name[] = "fuzz_data_readers";
  static char* argv[] = {name, nullptr};
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  platform::InitApplication(argc, argv);
  std::atexit(platform::ShutdownApplication);  // before the window system's statics go
  platform::SetMessageBoxRecorder([](const platform::MessageBoxSpec&) { return platform::kAnswerYes; });
  std::error_code error;
  std::filesystem::copy_file(VAKO_DEFAULT_SETTINGS, SettingsCopy(), std::filesystem::copy_options::overwrite_existing,
                             error);
  if (error || !OpenSettingsCopy()) return false;
  std::atexit(RemoveFuzzFiles);
  return true;
}

void EmptySchool() {
  if (model::ResetDataModel(1) != 1) __builtin_trap();
}

bool WriteFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

void ReadElementFiles(std::span<const std::uint8_t> bytes) {
  for (int kind = files::kKindFirstElementFile; kind <= files::kKindLastElementFile; ++kind) {
    EmptySchool();
    files::LoadElementFile(bytes, kind);
    files::AppendElementFile(bytes, kind);
  }
}

void ReadSmallFormats(std::span<const std::uint8_t> bytes) {
  EmptySchool();
  files::LoadEnvironment(bytes);
  files::LoadNotesText(bytes);
  files::LoadPrintLabels(bytes);
  files::LoadRoomLists(bytes);
  files::LoadPrintFonts(bytes);
  files::LoadColourTables(bytes);
  files::LoadPalette(bytes);
}

void ImportText(std::span<const std::uint8_t> bytes) {
  const std::vector<std::uint8_t> text(bytes.begin(), bytes.end());
  for (int variant : {0, 1}) {
    EmptySchool();
    files::ImportElementText(text, variant);
  }
}

// The bytes as the settings file the program starts with; the build's copy
// is open again afterwards.
void ReadSettingsFile(std::span<const std::uint8_t> bytes) {
  const std::filesystem::path path = FuzzFile("fuzzed.inw");
  if (!WriteFile(path, bytes)) __builtin_trap();
  files::CloseSettingsFile();
  if (files::OpenSettingsFile(path.string()) == files::SettingsOpen::Opened && files::ReadStartupSettings()) {
    files::LoadColourValues();
    files::ParameterBounds bounds;
    for (int n = 0; n < 256 && files::ReadParameterBounds(n, bounds); ++n) {
    }
  }
  if (!OpenSettingsCopy()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool prepared = Prepare();
  if (!prepared) __builtin_trap();
  const std::span<const std::uint8_t> bytes(data, size);
  ReadElementFiles(bytes);
  EmptySchool();
  files::ReadSubstitutionsFile(bytes);
  ReadSmallFormats(bytes);
  ImportText(bytes);
  const std::filesystem::path other = FuzzFile("other.tod");
  if (!WriteFile(other, bytes)) __builtin_trap();
  EmptySchool();
  files::ReadOtherTimetableFile(other.string());
  ReadSettingsFile(bytes);
  return 0;
}
