// The notes store of the distribution: walking, lookups, removal and the
// clean-up of duplicate and orphaned notes, and the texts that show a note.
#include "model/lists/distribution_notes.h"

#include <algorithm>
#include <cstring>

#include "model/lists/distribution_note_columns.h"
#include "model/lists/distribution_table.h"
#include "model/records/element_texts.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "model/records/name_list.h"
#include "model/records/string_ids.h"
#include "model/records/table_registry.h"
#include "model/undo/undo.h"
#include "platform/msgbox.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"

namespace model {
namespace {

// An empty text is never stored, so the smallest record has 5 + 1 = 6 bytes.
constexpr int kMinNoteRecord = kNoteHeaderBytes + 1;
constexpr int kMaxLevelLabel = 62;
constexpr int kCodeWidth = 5;
// Two code columns of five characters and a blank each: 2 * (5 + 1) = 12.
constexpr int kLineTextStart = 12;
constexpr int kStrTotal = 904;
constexpr int kStrDepartmentHours = 4893;
constexpr int kStrTeacherHours = 533;
constexpr int kStrDeleteDepartmentNotes = 4908;
constexpr int kUndoDeleteNotes = 214;

// The span covers the table's capacity, not just the bytes in use. Fetch it again after GrowTable,
// because both the address and the capacity may have changed.
std::span<std::uint8_t> NoteBytes() {
  std::uint8_t* data = TableData(kDistributionNoteTable);
  if (data == nullptr) return {};
  return {data, static_cast<std::size_t>(TableCapacity(kDistributionNoteTable))};
}

// The length of the record at the offset, 0 at the end byte or a damaged
// record (below 6, or reaching past the block).
int RecordLength(std::span<const std::uint8_t> notes, int offset) {
  if (offset < 0 || static_cast<std::size_t>(offset) >= notes.size()) return 0;
  const int length = notes[offset];
  // The >= leaves room for the end byte after the record: with a capacity of 20, a record of 10
  // bytes at offset 10 is refused.
  if (length < kMinNoteRecord || static_cast<std::size_t>(offset) + length >= notes.size()) return 0;
  return length;
}

// The walk also stops at a damaged record, so whatever follows one is outside the table and the
// next append overwrites it.
int NoteTableEndOffset(std::span<const std::uint8_t> notes) {
  int offset = 0;
  while (const int length = RecordLength(notes, offset)) offset += length;
  return offset;
}

// Calls visit(offset) for each record; visit returns false to stop.
template <typename Visit>
void ForEachNote(Visit visit) {
  // The span is taken once for the whole walk, so visit must neither grow the table nor remove
  // notes. Code that removes notes walks by itself, as RemoveNotesFailing does.
  const std::span<const std::uint8_t> notes = NoteBytes();
  int offset = 0;
  while (const int length = RecordLength(notes, offset)) {
    if (!visit(offset)) return;
    offset += length;
  }
}

// The owner word sits at bytes 1 and 2 of a record, the item word at 3 and 4. Neither reader
// checks the offset, so callers must pass one found by a walk or tested with RecordLength.
int OwnerAt(int offset) { return services::ReadU16(NoteBytes().data() + offset + 1); }
int ItemAt(int offset) { return services::ReadU16(NoteBytes().data() + offset + 3); }
// Both words are compared at once as four raw bytes; the length byte before them is left out, so
// notes with different texts can share a key.
bool SameKey(int a, int b) { return std::memcmp(NoteBytes().data() + a + 1, NoteBytes().data() + b + 1, 4) == 0; }

bool IsSubjectItem(int item) { return item < kLevelNoteBase; }

// Cuts or pads to exactly n characters, which keeps the columns aligned: "MA" with n = 5 gets
// three blanks.
std::string FirstChars(const std::string& text, int n) {
  std::string out = text.substr(0, std::min<std::size_t>(text.size(), n));
  out.resize(n, ' ');
  return out;
}

std::string ElementCode(int kind, int index) {
  char text[16] = {};
  FormatCodeLevel(kind, index, text);
  return FirstChars(text, kCodeWidth);
}

std::string LevelCode(int level) {
  char text[96] = {};
  LevelLabelText(0, level, text);
  return FirstChars(text, kCodeWidth);
}

// Whether a pair still supports the note (the orphan test).
bool NoteSupported(int offset) {
  const int owner = OwnerAt(offset);
  const int item = ItemAt(offset);
  const int teacher = OwnerTeacher(owner);
  if (teacher != 0) {
    // A teacher's note on anything but a subject depends on no pair and stays.
    if (!IsSubjectItem(item)) return true;
    const std::uint16_t pairOwner = MakeOwnerWord(teacher, GetTeacherLevel(teacher));
    const int found = FindFirstPair(pairOwner, OrderPositionOf(kSubjects, item));
    // The position found may be past the end or belong to another pair, so range, owner and
    // subject are all tested before it counts as support.
    return found < DistributionPairCount() && PairOwner(found) == pairOwner && PairSubject(found) == item;
  }
  const int department = OwnerDepartment(owner);
  if (IsSubjectItem(item)) return DepartmentHasLevelPair(department, GetSubjectLevel(item), item) != 0;
  if (item < kHeadingNote) {
    const int level = item - kLevelNoteBase;
    // Levels above 62 are kept without looking for a pair. Heading and total notes skip this
    // branch and are kept too.
    return level > kMaxLevelLabel || DepartmentHasLevelPair(department, level, -1) != 0;
  }
  return true;
}

bool NamesMissingElement(int offset) {
  const int teacher = OwnerTeacher(OwnerAt(offset));
  const int item = ItemAt(offset);
  // Items from 4096 up name no subject, so only the teacher number is tested for them.
  return teacher >= ElementCount(kCountTeachers) || (IsSubjectItem(item) && item >= ElementCount(kCountSubjects));
}

// Removes the notes that fail keep(), reporting the listed ordinals first.
template <typename Keep>
int RemoveNotesFailing(Keep keep, const RemovedNotesReport& report, const std::vector<int>& listed) {
  // The listed ordinals must be worked out before the call, since each removal renumbers the later
  // notes. The report runs only if a note really goes, and while the table is still whole.
  int removed = 0;
  int offset = 0;
  while (const int length = RecordLength(NoteBytes(), offset)) {
    if (keep(offset)) {
      offset += length;
      continue;
    }
    if (removed == 0 && report) report(listed);
    // The next record slides down to this same offset, so the offset must not advance here;
    // advancing would skip a note.
    DeleteNoteAt(offset);
    ++removed;
  }
  return removed;
}

}  // namespace

// ---- Lookups.

int FindNote(int owner, int item, int* ordinal) {
  int found = -1;
  int n = 0;
  ForEachNote([&](int offset) {
    if (OwnerAt(offset) == owner && ItemAt(offset) == item) {
      found = offset;
      return false;
    }
    ++n;
    return true;
  });
  if (ordinal != nullptr) *ordinal = n;
  return found;
}

int FindNoteOrdinal(int owner, int item) {
  int ordinal = 0;
  return FindNote(owner, item, &ordinal) < 0 ? -1 : ordinal;
}

int NoteOffsetOfOrdinal(int n) {
  int found = -1;
  int i = 0;
  ForEachNote([&](int offset) {
    if (i++ == n) found = offset;
    return found < 0;
  });
  return found;
}

int NoteOrdinalAtOffset(int at) {
  int found = -1;
  int i = 0;
  ForEachNote([&](int offset) {
    if (offset == at) found = i;
    ++i;
    // The walk ends once it passes the offset, so an offset in the middle of a record gives -1.
    return found < 0 && offset < at;
  });
  return found;
}

int NoteCount() {
  int n = 0;
  // The comparison is true for every note, so the walk runs to the end.
  ForEachNote([&](int) { return ++n > 0; });
  return n;
}

int GetNoteOwner(int offset, int* teacher, int* item) {
  if (RecordLength(NoteBytes(), offset) == 0) return -1;
  const int owner = OwnerAt(offset);
  const int t = OwnerTeacher(owner);
  if (teacher != nullptr) *teacher = t;
  if (item != nullptr) *item = ItemAt(offset);
  return t != 0 ? GetTeacherLevel(t) : OwnerDepartment(owner);
}

int FindFirstNoteOfDepartment(int department) {
  int found = -1;
  ForEachNote([&](int offset) {
    if (GetNoteOwner(offset, nullptr, nullptr) == department) found = offset;
    return found < 0;
  });
  return found;
}

int DepartmentHasLevelPair(int department, int level, int subject) {
  const int subjects = ElementCount(kCountSubjects);
  for (int i = 0; i < DistributionPairCount(); ++i) {
    const int s = PairSubject(i);
    // The subject number is checked before GetSubjectLevel is called, so a pair with a number
    // outside the model is passed over.
    if (OwnerDepartment(PairOwner(i)) != department || s >= subjects) continue;
    if (GetSubjectLevel(s) == level && (subject < 0 || s == subject)) return 1;
  }
  return 0;
}

// The end byte is included, so an empty table has length 1.
int NoteTableLength() { return NoteTableEndOffset(NoteBytes()) + 1; }

// ---- Changes.

void DeleteNoteAt(int offset) {
  const std::span<std::uint8_t> notes = NoteBytes();
  const int length = RecordLength(notes, offset);
  // A failed lookup passes -1, which has length 0 and ends here with no change and no modified
  // mark.
  if (length == 0) return;
  const int end = NoteTableEndOffset(notes);
  // The end byte moves along with the later records. With the end at 30 and a record of 8 bytes at
  // 10, the 13 bytes 18 to 30 move down to 10.
  std::memmove(notes.data() + offset, notes.data() + offset + length, static_cast<std::size_t>(end + 1 - offset - length));
  MarkDataModified();
}

void DeleteNoteByKey(int owner, int item) { DeleteNoteAt(FindNote(owner, item)); }

bool AppendNote(int owner, int item, std::string_view text) {
  // The limit keeps the length in one byte: 5 + 250 = 255.
  const int size = static_cast<int>(std::min<std::size_t>(text.size(), kMaxNoteText));
  if (size == 0) return true;
  // This is the offset of the end byte, which the new record overwrites; a new end byte is written
  // after the text.
  const int end = NoteTableLength() - 1;
  if (GrowTable(kDistributionNoteTable, end + kNoteHeaderBytes + size + 1, 0) == nullptr) return false;
  // The address is fetched only after the growth, which may have moved the table.
  std::uint8_t* at = NoteBytes().data() + end;
  at[0] = static_cast<std::uint8_t>(kNoteHeaderBytes + size);
  services::WriteU16(at + 1, owner);
  services::WriteU16(at + 3, item);
  std::memcpy(at + kNoteHeaderBytes, text.data(), size);
  at[kNoteHeaderBytes + size] = 0;
  MarkDataModified();
  return true;
}

bool ReplaceNote(int owner, int item, std::string_view text) {
  // The old note is looked up before the append, or the search could find the new one. Appending
  // writes only at the end, so this offset stays valid for the deletion. With an empty text
  // AppendNote stores nothing but succeeds, and the old note still goes.
  const int old = FindNote(owner, item);
  if (!AppendNote(owner, item, text)) return false;
  DeleteNoteAt(old);
  return true;
}

bool SetNoteTextAt(int offset, std::string_view text) {
  const int old = RecordLength(NoteBytes(), offset);
  const int size = static_cast<int>(std::min<std::size_t>(text.size(), kMaxNoteText));
  if (old == 0 || size == 0) return false;
  const int end = NoteTableLength() - 1;
  // The growth may be negative: a record of 12 bytes given a text of 4 has 4 + 5 - 12 = -3, and
  // the later notes move down by 3.
  const int growth = size + kNoteHeaderBytes - old;
  if (growth > 0 && GrowTable(kDistributionNoteTable, end + 1 + growth, 0) == nullptr) return false;
  std::uint8_t* at = NoteBytes().data() + offset;
  // The later notes and the end byte move before the text is written, or a longer text would
  // overwrite the next record. The owner and item words stay untouched.
  std::memmove(at + old + growth, at + old, static_cast<std::size_t>(end + 1 - offset - old));
  at[0] = static_cast<std::uint8_t>(kNoteHeaderBytes + size);
  std::memcpy(at + kNoteHeaderBytes, text.data(), size);
  MarkDataModified();
  return true;
}

int DeleteNotesOfDepartments(std::uint64_t departments, int act) {
  const auto marked = [departments](int offset) {
    const int d = GetNoteOwner(offset, nullptr, nullptr);
    return DepartmentInSet(departments, d);
  };
  bool any = false;
  ForEachNote([&](int offset) {
    // The walk stops at the first marked note, so the last value assigned is the answer.
    any = marked(offset);
    return !any;
  });
  if (act == 0) return any ? 1 : 0;
  if (services::AskYesNoById(kStrDeleteDepartmentNotes, services::kStyleQuestion | services::kStyleSecondDefault) !=
      platform::kAnswerYes) {
    return 0;
  }
  // The snapshot must come before the first removal to hold the notes that are about to go.
  TakeUndoSnapshot(kUndoDeleteNotes, -1);
  RemoveNotesFailing([&](int offset) { return !marked(offset); }, nullptr, {});
  return 1;
}

int RemoveDuplicateNotes(const RemovedNotesReport& report) {
  std::vector<int> listed;
  std::vector<int> offsets;
  ForEachNote([&](int offset) {
    offsets.push_back(offset);
    return true;
  });
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    for (std::size_t j = i + 1; j < offsets.size(); ++j) {
      // A note is listed once for each later copy: three equal notes at ordinals 0, 1 and 2 give
      // 0, 0, 1, and notes 0 and 1 are then removed.
      if (SameKey(offsets[i], offsets[j])) listed.push_back(static_cast<int>(i));
    }
  }
  // The later copies are searched in the table as it stands, because removals shift the records
  // and make the offsets gathered above stale.
  const auto hasLaterCopy = [](int offset) {
    bool later = false;
    int next = offset + NoteBytes()[offset];
    while (!later && RecordLength(NoteBytes(), next) != 0) {
      later = SameKey(offset, next);
      next += NoteBytes()[next];
    }
    return later;
  };
  return RemoveNotesFailing([&](int offset) { return !hasLaterCopy(offset); }, report, listed);
}

