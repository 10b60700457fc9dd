/*
 * Sets up a small school, a scratch code folder and scripted dialogs for the interchange tests,
 * then reads back what an import did to them. The model, the timetable file and the shell state
 * are shared by the whole process, so SetUp puts them in a known state and TearDown empties what a
 * later test would inherit. An import goes through a real file and the ordinary data-file loader;
 * a refusal is checked by taking a SchoolState before it and comparing afterwards.
 */
#include "interchange_fixture.h"

#include <fstream>
#include <iterator>

#include "files/admin_codes.h"
#include "files/files.h"
#include "files/settings_file.h"
#include "files/timetable_state.h"
#include "model/model.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/message_boxes.h"
#include "platform/text1252.h"
#include "services/byte_fields.h"
#include "services/shell_state.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/test_paths.h"

namespace interchangetest {

void CodesTest::SetUp() {
  // The search dialog keeps its history in the settings file.
  const std::filesystem::path settings = folder_ / files::kSettingsFileName;
  // Tests write to this copy, not to the default settings. copy_file throws if the target exists,
  // so the folder must be fresh.
  std::filesystem::copy_file(test_paths::DefaultSettings(), settings);
  ASSERT_EQ(files::OpenSettingsFile(settings.string()), files::SettingsOpen::Opened);
  fixtures::NewSchool(5, 6, 7);
  files::TimetableFile().adminCodes.fill(0);
  for (auto& pool : files::TimetableFile().codeRecords) pool.clear();
  services::ShellState().currentFilePath = (folder_ / "colegio").string();
  // Cleared after the school is built, so that a test sees just the bits its own actions set.
  model::Model().modifiedFlags = 0;
  platform::driver::ClearShownMessageBoxes();
  platform::driver::ClearShownChoosers();
  platform::driver::ClearDialogScripts();
}

void CodesTest::TearDown() {
  // Looked at before the scripts are cleared: a dialog no script expected fails the test even if
  // its body passed.
  EXPECT_TRUE(platform::driver::UnscriptedDialogs().empty());
  platform::driver::ClearDialogScripts();
  files::TimetableFile().adminCodes.fill(0);
  files::TimetableFile().courseRecords.clear();
  files::TimetableFile().notesText.clear();
  // The count lies in the model's header and the records in the timetable file, so both are reset
  // together.
  services::WriteI32(model::Model().header.data() + model::kCourseCountOffset, 0);
  services::ShellState().currentFilePath.clear();
  files::CloseSettingsFile();
}

// A failed ASSERT here returns from this helper alone; the calling test runs on.
void CodesTest::UseCodeSet(int system, const std::filesystem::path& folder, const std::string& name) {
  files::SetCodeSetNumber(3);
  files::SetAdministrationSystem(system);
  ASSERT_TRUE(files::SetCodeFilesBaseName((folder / name).string()));
}

// Replaces a table of the same name. Binary mode keeps line feeds as single bytes, which
// fixed-width records depend on.
void CodesTest::WriteTable(const std::filesystem::path& folder, const std::string& fileName, const std::string& bytes) {
  std::filesystem::create_directories(folder);
  std::ofstream(folder / fileName, std::ios::binary) << bytes;
}

// Each course takes 100 blank-filled bytes with its code first: {"1PRI", "2PRI"} gives 200 bytes,
// codes at 0 and 100, and a count of 2. A code must fit in its 100 bytes.
void CodesTest::SetCourses(const std::vector<std::string>& codes) {
  std::vector<std::uint8_t>& records = files::TimetableFile().courseRecords;
  records.assign(codes.size() * 100, ' ');
  for (std::size_t c = 0; c < codes.size(); ++c) std::copy(codes[c].begin(), codes[c].end(), records.begin() + static_cast<std::ptrdiff_t>(c * 100));
  services::WriteI32(model::Model().header.data() + model::kCourseCountOffset, static_cast<int>(codes.size()));
}

int CodesTest::AddCoded(int kind, const std::string& code, int course) {
  const int element = fixtures::AddElement(kind, "E" + std::to_string(model::ElementCountOfKind(kind)), "Elemento");
  model::Record record = model::ElementRecordAt(kind, element);
  std::string field = code;
  // Also cuts a longer code, so the copy stays within the field.
  field.resize(model::kCodeLength, ' ');
  std::copy(field.begin(), field.end(), record + model::kCodeOffset);
  // For other kinds the course is ignored.
  if (kind == model::kSubjects || kind == model::kGroups) model::SetCourseLink(record, course);
  return element;
}

std::vector<std::string> CodesTest::Texts() const {
  std::vector<std::string> texts;
  for (const auto& box : platform::driver::ShownMessageBoxes()) texts.push_back(box.text);
  return texts;
}

void ImportTest::SetUp() {
  CodesTest::SetUp();
  exportFile_ = folder_ / "export.xml";
  codes_ = folder_ / "codigos";
  // Made empty, so any file found in it later came from the test.
  std::filesystem::create_directories(codes_);
}

int ImportTest::Import(const std::string& text, int kind, bool chooseFolder) {
  // The temporary stream closes at the end of this statement, so the loader finds the file
  // complete.
  std::ofstream(exportFile_, std::ios::binary) << platform::Cp1252FromUtf8(text);
  platform::driver::ScriptChooserAnswers({chooseFolder ? platform::driver::AnswerPath(codes_ / "vako_.txt")
                                                       : platform::driver::AnswerCancel()});
  return files::LoadDataFile(kind, exportFile_.string());
}

// A missing table reads as an empty string, just like an empty one.
std::string ImportTest::Table(const std::string& name) const {
  std::ifstream in(codes_ / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Trailing blanks are kept, so expected values need padding to the full field.
std::string ImportTest::ElementText(int kind, int element, int offset, int length) const {
  const model::Record r = model::ElementRecordAt(kind, element);
  return std::string(reinterpret_cast<const char*>(r + offset), static_cast<std::size_t>(length));
}

std::string ImportTest::Name(int kind, int element) const { return ElementText(kind, element, model::kNameOffset, model::kNameLength); }

std::string ImportTest::Abbreviation(int kind, int element) const {
  return ElementText(kind, element, model::kAbbreviationOffset, model::kAbbreviationLength);
}

std::string ImportTest::Code(int kind, int element) const { return ElementText(kind, element, model::kCodeOffset, model::kCodeLength); }

SchoolState SchoolState::Now() {
  SchoolState s;
  for (int kind = 0; kind < model::kElementKindCount; ++kind) s.counts.push_back(model::ElementCountOfKind(kind));
  s.units = model::UnitCount();
  s.modifiedFlags = model::Model().modifiedFlags;
  // Age 0 is the newest step; the school needs at least one behind it, since the slot is -1 when
  // the history is empty.
  s.newest = model::UndoSlot(model::UndoSlotOfAge(0));
  const std::span<const std::uint8_t> section = model::UndoSnapshotSection(0, model::kUndoSectionUnits);
  // The span merely views the undo buffer; the copy keeps the earlier bytes for comparison after
  // an import.
  s.newestUnits.assign(section.begin(), section.end());
  return s;
}

// Uses EXPECT throughout, so one run reports every difference.
void SchoolState::ExpectKept() const {
  const SchoolState now = Now();
  EXPECT_EQ(now.counts, counts);
  EXPECT_EQ(now.units, units);
  EXPECT_EQ(now.modifiedFlags, modifiedFlags);
  EXPECT_EQ(now.newest.age, newest.age);
  EXPECT_EQ(now.newest.action, newest.action);
  EXPECT_EQ(now.newest.length, newest.length);
  EXPECT_EQ(now.newestUnits, newestUnits);
}

// For "<a><b>x</b></a>" the root's closing tag starts at 11, so the one tag cut is 11, after
// "</b>"; thirds and half of the 15 bytes add 5, 7 and 10. The result is neither sorted nor freed
// of duplicates.
std::vector<std::size_t> CutLengths(const std::string& whole) {
  const std::size_t rootClose = whole.rfind("</");
  std::vector<std::size_t> cuts;
  for (std::size_t at = whole.find('>'); at < rootClose; at = whole.find('>', at + 1)) {
    const std::size_t tag = whole.rfind('<', at);
    if (tag == std::string::npos) continue;
    if (whole.compare(tag, 2, "</") == 0 || whole[at - 1] == '/') cuts.push_back(at + 1);
  }
  for (const std::size_t inside : {whole.size() / 3, whole.size() / 2, 2 * whole.size() / 3}) cuts.push_back(inside);
  return cuts;
}

// The identifier has bytes 1 to 60 and the name 62 to 111; a longer name would lengthen the
// record.
std::string SagaRecord(const std::string& id, const std::string& name) {
  std::string record(112, ' ');
  record[0] = static_cast<char>(id.size());
  record.replace(1, id.size(), id);
  record[61] = static_cast<char>(name.size());
  record.replace(62, name.size(), name);
  return record;
}

std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

std::string Record(int length, const std::vector<std::pair<int, std::string>>& fields, bool lineFeed) {
  std::string record(static_cast<std::size_t>(length), ' ');
  for (const auto& [offset, text] : fields) {
    // Converted before placing, because offsets count code page bytes: "ñ" takes one here but two
    // in UTF-8.
    const std::string bytes = platform::Cp1252FromUtf8(text);
    record.replace(static_cast<std::size_t>(offset), bytes.size(), bytes);
  }
  // Overwrites the last byte instead of adding one, so a 23-byte record leaves 22 for fields.
  if (lineFeed) record.back() = '\n';
  return record;
}

}  // namespace interchangetest
