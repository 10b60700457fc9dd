// The serving of the sorted room requests: each group of requests with one
// subject, teacher and source room walks the teacher's week from a random
// cell; a class still in the source room takes the candidate room free for
// its whole chain with the fewest busy related cells (only one free in all
// of them unless the best may be accepted), and so do its chain and its
// related units where the room is free for them.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/lists/unit_chain_members.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "reports/room_bulk_assignment.h"
#include "reports/room_requests.h"
#include "services/busy_loop.h"
#include "services/message_boxes.h"
#include "services/random.h"

namespace reports {
namespace {

// How often each teacher already uses each room (the last row: all the
// teachers). Counted in 32 bits: a room may hold more classes than a byte
// counts.
class RoomUseTable {
 public:
  void Fill() {
    rooms_ = model::ElementCountOfKind(model::kRooms);
    teachers_ = model::ElementCountOfKind(model::kTeachers);
    counts_.assign(static_cast<std::size_t>(teachers_ + 1) * static_cast<std::size_t>(rooms_), 0);
    for (int unit = 1; unit <= model::UnitCount(); ++unit) {
      if (model::IsUnitInvalid(unit) != 0 || model::UnitCellInWorkingTimetable(unit) == model::kNoCell) continue;
      model::ForEachUnitEntry(unit, [&](model::ConstWords, const model::UnpackedUnitEntry& e) {
        if (model::IsUnusableRoom(e.room) != 0 || model::IsFictitiousElement(model::kRooms, e.room) != 0) return;
        if (e.teacher == 0 || e.teacher >= teachers_ || model::IsFictitiousElement(model::kTeachers, e.teacher) != 0) return;
        Count(e.teacher, e.room);
      });
    }
  }
  void Count(int teacher, int room) {
    if (counts_.empty() || room < 0 || room >= rooms_ || teacher < 0 || teacher >= teachers_) return;
    ++counts_[Index(teacher, room)];
    ++counts_[Index(teachers_, room)];
  }
  std::uint32_t Use(int teacher, int room) const { return counts_.empty() ? 0 : counts_[Index(teacher, room)]; }
  std::uint32_t Total(int room) const { return Use(teachers_, room); }
  bool Empty() const { return counts_.empty(); }

