// The data window's selections found by looking through the school's
// classes: the subjects of meetings, the subjects that join groups of
// different levels or courses, the elements whose placed classes leave them
// more than one timetable type, and the groups of each half of the day with
// the teachers who teach them, and the subjects whose units count their
// related units differently or split their subject-teacher pairs. Each
// marks the elements it finds and lets the user combine them with the
// selection shown.
#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "data/bulk_commands.h"
#include "data/data.h"
#include "data/data_access.h"
#include "data/data_state.h"
#include "data/data_strings.h"
#include "data/data_window.h"
#include "data/element_marks.h"
#include "model/lists/free_half_days.h"
#include "model/lists/joined_group_levels.h"
#include "model/lists/meeting_entries.h"
#include "model/lists/related_unit_counts.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/records/timetable_types.h"
#include "platform/msgbox.h"
#include "services/message_boxes.h"

namespace data {
namespace {

constexpr int kMeetingSubjects = 2470;      // "Asignaturas reuniones..."
constexpr int kSeveralLevelsCommand = 1891;        // "Afectan a más de un nivel de grupos..."
constexpr int kSeveralCourses = 1892;       // "Afectan a más de un curso de grupos..."
constexpr int kSeveralTimetableTypes = 2500;  // "... de más de 1 tipo de horario..."
constexpr int kUnequalRelatedCounts = 2613;   // "Con núm. distinto de incompatibles..."
constexpr int kRelatedBeyondFormat = 2614;    // "Con núm. incompatibles distinto a días formato..."
constexpr int kSplitSubjects = 2615;          // "Asignaturas partidas..."
constexpr int kStrConsiderEqual = 5336;    // "En unidades incompatibles y seguidas, ¿Considerar iguales...?"
constexpr int kGroupsOfMorning = 1842;      // to 1844: morning, afternoon, mixed
constexpr int kTeachersOfMorning = 1884;    // to 1886
constexpr int kTeachersOfBothHalves = 1893; // "Imparten grupos mañana y tarde..."
constexpr int kBothHalves = 9;
constexpr int kMixed = 2;
constexpr std::uint8_t kMeetingMark = 2;
constexpr int kMultipleGroupClass = 3;

// "Asignaturas reuniones...": the subjects of the meetings of the units, or
// of the blocks when the totals come from them.
void SelectMeetingSubjects() {
  if (Kind() != model::kSubjects || ElementCount() == 0) return;
  const bool fromUnits = model::AreUnitTotalsFromUnits();
  const int source = fromUnits ? model::kMeetingsOfUnit : model::kMeetingsOfBlock;
  ClearMarks();
  if (fromUnits) {
    model::RebuildUnitIndex();
  } else {
    model::BuildBlockOffsets();
  }
  const int count = fromUnits ? model::UnitCount() : model::BlockCount();
  for (int i = 1; i <= count; ++i) {
    if (model::CountMeetingEntries(i, source, model::kCountMeetings) != 0) {
      model::CountMeetingEntries(i, source, model::kMarkMeetingSubjects);
    }
  }
  for (int e = 0; e < MarkCount(); ++e) {
    if ((Marks()[e] & kMeetingMark) != 0) Marks()[e] |= kFound;
  }
  CombineFlaggedWithSelection();
}

// The subjects whose classes reach groups of more than one level (course),
// in the blocks and in the units.
void SelectSubjectsOfSeveralLevels(bool courses) {
  if (Kind() != model::kSubjects || ElementCount() == 0 || (courses && model::CourseCount() == 0)) return;
  std::memset(Marks(), courses ? model::kNoCourseSeen : model::kNoLevelSeen, static_cast<std::size_t>(MarkCount()));
  if (courses) {
    model::MarkSubjectsByGroupCourse(3, true);
  } else {
    model::MarkSubjectsByGroupLevel(model::kJoinedInBlocks, true);
    model::MarkSubjectsByGroupLevel(model::kJoinedInUnits, true);
  }
  CombineFlaggedWithSelection();
}

int Types(int kind, int element) { return model::AllowedTimetableTypes(kind, element); }

// The classes of one placed unit in a period of several timetable types:
// an entry whose types, with those of a group of its run, leave more than
// one of the period's marks its element of the window's kind. An entry
// without room takes the first room of its run.
void MarkSeveralTimetableTypes(int unit, int periodTypes) {
  struct Entry {
    int subject, room, teacher;
  };
  std::vector<Entry> run;
  const int groups = model::ElementCountOfKind(model::kGroups);
  model::ForEachEntry(model::EntriesOfUnitOrBlock(unit, 6), [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
    run.push_back({e.subject, e.room, e.teacher});
    if (model::EntryHasNoGroups(entry)) return true;
    std::vector<int> realGroups;
    model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) {
      if (g < groups && model::IsFictitiousElement(model::kGroups, g) == 0) realGroups.push_back(g);
    });
    if (realGroups.empty()) realGroups.push_back(-1);
    int runRoom = 0;
    for (const Entry& r : run) runRoom = runRoom != 0 ? runRoom : r.room;
    for (const Entry& r : run) {
      const int room = r.room != 0 ? r.room : runRoom;
      for (const int g : realGroups) {
        const int groupTypes = g >= 0 ? Types(model::kGroups, g) : model::kAllTimetableTypes;
        const int mask = periodTypes & Types(model::kRooms, room) & groupTypes & Types(model::kSubjects, r.subject);
        if (std::popcount(static_cast<unsigned>(mask)) < 2) continue;
        const int element = Kind() == model::kSubjects ? r.subject : Kind() == model::kRooms ? room : g;
        if (element >= W().firstMovable && element < MarkCount()) Marks()[element] = kFound;
      }
    }
    run.clear();
    return true;
  });
}

