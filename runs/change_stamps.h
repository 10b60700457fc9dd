#pragma once
// When each piece of the timetable that an evaluation of a unit's possible
// cells reads last changed, as the number of the update that saw the change:
// the rows of the element matrix (with the element's record and, for
// teachers, the state of their gap limits), the units (their lists of
// entries and relations and their working bytes) and the loads of the
// multiple rooms and of the meetings. An update compares every piece with the
// copy it took at the last update, so a change is seen whatever wrote it; a
// change of the tables' shape or of a subject record dates every piece.
#include <array>
#include <cstdint>
#include <vector>

namespace runs {

// A table of bytes kept per unit that an evaluation of possible cells with
// no options reads, and the bits of it that count: the bit of the pending
// units of the choice of a group (the protection mark of the change passes)
// is read by evaluations with options only.
struct UnitBytes {
  const std::vector<std::uint8_t>* table;
  std::uint8_t bits;
};
constexpr int kUnitBytesRead = 13;
// The search marks aside: they change between the evaluations of a series
// and are compared as they stand.
std::array<UnitBytes, kUnitBytesRead> UnitBytesRead();

class ChangeStamps {
 public:
  // Compares every piece with its copy and dates the ones that changed.
  void Update();
  // The number of the last update.
  std::uint32_t Now() const { return now_; }
  // The update that last saw a change of every piece at once.
  std::uint32_t All() const { return all_; }
  std::uint32_t Row(int kind, int row) const;
  std::uint32_t Unit(int unit) const;
  std::uint32_t RoomLoads() const { return roomLoads_; }
  std::uint32_t MeetingLoads() const { return meetingLoads_; }
  // The update that last saw a change of an element record of any kind.
  std::uint32_t Records() const { return recordsChanged_; }

 private:
  void UpdateRows(int kind, bool& same);
  bool UpdateRecords(int kind, bool& same);
  void UpdateUnitLists(bool& same);
  void UpdateUnitBytes(bool& same);
  void UpdateLoads(bool& same);
  void StampUnitAt(int slot, std::size_t byte, bool& same);

  std::uint32_t now_ = 0;
  std::uint32_t all_ = 0;
  std::uint32_t roomLoads_ = 0;
  std::uint32_t meetingLoads_ = 0;
  std::uint32_t recordsChanged_ = 0;
  int cells_ = 0;
  std::array<std::vector<std::uint32_t>, 4> rows_;  // per kind and row
  std::vector<std::uint32_t> units_;                // per unit

  // The copies taken at the last update.
  std::array<std::vector<std::int16_t>, 4> matrix_;
  std::array<std::vector<std::uint8_t>, 4> records_;
  std::vector<std::int16_t> gapLimits_;
  std::array<std::vector<std::uint8_t>, 2> lists_;    // the units' entries and relations
  std::array<std::vector<std::int32_t>, 2> offsets_;  // where each unit's list starts
  std::array<std::vector<std::uint8_t>, kUnitBytesRead> unitBytes_;
  std::vector<float> roomLoadCopy_;
  std::vector<std::uint8_t> meetingLoadCopy_;
};

// The stamps every memory of evaluations shares.
ChangeStamps& Changes();

}  // namespace runs
