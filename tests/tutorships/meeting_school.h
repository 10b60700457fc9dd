#pragma once
// A small school for the meeting finder: five days of six periods, four
// groups, eight teachers, two subjects and three single rooms; the units are
// written by each test, then the finder's state is prepared for a cell.
#include <cstdint>
#include <vector>

#include "model/lists/entry_lists.h"
#include "model/model.h"
#include "tests/fixtures/school_builder.h"
#include "tutorships/meeting_search.h"

namespace meetingtest {

constexpr int kFixedLowerF = 0x4000;  // relation word 0: fix code "f"
constexpr int kFixedUpperF = 0x8000;  // "F"

inline int Placed(int day, int period) { return model::MakePlacement(day, period); }
// The cell of the meetings: Tuesday, third period.
inline const int kMeetingCell = Placed(1, 2);

struct MeetingSchool {
  int maths = 0, meeting = 0;
  std::vector<int> groups;    // 1A 1B 2A 2B
  std::vector<int> teachers;  // T1 .. T8
  std::vector<int> rooms;     // A1 A2 A3
};

inline MeetingSchool NewMeetingSchool() {
  fixtures::NewSchool(5, 6, 7);
  MeetingSchool s;
  s.maths = fixtures::AddElement(model::kSubjects, "MAT", "Matemáticas");
  s.meeting = fixtures::AddElement(model::kSubjects, "REU", "Reunión");
  for (const char* g : {"1A", "1B", "2A", "2B"}) s.groups.push_back(fixtures::AddGroup(g));
  for (int t = 1; t <= 8; ++t) {
    s.teachers.push_back(fixtures::AddElement(model::kTeachers, "T" + std::to_string(t), "Profesor " + std::to_string(t)));
  }
  for (const char* r : {"A1", "A2", "A3"}) s.rooms.push_back(fixtures::AddElement(model::kRooms, r, r));
  return s;
}

// The bytes of the unit's entry list, its header to its end word.
inline std::vector<std::uint8_t> EntryList(int unit) {
  const auto& starts = model::OffsetTables().unitEntries;
  const std::uint8_t* words = model::UnitEntryListAt(unit);
  return std::vector<std::uint8_t>(words, words + (starts[unit + 1] - starts[unit]));
}

// Marks the groups chosen for the meeting in the pick bytes.
inline void ChooseGroups(const std::vector<int>& groups) {
  std::uint8_t* pick = model::ElementMarkArray();
  for (int g = 0; g < model::ElementCountOfKind(model::kGroups); ++g) pick[g] = 0;
  for (int g : groups) pick[g] = 3;
}

// The candidates of the group as unit numbers, hidden ones with bit 15.
inline std::vector<int> ListOf(int group) {
  const auto& list = tutorships::MeetingFinder().lists[group];
  return std::vector<int>(list.begin(), list.end());
}

// The rows of the chosen groups in their order, every row to be covered,
// ready for the search.
inline void PrepareRowsToCover() {
  auto& s = tutorships::MeetingFinder();
  tutorships::LayRowsInGroupOrder();
  s.rowGroup = s.rowOrder;
  s.groupRowsToCover = s.groupRowCount;
  s.rowChoice.assign(s.rowCount, -1);
  s.rowWork.assign(s.rowCount, tutorships::kRowNoCandidate);
}

}  // namespace meetingtest
