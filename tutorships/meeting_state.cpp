/*
 * Owns the one state object a meeting finder run works on and answers small questions about its
 * candidates. PrepareMeetingFinder comes first: it sizes the tables and copies each block's or
 * unit's rooms, teachers and groups out of the model. SaveGroupOccurrences then fills the saved
 * lists, whose number it takes from that sizing, and ReleaseMeetingFinder drops it all. Clash
 * tests read the copied parts, so a unit whose entries change needs RefreshCandidateParts.
 * MarkCandidateElements sets one candidate's elements as bits in a map, and the reserved and busy
 * tests look another candidate's elements up there.
 */
#include "tutorships/meeting_state.h"

#include <algorithm>

#include "model/model.h"
#include "model/lists/unit_queries_walk.h"
#include "model/relations/ordinary_rooms.h"

namespace tutorships {
namespace {

constexpr int kSmallestMap = 512;

// Each entry adds a teacher, 0 included, but a room only when it is a single one, so places in the
// two lists do not correspond. Repeated groups are kept, because GroupOccurrences counts them.
CandidateParts ReadCandidateParts(int number, int listKind, const std::vector<bool>& singleRoom) {
  CandidateParts parts;
  model::ForEachEntry(model::EntriesOfUnitOrBlock(number, listKind),
                      [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
                        if (e.room > 0 && e.room < static_cast<int>(singleRoom.size()) && singleRoom[e.room]) {
                          parts.singleRooms.push_back(static_cast<std::uint16_t>(e.room));
                        }
                        parts.teachers.push_back(static_cast<std::uint16_t>(e.teacher));
                        model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) {
                          if (g < model::ElementCountOfKind(model::kGroups)) parts.groups.push_back(static_cast<std::uint16_t>(g));
                        });
                        return true;
                      });
  return parts;
}

int RecordCount(int listKind) { return listKind == kMeetingUnits ? model::UnitCount() : model::BlockCount(); }

}  // namespace

MeetingFinderState& MeetingFinder() {
  static MeetingFinderState state;
  return state;
}

void PrepareMeetingFinder(int listKind, int cell, int item) {
  MeetingFinderState& s = MeetingFinder();
  s = MeetingFinderState{};
  s.listKind = listKind;
  s.cell = cell;
  s.item = item;
  const int groups = model::ElementCountOfKind(model::kGroups);
  const int rooms = model::ElementCountOfKind(model::kRooms);
  // Groups, rooms and teachers index the same maps by their own numbers, so the length must cover
  // the largest of the three counts.
  s.mapLength = std::max({kSmallestMap, groups, rooms, model::ElementCountOfKind(model::kTeachers)});
  s.singleRoom.assign(rooms, false);
  // The single rooms must be known before the parts are read below, as ReadCandidateParts filters
  // by them. Room 0 stays false.
  for (int r = 1; r < rooms; ++r) s.singleRoom[r] = model::IsOrdinaryRoomOnePerEquivalence(r);
  const int records = RecordCount(listKind);
  s.parts.resize(records + 1);
  for (int n = 1; n <= records; ++n) s.parts[n] = ReadCandidateParts(n, listKind, s.singleRoom);
  s.groupRowCount.assign(groups, 0);
  s.groupCandidateCount.assign(groups, 0);
  s.groupRowsToCover.assign(groups, 0);
  s.groupRowsCovered.assign(groups, 0);
  s.groupFirstRow.assign(groups, -1);
  s.savedLists.assign(groups, {});
  s.lists.assign(groups, {});
  s.busy.assign(s.mapLength, 0);
  s.reserved.assign(s.mapLength, 0);
  s.candidateMarks.assign(records + 1, 0);
}

bool SaveGroupOccurrences() {
  MeetingFinderState& s = MeetingFinder();
  // On failure the saved lists stay as they were. On success they are copied out, because the
  // index is freed before returning.
  if (model::BuildElementOccurrenceIndex(model::kGroups, s.listKind) < 0) return false;
  for (int g = 0; g < static_cast<int>(s.savedLists.size()); ++g) {
    const auto occurrences = model::OccurrencesOf(g);
    s.savedLists[g].assign(occurrences.begin(), occurrences.end());
  }
  model::FreeElementOccurrenceIndex();
  return true;
}

