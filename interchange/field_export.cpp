// The writer of the timetable field export: the group day masks of a first
// pass over the units, then one record per class and group, each field at
// its width (a DEL field between double quotes, its trailing blanks cut).
#include "interchange/field_export.h"

#include <algorithm>

#include "files/dbase_table.h"
#include "interchange/general_export_link.h"
#include "model/model.h"
#include "model/records/element_record.h"
#include "model/records/name_list.h"
#include "model/records/parameter_block.h"

namespace interchange {
namespace {

constexpr int kDayField = 0;
constexpr int kPeriodField = 1;
constexpr int kFirstBlockField = 2;
constexpr int kBlockFields = 5;  // abbreviation, level, name, number, code
constexpr int kStartTimeField = 22;
constexpr int kEndTimeField = 23;
constexpr int kWeekRankField = 24;
constexpr int kDayRankField = 25;
// The element blocks of a record, in their order.
constexpr int kBlockKinds[] = {model::kSubjects, model::kTeachers, model::kRooms, model::kGroups};
// The part of a level's label before its name.
constexpr std::size_t kLevelCodeChars = 5;
constexpr std::uint8_t kQuote = '"';

bool IsDelimited(int format) { return format == kExportFormatDel; }

std::string RightAligned(int value, int width) {
  std::string text = std::to_string(value);
  if (static_cast<int>(text.size()) < width) text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text.substr(text.size() - static_cast<std::size_t>(width));
}

std::string FieldBytes(const std::uint8_t* bytes, int length) {
  std::string text(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
  std::replace(text.begin(), text.end(), '\0', ' ');
  return text;
}

// The name part of the label of the element's level: blank for level 63 or
// a label no longer than its code.
std::string LevelText(int kind, int element) {
  const int level = model::Level(model::ElementRecordAt(kind, element));
  if (level >= model::kNoLevelValue) return {};
  const std::uint8_t* label = model::LabelAt(kind, level);
  if (label == nullptr || static_cast<std::size_t>(label[0]) <= kLevelCodeChars) return {};
  return FieldBytes(label + 1 + kLevelCodeChars, label[0] - static_cast<int>(kLevelCodeChars));
}

// Writes the fields of one record in flag order.
class RecordFields {
 public:
  RecordFields(std::vector<std::uint8_t>& out, int format, bool oem) : out_(out), format_(format), oem_(oem) {}

  // A text field at its width; in the DEL format without its trailing
  // blanks and with every double quote doubled, so that a name holding one
  // keeps its record whole.
  void Text(int field, std::string_view text, bool convert) {
    WriteDelimitedSeparator(out_, format_, written_);
    written_ = true;
    std::vector<std::uint8_t> padded;
    files::AppendDbfField(padded, text, kTimetableFieldWidths[static_cast<std::size_t>(field)], convert && oem_);
    if (!IsDelimited(format_)) {
      out_.insert(out_.end(), padded.begin(), padded.end());
      return;
    }
    while (!padded.empty() && padded.back() == ' ') padded.pop_back();
    for (std::uint8_t c : padded) {
      out_.push_back(c);
      if (c == kQuote) out_.push_back(kQuote);
    }
  }
  // A numeric field: always its whole width, leading blanks included.
  void Number(std::string_view text) {
    WriteDelimitedSeparator(out_, format_, written_);
    written_ = true;
    out_.insert(out_.end(), text.begin(), text.end());
  }

 private:
  std::vector<std::uint8_t>& out_;
  int format_;
  bool oem_;
  bool written_ = false;
};

struct RecordPlace {
  int day = 0;     // 1-7, 0 for a unit not placed
  int period = 0;  // 1-48, 0 likewise
};

std::string PeriodTime(const RecordPlace& place, int offset) {
  if (place.day == 0) return "00:00";
  char text[8];
  model::FormatMinutesZero(model::ParameterWord(offset + 2 * (place.period - 1)), text);
  return std::string(text, 5);
}

// The rank of the record's period among the periods of the row in which
// the group has classes; the period itself without a group.
int GroupRank(const model::ClassRecord& record, const RecordPlace& place, const model::GroupDayMasks& masks, std::size_t row) {
  const int group = record[model::kGroups];
  if (group < 0 || static_cast<std::size_t>(group) >= masks.size() || place.day == 0 || place.period <= 1) return place.period;
  return model::RankInRow(masks[static_cast<std::size_t>(group)][row], place.period - 1);
}

void WriteElementBlock(RecordFields& fields, int block, int element, const TimetableFieldFlagSet& flags) {
  const int kind = kBlockKinds[block];
  const int first = kFirstBlockField + block * kBlockFields;
  const bool present = element >= 0 && element < model::ElementCountOfKind(kind);
  const model::ConstRecord record = present ? model::ElementRecordAt(kind, element) : nullptr;
  const auto on = [&](int offset) { return flags[static_cast<std::size_t>(first + offset)]; };
  if (on(0)) fields.Text(first, present ? FieldBytes(model::Abbreviation(record), model::kAbbreviationLength) : "", true);
  if (on(1)) fields.Text(first + 1, present ? LevelText(kind, element) : "", true);
  if (on(2)) fields.Text(first + 2, present ? FieldBytes(model::Name(record), model::kNameLength) : "", true);
  if (on(3)) {
    if (present) {
      fields.Number(RightAligned(model::OrderPositionOf(kind, element) + 1, 4));
    } else {
      fields.Text(first + 3, "", false);
    }
  }
  if (on(4)) fields.Text(first + 4, present ? FieldBytes(model::Code(record), model::kCodeLength) : "", false);
}

// The dBASE header with a character field for each field chosen.
void WriteTimetableDbfHeader(std::vector<std::uint8_t>& out, const TimetableFieldFlagSet& flags) {
  std::vector<files::DbfField> fields;
  for (int field = 0; field < kTimetableFields; ++field) {
    if (!flags[static_cast<std::size_t>(field)]) continue;
    fields.push_back({std::string(kTimetableFieldNames[static_cast<std::size_t>(field)]), 'C',
                      kTimetableFieldWidths[static_cast<std::size_t>(field)], 0});
  }
  files::AppendDbfHeader(out, fields);
}

}  // namespace

FieldExportChoice CurrentFieldExportChoice() { return {TimetableFieldFlags(), KeepPreviousRoom()}; }

void WriteDelimitedSeparator(std::vector<std::uint8_t>& out, int format, bool fieldWritten) {
  if (!IsDelimited(format) || !fieldWritten) return;
  for (char c : std::string_view("\",\"")) out.push_back(static_cast<std::uint8_t>(c));
}

void WriteTimetableFieldRecord(std::vector<std::uint8_t>& out, const model::ClassRecord& record, int format,
                               const FieldExportChoice& choice, const model::GroupDayMasks& masks) {
  const TimetableFieldFlagSet& flags = choice.flags;
  const int cell = record[model::kRecordCellSlot];
  const RecordPlace place{cell >> 8, cell & 0xFF};
  if (format == kExportFormatDbf) out.push_back(files::kDbfLiveRecord);
  if (IsDelimited(format)) out.push_back(kQuote);
  RecordFields fields(out, format, flags[kOemTextFlag]);
  if (flags[kDayField]) fields.Number(std::to_string(place.day));
  if (flags[kPeriodField]) fields.Number(RightAligned(place.period, 2));
  for (int block = 0; block < 4; ++block) WriteElementBlock(fields, block, record[static_cast<std::size_t>(kBlockKinds[block])], flags);
  if (flags[kStartTimeField]) fields.Number(PeriodTime(place, model::kPeriodStartOffset));
  if (flags[kEndTimeField]) fields.Number(PeriodTime(place, model::kPeriodEndOffset));
  if (flags[kWeekRankField]) fields.Number(RightAligned(GroupRank(record, place, masks, model::kWeekMaskRow), 2));
  if (flags[kDayRankField]) {
    fields.Number(RightAligned(GroupRank(record, place, masks, static_cast<std::size_t>(std::max(place.day - 1, 0))), 2));
  }
  if (IsDelimited(format)) out.push_back(kQuote);
  if (format != kExportFormatDbf) {
    out.push_back('\r');
    out.push_back('\n');
  }
}

void WriteTimetableFieldFile(std::vector<std::uint8_t>& out, int format, std::span<const int> units,
                             const FieldExportChoice& choice) {
  const model::GroupDayMasks masks = model::BuildGroupDayMasks(units);
  const std::size_t start = out.size();
  if (format == kExportFormatDbf) WriteTimetableDbfHeader(out, choice.flags);
  std::uint32_t records = 0;
  for (int unit : units) {
    for (const model::ClassRecord& record :
         model::UnitClassRecords(unit, choice.flags[kUnplacedUnitsFlag], choice.keepPreviousRoom)) {
      WriteTimetableFieldRecord(out, record, format, choice, masks);
      ++records;
    }
  }
  if (format == kExportFormatDbf) files::FinishDbfTable(out, start, records);
}

}  // namespace interchange
