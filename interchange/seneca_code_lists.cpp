// The code lists of the Séneca and Rayuela dialogs, read from the code
// set's tables: each record one entry (its code in the form an element,
// course or period stores, its course or post, the text shown beside it).
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/admin_codes.h"
#include "files/code_table_layouts.h"
#include "files/course_records.h"
#include "interchange/interchange.h"
#include "interchange/seneca_code_dialog.h"
#include "model/model.h"
#include "platform/text1252.h"
#include "services/byte_fields.h"
#include "services/program_preferences.h"

namespace interchange {
namespace {

namespace layout = files::seneca;

// Turns the fixed-width records of the code tables into lookup entries of a code, a numeric link
// and a display text, and settles how they are sorted. ReadSenecaCodeList and ReadDelphosCodeList
// clear the caller's list and pick a reader by mode; the entry size is set before anything is
// added. Apart from ReadPeriodEntries, the readers walk their tables through ForEachCodeRecord,
// and a table that cannot be read ends the work with false. The link is a course index, a post
// index or 0. SortSenecaCodeList works on a filled list, from the mode, the code set and one
// preference bit.
constexpr int kSubjectEntry = 120;
constexpr int kGroupEntry = 32;
constexpr int kRoomEntry = 50;
constexpr int kTeacherEntry = 84;
constexpr int kCourseEntry = 100;
// The last four bytes of a period entry are its two 16-bit times, at 146 and 148, ending exactly
// at 150; this size and those offsets have to change together.
constexpr int kPeriodEntry = 150;
constexpr int kPostWidth = 80;
constexpr std::uint8_t kAlphabeticalBit = 0x01;

// Gives a view into the table, not a copy, and checks no bounds: the caller keeps `at` plus the
// width inside a whole record and uses the view while the table is alive.
std::string_view RecordBytes(const std::vector<std::uint8_t>& table, std::size_t at, int width) {
  return std::string_view(reinterpret_cast<const char*>(table.data()) + at, static_cast<std::size_t>(width));
}

// Cuts trailing blanks and keeps leading ones. For a text of blanks find_last_not_of gives npos,
// which plus 1 wraps to 0, so everything is erased.
std::string TrimmedTableText(std::string_view text) {
  std::string trimmed(text);
  trimmed.erase(trimmed.find_last_not_of(' ') + 1);
  return trimmed;
}

// The course whose code is the record's course code; the course count when
// none is.
int CourseOfTableCode(std::string_view code) {
  const int course = files::FindCourseByCode(code);
  // The count is one past the last course index, so it cannot be mistaken for a real course. The
  // activities are added with the same link.
  return course >= 0 ? course : files::CourseRecordCount();
}

// Calls `each` with the table and the offset of a record, in table order. The table lives just for
// this call, so `each` must not keep views into it. The length must be above zero or the loop
// would not advance.
template <typename Each>
bool ForEachCodeRecord(int index, int length, platform::WindowHandle owner, bool mustHaveRecords, Each each) {
  const std::optional<std::vector<std::uint8_t>> table = ReadCodeTable(index, length, mustHaveRecords, owner);
  if (!table) return false;
  // Testing the end of the record, not its start, skips an incomplete tail: with records of 100
  // bytes, a table of 250 gives offsets 0 and 100.
  for (std::size_t at = 0; at + static_cast<std::size_t>(length) <= table->size(); at += static_cast<std::size_t>(length)) {
    each(*table, at);
  }
  return true;
}

bool ReadSubjectEntries(CodeLookupList& list, platform::WindowHandle owner) {
  list.entrySize = kSubjectEntry;
  const bool matters = ForEachCodeRecord(files::kSubjectTable, layout::kSubjectRecord, owner, false, [&](const auto& t, std::size_t at) {
    list.Add(RecordBytes(t, at + layout::kSubjectCode, layout::kCodeWidth), CourseOfTableCode(RecordBytes(t, at + layout::kSubjectCourse, layout::kCodeWidth)),
             RecordBytes(t, at + layout::kSubjectName, 80));
  });
  // Activities follow the subjects in the same list. If the subject table fails, this one is not
  // tried; if this one fails, the subjects already added stay in the list although the result is
  // false.
  return matters && ForEachCodeRecord(files::kActivityTable, layout::kActivityRecord, owner, false, [&](const auto& t, std::size_t at) {
           // Takes the record from its first byte through the code, so what precedes the code is
           // stored too. The two flags are then appended, group before subject;
           // SenecaReadSubjectCode in the export finds them by position, so the order is part of
           // the stored format.
           std::string code(RecordBytes(t, at, layout::kActivityCode + layout::kCodeWidth));
           code += static_cast<char>(t[at + layout::kActivityNeedsGroup]);
           code += static_cast<char>(t[at + layout::kActivityNeedsSubject]);
           list.Add(code, files::CourseRecordCount(), RecordBytes(t, at + layout::kActivityName, 100));
         });
}

bool ReadGroupEntries(CodeLookupList& list, platform::WindowHandle owner) {
  list.entrySize = kGroupEntry;
  return ForEachCodeRecord(files::kGroupTable, layout::kGroupRecord, owner, false, [&](const auto& t, std::size_t at) {
    list.Add(RecordBytes(t, at, layout::kCodeWidth), CourseOfTableCode(RecordBytes(t, at + layout::kGroupCourse, layout::kCodeWidth)),
             RecordBytes(t, at + layout::kGroupName, 10));
  });
}

bool ReadRoomEntries(CodeLookupList& list, platform::WindowHandle owner) {
  list.entrySize = kRoomEntry;
  return ForEachCodeRecord(files::kRoomTable, layout::kRoomRecord, owner, false, [&](const auto& t, std::size_t at) {
    list.Add(RecordBytes(t, at, layout::kCodeWidth), 0, RecordBytes(t, at + layout::kRoomName, 30));
  });
}

// The posts first (distinct, in case-insensitive order), then the teachers
// with the index of their post.
bool ReadTeacherEntries(SenecaCodeList& codes, platform::WindowHandle owner) {
  codes.list.entrySize = kTeacherEntry;
  std::vector<std::string>& posts = codes.posts;
  const auto less = [](const std::string& a, const std::string& b) {
    // Compares the full kPostWidth bytes of both texts, which is sound because posts are stored
    // untrimmed at exactly that width.
    return model::CompareTextNoCase(a.data(), b.data(), kPostWidth) < 0;
  };
  // The table is walked twice because an insertion shifts the indexes behind it: with "MUSICA" at
  // 0, a later "DIBUJO" goes in at 0 and moves it to 1. Links are therefore taken once the posts
  // are complete.
  const bool read = ForEachCodeRecord(files::kTeacherTable, layout::kTeacherRecord, owner, false, [&](const auto& t, std::size_t at) {
    const std::string post(RecordBytes(t, at + layout::kTeacherPost, kPostWidth));
    const auto place = std::lower_bound(posts.begin(), posts.end(), post, less);
    // lower_bound gives the first post not below this one; if this one is not below it either,
    // they are equal but for case, and the spelling met first is kept.
    if (place == posts.end() || less(post, *place)) posts.insert(place, post);
  });
  if (!read) return false;
  return ForEachCodeRecord(files::kTeacherTable, layout::kTeacherRecord, owner, false, [&](const auto& t, std::size_t at) {
    const std::string post(RecordBytes(t, at + layout::kTeacherPost, kPostWidth));
    const int postIndex = static_cast<int>(std::lower_bound(posts.begin(), posts.end(), post, less) - posts.begin());
    // The parts are joined with fixed single blanks, so an empty second surname leaves one blank
    // at the end of the name.
    const std::string name = TrimmedTableText(RecordBytes(t, at + layout::kTeacherGivenName, layout::kTeacherNameWidth)) + " " +
                             TrimmedTableText(RecordBytes(t, at + layout::kTeacherSurname1, layout::kTeacherNameWidth)) + " " +
                             TrimmedTableText(RecordBytes(t, at + layout::kTeacherSurname2, layout::kTeacherNameWidth));
    codes.list.Add(RecordBytes(t, at, layout::kTeacherCode), postIndex, name);
  });
}

bool ReadCourseEntries(CodeLookupList& list, platform::WindowHandle owner) {
  list.entrySize = kCourseEntry;
  // Passes true for mustHaveRecords, as the Delphos periods do; the subject, activity, group, room
  // and teacher tables pass false.
  return ForEachCodeRecord(files::kCourseTable, layout::kCourseRecord, owner, true, [&](const auto& t, std::size_t at) {
    list.Add(RecordBytes(t, at, layout::kCodeWidth), 0, RecordBytes(t, at + layout::kCourseName, 80));
  });
}

// Skips leading blanks and stops at the first character that is not a digit: "  510" gives 510,
// "8:30" gives 8, and a blank field gives 0.
int PeriodTableMinutes(std::string_view text) {
  int minutes = 0;
  for (std::size_t i = text.find_first_not_of(' '); i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    minutes = minutes * 10 + (text[i] - '0');
  }
  return minutes;
}

// Start and end as times, the description and, in the longer Séneca
// records, the school day's name after it; the minutes kept at the end.
bool ReadPeriodEntries(CodeLookupList& list, platform::WindowHandle owner) {
  list.entrySize = kPeriodEntry;
  int length = layout::kPeriodRecord;
  // The loop and the test for the day's name use `length` as it stands after this call, not the
  // constant, so records of another length are still stepped through correctly.
  const std::optional<std::vector<std::uint8_t>> table = ReadSenecaPeriodTable(length, owner);
  if (!table) return false;
  for (std::size_t at = 0; at + static_cast<std::size_t>(length) <= table->size(); at += static_cast<std::size_t>(length)) {
    const int start = PeriodTableMinutes(RecordBytes(*table, at + layout::kPeriodStart, layout::kPeriodTimeWidth));
    const int end = PeriodTableMinutes(RecordBytes(*table, at + layout::kPeriodEnd, layout::kPeriodTimeWidth));
    char startText[8] = {};
    char endText[8] = {};
    model::FormatMinutesBlank(start, startText);
    model::FormatMinutesBlank(end, endText);
    std::string text = std::string(startText) + "-" + endText + " ";
    std::string description(RecordBytes(*table, at + layout::kPeriodDescription, 80));
    // The day's name is read just for Séneca with records of the full length; in a shorter record
    // that offset could reach into the next record or past the table.
    if (files::CodesActiveFor(files::kSeneca) && length == layout::kPeriodRecord) {
      description = TrimmedTableText(description) + "-" + std::string(RecordBytes(*table, at + layout::kPeriodDayName, 30));
    }
    list.Add(RecordBytes(*table, at, layout::kCodeWidth), 0, text + description);
    // The new entry is the last kPeriodEntry bytes of the list. The pointer is taken after Add,
    // since growing the vector may move its storage, and the times go in last so that they stand
    // over whatever Add left there.
    std::uint8_t* entry = list.entries.data() + list.entries.size() - kPeriodEntry;
    services::WriteU16(entry + kSenecaPeriodStart, static_cast<std::uint16_t>(start));
    services::WriteU16(entry + kSenecaPeriodEnd, static_cast<std::uint16_t>(end));
  }
  return true;
}

// ---- Delphos: the code (16 characters, periods 12), the course of the
// subjects, and the name or the period's times.

constexpr int kDelphosEntry = 70;
constexpr int kDelphosPeriodEntry = 33;

// Relies on ReadDelphosCodeList having set the entry size. Unlike the Séneca reader, it stores an
// activity's bare code, without flags.
bool ReadDelphosSubjectEntries(CodeLookupList& list, platform::WindowHandle owner) {
  namespace delphos = files::delphos;
  const bool matters = ForEachCodeRecord(files::kSubjectTable, delphos::kSubjectRecord, owner, false, [&](const auto& t, std::size_t at) {
    list.Add(RecordBytes(t, at, delphos::kCodeWidth), CourseOfTableCode(RecordBytes(t, at + delphos::kSubjectCourse, delphos::kCourseCodeWidth)),
             RecordBytes(t, at + delphos::kSubjectName, delphos::kNameWidth));
  });
  return matters && ForEachCodeRecord(files::kActivityTable, delphos::kActivityRecord, owner, false, [&](const auto& t, std::size_t at) {
           list.Add(RecordBytes(t, at, delphos::kCodeWidth), files::CourseRecordCount(), RecordBytes(t, at + delphos::kActivityName, delphos::kNameWidth));
         });
}

// Groups, rooms and teachers: one table each, the name at its place.
bool ReadDelphosNamedEntries(CodeLookupList& list, int table, int recordLength, int nameAt, platform::WindowHandle owner) {
  return ForEachCodeRecord(table, recordLength, owner, false, [&](const auto& t, std::size_t at) {
    list.Add(RecordBytes(t, at, files::delphos::kCodeWidth), 0, RecordBytes(t, at + nameAt, files::delphos::kNameWidth));
  });
}

bool ReadDelphosPeriodEntries(CodeLookupList& list, platform::WindowHandle owner) {
  namespace delphos = files::delphos;
  // Replaces the size set by ReadDelphosCodeList, and must do so before the first Add. The times
  // stay text here; no minutes are written behind them.
  list.entrySize = kDelphosPeriodEntry;
  return ForEachCodeRecord(files::kPeriodTable, delphos::kPeriodRecord, owner, true, [&](const auto& t, std::size_t at) {
    list.Add(RecordBytes(t, at, delphos::kPeriodCodeWidth), 0,
             std::string(RecordBytes(t, at + delphos::kPeriodStart, delphos::kPeriodTimeWidth)) + "-" +
                 std::string(RecordBytes(t, at + delphos::kPeriodEnd, delphos::kPeriodTimeWidth)));
  });
}

}  // namespace

bool ReadDelphosCodeList(int mode, SenecaCodeList& codes, platform::WindowHandle owner) {
  namespace delphos = files::delphos;
  // The reset drops old entries and posts and also sets delphos back to false, so the flag has to
  // be set after it.
  codes = SenecaCodeList{};
  codes.mode = mode;
  codes.delphos = true;
  codes.list.entrySize = kDelphosEntry;
  switch (mode) {
    case kCodeSubjects: return ReadDelphosSubjectEntries(codes.list, owner);
    case kCodeGroups: return ReadDelphosNamedEntries(codes.list, files::kGroupTable, delphos::kGroupRecord, delphos::kGroupName, owner);
    case kCodeRooms: return ReadDelphosNamedEntries(codes.list, files::kRoomTable, delphos::kRoomRecord, delphos::kRoomName, owner);
    case kCodeTeachers: return ReadDelphosNamedEntries(codes.list, files::kTeacherTable, delphos::kTeacherRecord, delphos::kTeacherName, owner);
    case kCodePeriods: return ReadDelphosPeriodEntries(codes.list, owner);
    // Courses have no case here and end in false with an empty list.
    default: return false;
  }
}

bool ReadSenecaCodeList(int mode, SenecaCodeList& codes, platform::WindowHandle owner) {
  // Starting from a fresh list also clears the delphos flag that an earlier Delphos reading may
  // have left.
  codes = SenecaCodeList{};
  codes.mode = mode;
  switch (mode) {
    case kCodeSubjects: return ReadSubjectEntries(codes.list, owner);
    case kCodeGroups: return ReadGroupEntries(codes.list, owner);
    case kCodeRooms: return ReadRoomEntries(codes.list, owner);
    case kCodeTeachers: return ReadTeacherEntries(codes, owner);
    case kCodeCourses: return ReadCourseEntries(codes.list, owner);
    case kCodePeriods: return ReadPeriodEntries(codes.list, owner);
    default: return false;
  }
}

bool CodeListAlphabetical() { return (services::pref::Byte(services::pref::kCodeListOrder) & kAlphabeticalBit) != 0; }

void SetCodeListAlphabetical(bool alphabetical) {
  const std::uint8_t byte = services::pref::Byte(services::pref::kCodeListOrder);
  // Changes the lowest bit and keeps the others: 0x06 becomes 0x07 when switched on and 0x06 again
  // when switched off.
  services::pref::SetByte(services::pref::kCodeListOrder, static_cast<std::uint8_t>(alphabetical ? (byte | kAlphabeticalBit) : (byte & ~kAlphabeticalBit)));
}

void SortSenecaCodeList(SenecaCodeList& codes) {
  // Depends on the order of CodeDialogMode: courses (4) and periods (5) lie above teachers (3) and
  // keep the order of their table.
  if (codes.mode > kCodeTeachers) return;
  const bool followsBox = codes.delphos ? codes.mode == kCodeSubjects : codes.mode != kCodeRooms;
  const bool byName = !followsBox || CodeListAlphabetical();
  // Subjects use the link to break ties in either family of tables; groups, rooms and teachers do
  // so just for Séneca. Delphos teachers, for example, are sorted by name with no tie-break.
  const bool linkBreaksTies = codes.mode == kCodeSubjects || (!codes.delphos && files::CodesActiveFor(files::kSeneca));
  SortCodeLookupList(codes.list, byName, linkBreaksTies);
}

}  // namespace interchange