void RefreshCandidateParts(int number) {
  MeetingFinderState& s = MeetingFinder();
  // Numbers beyond the range sized by PrepareMeetingFinder are ignored.
  if (number > 0 && number < static_cast<int>(s.parts.size())) {
    s.parts[number] = ReadCandidateParts(number, s.listKind, s.singleRoom);
  }
}

void ReleaseMeetingFinder() { MeetingFinder() = MeetingFinderState{}; }

bool MeetingCellSet() { return MeetingFinder().cell != kNoMeetingCell; }

int MarkAtCell(int kind, int element, int cell) {
  return model::GetGridMark(model::AvailabilityGrid(model::ElementRecordAt(kind, element)), model::DayOfPlacement(cell),
                            model::PeriodOfPlacement(cell));
}

bool MarkedAtCell(int kind, int element, int cell) { return MarkAtCell(kind, element, cell) != model::kMarkBlank; }

int MultipleValue(int group) { return model::GroupMultiple(model::GroupRecord(group)); }

int CandidatePlacement(int number) {
  if (MeetingFinder().listKind != kMeetingUnits || !model::IsValidUnit(number)) return model::kNotPlaced;
  return model::GetUnitPlacementWord(number);
}

int CandidateFixCode(int number) {
  return MeetingFinder().listKind == kMeetingUnits ? model::GetUnitFixCode(number) : 0;
}

const CandidateParts& PartsOf(int number) {
  // An unknown number gets this shared empty set, which clashes with nothing. Otherwise the
  // reference points into the state and ends with the next prepare or release.
  static const CandidateParts kNone;
  const MeetingFinderState& s = MeetingFinder();
  return number > 0 && number < static_cast<int>(s.parts.size()) ? s.parts[number] : kNone;
}

std::vector<std::uint8_t> SaveGroupPicks() {
  const std::uint8_t* pick = model::ElementMarkArray();
  return std::vector<std::uint8_t>(pick, pick + model::ElementCountOfKind(model::kGroups));
}

void PutBackGroupPicks(const std::vector<std::uint8_t>& picks) {
  std::copy(picks.begin(), picks.end(), model::ElementMarkArray());
}

// A pick byte of 3 (offered and preselected) gives true, 1 (only offered) gives false.
bool GroupSelected(int group) { return (model::ElementMarkArray()[group] & 2) != 0; }

int GroupOccurrences(const CandidateParts& parts, int group) {
  const int count = static_cast<int>(std::count(parts.groups.begin(), parts.groups.end(), group));
  // A group standing twice counts 1 when its multiple value is 0, else 2.
  return MultipleValue(group) == 0 ? std::min(count, 1) : count;
}

void MarkCandidateElements(std::vector<std::uint8_t>& map, const CandidateParts& parts, int groupValueBelow) {
  for (int r : parts.singleRooms) map[r] |= kMapRoom;
  for (int t : parts.teachers) {
    // Teacher 0 means none; marking it would make two entries without a teacher clash.
    if (t != 0) map[t] |= kMapTeacher;
  }
  for (int g : parts.groups) {
    // With a limit of 1, a group of value 0 is marked and one of value 1 is not.
    if (MultipleValue(g) < groupValueBelow) map[g] |= kMapGroup;
  }
}

namespace {

// Each kind tests its own bit, so room 7 and teacher 7 share a slot without clashing.
bool UsesMapped(const std::vector<std::uint8_t>& map, const CandidateParts& parts, std::uint8_t groupBits) {
  for (int r : parts.singleRooms) {
    if (map[r] & kMapRoom) return true;
  }
  for (int t : parts.teachers) {
    if (t != 0 && (map[t] & kMapTeacher)) return true;
  }
  for (int g : parts.groups) {
    if (map[g] & groupBits) return true;
  }
  return false;
}

}  // namespace

bool CandidateUsesReserved(const CandidateParts& parts) { return UsesMapped(MeetingFinder().reserved, parts, kMapGroup); }

// With kMapSaturated alone, a group marked only with kMapGroup is no clash.
bool CandidateUsesBusy(const CandidateParts& parts, std::uint8_t groupBits) {
  return UsesMapped(MeetingFinder().busy, parts, groupBits);
}

}  // namespace tutorships
