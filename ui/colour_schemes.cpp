/*
 * Works out which text and background colour a kind, an element or a changed value gets in a view
 * and sets them on a canvas. The setters that return a background end in SetColours, which also
 * keeps a brush of it for the painter; a -1 result leaves canvas and brush as they were. For an
 * element, its kind's association byte leads through AssociationEntry to a colour table entry,
 * with the kind's own pair as fallback. Colours come from the shared shell state, except those of
 * the room choice, which are read from the settings at each request.
 */
#include "ui/colour_schemes.h"

#include <array>

#include "files/files.h"
#include "model/model.h"
#include "services/byte_fields.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/colour_values.h"
#include "ui/notifications.h"

namespace ui {
namespace {

constexpr int kFirstLevelEntry = 8;
constexpr int kLevelEntries = 56;
constexpr int kLevelInvalidHours = 62;   // '>'
constexpr int kLevelBreak = 63;          // '?'
constexpr int kEntryInvalidHours = 2;
constexpr int kEntryBreak = 7;
constexpr int kEntryPastEnd = 63;
constexpr int kRoomChoiceColourCount = 6;
constexpr int kHandOrderBit = 0x80;

struct ColourSchemeState {
  platform::Brush brush;
  bool hasBrush = false;
  int selectedTable = 0;
};

ColourSchemeState& SchemeState() {
  static ColourSchemeState state;
  return state;
}

// Answers 0 when the four bytes would run past the end, so a short span gives black or an empty
// mask.
std::uint32_t Word32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  if (offset + 4 > bytes.size()) return 0;
  return services::ReadU32(bytes.data() + offset);
}

std::uint32_t ViewTypeMask(int pair) {
  std::span<const std::uint8_t> prefs(services::ShellState().preferences);
  return Word32(prefs, services::pref::kViewTypeMasks + 4 * static_cast<std::size_t>(pair));
}

// The range check comes first because a shift by 32 or more is undefined; kViewAlways, 33,
// therefore matches no mask.
bool MaskHas(int pair, int viewType) {
  return viewType >= 0 && viewType < 32 && (ViewTypeMask(pair) >> viewType & 1) != 0;
}

bool StandsForSystemColour(std::uint32_t value) { return (value >> 24) != 0; }

// A background without a top byte is non-negative as an int, which keeps it apart from the
// callers' -1.
int SetColours(platform::Canvas& canvas, platform::ColourRef text, platform::ColourRef back) {
  canvas.SetTextColour(text);
  canvas.SetBackColour(back);
  SchemeState().brush = platform::SolidBrush(back);
  SchemeState().hasBrush = true;
  return static_cast<int>(back);
}

// View types in which SetElementColours follows the association without asking the kind's mask.
bool AlwaysConsidered(int viewType) {
  switch (viewType) {
    case 0: case 1: case 2: case 3: case 4: case 7: case 9: case 18: case 19: return true;
    default: return false;
  }
}

const std::uint8_t* ProgramAssociation() { return &services::ShellState().preferences[services::pref::kColourAssociation]; }

// The table entry of the element at a position, -1 when the association
// gives none. Steps shared by SetElementColours and LevelColourSlot.
int AssociationEntry(int kind, int position, const std::uint8_t* association) {
  const int mode = association[kind] & 3;
  if (mode == 0) return -1;
  if (mode == 1) {
    // A position past the elements has no record to take a level from.
    if (position >= model::ElementCountOfKind(kind)) return kEntryPastEnd;
    const int level = model::Level(model::ElementRecordAt(kind, model::ElementAtOrderPosition(kind, position)));
    if (level == kLevelInvalidHours) return kEntryInvalidHours;
    if (level == kLevelBreak) return kEntryBreak;
    // Levels share entries 8 to 63: level 60 gives 60 % 56 + 8 = 12.
    return level % kLevelEntries + kFirstLevelEntry;
  }
  if ((model::Model().header[model::kHandOrderOffset + kind] & kHandOrderBit) != 0) return -1;
  const int group = model::ElementKeyColour(kind, position, association);
  // The second modulo brings negative groups into range: -3 becomes 53 and so entry 61.
  return ((group % kLevelEntries) + kLevelEntries) % kLevelEntries + kFirstLevelEntry;
}

}  // namespace

