/*
 * Imports period times and elements, or only the codes of elements, from text in blocks: the times
 * first, then one block for each kind, each closed by a line without a quoted field.
 * ImportElementText goes through the lines once, and block decides whether a line goes to the
 * model parameters, AddImportedElement or AddElementCode. Changes are made at once, so those made
 * before a refused line remain. When a kind's block ends, the elements added since its start get
 * their blank names filled. RegisterElementTextImporters ties both variants to their data kinds.
 */
#include "files/element_text_import.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "files/data_kinds.h"
#include "files/element_files.h"
#include "files/session_map_layout.h"
#include "files/timetable_layout.h"
#include "files/timetable_measure.h"
#include "files/timetable_reader.h"
#include "files/timetable_state.h"
#include "model/model.h"
#include "model/records/element_append.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"

namespace files {
namespace {

constexpr int kStrImportDone = 329;
constexpr int kStrNoLineRead = 261;  // "Error en el archivo"
// A line must be shorter than this without its CR LF, so 255 characters are the most; the two end
// bytes make the kLineLimit + 1 of the sum below.
constexpr std::size_t kLineLimit = 256;
// The longest text read: a line of the most characters with its CR LF for
// each period, for each element or code of the most each kind takes (4,092
// subjects, 1,020 codes of the others), and for the empty lines between the
// five blocks, then a final Ctrl-Z. A longer text holds lines the import
// would pass over unread.
constexpr std::uint64_t kLargestElementText =
    (model::kMaxPeriods + model::kElementMaxima[model::kSubjects] + 3ull * kMaxCodeRecords + model::kElementKindCount + 1) * (kLineLimit + 1) + 1;
// One 16-bit word for each period, so period p starts at 896 + 2p and its end is at 992 + 2p. The
// 96 bytes between the two tables hold 48 words.
constexpr int kStartMinutesOffset = 896;
constexpr int kEndMinutesOffset = 992;
constexpr int kMinutesInADay = 24 * 60;
// Records to reserve for each kind, indexed by kind; this is capacity only, and the limit is
// kMaxCodeRecords.
constexpr std::array<int, 4> kCodeRoom = {200, 100, 100, 100};

// The texts between pairs of double quotes.
std::vector<std::string_view> Fields(std::string_view line) {
  // The fields are views into the line. Text outside quotes is ignored and a last quote without a
  // partner is dropped, but "" counts as an empty field, so such a line does not close a block.
  std::vector<std::string_view> fields;
  for (std::size_t open = line.find('"'); open != std::string_view::npos; open = line.find('"', open)) {
    const std::size_t close = line.find('"', open + 1);
    if (close == std::string_view::npos) break;
    fields.push_back(line.substr(open + 1, close - open - 1));
    open = close + 1;
  }
  return fields;
}

// The start and end minutes written in a field ("8:00-8:55"); nothing when
// a number or a time passes the minutes of a day.
std::optional<std::array<int, 2>> PeriodTimes(std::string_view field) {
  std::array<int, 2> times{};
  int found = 0;
  int hours = -1;
  int value = -1;
  // Closes the number being read. In "8:00-8:55" the hyphen stores 8 * 60 + 0 = 480 and the end of
  // the field stores 535; a number without a colon is whole hours, so "8-9" gives 480 and 540.
  // Without a pending number it does nothing, and a time never written stays 0.
  const auto endTime = [&] {
    if (value < 0 && hours < 0) return true;
    const int minutes = hours >= 0 ? hours * 60 + std::max(value, 0) : value * 60;
    if (minutes > kMinutesInADay) return false;
    // A third time is still checked against the day but not kept.
    if (found < 2) times[found++] = minutes;
    hours = -1;
    value = -1;
    return true;
  };
  for (char ch : field) {
    if (ch >= '0' && ch <= '9') {
      value = (value < 0 ? 0 : value * 10) + (ch - '0');
      // Testing after each digit also keeps a long run of digits from overflowing value.
      if (value > kMinutesInADay) return std::nullopt;
    } else if (ch == ' ') {
      continue;
    } else if (ch == ':' && hours < 0 && value >= 0) {
      hours = value;
      value = -1;
    } else if (!endTime()) {
      return std::nullopt;
    }
  }
  if (!endTime()) return std::nullopt;
  return times;
}

// Blanks the whole field first so that nothing of the former content is left behind a shorter
// text; a longer one is cut.
void PutText(model::Record r, int offset, int width, std::string_view text) {
  std::memset(r + offset, ' ', static_cast<std::size_t>(width));
  std::memcpy(r + offset, text.data(), std::min<std::size_t>(text.size(), static_cast<std::size_t>(width)));
}

// A new element of the kind with its first three fields; false when the
// kind is full.
bool AddImportedElement(int kind, const std::vector<std::string_view>& fields) {
  if (model::ElementCountOfKind(kind) >= model::kElementMaxima[kind]) return false;
  const int number = model::AppendElementRecord(kind);
  if (number < 0) return false;
  // A group also needs its rows in the session map. If they cannot be inserted, the record just
  // appended, still the last of its kind, is taken away again so that both stay in step.
  if (kind == model::kGroups && InsertSessionMapGroupRows(number, 1) == 0) {
    model::RemoveLastElementRecord(kind);
    return false;
  }
  model::Record r = model::ElementRecordAt(kind, number);
  // The new element's own fields are set first, so the texts from the file are written over them
  // and prevail.
  SetNewElementFields(kind, r, number);
  PutText(r, model::kAbbreviationOffset, model::kAbbreviationLength, fields[0]);
  if (fields.size() > 1) PutText(r, model::kNameOffset, model::kNameLength, fields[1]);
  if (fields.size() > 2) PutText(r, model::kCodeOffset, model::kCodeLength, fields[2]);
  model::MarkDataModified();
  return true;
}

// The third field as a code of the kind unless it is there already.
void AddElementCode(int kind, std::string_view field) {
  // Padded with blanks to the full record, because the search below compares all its bytes; codes
  // that differ only in case are therefore different.
  std::array<std::uint8_t, kCodeRecordSize> code;
  code.fill(' ');
  std::copy_n(field.begin(), std::min<std::size_t>(field.size(), code.size()), code.begin());
  std::vector<std::uint8_t>& codes = TimetableFile().codeRecords[kind];
  for (std::size_t at = 0; at + code.size() <= codes.size(); at += code.size()) {
    if (std::equal(code.begin(), code.end(), codes.begin() + static_cast<std::ptrdiff_t>(at))) return;
  }
  // When the list is full the code is passed over without a message.
  if (codes.size() / code.size() >= static_cast<std::size_t>(kMaxCodeRecords)) return;
  codes.insert(codes.end(), code.begin(), code.end());
  model::MarkDataModified();
}

// Accepts tab, LF, CR and bytes from 32 up; a Ctrl-Z is allowed only as the very last byte. An
// empty text passes here and is refused later for having no line.
bool IsText(const std::vector<std::uint8_t>& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::uint8_t b = text[i];
    if (b == kCtrlZ && i + 1 == text.size()) continue;
    if (b < 32 && b != 9 && b != 10 && b != 13) return false;
  }
  return true;
}

}  // namespace

