/*
 * Writes the elements of one kind to a file body and reads them back, either in place of the
 * current ones or behind them. Both readers measure the whole image before changing anything.
 * Loading swaps the table outright when none of the kind's elements is in use; otherwise it
 * matches old elements with new ones, keeps those the user wants and renumbers the references.
 * Merged and appended tables are assembled in a buffer before TakeRecords allocates the new one,
 * and labels, session map, counts and levels are brought into line after that.
 */
#include "files/element_files.h"

#include <algorithm>
#include <cstring>

#include "files/byte_buffers.h"
#include "files/correspondence.h"
#include "files/data_file.h"
#include "files/partial_lists_file.h"
#include "files/data_kinds.h"
#include "files/element_text_import.h"
#include "files/file_messages.h"
#include "files/substitutions_file.h"
#include "files/timetable_layout.h"
#include "files/timetable_measure.h"
#include "files/timetable_state.h"
#include "model/lists/element_renumbering.h"
#include "model/lists/element_use.h"
#include "model/model.h"
#include "platform/text1252.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"

namespace files {
namespace {

constexpr int kStrFiguresIn = 174;
constexpr int kStrKindNames = 2290;  // "La asignatura: " ... "El profesor: "
constexpr int kStrNoCounterpart = 4364;
constexpr int kQuestionLimit = 250;
constexpr int kElementLevelSlots = 64;
constexpr int kHandOrderBit = 0x80;
constexpr int kSortKeyBytes = 8;

struct UseLine {
  int bit;
  int text;
};
constexpr UseLine kUseLines[] = {{model::kUsedInBlocks, 3207},          {model::kUsedInClassLists, 3208},
                                 {model::kUsedInUnits, 3210},           {model::kUsedInSubstitutions, 568},
                                 {model::kUsedInTimetableNotes, 4001}, {model::kUsedInDistribution, 4892}};

// The parts of a measured element file image.
struct ElementFile {
  ConstSpan header;   // its ModelHeader
  ConstSpan labels;   // the kind's 84 counted strings
  ConstSpan records;  // the kind's records (groups: with the extra records after them)
  int count = 0;
  int extra = 0;      // extra group records
};

int StoredCount(ConstSpan header, int index) {
  return services::ReadI32(header.data() + model::kElementCountsOffset + 4 * index);
}

// The file measured whole; nothing after the message of its fault.
std::optional<ElementFile> MeasureElementFileImage(ConstSpan image, int kind) {
  SectionMeasure m;
  int fault = MeasureDataFileSections(image, kind, m);
  // Sections that each measure correctly may still leave bytes behind them; the image has to end
  // exactly where the last section does.
  if (fault == 0 && m.end != image.size()) fault = kStrWrongLength;
  if (fault != 0) {
    services::ShowErrorById(fault);
    return std::nullopt;
  }
  ElementFile file;
  // The three spans point into the image and own nothing, so an ElementFile is valid only as long
  // as the image's bytes are.
  file.header = image.subspan(kHeaderBlocksOffset, kModelHeaderSize);
  file.labels = image.subspan(m.nameListStart, m.nameListLength);
  file.records = image.subspan(m.starts[kind], m.lengths[kind]);
  file.count = StoredCount(file.header, kind);
  file.extra = kind == model::kGroups ? StoredCount(file.header, model::kCountExtraGroups) : 0;
  return file;
}

std::size_t RecordBytes(int kind, int records) {
  return static_cast<std::size_t>(records) * static_cast<std::size_t>(model::RecordSize(kind));
}

// The records of the kind in use, groups with their extra records.
ConstSpan CurrentRecords(int kind) {
  // The extra group records lie directly behind the counted ones in the same table, so one span
  // covers both.
  const int extra = kind == model::kGroups ? model::ElementCount(model::kCountExtraGroups) : 0;
  return {model::TableData(kind), RecordBytes(kind, model::ElementCountOfKind(kind) + extra)};
}

// Byte range of the kind's 84 labels in the NameList.
std::pair<int, int> LabelRange(int kind) {
  const auto& list = model::Model().nameList;
  // The range ends where the next kind's first label begins: with 84 labels per kind, kind 1 runs
  // from string 84 up to, not including, string 168.
  return {model::CountedStringOffset(list, kind * model::kLabelsPerKind),
          model::CountedStringOffset(list, (kind + 1) * model::kLabelsPerKind)};
}

Bytes KindLabels(int kind) {
  const auto [from, to] = LabelRange(kind);
  const auto& list = model::Model().nameList;
  return Bytes(list.begin() + from, list.begin() + to);
}

void ReplaceKindLabels(int kind, ConstSpan labels) {
  auto& list = model::Model().nameList;
  const auto [from, to] = LabelRange(kind);
  // Only the used part of the list is copied, without its old spare bytes. A fresh spare is added
  // at the end, so repeated replacements do not make the list grow by one spare each time.
  Bytes used(list.begin(), list.begin() + model::NameListLength());
  used.erase(used.begin() + from, used.begin() + to);
  used.insert(used.begin() + from, labels.begin(), labels.end());
  used.resize(used.size() + kNameListSpare, 0);
  list = std::move(used);
}

// Counted string n of a run of counted strings; empty past its end.
std::string_view CountedString(ConstSpan strings, int n) {
  std::size_t pos = 0;
  // Each string is a length byte and its text, so a step is 1 + length. With lengths 3, 0 and 2,
  // string 2 starts at 4 + 1 = 5.
  for (int i = 0; i < n && pos < strings.size(); ++i) pos += 1u + strings[pos];
  // A string whose text would run past the end of the span also counts as empty.
  if (pos >= strings.size() || pos + 1 + strings[pos] > strings.size()) return {};
  return {reinterpret_cast<const char*>(&strings[pos + 1]), strings[pos]};
}

// The kind's table becomes exactly these records, with room to grow.
bool TakeRecords(int kind, const Bytes& records) {
  // The spare is a number of growth units of this kind's table, in bytes, added behind the records
  // so that elements can be added later.
  const int spare = model::kGrowthSpareUnits * model::kTableGrowthUnits[kind];
  std::uint8_t* table = model::AllocateTable(kind, static_cast<int>(records.size()) + spare);
  if (table == nullptr) return false;
  std::copy(records.begin(), records.end(), table);
  return true;
}

// The session map's rows after the groups were replaced: the rows of `from`
// (old row or -1) for each new group, then the common row.
void RebuildSessionMap(const std::vector<int>& from, int oldGroups) {
  TimetableFileState& file = TimetableFile();
  if (!SessionMapActive(file.adminCodes) || file.sessionMap.empty()) return;
  const std::size_t row = 2u * static_cast<std::size_t>(model::CellsPerWeek());
  // One row more than there are groups, for the common row; rows without a source stay zero. With
  // from = {1, -1} and 3 old groups, row 0 takes old row 1, row 1 stays zero and row 2 takes old
  // row 3, the common one.
  Bytes map((from.size() + 1) * row, 0);
  const auto copyRow = [&](int oldRow, std::size_t newRow) {
    if (oldRow >= 0 && (static_cast<std::size_t>(oldRow) + 1) * row <= file.sessionMap.size()) {
      std::copy_n(file.sessionMap.begin() + static_cast<std::ptrdiff_t>(oldRow * row), row, map.begin() + static_cast<std::ptrdiff_t>(newRow * row));
    }
  };
  for (std::size_t g = 0; g < from.size(); ++g) copyRow(from[g], g);
  // The common row sits behind the last old group, hence index oldGroups. It is carried over only
  // when at least one old group is; otherwise the whole map is zero.
  if (std::any_of(from.begin(), from.end(), [](int r) { return r >= 0; })) copyRow(oldGroups, from.size());
  file.sessionMap = std::move(map);
}

// After elements were read: the data modified, the course links kept
// within the courses, the data windows refreshed.
void FinishElementChange() {
  model::MarkDataModified();
  model::ClampDepartmentLinks();
  if (model::Model().notifications.refreshDataWindows) model::Model().notifications.refreshDataWindows();
}

// Counts, display order, invalid cells, sort settings and the default
// teacher 0 after the kind's records were replaced.
void FinishKind(int kind, ConstSpan fileHeader, int count, int extra) {
  model::SetElementCount(kind, count);
  if (kind == model::kGroups) model::SetElementCount(model::kCountExtraGroups, extra);
  // The display order starts again as the record order, element i in slot i, since the old slots
  // belonged to the replaced records.
  for (int i = 0; i < count; ++i) {
    model::SetOrderSlotAt(kind, i, i);
    model::BlockInvalidCells(kind, i);
  }
  auto& header = model::Model().header;
  // The hand order, sort keys and sort direction come from the file's header, but only this kind's
  // entries; those of the other kinds stay as they are.
  header[model::kHandOrderOffset + kind] = fileHeader[model::kHandOrderOffset + kind];
  std::copy_n(fileHeader.begin() + model::kSortKeysOffset + kSortKeyBytes * kind, kSortKeyBytes,
              header.begin() + model::kSortKeysOffset + kSortKeyBytes * kind);
  header[model::kSortDescendingOffset + kind] = fileHeader[model::kSortDescendingOffset + kind];
  // Teacher 0 gets the default conditions whatever the file held for it.
  if (kind == model::kTeachers && count > 0) SetNewTeacherFields(model::TeacherRecord(0));
  FinishElementChange();
}

std::string Utf8Of(const char* text) { return platform::Utf8From1252(text); }

// The question about a used element without counterpart: true when the
// user wants such elements kept.
bool AskKeepElement(int kind, int element, int useBits) {
  char code[16] = {};
  model::FormatCodeLevel(kind, element, code);
  char description[512] = {};
  model::DescribeElementShort(element, kind, description);
  std::string text = services::LoadResString(kStrKindNames + kind) + Utf8Of(std::string(code, 12).c_str()) + " " +
                     Utf8Of(description) + "\n";
  const std::string uses = DescribeElementUse(useBits);
  // The list of uses is added whole or not at all: when the text would reach 250 bytes, the
  // question is asked without it.
  if (text.size() + uses.size() < kQuestionLimit) text += uses;
  return services::AskYesNoWithLines(kStrAddMissing, services::kStyleQuestion | services::kStyleSecondDefault,
                                     kStrNoCounterpart, text) == platform::kAnswerYes;
}

int ReplaceKind(const ElementFile& file, int kind) {
  Bytes records(file.records.begin(), file.records.end());
  // Comes before the other changes, so that a failed allocation leaves labels, session map and
  // counts as they were.
  if (!TakeRecords(kind, records)) return 0;
  ReplaceKindLabels(kind, file.labels);
  // No old group survives here, so each source is -1 and the map becomes zeros, sized for the new
  // number of groups.
  if (kind == model::kGroups) RebuildSessionMap(std::vector<int>(static_cast<std::size_t>(file.count), -1), 0);
  FinishKind(kind, file.header, file.count, file.extra);
  return 1;
}

// The current elements that are used and have no counterpart, after the
// user agreed to keep them; nothing when declined.
std::optional<std::vector<int>> KeptElements(int kind, const std::vector<int>& use) {
  const auto& toOther = Correspondence().currentToOther[kind];
  std::vector<int> kept;
  for (int i = 0; i < static_cast<int>(use.size()); ++i) {
    // Elements that are used nowhere and have no counterpart are dropped without a question.
    if (use[i] == 0 || toOther[i] >= 0) continue;
    // Asked once, at the first such element; a yes covers all later ones too. A no yields nothing,
    // which makes the caller stop before it has changed the timetable.
    if (kept.empty() && !AskKeepElement(kind, i, use[i])) return std::nullopt;
    kept.push_back(i);
  }
  return kept;
}

// The new records: the file's, the kept ones after them; for groups the
// file's extra records and then those of the kept multiple groups.
Bytes MergedRecords(const ElementFile& file, int kind, const std::vector<int>& kept, int& extra) {
  const std::size_t size = RecordBytes(kind, 1);
  const ConstSpan current = CurrentRecords(kind);
  const int currentCount = model::ElementCountOfKind(kind);
  Bytes out(file.records.begin(), file.records.begin() + static_cast<std::ptrdiff_t>(RecordBytes(kind, file.count)));
  for (int i : kept) out.insert(out.end(), current.begin() + static_cast<std::ptrdiff_t>(i * size), current.begin() + static_cast<std::ptrdiff_t>((i + 1) * size));
  extra = file.extra;
  if (kind != model::kGroups) return out;
  out.insert(out.end(), file.records.begin() + static_cast<std::ptrdiff_t>(RecordBytes(kind, file.count)), file.records.end());
  for (std::size_t k = 0; k < kept.size(); ++k) {
    std::uint8_t* record = out.data() + (file.count + k) * size;
    const int number = model::GroupExtraRecordNumber(record);
    // Only a multiple group with a nonzero number has an extra record to bring along.
    if (model::GroupMultiple(record) == 0 || number == 0) continue;
    // Extra records are numbered from 1 and start behind the current groups. With 30 groups,
    // number 2 is record 30 + 2 - 1 = 31; if the file brings 3 extras of its own, the copy becomes
    // number 4 in byte 149.
    const std::size_t from = static_cast<std::size_t>(currentCount + number - 1) * size;
    if (from + size > current.size()) continue;
    out.insert(out.end(), current.begin() + static_cast<std::ptrdiff_t>(from), current.begin() + static_cast<std::ptrdiff_t>(from + size));
    // The insertion may have moved the buffer, so the pointer into it has to be taken again before
    // byte 149 is written.
    record = out.data() + (file.count + k) * size;
    record[149] = static_cast<std::uint8_t>(++extra);
  }
  return out;
}

int MatchAndReplaceKind(const ElementFile& file, int kind, const std::vector<int>& use) {
  // The correspondence holds a plain pointer to the file's records, so the image must stay alive
  // until the choice is made.
  Correspondence().other[kind] = {file.records.data(), file.count, model::RecordSize(kind)};
  Correspondence().reducedRecords = false;
  // Frees the correspondence maps on every way out, whether the user declines, a limit is exceeded
  // or the load succeeds.
  struct MapsFreed {
    int kind;
    ~MapsFreed() { FreeCorrespondenceMaps(kind); }
  } freed{kind};
  if (ChooseCorrespondences(services::ShellState().mainWindow, kind) == 0) return 0;
  const std::optional<std::vector<int>> kept = KeptElements(kind, use);
  if (!kept) return 0;
  // The file's elements and the kept ones together must fit the kind's maximum; this is checked
  // while nothing has been replaced yet.
  if (file.count + static_cast<int>(kept->size()) > model::kElementMaxima[kind]) {
    services::ShowErrorById(kind == model::kGroups || kind == model::kTeachers ? kMsgTooManyElements : 172);
    return 0;
  }
  // to[old] becomes the new number, or -1 for an element that disappears. Matched elements take
  // their counterpart's number, and kept ones follow the file's: with 4 elements in the file and
  // old element 3 kept, to[3] = 4 and rowFrom[4] = 3.
  model::ElementRenumbering maps;
  std::vector<int>& to = maps.to[kind];
  to.assign(use.size(), -1);
  for (std::size_t i = 0; i < use.size(); ++i) to[i] = Correspondence().currentToOther[kind][i];
  std::vector<int> rowFrom(static_cast<std::size_t>(file.count + static_cast<int>(kept->size())), -1);
  for (std::size_t k = 0; k < kept->size(); ++k) {
    to[(*kept)[k]] = file.count + static_cast<int>(k);
    rowFrom[file.count + k] = (*kept)[k];
  }
  int extra = 0;
  const Bytes records = MergedRecords(file, kind, *kept, extra);
  // Labels and group count are saved before the replacement: the kept elements' levels still refer
  // to the old labels, and the common row of the session map is found by the old count.
  const Bytes oldLabels = KindLabels(kind);
  const int oldGroups = model::ElementCountOfKind(model::kGroups);
  if (!TakeRecords(kind, records)) return 0;
  ReplaceKindLabels(kind, file.labels);
  model::RenumberModelReferences(maps);
  if (kind == model::kGroups) RebuildSessionMap(rowFrom, oldGroups);
  const int count = file.count + static_cast<int>(kept->size());
  FinishKind(kind, file.header, count, extra);
  // A kept record still carries a level number from the old labels; its text is looked up there
  // and then sought among the labels just taken from the file.
  for (std::size_t k = 0; k < kept->size(); ++k) RelinkElementLevel(kind, file.count + static_cast<int>(k), oldLabels);
  return 1;
}

// Fields of an appended record that name elements of its own kind move
// with the old count.
void RaiseOwnKindFields(int kind, model::Record r, int oldCount, int oldExtra) {
  // Adds the old count to one byte of the record if the condition holds; the conditions below
  // leave out the values that must stay as they are.
  const auto raise = [&](int offset, bool when) {
    if (when) r[offset] = static_cast<std::uint8_t>(r[offset] + oldCount);
  };
  if (kind == model::kGroups) {
    // Values 254 and 255 are left alone. With 20 old groups, a 3 becomes 23 while 255 stays 255.
    raise(146, r[146] < 254);
    raise(150, r[150] != 0);
    for (int offset = 152; offset <= 155; ++offset) raise(offset, r[offset] != 0);
    // Raised without a condition, because 0 is a group number here too: SetNewGroupFields stores
    // the group's own number in this byte.
    raise(177, true);
    // The file's extra records end up behind the current ones, so their numbers move by the old
    // number of extras, not of groups.
    if (model::GroupMultiple(r) != 0 && r[149] != 0) r[149] = static_cast<std::uint8_t>(r[149] + oldExtra);
  } else if (kind == model::kRooms) {
    raise(146, r[146] != 0 && r[146] != 255);
    raise(147, r[147] != 0);
    raise(151, r[151] != 0);
  } else if (kind == model::kTeachers && r[146] < 254) {
    // For teachers the byte is reset to 255 instead of being raised.
    r[146] = 255;
  }
}

}  // namespace

void AppendElementFileBody(Bytes& out, int kind) {
  const auto& header = model::Model().header;
  // The whole header is written, not just this kind's part; the reader takes the element counts
  // and the sort settings from it.
  out.insert(out.end(), header.begin(), header.end());
  const Bytes labels = KindLabels(kind);
  out.insert(out.end(), labels.begin(), labels.end());
  out.push_back(static_cast<std::uint8_t>(kind));
  const ConstSpan records = CurrentRecords(kind);
  out.insert(out.end(), records.begin(), records.end());
}

int LoadElementFile(ConstSpan image, int kind) {
  const std::optional<ElementFile> file = MeasureElementFileImage(image, kind);
  if (!file) return 0;
  const std::vector<int> use = model::ElementUseBitsOfKind(kind);
  // Also true when the kind has no elements at all, so an empty kind is filled without any
  // matching.
  if (std::all_of(use.begin(), use.end(), [](int bits) { return bits == 0; })) return ReplaceKind(*file, kind);
  return MatchAndReplaceKind(*file, kind, use);
}

int AppendElementFile(ConstSpan image, int kind) {
  const std::optional<ElementFile> file = MeasureElementFileImage(image, kind);
  if (!file) return 0;
  const int oldCount = model::ElementCountOfKind(kind);
  const int oldExtra = kind == model::kGroups ? model::ElementCount(model::kCountExtraGroups) : 0;
  if (oldCount + file->count > model::kElementMaxima[kind]) {
    services::ShowErrorById(172);
    return 0;
  }
  const ConstSpan current = CurrentRecords(kind);
  const std::size_t split = RecordBytes(kind, oldCount);
  const std::size_t fileSplit = RecordBytes(kind, file->count);
  // The order is current elements, file elements, current extras, file extras. The old elements
  // and extras thus keep their numbers: 10 groups with 2 extras plus 5 with 1 give 15 groups, then
  // extras 1 and 2 from the timetable and 3 from the file.
  Bytes records(current.begin(), current.begin() + static_cast<std::ptrdiff_t>(split));
  records.insert(records.end(), file->records.begin(), file->records.begin() + static_cast<std::ptrdiff_t>(fileSplit));
  records.insert(records.end(), current.begin() + static_cast<std::ptrdiff_t>(split), current.end());
  records.insert(records.end(), file->records.begin() + static_cast<std::ptrdiff_t>(fileSplit), file->records.end());
  if (!TakeRecords(kind, records)) return 0;
  if (kind == model::kGroups) {
    std::vector<int> rowFrom(static_cast<std::size_t>(oldCount + file->count), -1);
    // Old groups keep their rows and the appended ones get zeros, while the common row moves from
    // index oldCount to behind the last new group.
    for (int g = 0; g < oldCount; ++g) rowFrom[g] = g;
    RebuildSessionMap(rowFrom, oldCount);
    model::SetElementCount(model::kCountExtraGroups, oldExtra + file->extra);
  }
  model::SetElementCount(kind, oldCount + file->count);
  for (int i = oldCount; i < oldCount + file->count; ++i) {
    const model::Record r = model::ElementRecordAt(kind, i);
    // The file's display slot, the low 12 bits of the order word, moves behind the current
    // elements: slot 2 becomes 12 when there were 10.
    model::SetOrderSlot(kind, r, (model::OrderWord(r) & 0xFFF) + oldCount);
    RaiseOwnKindFields(kind, r, oldCount, oldExtra);
    // The current labels stay in force when appending, so the level is found again by the text it
    // had in the file.
    RelinkElementLevel(kind, i, file->labels);
  }
  FinishElementChange();
  return 1;
}

int RelinkElementLevel(int kind, int element, ConstSpan labels) {
  const model::Record r = model::ElementRecordAt(kind, element);
  const std::string_view text = CountedString(labels, model::Level(r));
  const int first = kind * model::kLabelsPerKind;
  int empty = -1;
  for (int slot = 0; slot < kElementLevelSlots; ++slot) {
    const std::uint8_t* label = model::LabelAt(kind, slot);
    const std::string_view current(reinterpret_cast<const char*>(label + 1), label[0]);
    if (current.size() == text.size() && platform::EqualNoCase1252(current, text)) {
      model::SetLevel(r, slot);
      return 1;
    }
    // Remembers just the first empty slot and goes on, since an equal label may still follow.
    if (empty < 0 && current.empty()) empty = slot;
  }
  // SetLabel counts labels across all kinds, the level only within its own: slot 5 of kind 2 is
  // label 2 x 84 + 5 = 173. With no empty slot, or when SetLabel does not return 1, the level
  // stays unchanged.
  if (empty >= 0 && model::SetLabel(first + empty, text, nullptr) == 1) model::SetLevel(r, empty);
  return 0;
}

void SetNewGroupFields(std::uint8_t* r, int number) {
  r[145] |= 0x02;
  r[146] = 255;
  r[147] = '0';
  r[151] = 252;
  r[177] = static_cast<std::uint8_t>(number);
  const float one = 1.0f;
  // Copied as bytes because a position inside a record need not be aligned for a float.
  std::memcpy(r + 180, &one, sizeof one);
}

void SetNewTeacherFields(std::uint8_t* r) {
  std::memcpy(r + model::kTeacherConditionsOffset, model::kDefaultTeacherConditions,
              sizeof model::kDefaultTeacherConditions);
}

void SetNewElementFields(int kind, std::uint8_t* r, int number) {
  if (kind == model::kGroups) {
    SetNewGroupFields(r, number);
  } else if (kind == model::kTeachers) {
    SetNewTeacherFields(r);
  } else if (kind == model::kSubjects) {
    r[148] = 1;
    r[157] = 7;
  }
}

std::string DescribeElementUse(int useBits) {
  std::string text = services::LoadResString(kStrFiguresIn);
  for (const UseLine& line : kUseLines) {
    if ((useBits & line.bit) != 0) text += "\n" + services::LoadResString(line.text);
  }
  return text;
}

void RegisterElementDataKinds() {
  for (int kind = kKindFirstElementFile; kind <= kKindLastElementFile; ++kind) {
    RegisterDataKindReader(kind, [](ConstSpan image, const std::string&, int k) { return LoadElementFile(image, k); });
    RegisterDataKindWriter(kind, [](Bytes& out, int k) {
      AppendElementFileBody(out, k);
      return true;
    });
    // The append readers are registered under 16 to 19, and k & 3 gives the element kind back: 18
    // & 3 = 2.
    RegisterDataKindReader(kKindAppendElementsBase + kind,
                           [](ConstSpan image, const std::string&, int k) { return AppendElementFile(image, k & 3); });
  }
  RegisterElementTextImporters();
  RegisterDataFileKind();
  RegisterPartialListKinds();
  RegisterDataKindReader(kKindSubstitutions,
                         [](ConstSpan image, const std::string&, int) { return ReadSubstitutionsFile(image); },
                         LargestSubstitutionsFile());
}

}  // namespace files