// Slot 15 ignores the set passed in. For a value with a top byte, slots from 10 on are black;
// below that, odd slots are backgrounds, so slot 3 gives the system window colour and slot 2 the
// window text colour.
platform::ColourRef ColourValue(int slot, std::span<const std::uint8_t> colourSet) {
  if (slot == 15) return ColourTableTextColour(services::pref::Byte(services::pref::kActiveColourTable));
  if (colourSet.empty()) colourSet = services::ShellState().activeColourSet;
  const std::uint32_t value = Word32(colourSet, 4 * static_cast<std::size_t>(slot));
  if (!StandsForSystemColour(value)) return value;
  if (slot >= 10) return kBlack;
  return platform::SystemColour(slot % 2 == 1 ? platform::SysColour::Window : platform::SysColour::WindowText);
}

int SetKindColours(platform::Canvas& canvas, int pair, int viewType) {
  if (pair < 0 || pair > kPairChangedValues) return -1;
  if (viewType != kViewAlways && !MaskHas(pair, viewType)) return -1;
  return SetColours(canvas, ColourValue(2 * pair), ColourValue(2 * pair + 1));
}

int SetMarkColours(platform::Canvas& canvas) {
  if (!MaskHas(kPairChangedValues, 3)) return -1;
  return SetColours(canvas, ColourValue(9), ColourValue(8));
}

int SetElementColours(platform::Canvas& canvas, int kind, int position, int viewType,
                      const std::uint8_t* association) {
  // Pair 4 takes this way too, as the association covers only kinds 0 to 3.
  if (kind < 0 || kind > 3 || position < 0) return SetKindColours(canvas, kind, viewType);
  // kViewAlways fits no mask, so it ends here with the kind's plain pair.
  if (!AlwaysConsidered(viewType) && !MaskHas(kind, viewType)) return SetKindColours(canvas, kind, viewType);
  if (association == nullptr) association = ProgramAssociation();
  const int entry = AssociationEntry(kind, position, association);
  if (entry < 0) return SetKindColours(canvas, kind, viewType);
  // Bits 0-1 of the association byte are the mode and bits 2-3 the table: 0x09 means mode 1 with
  // table 2.
  return SetColours(canvas, kBlack, ColourTableEntry((association[kind] >> 2) & 3, entry));
}

int LevelColourSlot(int kind, int position, int viewType) {
  if (kind < 0 || kind > 3 || position < 0) return -1;
  if (!(viewType >= 0 && viewType <= 3) && viewType != 19) return -1;
  return AssociationEntry(kind, position, ProgramAssociation());
}

// Both numbers wrap: table 5 reads table 1, and entry 64 reads entry 0.
platform::ColourRef ColourTableEntry(int table, int entry) {
  const std::size_t offset = (static_cast<std::size_t>(table & 3) * kColourTableEntries +
                              static_cast<std::size_t>(entry & (kColourTableEntries - 1))) * 4;
  return Word32(services::ShellState().colourTables, offset);
}

platform::ColourRef ColourTableTextColour(int table) {
  const std::uint32_t value = services::ShellState().cursorTextColours[static_cast<std::size_t>(table & 3)];
  return StandsForSystemColour(value) ? kBlack : value;
}

void SelectColourTable(int number) { SchemeState().selectedTable = (number & 4) != 0 ? 0 : (number & 3); }

int SelectedColourTable() { return SchemeState().selectedTable; }

// Counts 0 to 2 use the colour of the same number, -1 uses colour 4, 0xFFFF colour 5, and other
// counts colour 3.
void SetRoomChoiceTextColour(platform::Canvas& canvas, int possibleRooms) {
  int n = 3;
  if (possibleRooms == 0 || possibleRooms == 1 || possibleRooms == 2) n = possibleRooms;
  if (possibleRooms == -1) n = 4;
  if (possibleRooms == 0xFFFF) n = 5;
  canvas.SetTextColour(RoomChoiceColour(n));
}

platform::ColourRef RoomChoiceColour(int n) {
  std::array<std::uint8_t, 4 * kRoomChoiceColourCount> bytes{};
  // A number out of range and settings that cannot be read both end in the system text colour.
  if (n < 0 || n >= kRoomChoiceColourCount || !files::ReadSettings(files::kRoomChoiceColoursOffset, bytes)) {
    return platform::SystemColour(platform::SysColour::WindowText);
  }
  const std::uint32_t value = Word32(bytes, 4 * static_cast<std::size_t>(n));
  return StandsForSystemColour(value) ? platform::SystemColour(platform::SysColour::WindowText) : value;
}

const platform::Brush& CurrentColourBrush() { return SchemeState().brush; }

bool HasCurrentColourBrush() { return SchemeState().hasBrush; }

// Clears only the flag; the old brush stays until the next setter replaces it.
void ForgetCurrentColourBrush() { SchemeState().hasBrush = false; }

}  // namespace ui
