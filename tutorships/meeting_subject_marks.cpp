// The fictitious subject of a meeting unit: a copy of the subject of its
// first entry, of the fictitious level and the format FFFFFFF, put as the
// unit's first entry with no room, teacher or group; its marks keep the
// generator away from the cells where the meeting's groups cannot all be
// covered.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "model/lists/unit_editing.h"
#include "editors/field_packers.h"
#include "model/lists/unit_queries_walk.h"
#include "model/lists/recess_units.h"
#include "model/records/element_append.h"
#include "model/model.h"
#include "services/message_boxes.h"
#include "tutorships/meeting_cells.h"
#include "tutorships/meeting_state.h"

namespace tutorships {
namespace {

constexpr int kStrTooManyElements = 172;
constexpr int kStrUnitTooLong = 189;
constexpr int kFictitiousEntryBytes = 8;
constexpr int kSubjectBits = 0xFFF;
constexpr int kClearedSubjectByte = 158;
constexpr int kRelatedThroughBothKinds = 2;
constexpr const char* kFictitiousFormat = "FFFFFFF000000000";
constexpr int kFormatLessons = 16;
constexpr int kFullLessons = 7;
constexpr int kFullLesson = 0xF;

bool HasFictitiousFormat(int subject) {
  const model::ConstRecord record = model::SubjectRecord(subject);
  for (int lesson = 0; lesson < kFormatLessons; ++lesson) {
    if (model::SubjectFormat(record, lesson) != (lesson < kFullLessons ? kFullLesson : 0)) return false;
  }
  return true;
}

std::uint8_t* SubjectGrid(int subject) { return model::AvailabilityGrid(model::SubjectRecord(subject)); }

int FirstEntrySubject(int unit) { return model::EntrySubject(model::EntriesOfUnitOrBlock(unit, kMeetingUnits)); }

// The cells where the cover failed and the subject leaves the cell blank.
std::vector<int> CellsToMark(int subject) {
  const std::vector<std::uint8_t>& status = MeetingFinder().cellStatus;
  const int periods = model::PeriodsPerDay();
  std::vector<int> cells;
  for (int m = 0; m < static_cast<int>(status.size()); ++m) {
    if (status[m] == kCellCoverFailed &&
        model::GetGridMark(SubjectGrid(subject), m / periods, m % periods) == model::kMarkBlank) {
      cells.push_back(m);
    }
  }
  return cells;
}

// A copy of the subject, of the fictitious level and format; -1 after the
// message when the subjects are full or memory ran out.
int MakeFictitiousSubject(int subject, int wholeChain, int unit) {
  if (model::ElementCountOfKind(model::kSubjects) >= model::kElementMaxima[model::kSubjects]) {
    services::ShowErrorById(kStrTooManyElements);
    return -1;
  }
  std::vector<std::uint8_t> copy(model::SubjectRecord(subject), model::SubjectRecord(subject) + model::RecordSize(model::kSubjects));
  const int made = model::AppendElementRecord(model::kSubjects);
  if (made < 0) return -1;
  const model::Record record = model::SubjectRecord(made);
  std::copy(copy.begin(), copy.end(), record);
  record[kClearedSubjectByte] = 0;
  model::SetOrderSlot(model::kSubjects, record, made);
  model::BlockInvalidCells(model::kSubjects, made);
  model::SetLevel(record, model::kFictitiousLevel);
  if (wholeChain) {
    std::string number = std::to_string(unit);
    number.resize(model::kAbbreviationLength, ' ');
    std::memcpy(record + model::kAbbreviationOffset, number.data(), model::kAbbreviationLength);
  }
  editors::PackHexMaskText(record, kFictitiousFormat);
  return made;
}

// The unit's first entry names the subject: its fictitious entry's subject
// changes, or a fictitious entry is put before its entries ("Unidad
// demasiado larga" when the unit would pass its size).
void GiveUnitTheSubject(int unit, int subject) {
  const model::Words first = model::EntriesOfUnitOrBlock(unit, kMeetingUnits);
  if (FindFictitiousMeetingSubject(unit) >= 0) {
    model::SetWordAt(first, 1, (model::WordAt(first, 1) & ~kSubjectBits) | subject);
    return;
  }
  if (model::UnitRecordBytes(unit) + kFictitiousEntryBytes > model::kMaxUnitRecordBytes) {
    services::ShowErrorById(kStrUnitTooLong);
    return;
  }
  const std::array<int, 4> entry = {0, subject, 0, model::kEndWord};
  model::SpliceUnitListWords(first, 0, entry);
}

// The units related to the unit through relation words of both kinds, with
// their chains, whose entries are the unit's own.
std::vector<int> RelatedUnitsWithSameEntries(int unit) {
  std::vector<int> related;
  for (int n = 0;; ++n) {
    const int other = model::EnumerateUnitRelations(unit, n, kRelatedThroughBothKinds);
    if (other == 0) break;
    if (other == unit || std::find(related.begin(), related.end(), other) != related.end()) continue;
    if (model::UnitEntriesDiffer(unit, other) == 0) related.push_back(other);
  }
  return related;
}

}  // namespace

int FindFictitiousMeetingSubject(int unit) {
  if (!model::IsValidUnit(unit) || model::IsUnitInvalid(unit)) return -1;
  int subject = -1;
  int entries = 0;
  model::ForEachEntry(model::EntriesOfUnitOrBlock(unit, kMeetingUnits),
                      [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
                        if (entries++ > 0) return false;
                        const bool fictitious = e.subject < model::ElementCountOfKind(model::kSubjects) &&
                                                model::IsFictitiousElement(model::kSubjects, e.subject) != 0;
                        if (fictitious && e.teacher == 0 && e.room == 0 && model::EntryHasNoGroups(entry) &&
                            HasFictitiousFormat(e.subject)) {
                          subject = e.subject;
                        }
                        return true;
                      });
  return entries > 1 ? subject : -1;
}

void RemoveFictitiousEntry(int unit) {
  if (FindFictitiousMeetingSubject(unit) < 0) return;
  model::SpliceUnitListWords(model::EntriesOfUnitOrBlock(unit, kMeetingUnits), kFictitiousEntryBytes / model::kWordBytes, {});
}

void ClearFictitiousSubjectMarks(int unit) {
  const int subject = FindFictitiousMeetingSubject(unit);
  if (subject < 0) return;
  for (int d = 0; d < model::DayCount(); ++d) {
    for (int p = 0; p < model::PeriodsPerDay(); ++p) model::SetGridMark(SubjectGrid(subject), d, p, model::kMarkBlank);
  }
}

int MarkMeetingSubjectCells(int wholeChain) {
  const int unit = MeetingFinder().item;
  if (!model::IsValidUnit(unit)) return 0;
  const int subject = FirstEntrySubject(unit);
  const std::vector<int> cells = CellsToMark(subject);
  if (cells.empty()) return 0;
  const std::vector<int> related = wholeChain ? RelatedUnitsWithSameEntries(unit) : std::vector<int>{};
  int marked = FindFictitiousMeetingSubject(unit);
  int result = 0;
  if (marked < 0) {
    marked = MakeFictitiousSubject(subject, wholeChain, unit);
    if (marked < 0) return -1;
    result = 1;
  }
  const int periods = model::PeriodsPerDay();
  const int mark = wholeChain ? model::kMarkBang : model::kMarkQuestion;
  for (int m : cells) model::SetGridMark(SubjectGrid(marked), m / periods, m % periods, mark);
  model::Model().modifiedFlags |= model::kDataEditFlags;
  GiveUnitTheSubject(unit, marked);
  for (int other : related) GiveUnitTheSubject(other, marked);
  return result;
}

}  // namespace tutorships
