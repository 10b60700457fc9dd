// Fuzz target of the files the administration imports and two commands read
// byte by byte: the bytes after the first are read, as the first byte
// chooses, as a Séneca (or Rayuela) export and as a Delphos export through
// the shared record loop, as a SAGA export by its sections (checking
// readers take every group, record, field and entry and prove each value
// lies in the text), as a Séneca timetable walked block by block and session
// by session, as a file of a SICE set (its header checked, its data
// and time slot lines found), as room requests against the fixture school,
// or as a form template whose questions are answered. Every message box is
// answered yes.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/delphos_export_shape.h"
#include "files/form_template.h"
#include "files/room_request_file.h"
#include "files/saga_export_shape.h"
#include "files/seneca_export_shape.h"
#include "files/seneca_timetable_text.h"
#include "files/settings_file.h"
#include "files/sice_export_file.h"
#include "files/tagged_export.h"
#include "files/timetable_model.h"
#include "files/timetable_reader.h"
#include "files/xml_root.h"
#include "model/model.h"
#include "tests/files/fuzz/fuzz_program.h"

namespace {

std::filesystem::path SettingsCopy() { return fuzzing::FuzzFile("settings.inw"); }

void RemoveSettingsCopy() {
  files::CloseSettingsFile();
  std::filesystem::remove(SettingsCopy());
}

// The fixture school, so that room requests meet real elements.
bool LoadSchool() {
  std::ifstream in(VAKO_FUZZ_SCHOOL, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const files::ReaderTexts texts = {"FIC  FICTICIOS", "Primeros a poner", "Sin asignar o sin aula", "Sin profesor"};
  files::TimetableImage image;
  if (bytes.empty() || files::ReadTimetableImage(bytes, files::ValidateParameterBlock, texts, image).fault != 0) return false;
  files::ApplyTimetableImage(std::move(image));
  return true;
}

bool Prepare() {
  fuzzing::StartFuzzProgram("fuzz_import_readers");
  if (!fuzzing::CopyDefaultSettings(SettingsCopy()) ||
      files::OpenSettingsFile(SettingsCopy().string()) != files::SettingsOpen::Opened) {
    return false;
  }
  std::atexit(RemoveSettingsCopy);
  return model::ResetDataModel(1) == 1 && LoadSchool();
}

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

void CheckInside(std::string_view value, std::span<const std::uint8_t> text) {
  const auto* start = reinterpret_cast<const std::uint8_t*>(value.data());
  Check(start >= text.data() && start + value.size() <= text.data() + text.size());
}

// A reader that keeps nothing: each value must lie inside the text, no
// group may hand more records than it announced or held, and the fields of a
// record come in their order. `passOver` makes it pass over every second
// group, as a reader does with a group it has read already.
template <class Shape>
class CheckingReader : public Shape {
 public:
  CheckingReader(std::span<const std::uint8_t> text, bool passOver) : Shape(text), passOver_(passOver) {}

 private:
  files::ImportStop BeginGroup(int /*group*/, int count) override {
    Check(count >= 0);
    count_ = count;
    records_ = 0;
    return passOver_ && (groups_++ % 2) == 1 ? files::ImportStop::Group : files::ImportStop::None;
  }
  void StartRecord(int /*group*/, int record) override {
    Check(record == records_ && record < count_);
    field_ = -1;
  }
  files::ImportStop TakeField(int group, int field, std::string_view value) override {
    CheckInside(value, this->Text());
    Check((field == 0 || field == field_ + 1) && field < this->FieldCount(group));
    field_ = field;
    return files::ImportStop::None;
  }
  void FinishRecord(int group) override {
    Check(field_ == this->FieldCount(group) - 1);
    ++records_;
  }
  void EndGroup(int /*group*/, int announced, int held) override {
    Check(records_ <= held && records_ <= count_ && (announced < 0 ? count_ == 0 : count_ <= announced));
  }

  bool passOver_;
  int groups_ = 0;
  int count_ = 0;
  int records_ = 0;
  int field_ = -1;  // the last field taken
};

template <class Shape>
void ReadExport(std::span<const std::uint8_t> bytes, bool passOver) {
  // The root's closing tag is looked for within the bytes; a root closed
  // has a tag end.
  Check(files::RootElementState(bytes) != files::XmlRoot::Closed || std::find(bytes.begin(), bytes.end(), '>') != bytes.end());
  CheckingReader<Shape> reader(bytes, passOver);
  const files::ImportEnd end = reader.ReadGroups();
  Check(end == files::ImportEnd::Whole || end == files::ImportEnd::Cut);
}

// A SAGA reader that keeps nothing: the sections come in their order, each
// entry inside its section with an identifier of 1 to 60 characters in the
// text, an alias only for an entry that made an element. `refuse` makes
// entries make no element.
class CheckingSagaReader : public files::SagaExportShape {
 public:
  CheckingSagaReader(std::span<const std::uint8_t> text, bool refuse) : SagaExportShape(text), refuse_(refuse) {}

 private:
  bool BeginSection(int kind) override {
    constexpr int kOrder[] = {model::kTeachers, model::kRooms, model::kSubjects, model::kGroups};
    Check(section_ < 4 && kind == kOrder[section_]);
    kind_ = kind;
    ++section_;
    return true;
  }
  bool StartEntry(int kind, std::string_view identifier) override {
    Check(kind == kind_ && !identifier.empty() && identifier.size() <= 60);
    CheckInside(identifier, Text());
    created_ = !refuse_;
    return created_;
  }
  void TakeName(std::string_view name, bool /*abbreviationFromName*/) override { CheckInside(name, Text()); }
  void TakeAlias(std::string_view alias) override {
    Check(created_ && kind_ == model::kTeachers);
    CheckInside(alias, Text());
  }
  bool FinishEntry() override { return true; }
  void EndSection() override {}

  bool refuse_;
  int section_ = 0;
  int kind_ = -1;
  bool created_ = false;
};

// A file of a SICE set as the file of the index: its data lines follow one
// another in the file, no more than it counted, and its time slot lines
// give minutes of a day or none.
void ReadSiceFile(std::span<const std::uint8_t> bytes, int index) {
  const files::SiceExportFile file(bytes);
  int count = 0;
  const std::size_t first = file.CheckSiceFileHeader(index, count);
  if (first == 0) return;
  Check(first < bytes.size() && count >= 1);
  const std::vector<std::string_view> lines = file.DataLines(first);
  Check(!lines.empty() && lines.size() <= static_cast<std::size_t>(count));
  for (const std::string_view line : lines) CheckInside(line, file.Text());
  for (const std::string_view line : file.SlotLines(first)) {
    CheckInside(line, file.Text());
    for (const std::size_t at : {9u, 13u}) {
      const int minutes = files::ParseHhmmMinutes(line.substr(at, 4));
      Check(minutes >= -1 && minutes <= 24 * 60);
    }
  }
}

// A Séneca timetable walked as its reader walks it: each teacher's block
// up to the next, each session's fields in their order from its day on;
// every value lies in the text.
void ReadSenecaTimetable(std::span<const std::uint8_t> bytes) {
  const std::vector<std::uint8_t> text = files::PaddedCopy(bytes);
  const files::SenecaTimetableText timetable(text.data(), bytes.size());
  const std::span<const std::uint8_t> inside(text.data(), bytes.size());
  const std::size_t n = timetable.Size();
  for (std::size_t block = timetable.Find(files::kSenecaSessionEmployee, 0, n); block < n;) {
    const std::size_t end = timetable.Find(files::kSenecaSessionEmployee, block, n);
    Check(end > block);
    CheckInside(timetable.Value(block), inside);
    for (std::size_t day = timetable.Find(files::kSenecaSessionDay, block, end); day < end;
         day = timetable.Find(files::kSenecaSessionDay, day, end)) {
      timetable.Decimal(day);
      std::size_t position = day;
      for (int field = files::kSenecaSessionPeriod; field <= files::kSenecaSessionCourse && position < end; ++field) {
        const std::size_t at = timetable.Find(field, position, end);
        if (at >= end) continue;
        CheckInside(timetable.Value(at), inside);
        if (field == files::kSenecaSessionStart || field == files::kSenecaSessionEnd) timetable.Decimal(at);
        position = at;
      }
    }
    block = end;
  }
}

void ReadRoomRequests(std::span<const std::uint8_t> bytes) {
  std::vector<files::RoomRequest> requests;
  if (!files::ReadRoomRequestFile(bytes, requests)) return;
  Check(files::RoomRequestFileBytes(requests) == std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

void ReadFormTemplate(std::span<const std::uint8_t> bytes) {
  const std::string_view file(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const std::vector<std::optional<std::string>> lines = files::SplitTemplateLines(file);
  const files::TemplateQuestion ask = [](const std::string& question) -> std::optional<std::string> {
    if (question.size() % 2 == 0) return std::nullopt;
    return question;
  };
  for (std::size_t i = 0; i < lines.size() && lines[i]; ++i) {
    Check(lines[i]->size() <= files::kTemplateLineLimit);
    const bool lastOfFile = i + 1 == lines.size() && file.back() != '\n';
    const files::TemplateLine line = files::ParseTemplateLine(*lines[i], lastOfFile, ask);
    Check(line.count >= 0 && line.count <= files::kTemplateNumbers);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool prepared = Prepare();
  if (!prepared) __builtin_trap();
  if (size == 0) return 0;
  const int selector = data[0];
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  const int variant = selector / 7;
  switch (selector % 7) {
    case 0: ReadExport<files::SenecaExportShape>(bytes, variant % 2 == 1); break;
    case 1: ReadExport<files::DelphosExportShape>(bytes, variant % 2 == 1); break;
    case 2: ReadRoomRequests(bytes); break;
    case 3: ReadFormTemplate(bytes); break;
    case 4: CheckingSagaReader(bytes, variant % 2 == 1).ReadSections(); break;
    case 5: ReadSenecaTimetable(bytes); break;
    default: ReadSiceFile(bytes, variant % 6); break;
  }
  return 0;
}