int RemoveOrphanNotes(const RemovedNotesReport& report) {
  std::vector<int> listed;
  int ordinal = 0;
  ForEachNote([&](int offset) {
    // Ordinals are gathered in a separate walk with the same test that later removes the notes, so
    // the report lists exactly the notes that go.
    if (!NoteSupported(offset)) listed.push_back(ordinal);
    ++ordinal;
    return true;
  });
  return RemoveNotesFailing(NoteSupported, report, listed);
}

int RemoveNotesOfMissingElements() {
  return RemoveNotesFailing([](int offset) { return !NamesMissingElement(offset); }, nullptr, {});
}

// ---- Texts.

std::string DecodeNote(int offset, bool oneLine) {
  const std::span<const std::uint8_t> notes = NoteBytes();
  const int length = RecordLength(notes, offset);
  if (length == 0) return {};
  std::string text;
  for (int i = offset + kNoteHeaderBytes; i < offset + length; ++i) {
    const char c = static_cast<char>(notes[i]);
    // With oneLine, a CR LF pair leaves a single backslash, since the CR is dropped and only the
    // LF is replaced.
    if (oneLine && c == '\r') continue;
    text.push_back(oneLine && c == '\n' ? '\\' : c);
  }
  return text;
}

std::string FormatNoteWithCode(int offset) {
  int teacher = 0;
  int item = 0;
  if (GetNoteOwner(offset, &teacher, &item) < 0) return {};
  std::string code;
  // A teacher's row note shows the teacher's code, while a note on a subject shows the subject's
  // code even when it belongs to a teacher. Heading and total notes match no branch and come out
  // as plain text without a colon.
  if (teacher != 0 && item == kTeacherRowNote) {
    char text[16] = {};
    FormatCodeSpaceLevel(kTeachers, teacher, text);
    code = FirstChars(text, kCodeWidth);
  } else if (IsSubjectItem(item)) {
    char text[16] = {};
    FormatCodeSpaceLevel(kSubjects, item, text);
    code = FirstChars(text, kCodeWidth);
  } else if (teacher == 0 && item < kHeadingNote && item - kLevelNoteBase <= kMaxLevelLabel) {
    code = LevelCode(item - kLevelNoteBase);
  }
  if (!code.empty()) code += ':';
  return code + DecodeNote(offset, false);
}