 private:
  std::size_t Index(int teacher, int room) const {
    return static_cast<std::size_t>(teacher) * static_cast<std::size_t>(rooms_) + static_cast<std::size_t>(room);
  }
  int rooms_ = 0;
  int teachers_ = 0;
  std::vector<std::uint32_t> counts_;
};

struct RequestGroup {
  int subject = 0;
  int teacher = 0;
  int source = 0;
  std::vector<int> targets;
};

int CellOfUnit(int unit) { return model::UnitCellInWorkingTimetable(unit); }

bool InSource(int unit, const RequestGroup& g) { return EntryRoomForSubjectTeacher(unit, g.subject, g.teacher) == g.source; }

// Marks the cells of the unit's chain members whose class stands in the
// source room.
void MarkChainCells(int unit, const RequestGroup& g, std::vector<std::uint8_t>& marked) {
  for (const int member : model::ChainMembers(unit)) {
    const int cell = CellOfUnit(member);
    if (cell != model::kNoCell && cell < static_cast<int>(marked.size()) && InSource(member, g)) marked[static_cast<std::size_t>(cell)] = 1;
  }
}

// The teacher's cells whose units are related to the unit (not its own
// chain) and still in the source room, in week order.
std::vector<int> RelatedCells(int unit, const RequestGroup& g, const std::int16_t* row) {
  const int cells = model::CellsPerWeek();
  std::vector<std::uint8_t> marked(static_cast<std::size_t>(cells), 0);
  MarkChainCells(unit, g, marked);
  std::vector<int> related;
  for (int cell = 0; cell < cells; ++cell) {
    const int other = row[cell];
    if (marked[static_cast<std::size_t>(cell)] != 0 || other <= 0) continue;
    if (model::AreUnitsRelatedThroughChains(unit, other) == 0 || !InSource(other, g)) continue;
    marked[static_cast<std::size_t>(cell)] = 1;
    related.push_back(cell);
    MarkChainCells(other, g, marked);
  }
  return related;
}

struct Choice {
  int room = -1;
  int busy = kNoBusyCount;
  std::vector<int> ties;  // the rooms as used by the teacher as the choice (balance)
};

int BusyRelatedCells(int room, const RequestGroup& g, const std::vector<int>& related, const std::int16_t* row) {
  int busy = 0;
  for (const int cell : related) busy += IsRoomFreeForChain(room, row[cell], g.subject, g.teacher, g.source) == 0 ? 1 : 0;
  return busy;
}

Choice ChooseCandidate(int unit, const RequestGroup& g, const std::vector<int>& related, const std::int16_t* row,
                       const RoomUseTable& use) {
  Choice c;
  const int k = static_cast<int>(g.targets.size());
  const int start = services::RandomBelow(k);
  for (int i = 0; i < k; ++i) {
    const int room = g.targets[static_cast<std::size_t>((start + i) % k)];
    if (IsRoomFreeForChain(room, unit, g.subject, g.teacher, g.source) == 0) continue;
    const int busy = BusyRelatedCells(room, g, related, row);
    if (use.Empty()) {
      if (busy < c.busy) c = Choice{room, busy, {}};
      if (busy == 0) break;
      continue;
    }
    const bool better = busy < c.busy || (c.room >= 0 && busy == c.busy && use.Use(g.teacher, room) > use.Use(g.teacher, c.room));
    const bool tied = c.room >= 0 && busy == c.busy && use.Use(g.teacher, room) == use.Use(g.teacher, c.room);
    if (better) c = Choice{room, busy, {room}};
    else if (tied) {
      c.room = room;
      c.ties.push_back(room);
    }
  }
  return c;
}

// Among rooms used alike, the one free in most of the teacher's cells in
// the source room wins, then the one least used by everybody.
int BreakTie(const Choice& c, const RequestGroup& g, const std::int16_t* row, const RoomUseTable& use) {
  const int rooms = model::ElementCountOfKind(model::kRooms);
  std::vector<std::uint8_t> tied(static_cast<std::size_t>(rooms), 0);
  for (const int room : c.ties) tied[static_cast<std::size_t>(room)] = 1;
  int chosen = c.room;
  int most = 0;
  const int start = services::RandomBelow(rooms);
  for (int i = 0; i < rooms; ++i) {
    const int room = (start + i) % rooms;
    if (room == 0 || tied[static_cast<std::size_t>(room)] == 0) continue;
    int free = 0;
    for (int cell = 0; cell < model::CellsPerWeek(); ++cell) {
      if (row[cell] > 0 && EntryRoomForSubjectTeacher(row[cell], -1, g.teacher) == g.source && IsRoomFreeAt(room, cell) != 0) ++free;
    }
    if (free > most || (free == most && use.Total(room) < use.Total(chosen))) {
      chosen = room;
      most = free;
    }
  }
  return chosen;
}

// The room goes to every member of the unit's chain still in the source room.
void GiveRoomToChain(int unit, int room, const RequestGroup& g, RoomUseTable& use) {
  for (const int member : model::ChainMembers(unit)) {
    const int cell = CellOfUnit(member);
    std::uint8_t* entry = nullptr;
    if (cell == model::kNoCell || EntryRoomForSubjectTeacher(member, g.subject, g.teacher, &entry) != g.source) continue;
    GiveRoomToClass(member, entry, room, cell);
    use.Count(g.teacher, room);
  }
}

void ServeCell(int cell, const RequestGroup& g, const std::int16_t* row, int flags, RoomUseTable& use) {
  const int unit = row[cell];
  if (unit <= 0 || !InSource(unit, g)) return;
  const std::vector<int> related = RelatedCells(unit, g, row);
  Choice c = ChooseCandidate(unit, g, related, row, use);
  if (c.room < 0 || (c.busy > 0 && (flags & kRequestsAcceptBest) == 0)) return;
  if (!c.ties.empty()) c.room = BreakTie(c, g, row, use);
  std::vector<int> cells = {cell};
  cells.insert(cells.end(), related.begin(), related.end());
  for (const int at : cells) {
    const int other = row[at];
    if (other <= 0 || !InSource(other, g)) continue;
    if (IsRoomFreeForChain(c.room, other, g.subject, g.teacher, g.source) != 0) GiveRoomToChain(other, c.room, g, use);
  }
}

void ServeGroup(const RequestGroup& g, int flags, RoomUseTable& use) {
  if (g.teacher <= 0 || g.teacher >= model::ElementCountOfKind(model::kTeachers)) return;
  const std::int16_t* row = model::GetElementTimetableRow(model::kTeachers, g.teacher);
  const int cells = model::CellsPerWeek();
  const int start = services::RandomBelow(cells);
  for (int i = 1; i <= cells; ++i) ServeCell((start + i) % cells, g, row, flags, use);
}

std::vector<RequestGroup> GroupsOfRequests() {
  std::vector<RequestGroup> groups;
  for (const RoomRequest& r : RoomRequests()) {
    if (groups.empty() || groups.back().subject != r.subject || groups.back().teacher != r.teacher || groups.back().source != r.source) {
      groups.push_back({r.subject, r.teacher, r.source, {}});
    }
    groups.back().targets.push_back(r.target);
  }
  return groups;
}

}  // namespace

int EntryRoomForSubjectTeacher(int unit, int subject, int teacher, std::uint8_t** entry) {
  if (model::IsValidUnit(unit) == 0) return -1;
  model::ConstWords candidate = nullptr;
  int room = -1;
  model::ForEachEntry(model::EntriesOfUnitOrBlock(unit, 6), [&](model::ConstWords e, const model::UnpackedUnitEntry& u) {
    if ((subject < 0 || u.subject == subject) && u.teacher == teacher) candidate = e;
    if (candidate == nullptr) return true;
    bool real = false;
    model::ForEachGroupOfEntry(e, [&](model::ConstWords, int g) { real = real || model::IsFictitiousElement(model::kGroups, g) == 0; });
    if (!real) return true;
    room = model::EntryRoom(candidate);
    return false;
  });
  if (entry != nullptr) *entry = room < 0 ? nullptr : const_cast<std::uint8_t*>(candidate);
  return room;
}

int IsRoomFreeForChain(int room, int unit, int subject, int teacher, int source) {
  for (const int member : model::ChainMembers(unit)) {
    const int cell = CellOfUnit(member);
    if (cell == model::kNoCell || EntryRoomForSubjectTeacher(member, subject, teacher) != source) continue;
    if (IsRoomFreeAt(room, cell) == 0) return 0;
  }
  return 1;
}

int AssignRequestedRooms(int flags) {
  RoomUseTable use;
  if ((flags & kRequestsBalance) != 0) use.Fill();
  services::SeedRandom();
  for (const RequestGroup& g : GroupsOfRequests()) {
    if (services::PumpMessagesWhileBusy() != 0) {
      services::ShowNoticeById(kStrAssignmentCancelled);
      return 1;
    }
    StepRoomRequestProgress();
    ServeGroup(g, flags, use);
  }
  return 0;
}

}  // namespace reports