int FillBlankNamesFromAbbreviation(int kind, int first, int end) {
  for (int i = first; i < end; ++i) {
    model::Record r = model::ElementRecordAt(kind, i);
    if (std::all_of(r + model::kNameOffset, r + model::kNameOffset + model::kNameLength, [](std::uint8_t b) { return b == ' '; })) {
      // Only the first kAbbreviationLength bytes are written; the rest of the name is already
      // blank.
      std::memcpy(r + model::kNameOffset, r + model::kAbbreviationOffset, model::kAbbreviationLength);
    }
  }
  return end;
}

int ImportElementText(const std::vector<std::uint8_t>& bytes, int variant) {
  if (!IsText(bytes)) {
    services::ShowErrorById(kMsgNotText);
    return 0;
  }
  // Cleared for both variants before the first line is read, so it stays 0 even when a later line
  // is refused.
  services::WriteU16(TimetableFile().adminCodes.data() + kAcCodesActive, 0);
  if (variant == 1) {
    for (int k = 0; k < model::kElementKindCount; ++k) TimetableFile().codeRecords[k].reserve(kCodeRoom[k] * kCodeRecordSize);
  }
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // Left in place, a Ctrl-Z after the last line end would form a line without fields and close a
  // block.
  if (!text.empty() && static_cast<std::uint8_t>(text.back()) == kCtrlZ) text.remove_suffix(1);
  int block = 0;  // 0 the period times, then the four kinds
  int periods = 0;
  int blockStart = 0;
  int records = 0;  // the lines the variant reads
  while (!text.empty() && block <= model::kElementKindCount) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() >= kLineLimit) {
      services::ShowErrorById(kMsgDataError);
      return 0;
    }
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    const std::vector<std::string_view> fields = Fields(line);
    const int kind = block - 1;
    // Any line without a quoted field closes the block, not only an empty one, so two in a row
    // leave a kind without elements. After the last kind the loop ends and the rest is not read.
    if (fields.empty()) {
      if (kind >= 0) FillBlankNamesFromAbbreviation(kind, blockStart, model::ElementCountOfKind(kind));
      ++block;
      if (block >= 1 && block <= model::kElementKindCount) blockStart = model::ElementCountOfKind(block - 1);
      continue;
    }
    if (block == 0) {
      // Variant 1 passes over the times, and variant 0 those beyond kMaxPeriods.
      if (variant == 0 && periods < model::kMaxPeriods) {
        const std::optional<std::array<int, 2>> times = PeriodTimes(fields[0]);
        if (!times) {
          services::ShowErrorById(kMsgDataError);
          return 0;
        }
        services::WriteU16(model::Parameters() + kStartMinutesOffset + 2 * periods, (*times)[0]);
        services::WriteU16(model::Parameters() + kEndMinutesOffset + 2 * periods, (*times)[1]);
        ++periods;
        ++records;
      }
    } else if (variant == 0) {
      // The line counts as read even when the kind is full and nothing was added.
      AddImportedElement(kind, fields);
      ++records;
    } else if (fields.size() > 2) {
      AddElementCode(kind, fields[2]);
      ++records;
    }
  }
  if (records == 0) {
    services::ShowErrorById(kStrNoLineRead);
    return 0;
  }
  // The last block may end with the text instead of a closing line, so its names are filled here.
  // If a closing line came just before, the range is empty.
  if (block >= 1 && block <= model::kElementKindCount) {
    FillBlankNamesFromAbbreviation(block - 1, blockStart, model::ElementCountOfKind(block - 1));
  }
  if (variant == 0) {
    // A text without times leaves the period count as it was.
    if (periods > 0) model::SetParameterWord(model::kPeriodsOffset, periods);
    model::BuildDayTables();
    services::ShowNoticeById(kStrImportDone);
  }
  return 1;
}

void RegisterElementTextImporters() {
  for (int kind : {kKindImportElements, kKindImportCodes}) {
    RegisterDataKindImporter(kind, [](FileHandle, const std::string& path, int k) {
      // The distance from kind 78 is the variant: 78 gives 0 and 79 gives 1.
      const std::optional<std::vector<std::uint8_t>> bytes = ReadWholeFile(path, kLargestElementText);
      return bytes ? ImportElementText(*bytes, k - kKindImportElements) : 0;
    });
  }
}

}  // namespace files