std::string NoteCodeColumns(int teacher, int item) {
  std::string line(kLineTextStart, ' ');
  // FirstChars pads each text to the column width, so the replacement never changes the line's
  // length of 12.
  const auto column = [&line](int start, const std::string& text) { line.replace(start, kCodeWidth, FirstChars(text, kCodeWidth)); };
  constexpr int kSecondColumn = kCodeWidth + 1;
  if (item == kHeadingNote) {
    // Both columns stay blank.
  } else if (teacher != 0) {
    // A teacher's row note fills only this first column; the second stays blank.
    column(0, ElementCode(kTeachers, teacher));
    if (IsSubjectItem(item)) column(kSecondColumn, ElementCode(kSubjects, item));
  } else if (item == kDepartmentTotalNote || item == kTeachersTotalNote) {
    column(0, StringOf(kStrTotal));
    column(kSecondColumn, StringOf(item == kDepartmentTotalNote ? kStrDepartmentHours : kStrTeacherHours));
  } else if (IsSubjectItem(item)) {
    // A department's subject note has no teacher, so the subject's level takes the first column.
    column(0, LevelCode(GetSubjectLevel(item)));
    column(kSecondColumn, ElementCode(kSubjects, item));
  } else if (item < kHeadingNote) {
    column(0, LevelCode(item - kLevelNoteBase));
  }
  return line;
}

std::string FormatNoteLine(int offset) {
  int teacher = 0;
  int item = 0;
  if (GetNoteOwner(offset, &teacher, &item) < 0) return {};
  return NoteCodeColumns(teacher, item) + DecodeNote(offset, false);
}

}  // namespace model
