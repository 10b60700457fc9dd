#include "model/relations/repeated_elements.h"

#include <array>
#include <new>

#include "model/lists/entry_lists.h"
#include "model/records/model_header.h"
#include "model/relations/multiple_rooms.h"
#include "model/records/parameter_block.h"

namespace model {
namespace {

constexpr int kRoomSlots = 256;
constexpr int kTeacherSlots = 512;

// One stripped word: where it was (word offset from the unit's header), the
// first entry's word it repeats, and the words it had before the strip.
struct StrippedWord {
  std::uint16_t offset = 0;
  std::uint16_t source = 0;
  std::uint16_t original = 0;       // the stripped word itself
  std::uint16_t originalSubject = 0;  // word 1 of its entry
  bool room = false;                  // a room (word 0) or a teacher (word 2)
};

struct StrippedUnit {
  int ordinal = 0;
  int recordWords = 0;  // the unit's length, to tell that it still matches
  std::vector<StrippedWord> words;
};

struct RepeatedElementsState {
  bool exists = false;
  std::vector<StrippedUnit> units;
  std::vector<std::uint16_t> listWords;  // the save list in its word layout
};

RepeatedElementsState& RepeatedState() {
  static RepeatedElementsState state;
  return state;
}

bool IsOrdinaryRoom(int room) { return room != 0 && GetRoomMaxClasses(room) == 0; }

int RecordWords(ConstWords header) {
  ConstWords e = header + kWordBytes;
  while (WordAt(e, 0) != kEndWord) e = NextEntry(e);
  return static_cast<int>((e - header) / kWordBytes) + 1;
}

// Walks the repeats of one unit: visit(word offset of the repeat, offset of
// the first use, true for a room / false for a teacher), in entry order.
template <typename Visit>
void ForEachRepeat(ConstWords header, bool rooms, bool teachers, Visit visit) {
  std::array<std::uint16_t, kRoomSlots> firstRoom{};
  std::array<std::uint16_t, kTeacherSlots> firstTeacher{};
  for (ConstWords e = header + kWordBytes; WordAt(e, 0) != kEndWord; e = NextEntry(e)) {
    const int w = static_cast<int>((e - header) / kWordBytes);
    const int room = EntryRoom(e);
    if (rooms && IsOrdinaryRoom(room)) {
      if (firstRoom[room] == 0) {
        firstRoom[room] = static_cast<std::uint16_t>(w);
      } else {
        visit(w, firstRoom[room], true);
      }
    }
    const int teacher = EntryTeacher(e);
    if (teachers && teacher != 0) {
      if (firstTeacher[teacher] == 0) {
        firstTeacher[teacher] = static_cast<std::uint16_t>(w + 2);
      } else {
        visit(w + 2, firstTeacher[teacher], false);
      }
    }
  }
}

// The permanent strip: a room by clearing its byte and the room-fixed bit, a
// teacher by keeping only the bits teacherWord2Keep of word 2 (none, or 12-15) and
// the tutor and teacher-fixed bits.
void StripForGood(bool rooms, bool teachers, int teacherWord2Keep) {
  for (int u = 1; u <= UnitCount(); ++u) {
    const Words header = UnitEntryListAt(u);
    if ((WordAt(header, 0) & kUnitInvalidBit) != 0) continue;
    ForEachRepeat(header, rooms, teachers, [&](int w, int, bool room) {
      const Words entry = header + kWordBytes * (room ? w : w - 2);
      if (room) {
        SetWordAt(entry, 0, WordAt(entry, 0) & 0xFF00);
        SetWordAt(entry, 1, WordAt(entry, 1) & ~kEntryRoomFixed);
      } else {
        SetWordAt(entry, 2, WordAt(entry, 2) & teacherWord2Keep);
        SetWordAt(entry, 1, WordAt(entry, 1) & ~(kEntryTutorClass | kEntryTeacherFixed));
      }
    });
  }
}

void BuildListWords(RepeatedElementsState& state) {
  state.listWords.clear();
  for (const StrippedUnit& unit : state.units) {
    state.listWords.push_back(static_cast<std::uint16_t>(unit.ordinal));
    for (const StrippedWord& word : unit.words) {
      state.listWords.push_back(word.offset);
      state.listWords.push_back(word.source);
    }
    state.listWords.push_back(0);
  }
  state.listWords.push_back(0);
}

void FreeList(RepeatedElementsState& state) {
  state.exists = false;
  state.units.clear();
  state.units.shrink_to_fit();
  state.listWords.clear();
  state.listWords.shrink_to_fit();
}

// The saving strip; false when memory for the list could not be had.
bool StripAndSave(bool rooms, bool teachers) {
  RepeatedElementsState& state = RepeatedState();
  try {
    std::vector<StrippedUnit> units;
    for (int u = 1; u <= UnitCount(); ++u) {
      const Words header = UnitEntryListAt(u);
      if ((WordAt(header, 0) & kUnitInvalidBit) != 0) continue;
      StrippedUnit unit;
      ForEachRepeat(header, rooms, teachers, [&](int w, int first, bool room) {
        const Words entry = header + kWordBytes * (room ? w : w - 2);
        unit.words.push_back({static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(first),
                              static_cast<std::uint16_t>(WordAt(header, w)),
                              static_cast<std::uint16_t>(WordAt(entry, 1)), room});
      });
      if (unit.words.empty()) continue;
      unit.ordinal = u;
      unit.recordWords = RecordWords(header);
      units.push_back(std::move(unit));
    }
    state.units = std::move(units);
    BuildListWords(state);
  } catch (const std::bad_alloc&) {
    FreeList(state);
    return false;
  }
  state.exists = true;
  for (const StrippedUnit& unit : state.units) {
    const Words header = UnitEntryListAt(unit.ordinal);
    for (const StrippedWord& word : unit.words) {
      // A room word becomes 0; a teacher word keeps its bits 12-15.
      SetWordAt(header, word.offset, word.room ? 0 : WordAt(header, word.offset) & 0xF000);
    }
  }
  return true;
}

}  // namespace

int RepetitionOptions() { return Parameters()[kRepetitionOptionOffset]; }

void StripRepeatedBlockElements(int options) {
  const int allowed = RepetitionOptions();
  const bool rooms = (allowed & kRepeatRoomsAllowed) != 0 && (options & kStripLeaveRooms) == 0;
  const bool teachers = (allowed & kRepeatTeachersAllowed) != 0 && (options & kStripLeaveTeachers) == 0;
  if ((allowed & (kRepeatRoomsAllowed | kRepeatTeachersAllowed)) == 0) return;
  if ((options & kStripSave) != 0) {
    if (StripAndSave(rooms, teachers)) return;
    RemoveRepeatedElements(rooms ? 2 : -1);
    RemoveRepeatedElements(teachers ? 3 : -1);
    return;
  }
  StripForGood(rooms, teachers, 0);
}

void RestoreBlockElements(int free) {
  RepeatedElementsState& state = RepeatedState();
  if ((RepetitionOptions() & (kRepeatRoomsAllowed | kRepeatTeachersAllowed)) == 0 || !state.exists) return;
  for (const StrippedUnit& unit : state.units) {
    if (unit.ordinal > UnitCount()) continue;
    const Words header = UnitEntryListAt(unit.ordinal);
    if (RecordWords(header) != unit.recordWords) continue;  // the unit changed meanwhile
    for (const StrippedWord& word : unit.words) {
      const Words entry = header + kWordBytes * (word.room ? word.offset : word.offset - 2);
      const int element = word.room ? 0xFF : 0x1FF;
      const bool sourceMatches = (WordAt(header, word.source) & element) == (word.original & element);
      const bool stillStripped = (WordAt(header, word.offset) & element) == 0;
      if (!sourceMatches || !stillStripped) continue;
      SetWordAt(header, word.offset, word.original);
      const int restoredBits = word.room ? kEntryRoomFixed : kEntryTutorClass | kEntryTeacherFixed;
      SetWordAt(entry, 1, (WordAt(entry, 1) & ~restoredBits) | (word.originalSubject & restoredBits));
    }
  }
  if (free == 1) FreeList(state);
}

void RemoveRepeatedElements(int kind) {
  if (kind == 2) StripForGood(true, false, 0xF000);
  if (kind == 3) StripForGood(false, true, 0xF000);
}

const std::vector<std::uint16_t>& RepeatedElementSaveList() { return RepeatedState().listWords; }

bool HasRepeatedElementSaveList() { return RepeatedState().exists; }

}  // namespace model
