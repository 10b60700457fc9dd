#pragma once
// The fill codes of the cells of one printed timetable: cells with equal
// contents (equal identity values) share a fill, new contents take the next
// rotating code. Codes 0 to 7 are fixed.
#include <vector>

namespace print {

constexpr int kNoFill = 255;
constexpr int kFillNoClassCell = 2;
constexpr int kFillMarkN = 3;
constexpr int kFillMarkBang = 4;
constexpr int kFillMarkQuestion = 5;
constexpr int kFillFreeCell = 6;
constexpr int kFillNoClassPeriod = 7;
constexpr int kFirstRotatingFill = 8;
constexpr int kLastRotatingFill = 63;

// Identity values of the cells without a unit.
constexpr int kIdentityNoClassCell = -4;
// A free cell's identity is minus the element's preference mark (0 to 3).
inline int FreeCellIdentity(int mark) { return -mark; }

class TimetableFillCodes {
 public:
  explicit TimetableFillCodes(int cells);
  // Starts a new timetable: every cell without a fill, the rotating code back
  // to its first value.
  void Reset();
  // The code of the cell from its identity: that of a cell with the same
  // identity (the fixed identities -6 to 0 included), else the next
  // rotating code.
  int AssignByIdentity(int cell, int identity);
  // A code decided by the cell's period, teacher or mark.
  void Assign(int cell, int code, int identity);
  int Code(int cell) const;

 private:
  struct Slot {
    int code = kNoFill;
    int identity = 0;
  };
  std::vector<Slot> slots_;  // the fixed identities, then the cells
  int nextRotating_ = kFirstRotatingFill;
};

}  // namespace print