// "Asignaturas (Grupos, Aulas) de más de 1 tipo de horario...".
void SelectSeveralTimetableTypes() {
  if (Kind() == model::kTeachers) return;
  if (model::UnitCount() == 0) {
    services::ShowErrorById(kStrNoUnits);
    return;
  }
  if (model::TimetableTypesInUse() == 0) {
    services::ShowErrorById(kStrNoHourTypes);
    return;
  }
  if (model::SomePeriodWithoutTimetableType()) services::ShowNoticeById(kStrPeriodsWithoutType);
  ClearMarks();
  for (int u = 1; u <= model::UnitCount(); ++u) {
    if (model::IsUnitInvalid(u)) continue;
    const int placement = model::GetUnitPlacementWord(u);
    if (!model::IsPlacedHeader(placement)) continue;
    const int periodTypes = model::PeriodTimetableTypes(model::PeriodOfPlacement(placement) & 0x3F);
    if (std::popcount(static_cast<unsigned>(periodTypes)) > 1) MarkSeveralTimetableTypes(u, periodTypes);
  }
  CombineFlaggedWithSelection();
}

// The half of the day of a group: 0 only morning cells free, 1 only
// afternoon cells, 2 both, 3 none or a multiple group.
int GroupHalfClass(int group) {
  if (model::IsMultipleGroup(group) != 0) return kMultipleGroupClass;
  return model::FindFreeHalfDays(model::kGroups, group) - 1;
}

// Per teacher, bit c for every group of class c it teaches in an ordinary
// (not complementary) subject, over the units (the valid ones) or else the
// blocks; an entry without groups takes those of the next entry with some.
std::vector<int> TeacherHalfClasses(const std::vector<int>& groupClass) {
  std::vector<int> bits(static_cast<std::size_t>(model::ElementCountOfKind(model::kTeachers)), 0);
  const bool units = model::UnitCount() > 0;
  const int count = units ? model::UnitCount() : model::BlockCount();
  for (int n = 1; n <= count; ++n) {
    if (units && model::IsUnitInvalid(n)) continue;
    model::ForEachEntry(model::EntriesOfUnitOrBlock(n, units ? 6 : 4), [&](model::ConstWords entry,
                                                                          const model::UnpackedUnitEntry& e) {
      if (e.subject >= model::ElementCountOfKind(model::kSubjects) || e.teacher >= static_cast<int>(bits.size()) ||
          model::SubjectComplementary(model::SubjectRecord(e.subject))) {
        return true;
      }
      const std::uint8_t* end = model::ListTableEnd(entry);
      for (model::ConstWords g = model::FirstEntryWithGroups(const_cast<model::Words>(entry));
           model::BoundedWord(g, end) != model::kEndWord; g += model::kWordBytes) {
        const int group = model::WordAt(g, 0);
        if (group < static_cast<int>(groupClass.size())) bits[static_cast<std::size_t>(e.teacher)] |= 1 << groupClass[static_cast<std::size_t>(group)];
      }
      return true;
    });
  }
  return bits;
}

// The groups of a half of the day (0 morning, 1 afternoon, 2 mixed), or the
// teachers who teach such groups (kBothHalves: both morning and afternoon
// groups).
void SelectByHalfDay(int half) {
  if (Kind() != model::kGroups && Kind() != model::kTeachers) return;
  std::vector<int> groupClass(static_cast<std::size_t>(model::ElementCountOfKind(model::kGroups)));
  for (std::size_t g = 0; g < groupClass.size(); ++g) groupClass[g] = GroupHalfClass(static_cast<int>(g));
  ClearMarks();
  if (Kind() == model::kGroups) {
    for (int g = 0; g < MarkCount(); ++g) {
      if (groupClass[static_cast<std::size_t>(g)] == half) Marks()[g] = kFound;
    }
  } else {
    const std::vector<int> bits = TeacherHalfClasses(groupClass);
    constexpr int kMorningAndAfternoon = 3;
    for (int t = 0; t < MarkCount(); ++t) {
      const int b = bits[static_cast<std::size_t>(t)];
      const bool found = half > kMixed ? (b & kMorningAndAfternoon) == kMorningAndAfternoon : (b & (1 << half)) != 0;
      if (found) Marks()[t] = kFound;
    }
  }
  CombineFlaggedWithSelection();
}

