// The small formats the common reader and writer serve themselves: the notes
// text, the print fonts, the colour tables and their JASC palette, and the
// classes of the teachers as text.
#include <algorithm>
#include <cassert>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "services/byte_fields.h"
#include "files/byte_buffers.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "files/files.h"
#include "files/small_formats.h"
#include "files/records_text.h"
#include "files/timetable_measure.h"
#include "files/timetable_reader.h"
#include "model/model.h"
#include "model/lists/unit_entry.h"
#include "services/print_fonts.h"
#include "platform/text1252.h"

namespace files {
namespace {

// Converts each small format between file bytes and the tables in memory. The Load methods take
// the whole file, check it and return 1 on success or 0 otherwise; their counterparts build the
// bytes to be written. Notes, print labels and room lists live in state shared for the whole run,
// while the colour tables pass through the settings. The text exports go one way only and replace
// internal numbers by order positions. Their records come from the current selection, unless
// SaveRecordsText has set a list of its own for the length of one save.
constexpr int kStrSubjectCount = 5316;
constexpr int kStrGroupCount = 5317;
constexpr int kStrDiffersFrom = 5318;
constexpr int kStrMayBeWrong = 5319;
constexpr int kColourSectionSize = kColourRecordSize * kColourRecordCount;  // 1,344
constexpr int kCheckedColourFirst = 64;   // entries 64..143 hold colours only
constexpr int kCheckedColourEnd = 144;
constexpr std::string_view kPaletteHead = "JASC-PAL\r\n0100\r\n";
constexpr std::string_view kPaletteCount = "256\r\n";
constexpr std::size_t kPaletteMinimum = 30;
constexpr int kPaletteColours = 256;

int Refuse(int id) {
  services::ShowErrorById(id);
  return 0;
}

// The wrong length of a fixed-size file, named when LoadDataFile reads it.
int RefuseLength() {
  ReportWrongLength(PathBeingRead());
  return 0;
}

void AppendText(Bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

}  // namespace

// Gives -1 at the end of the text and -2 when no digit stands at position, which then does not
// move. Otherwise position ends on the next digit or at the end: from "255 10" the first call
// returns 255 and leaves position on the 1.
int ReadDecimalNumber(std::string_view text, std::size_t& position) {
  if (position >= text.size()) return -1;
  if (text[position] < '0' || text[position] > '9') return -2;
  long long value = 0;
  while (position < text.size() && text[position] >= '0' && text[position] <= '9') {
    // The cap keeps a long run of digits within int while the loop still consumes all of it; a
    // capped value is far above 255, so a colour part is refused.
    value = std::min<long long>(value * 10 + (text[position] - '0'), 1 << 30);
    ++position;
  }
  while (position < text.size() && (text[position] < '0' || text[position] > '9')) ++position;
  return static_cast<int>(value);
}

int LoadNotesText(std::span<const std::uint8_t> bytes) {
  std::string text;
  // CheckNotesText returns 0 for acceptable notes and otherwise the number of the message to show.
  // The stored notes are replaced only after it has passed.
  if (const int refused = CheckNotesText(bytes, text); refused != 0) return Refuse(refused);
  TimetableFile().notesText = std::move(text);
  NotifyNotesTextChanged();
  return 1;
}

// Appends to out without clearing it and returns the number of bytes added, so empty notes give 0.
int WriteNotesText(std::vector<std::uint8_t>& out) {
  if (Notifications().collectNotesText) Notifications().collectNotesText();
  const std::string& text = TimetableFile().notesText;
  out.insert(out.end(), text.begin(), text.end());
  return static_cast<int>(text.size());
}

int LoadPrintFonts(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != kPrintFontFileSize) return RefuseLength();
  std::copy(bytes.begin(), bytes.end(), services::PrintFontBlock().begin());
  return 1;
}

Bytes PrintFontsBytes() {
  const auto& fonts = services::PrintFontBlock();
  // Only the first kPrintFontFileSize bytes of the block belong to the file, the same length
  // LoadPrintFonts insists on.
  return Bytes(fonts.begin(), fonts.begin() + kPrintFontFileSize);
}

// Print labels: version and kind bytes, then 20 labels of 16 bytes, each
// ended by a zero byte.
int LoadPrintLabels(std::span<const std::uint8_t> bytes) {
  auto& labels = PrintLabels();
  if (bytes.size() != 2 + labels.size()) return RefuseLength();
  for (std::size_t label = 0; label < labels.size(); label += kPrintLabelSize) {
    // The last byte of each label must be its zero: for the first label that is byte 2 + 0 + 16 -
    // 1 = 17. All labels are checked before the copy, so a refused file leaves the present ones in
    // place.
    if (bytes[2 + label + kPrintLabelSize - 1] != 0) return Refuse(kMsgDataError);
  }
  std::copy(bytes.begin() + 2, bytes.end(), labels.begin());
  return 1;
}

Bytes PrintLabelsBytes() {
  const auto& labels = PrintLabels();
  Bytes out(2 + labels.size());
  out[0] = kCurrentVersion;
  out[1] = static_cast<std::uint8_t>(kKindPrintLabels);
  std::copy(labels.begin(), labels.end(), out.begin() + 2);
  return out;
}

// The labels the printed reports use until the user changes or loads them
// (code page 1252).
constexpr const char* kDefaultPrintLabels[kPrintLabelCount] = {
    "Asignatura", "Grupo", "Aula", "Profesor", "Asignaturas", "Profesores", "D\xED" "a", "Hora", "Tutor", "Lunes",
    "Martes", "Mi\xE9rc.", "Jueves", "Viernes", "S\xE1" "bado", "Domingo", "Sustituciones", "ausente", "sustituto",
    "Cargo"};

// The table is filled on first use and then shared by reference, so a change lasts for the rest of
// the run. Zero filling ends each default text, which is why it must be shorter than a label.
std::array<std::uint8_t, kPrintLabelCount * kPrintLabelSize>& PrintLabels() {
  static std::array<std::uint8_t, kPrintLabelCount * kPrintLabelSize> labels = [] {
    std::array<std::uint8_t, kPrintLabelCount * kPrintLabelSize> defaults{};
    for (int i = 0; i < kPrintLabelCount; ++i) {
      const std::string_view text = kDefaultPrintLabels[i];
      assert(text.size() < kPrintLabelSize);
      std::copy(text.begin(), text.end(), defaults.begin() + i * kPrintLabelSize);
    }
    return defaults;
  }();
  return labels;
}

std::string ShortWeekdayName(int weekday) {
  constexpr int kFirstWeekdayLabel = 9;
  // Weekday 0 is Monday and 6 is Sunday. Weekday 2 selects label 11, at byte 176, which is
  // "Miérc." by default; strnlen keeps the read inside the 16 bytes of the label.
  const auto* label = reinterpret_cast<const char*>(PrintLabels().data() + (kFirstWeekdayLabel + weekday) * kPrintLabelSize);
  return platform::Utf8From1252(std::string_view(label, strnlen(label, kPrintLabelSize)));
}

RoomListTables& RoomLists() {
  static RoomListTables tables;
  return tables;
}

// Room lists of subjects and groups: version, kind, the group count G, then
// S rows for the subjects and G rows for the groups, S taken from the length.
int LoadRoomLists(std::span<const std::uint8_t> bytes) {
  // The length must be three bytes plus whole rows, with at least as many rows as the groups
  // declared. With 30 rows and a third byte of 12, 18 rows are left for the subjects.
  if (bytes.size() < 3 || (bytes.size() - 3) % kRoomListSize != 0 ||
      (bytes.size() - 3) / kRoomListSize < bytes[2]) {
    return RefuseLength();
  }
  const int groups = bytes[2];
  const int subjects = static_cast<int>((bytes.size() - 3) / kRoomListSize) - groups;
  const int currentSubjects = model::ElementCountOfKind(model::kSubjects);
  const int currentGroups = model::ElementCountOfKind(model::kGroups);
  std::string differences;
  for (const auto& [id, count, current] : {std::tuple{kStrSubjectCount, subjects, currentSubjects},
                                           std::tuple{kStrGroupCount, groups, currentGroups}}) {
    // Differing counts do not refuse the file; they are gathered into one question, and declining
    // it leaves the tables untouched.
    if (count == current) continue;
    differences += services::LoadResString(id) + std::to_string(count) + services::LoadResString(kStrDiffersFrom) +
                   std::to_string(current) + "\n";
  }
  if (!differences.empty()) {
    differences.pop_back();
    if (services::AskYesNoWithLines(services::kStrContinue, services::kStyleQuestion, kStrMayBeWrong, differences) != platform::kAnswerYes) {
      return 0;
    }
  }
  RoomListTables& tables = RoomLists();
  // The tables take the sizes of the current model, not of the file. If the file has 18 subjects
  // and the model 20, the last two rows stay zero; surplus rows of the file are ignored.
  tables.subjects.assign(static_cast<std::size_t>(currentSubjects) * kRoomListSize, 0);
  tables.groups.assign(static_cast<std::size_t>(currentGroups) * kRoomListSize, 0);
  const auto subjectRows = bytes.subspan(3, static_cast<std::size_t>(std::min(subjects, currentSubjects)) * kRoomListSize);
  // The group rows start after all the subject rows of the file, including those that were not
  // taken over.
  const auto groupRows = bytes.subspan(3 + static_cast<std::size_t>(subjects) * kRoomListSize,
                                       static_cast<std::size_t>(std::min(groups, currentGroups)) * kRoomListSize);
  const int rooms = model::ElementCountOfKind(model::kRooms);
  // Room numbers count from 0, so the number of rooms is itself already out of range. Only the
  // rows to be copied are tested.
  const auto roomMissing = [rooms](std::uint8_t room) { return room >= rooms; };
  if (std::any_of(subjectRows.begin(), subjectRows.end(), roomMissing) ||
      std::any_of(groupRows.begin(), groupRows.end(), roomMissing)) {
    // A room that does not exist leaves both tables zeroed at their new sizes; the earlier lists
    // are not brought back.
    tables.subjects.assign(tables.subjects.size(), 0);
    tables.groups.assign(tables.groups.size(), 0);
    return Refuse(kMsgDataError);
  }
  std::copy(subjectRows.begin(), subjectRows.end(), tables.subjects.begin());
  std::copy(groupRows.begin(), groupRows.end(), tables.groups.begin());
  return 1;
}

Bytes RoomListsBytes() {
  const int subjects = model::ElementCountOfKind(model::kSubjects);
  const int groups = model::ElementCountOfKind(model::kGroups);
  Bytes out = {kCurrentVersion, static_cast<std::uint8_t>(kKindRoomLists), static_cast<std::uint8_t>(groups)};
  for (const auto& [table, rows] : {std::pair{&RoomLists().subjects, subjects}, std::pair{&RoomLists().groups, groups}}) {
    Bytes part(static_cast<std::size_t>(rows) * kRoomListSize, 0);
    // The model may have grown or shrunk since the table was sized: missing rows are written as
    // zeros and surplus ones dropped, so the length fits the counts of the model.
    std::copy_n(table->begin(), std::min(part.size(), table->size()), part.begin());
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

int LoadColourTables(std::span<const std::uint8_t> bytes) {
  if (bytes.size() != static_cast<std::size_t>(kColourSectionSize)) return RefuseLength();
  for (int entry = kCheckedColourFirst; entry < kCheckedColourEnd; ++entry) {
    // An entry is four bytes, so entry 64 is tested at byte 259. The test comes before
    // WriteSettings, and a refused file therefore never reaches the settings.
    if (bytes[4 * entry + 3] != 0) return Refuse(kMsgDataError);
  }
  if (!WriteSettings(kColourTablesOffset, bytes) || !LoadColourValues()) return 0;
  // The remainder keeps the set within 0 to 3, the four records at the start of the section; set 2
  // begins two records in. The active set is read back from the settings, so they must be written
  // first.
  const int set = services::pref::Byte(services::pref::kActiveColourSet) % 4;
  return ReadSettings(kColourTablesOffset + kColourRecordSize * set, services::ShellState().activeColourSet) ? 1 : 0;
}

std::optional<Bytes> ColourTablesBytes() {
  Bytes bytes(kColourSectionSize);
  // The bytes come from the settings, so SaveColourValues has to run before they are read. A
  // failure of either step gives no bytes at all.
  if (!SaveColourValues() || !ReadSettings(kColourTablesOffset, bytes)) return std::nullopt;
  return bytes;
}

// The colours of the four colour tables (entries 80 to 335 of the section),
// red, green and blue from the low byte up, as many as the file declares (at
// most 256); the tables change only when every declared colour is whole,
// so a number running into the end of the file counts as cut.
int LoadPalette(std::span<const std::uint8_t> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (text.size() <= kPaletteMinimum || text.substr(0, kPaletteHead.size()) != kPaletteHead) {
    return Refuse(kMsgDataError);
  }
  std::size_t position = kPaletteHead.size();
  const int declared = ReadDecimalNumber(text, position);
  if (declared < 1) return Refuse(kMsgDataError);
  std::vector<std::int32_t> colours;
  // A count of 300 reads 256 colours; a count of 16 replaces the first 16 and leaves the rest of
  // the tables alone.
  for (int colour = 0; colour < std::min(declared, kPaletteColours); ++colour) {
    int rgb[3] = {};
    for (int& part : rgb) {
      part = ReadDecimalNumber(text, position);
      // Text ending in "25" could be the start of "255", so the last number needs some character
      // after it.
      const bool cutAtTheEnd = position == text.size() && text.back() >= '0' && text.back() <= '9';
      if (part < 0 || part > 255 || cutAtTheEnd) return Refuse(kMsgDataError);
    }
    // Red 255, green 128 and blue 0 give 255 + 128 * 256 = 33023; the top byte stays zero.
    colours.push_back(rgb[0] | (rgb[1] << 8) | (rgb[2] << 16));
  }
  auto& tables = services::ShellState().colourTables;
  for (std::size_t colour = 0; colour < colours.size(); ++colour) services::WriteI32(tables.data() + 4 * colour, colours[colour]);
  return 1;
}

Bytes PaletteBytes() {
  std::string text(kPaletteHead);
  text += kPaletteCount;
  const auto& tables = services::ShellState().colourTables;
  for (int colour = 0; colour < kPaletteColours; ++colour) {
    const std::uint8_t* c = tables.data() + 4 * colour;
    // The line end after the last colour also lets LoadPalette accept the file, since a final
    // digit would count as cut.
    text += std::to_string(c[0]) + " " + std::to_string(c[1]) + " " + std::to_string(c[2]) + "\r\n";
  }
  return Bytes(text.begin(), text.end());
}

// One line per teacher with classes: the teacher's number, then a comma and
// the number of the subject of each class.
std::optional<Bytes> TeacherClassesText() {
  const Bytes& lists = model::Model().registry.tables[model::kTeacherClassListTable];
  std::vector<std::string> subjects(model::kTeacherClassListCount);
  // The walk supplies internal numbers: the teacher indexes the collected lines, while the subject
  // is turned into its order position for the text.
  const auto addSubject = [&subjects](int teacher, int subject, int) {
    subjects[teacher] += "," + std::to_string(model::OrderPositionOf(model::kSubjects, subject));
  };
  if (WalkTeacherClassLists(lists, addSubject) == 0) {
    services::ShowErrorById(kMsgDataError);
    return std::nullopt;
  }
  Bytes out;
  for (int teacher = 0; teacher < model::kTeacherClassListCount; ++teacher) {
    // Teachers without classes get no line. A teacher in position 3 with subjects 5 and 12 gives
    // "3,5,12".
    if (subjects[teacher].empty()) continue;
    AppendText(out, std::to_string(model::OrderPositionOf(model::kTeachers, teacher)) + subjects[teacher] + "\r\n");
  }
  return out;
}

namespace {

// The blocks or units SaveRecordsText hands to the writer, in place of the
// listed ones, while its save dialog runs.
std::optional<std::vector<int>>& RecordsForText() {
  static std::optional<std::vector<int>> records;
  return records;
}

}  // namespace

std::vector<int> SelectedListRecords(int list) {
  // A list set by SaveRecordsText comes first, even when it is empty; then the parked selection
  // for units, and for blocks the listener's selection, or nothing without a listener.
  const std::vector<int> selected = RecordsForText()                ? *RecordsForText()
                                    : list == model::kUnitTable     ? model::UnitsOfParkedSelection()
                                    : Notifications().currentSelection ? Notifications().currentSelection(list)
                                                                       : std::vector<int>{};
  std::vector<int> valid;
  for (int number : selected) {
    // Numbers that are no longer valid are dropped silently; the order and any repeated numbers
    // stay.
    if (list == model::kBlockTable ? model::IsValidBlock(number) : model::IsValidUnit(number)) valid.push_back(number);
  }
  return valid;
}

std::optional<Bytes> SelectedRecordsText(int kind) {
  const int list = kind == kKindBlocksText ? model::kBlockTable : model::kUnitTable;
  Bytes out;
  for (int number : SelectedListRecords(list)) {
    std::string line;
    model::UnpackedUnitEntry e{};
    for (model::ConstWords entry = model::EntriesOfUnitOrBlock(number, list); model::UnpackUnitEntry(entry, &e);
         entry = model::NextEntry(entry)) {
      // The doubled comma marks where a new entry starts, since the number of groups varies:
      // "4,2,7,1,3,,5,2,7,1" is one entry with groups 1 and 3 and another with group 1.
      if (!line.empty()) line += ",,";
      line += std::to_string(model::OrderPositionOf(model::kSubjects, e.subject)) + "," +
              std::to_string(model::OrderPositionOf(model::kTeachers, e.teacher)) + "," +
              std::to_string(model::OrderPositionOf(model::kRooms, e.room));
      for (model::ConstWords group = model::EntryGroups(entry); services::ReadU16(group) != model::kEndWord;
           group += model::kWordBytes) {
        line += "," + std::to_string(model::OrderPositionOf(model::kGroups, services::ReadU16(group)));
      }
    }
    // The line is written even if the record has no entries, so each valid record keeps a line of
    // its own.
    AppendText(out, line + "\r\n");
  }
  return out;
}

int SaveRecordsText(platform::WindowHandle owner, int kind, std::vector<int> numbers) {
  constexpr int kModeSaveAs = 3;
  RecordsForText() = std::move(numbers);
  const int saved = ChooseDataFile(owner, kind, kModeSaveAs);
  // The list must be cleared after a cancelled or failed save too, or later exports would go on
  // using it instead of the selection.
  RecordsForText().reset();
  return saved;
}

}  // namespace files
