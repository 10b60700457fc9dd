/*
 * Turns the selected units or blocks into a table of classes kept in one static object, each
 * record holding sort positions and the place of the entry it came from. BuildClassRoomTable comes
 * first, because it sets the source by which EntryOfClass later turns a number and offset back
 * into an entry. Sorting moves only the indexes in order, and refreshing rereads only the rooms.
 * Records hold offsets, so the table must be rebuilt once entries are inserted, removed or
 * shifted.
 */
#include "units/dialogs/class_room_table.h"

#include <algorithm>
#include <string>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/records/selection_state.h"
#include "platform/message.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"
#include "units/dialogs/room_row_texts.h"
#include "units/no_room_conditions.h"

namespace units {
namespace {

constexpr int kRoomCriterionOfUnits = 56;
constexpr int kRoomCriterionOfBlocks = 38;
constexpr int kStrOnlyClassesOfRoom = 4426;

std::size_t TableAt(int i) { return static_cast<std::size_t>(i); }

bool Fictitious(int kind, int element) { return model::IsFictitiousElement(kind, element) != 0; }

// The room of the selection's first criterion when it asks for room 0 or a
// multiple room without negation; -1 otherwise.
int FirstCriterionRoom(int source) {
  const std::uint8_t* state = model::ActiveSelectionState().data();
  const int code = source == kClassTableOfUnits ? kRoomCriterionOfUnits : kRoomCriterionOfBlocks;
  if (model::CountCriteria(state) == 0 || model::CriterionCode(state, 0) != code || model::IsCriterionNegated(state, 0)) return -1;
  const int room = model::CriterionValue(state, 0) & 0xFF;
  // The bound is tested before GetRoomMaxClasses, so that call gets no room number past the list.
  if (room >= model::ElementCountOfKind(model::kRooms)) return -1;
  return room == 0 || model::GetRoomMaxClasses(room) != 0 ? room : -1;
}

int RestrictedRoom(int source) {
  const int room = FirstCriterionRoom(source);
  if (room < 0) return -1;
  // Any answer but yes gives -1, which AddRecordsOf takes as no restriction.
  if (services::AskYesNoWithLines(kStrOnlyClassesOfRoom, services::kStyleQuestion, 0,
                                  platform::Cp1252FromUtf8(ElementDescriptionText(model::kRooms, room))) != platform::kAnswerYes) {
    return -1;
  }
  // The conditions are read, changed in one field and written back, so the others survive.
  // ClassWithoutRoom reads the same conditions later and so follows this choice.
  NoRoomConditions conditions = ReadNoRoomConditions();
  conditions.rooms = {room};
  WriteNoRoomConditions(conditions);
  return room;
}

std::vector<int> SourceNumbers(int source) {
  const bool units = source == kClassTableOfUnits;
  const model::SelectionList& list = units ? model::UnitSelectionList() : model::BlockSelectionList();
  std::vector<int> numbers;
  const int count = units ? model::UnitCount() : model::BlockCount();
  for (int i = 0; i < list.count && i < static_cast<int>(list.items.size()); ++i) {
    const int n = list.items[TableAt(i)];
    // The range test comes first so that IsUnitInvalid gets only existing numbers; blocks have no
    // validity test here.
    if (n < 1 || n > count || (units && model::IsUnitInvalid(n) != 0)) continue;
    numbers.push_back(n);
  }
  return numbers;
}

std::int16_t PlacementField(int source, int number) {
  const int header = model::WordAt(source == kClassTableOfUnits ? model::UnitEntryListAt(number) : model::BlockRecordAt(number), 0);
  if (source != kClassTableOfUnits) return static_cast<std::int16_t>(header);
  // The shift by one keeps placement 0 (stored as 1) apart from a unit not placed (0), which
  // therefore sorts ahead of it.
  return static_cast<std::int16_t>(model::IsPlacedHeader(header) ? model::PlacementOfHeader(header) + 1 : 0);
}

std::uint8_t* RecordStart(int source, int number) {
  return source == kClassTableOfUnits ? model::UnitEntryListAt(number) : model::BlockRecordAt(number);
}

// The records of one unit or block: per taught entry and each of its real
// groups (the shared group list of its run).
void AddRecordsOf(ClassRoomTable& t, int number, bool firstGroupOnly, int onlyRoom) {
  const std::uint8_t* start = RecordStart(t.source, number);
  model::ForEachEntry(model::EntriesOfUnitOrBlock(number, t.source), [&](model::ConstWords at, const model::UnpackedUnitEntry& e) {
    const bool meeting = model::SubjectComplementary(model::ElementRecordAt(model::kSubjects, e.subject));
    if (e.teacher == 0 || Fictitious(model::kTeachers, e.teacher) || Fictitious(model::kSubjects, e.subject) || meeting) return true;
    if (onlyRoom >= 0 && e.room != onlyRoom) return true;
    model::ConstWords withGroups = at;
    // An entry without groups borrows those of the next entry that has them. In a run of three
    // where only the third names groups, all three get records for the third's groups. The end
    // word stops the search.
    while (model::EntryHasNoGroups(withGroups) && model::WordAt(model::NextEntry(withGroups), 0) != model::kEndWord) {
      withGroups = model::NextEntry(withGroups);
    }
    std::vector<int> seen;
    model::ForEachGroupOfEntry(withGroups, [&](model::ConstWords, int g) {
      if (Fictitious(model::kGroups, g) || std::find(seen.begin(), seen.end(), g) != seen.end()) return;
      // Fictitious groups have already returned above, so they don't use up the first place: with
      // 5 fictitious and 7 and 9 real, only 7 is kept.
      if (firstGroupOnly && !seen.empty()) return;
      seen.push_back(g);
      ClassRecord r{};
      // Subject, group and teacher are stored as order positions, so an ascending sort follows the
      // element order; they aren't element numbers. The room stays a plain number.
      r[kFieldSubject] = static_cast<std::int16_t>(model::OrderPositionOf(model::kSubjects, e.subject));
      r[kFieldGroup] = static_cast<std::int16_t>(model::OrderPositionOf(model::kGroups, g));
      r[kFieldRoom] = static_cast<std::int16_t>(e.room);
      r[kFieldTeacher] = static_cast<std::int16_t>(model::OrderPositionOf(model::kTeachers, e.teacher));
      r[kFieldPlacement] = PlacementField(t.source, number);
      r[kFieldNumber] = static_cast<std::int16_t>(number);
      // Measured from the entry itself and not from withGroups, so a borrowed group list doesn't
      // redirect the record to another entry.
      r[kFieldOffset] = static_cast<std::int16_t>((at - start) / model::kWordBytes);
      t.records.push_back(r);
    });
    return true;
  });
}

}  // namespace

ClassRoomTable& ClassRooms() {
  static ClassRoomTable table;
  return table;
}

int BuildClassRoomTable(int source, bool firstGroupOnly) {
  ClassRoomTable& t = ClassRooms();
  // The old table is dropped before the question in RestrictedRoom is asked, so no record of a
  // former source remains beside the new one.
  t = ClassRoomTable{};
  t.source = source;
  const int onlyRoom = RestrictedRoom(source);
  try {
    for (int n : SourceNumbers(source)) AddRecordsOf(t, n, firstGroupOnly, onlyRoom);
    t.order.resize(t.records.size());
  } catch (const std::bad_alloc&) {
    // A half-filled table is emptied, so a result of 0 leaves no records behind.
    FreeClassRoomTable();
    return 0;
  }
  // The order starts as the identity, which makes an unsorted table read in build order.
  for (std::size_t i = 0; i < t.order.size(); ++i) t.order[i] = static_cast<std::int32_t>(i);
  return 1;
}

void FreeClassRoomTable() {
  ClassRoomTable& t = ClassRooms();
  // The source is left as it is; the next build sets it again.
  t.records = {};
  t.order = {};
}

// The keys are field indexes from 0 to 6, compared in turn until one differs. Ties keep the order
// they have when the call begins, which is build order only for the first sort after a build.
void SortClassRoomTable(int k1, int k2, int k3, int k4, int k5) {
  ClassRoomTable& t = ClassRooms();
  const int keys[5] = {k1, k2, k3, k4, k5};
  const auto less = [&](std::int32_t a, std::int32_t b) {
    for (int k : keys) {
      const std::int16_t va = t.records[TableAt(a)][TableAt(k)], vb = t.records[TableAt(b)][TableAt(k)];
      if (va != vb) return va < vb;
    }
    return false;
  };
  for (std::size_t i = 1; i < t.order.size(); ++i) {
    const std::int32_t item = t.order[i];
    // Everything before i is sorted already. The upper bound puts the item after its equals: 20
    // inserted into 10, 20, 30 lands between 20 and 30, and only 30 moves.
    const auto place = std::upper_bound(t.order.begin(), t.order.begin() + static_cast<std::ptrdiff_t>(i), item, less);
    std::move_backward(place, t.order.begin() + static_cast<std::ptrdiff_t>(i), t.order.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    *place = item;
  }
}

std::uint8_t* EntryOfClass(const ClassRecord& record) {
  return RecordStart(ClassRooms().source, record[kFieldNumber]) + model::kWordBytes * record[kFieldOffset];
}

void RefreshClassRooms() {
  // The order isn't touched, so a table sorted by room needs sorting again after this.
  for (ClassRecord& r : ClassRooms().records) r[kFieldRoom] = static_cast<std::int16_t>(model::EntryRoom(EntryOfClass(r)));
}

bool ClassWithoutRoom(const ClassRecord& record) { return CountsAsWithoutRoom(record[kFieldRoom], ReadNoRoomConditions()); }

bool ClassMayTakeGroupRoom(bool doubles, bool mixed, int groupClasses, int realGroups, int realTeachers) {
  // With only doubles set and a group in 2 classes, 3 real groups and 2 teachers pass (3 >= 2),
  // while 1 group and 2 teachers fail, since that case needs mixed.
  return (doubles && mixed) || groupClasses < 2 || (realGroups >= realTeachers && doubles) || (realGroups < realTeachers && mixed);
}

}  // namespace units