// Every subject's byte starts unset; false without subjects or a unit index.
bool StartSubjectCounts() {
  if (Kind() != model::kSubjects || ElementCount() == 0 || model::UnitCount() == 0) return false;
  if (model::RebuildUnitIndex() == nullptr) return false;
  std::memset(Marks(), model::kUnsetCount, static_cast<std::size_t>(MarkCount()));
  return true;
}

// The subjects' counts of incompatible or consecutive units, every unit
// counted (subjects with equal abbreviation alike when the user says so);
// false when the user cancels or there is nothing to count.
bool CountRelatedUnitsPerSubject() {
  if (Kind() != model::kSubjects || ElementCount() == 0 || model::UnitCount() == 0) return false;
  const int answer = services::AskYesNoCancelById(kStrConsiderEqual, services::kStyleQuestion);
  if (answer == platform::kAnswerCancel || !StartSubjectCounts()) return false;
  for (int u = 1; u <= model::UnitCount(); ++u) model::CheckRelatedUnitCounts(u, answer == platform::kAnswerYes);
  return true;
}

// "Con núm. distinto de incompatibles...": the subjects whose units have
// different numbers of incompatible or consecutive units.
void SelectUnequalRelatedCounts() {
  if (!CountRelatedUnitsPerSubject()) return;
  for (int e = 0; e < MarkCount(); ++e) Marks()[e] = Marks()[e] == model::kDifferentCounts ? kFound : 0;
  CombineFlaggedWithSelection();
}

// "Con núm. incompatibles distinto a días formato...": as above, and also
// the subjects whose one count is not the number of sessions of their format.
void SelectRelatedCountsOffFormat() {
  if (!CountRelatedUnitsPerSubject()) return;
  for (int e = 0; e < MarkCount(); ++e) {
    const int count = Marks()[e];
    const bool offFormat = count < model::kUnsetCount && count != model::CountFormatSessions(e);
    Marks()[e] = count == model::kDifferentCounts || offFormat ? kFound : 0;
  }
  CombineFlaggedWithSelection();
}

// "Asignaturas partidas...": the subjects of units whose subject-teacher
// pairs are split, when a teacher's related units outnumber the sessions of
// the subject's format within the days of the week.
void SelectSplitSubjects() {
  if (!StartSubjectCounts()) return;
  for (int u = 1; u <= model::UnitCount(); ++u) {
    if (model::HasDistinctSubjectTeacherPairs(u) == 2) model::CountPairRelatedUnits(u, nullptr);
  }
  for (int e = 0; e < MarkCount(); ++e) {
    const int count = Marks()[e];
    Marks()[e] = model::CountFormatSessions(e) < count && count <= model::DayCount() ? kFound : 0;
  }
  CombineFlaggedWithSelection();
}

}  // namespace

void ModelSelectionQuery(int id) {
  if (id == kMeetingSubjects) {
    SelectMeetingSubjects();
  } else if (id == kSeveralTimetableTypes) {
    SelectSeveralTimetableTypes();
  } else if (id == kSeveralLevelsCommand || id == kSeveralCourses) {
    SelectSubjectsOfSeveralLevels(id == kSeveralCourses);
  } else if (id >= kGroupsOfMorning && id <= kGroupsOfMorning + kMixed) {
    SelectByHalfDay(id - kGroupsOfMorning);
  } else if (id >= kTeachersOfMorning && id <= kTeachersOfMorning + kMixed) {
    SelectByHalfDay(id - kTeachersOfMorning);
  } else if (id == kTeachersOfBothHalves) {
    SelectByHalfDay(kBothHalves);
  } else if (id == kUnequalRelatedCounts) {
    SelectUnequalRelatedCounts();
  } else if (id == kRelatedBeyondFormat) {
    SelectRelatedCountsOffFormat();
  } else if (id == kSplitSubjects) {
    SelectSplitSubjects();
  }
}

bool ModelSelectionQueryGreyed(int id, bool moving) {
  if (id == kMeetingSubjects || id == kSeveralLevelsCommand) return moving || ElementCount() == 0;
  if (id == kSeveralCourses) return moving || ElementCount() == 0 || model::CourseCount() == 0;
  if (id == kSeveralTimetableTypes) return moving || ElementCount() <= W().firstMovable;
  if (id == kUnequalRelatedCounts || id == kRelatedBeyondFormat || id == kSplitSubjects) return moving || ElementCount() == 0 || model::UnitCount() == 0;
  return moving || model::DayTables().dayHalfCount < 2 || ElementCount() <= W().firstMovable;
}

}  // namespace data
