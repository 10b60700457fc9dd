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

#include "files/comma_separated_import.h"
#include "files/data_kinds.h"
#include "files/element_files.h"
#include "files/element_text_import.h"
#include "files/other_timetable.h"
#include "files/settings_file.h"
#include "files/substitutions_file.h"
#include "files/timetable_environment.h"
#include "files/xml_scanner.h"
#include "model/model.h"
#include "tests/files/fuzz/fuzz_program.h"

namespace {

using fuzzing::FuzzFile;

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
  fuzzing::StartFuzzProgram("fuzz_data_readers");
  if (!fuzzing::CopyDefaultSettings(SettingsCopy()) || !OpenSettingsCopy()) return false;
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

// Every element of the ITACA tags the import and the timetable reader look
// for: its values trimmed, decoded and read as times, as the readers do.
void ScanXmlElements(std::span<const std::uint8_t> bytes) {
  constexpr struct {
    int tag;
    int count;
  } kElements[] = {{10850, 12}, {10864, 8}, {10880, 4}, {10712, 4}, {10728, 5}, {10890, 3},
                   {10740, 2},  {10700, 5}, {10707, 3}, {10718, 2}, {10722, 4}, {10735, 3}};
  constexpr std::size_t kPadding = 256;  // the zero bytes the readers may look past the end
  std::vector<std::uint8_t> text(bytes.begin(), bytes.end());
  text.resize(bytes.size() + kPadding, 0);
  for (const auto& element : kElements) {
    std::size_t starts[12] = {};
    std::size_t lengths[12] = {};
    for (std::size_t at = 0;;) {
      at = files::FindXmlElement(text.data(), at, bytes.size(), element.tag, element.count, starts, lengths);
      if (at >= bytes.size()) break;
      files::TrimValueLengths(text.data(), starts, element.count, lengths);
      for (int i = 0; i < element.count; ++i) {
        if (starts[i] + lengths[i] > bytes.size()) __builtin_trap();
        files::ParseTimeText(text.data() + starts[i]);
        std::vector<std::uint8_t> value(text.begin() + static_cast<std::ptrdiff_t>(starts[i]),
                                        text.begin() + static_cast<std::ptrdiff_t>(starts[i] + lengths[i]));
        if (files::DecodeXmlText(value.data(), value.size()) > value.size()) __builtin_trap();
      }
    }
  }
}

void ReadCommaSeparated(std::span<const std::uint8_t> bytes, int selector) {
  constexpr int kKinds[] = {files::kKindTeacherClassesText, files::kKindBlocksText, files::kKindUnitsText};
  EmptySchool();
  files::ReadCommaSeparatedText(bytes, kKinds[selector % 3], [](const std::string&) { return 0; });
}

// The interchange reader the first byte selects, on the bytes after it.
void ReadInterchangeText(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return;
  const int selector = bytes[0];
  if (selector % 2 == 0) {
    ScanXmlElements(bytes.subspan(1));
  } else {
    ReadCommaSeparated(bytes.subspan(1), selector / 2);
  }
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
  ReadInterchangeText(bytes);
  return 0;
}
