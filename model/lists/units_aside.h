#pragma once
// The units of the timetable moved out of the way while a command works on
// units of its own (the listing of the blocks works on the units the blocks
// would generate): the unit list starts empty, and when the scope ends the
// real units, their generating blocks and the modified flags are back as
// they were. While they are aside nothing may save the timetable or take an
// undo snapshot (both refuse), since the units in the model are not the
// user's.
#include <cstdint>
#include <vector>

namespace model {

// True while a UnitsSetAside holds the real units.
bool UnitsAreSetAside();

class UnitsSetAside {
 public:
  UnitsSetAside();
  ~UnitsSetAside();
  UnitsSetAside(const UnitsSetAside&) = delete;
  UnitsSetAside& operator=(const UnitsSetAside&) = delete;
  // False when memory for the empty list ran out (the units stay).
  bool Ready() const { return ready_; }

 private:
  bool ready_ = false;
  int units_ = 0;
  int modifiedFlags_ = 0;
  std::vector<std::uint8_t> entries_;
  std::vector<std::uint8_t> relations_;
  std::vector<std::uint8_t> generatingBlocks_;
};

}  // namespace model
