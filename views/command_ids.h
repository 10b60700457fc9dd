#pragma once
// The ids of the menu commands that several files of the views name, and how
// a command carries a kind (or a level): id + 4096 x kind.

namespace views {

constexpr int kKindShift = 12;
constexpr int kBaseMask = 0xFFF;

constexpr int kNotesEditor = 999;
constexpr int kHelp = 1161;
constexpr int kCentralMarks = 1282;
constexpr int kTimetableNotes = 1354;
constexpr int kNextData = 1649;
constexpr int kMoveUnit = 1684;
constexpr int kExchangeUnit = 1688;
constexpr int kExchangeSubject = 1691;
constexpr int kPreviousData = 1695;
constexpr int kBarUp = 1703;
constexpr int kBarDown = 1704;
constexpr int kCellColours = 1731;
constexpr int kFewestPossibilities = 2571;

}  // namespace views
