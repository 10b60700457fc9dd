// Writes the default settings file that ships beside the program: every
// section at its offset, the condition bounds, window positions, preferences
// and colour tables at their defaults. Usage: vako_settings_writer <file>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string_view>
#include <vector>

#include "files/settings_file.h"
#include "model/records/selection_state.h"
#include "platform/font_record.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& file, std::int64_t at, int value) {
  file.at(at) = static_cast<std::uint8_t>(value & 0xFF);
  file.at(at + 1) = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

void Put32(Bytes& file, std::int64_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) file.at(at + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

constexpr std::uint32_t Rgb(int r, int g, int b) {
  return static_cast<std::uint32_t>(r | (g << 8) | (b << 16));
}

// ---- Condition bounds: one record per word of the condition block.

constexpr int kNumber = files::kBoundsKindNumber;
constexpr int kNoSiList = files::kBoundsKindNoSi;
constexpr int kOpaque = files::kBoundsKindFirstOpaque;  // bit fields and words edited elsewhere

struct Bound {
  int word;
  int kind;  // kNumber, a choice list 0..18, or kOpaque
  int minimum;
  int maximum;
  int defaultValue;
};

// Choice lists by their number and the index of their last item.
constexpr int ListLast(int list) {
  constexpr std::array<int, 19> kLast = {0, 2, 3, 3, 3, 9, 3, 3, 2, 4, 7, 10, 3, 3, 14, 3, 3, 8, 3};
  return kLast[list];
}

Bound Choice(int word, int list, int defaultValue) { return {word, list, 0, ListLast(list), defaultValue}; }
// Yes/no words: the choice list 0, "No" and "Sí".
Bound YesNo(int word, int defaultValue) { return {word, kNoSiList, 0, 1, defaultValue}; }
Bound Number(int word, int minimum, int maximum, int defaultValue) {
  return {word, kNumber, minimum, maximum, defaultValue};
}
Bound Opaque(int word, int maximum, int defaultValue) { return {word, kOpaque, 0, maximum, defaultValue}; }
// A word whose fields reach bit 15 reads as negative: any value is in range.
Bound AllBits(int word, int defaultValue) { return {word, kOpaque, -32768, 32767, defaultValue}; }

std::vector<Bound> ConditionBounds() {
  std::vector<Bound> b = {
      Number(0, 1, 7, 5), Number(1, 1, 48, 6), Number(2, 2, 49, 7), Number(3, 0, 999, 0),
      Number(4, 0, 48, 0), Number(5, 0, 48, 0), Number(6, 0, 48, 0), Number(7, 0, 48, 0),
      YesNo(8, 0), Choice(9, 18, 0), Number(10, 0, 999, 10), YesNo(11, 1),
      Number(12, 0, 99, 0), Choice(13, 2, 0), Number(14, 0, 48, 1), Number(15, 0, 99, 2),
      YesNo(16, 1), YesNo(17, 0), Choice(18, 4, 3), Choice(19, 3, 0),
      Number(20, 0, 999, 4), Choice(21, 4, 0), YesNo(22, 1), YesNo(23, 0),
      YesNo(24, 0), YesNo(25, 0), Number(26, 0, 9999, 0), Number(27, 0, 99, 1),
      Number(28, 0, 99, 1), Opaque(29, 0x7FFF, 0), YesNo(30, 0), Opaque(31, 0x7FFF, 0),
      Choice(32, 4, 3), Choice(33, 7, 1), Choice(34, 7, 0), Choice(35, 7, 0),
      Choice(36, 7, 2), Choice(37, 7, 2), Choice(38, 6, 0), Choice(39, 6, 0),
      Choice(40, 6, 0), Choice(41, 7, 0), Choice(42, 4, 0), Choice(43, 4, 0),
      Choice(44, 4, 0), Choice(45, 7, 0), Choice(46, 16, 0), Opaque(47, 0x7FFF, 515),
      Number(48, 0, 99, 1), Number(49, 1, 999, 10), Number(50, 0, 9999, 1), Opaque(51, 0x7FFF, 0),
      Number(52, 0, 99, 0), Opaque(53, 0x7FFF, 0), Number(54, 0, 99, 0), Opaque(55, 0x7FFF, 0),
      Opaque(56, 0x7FFF, 0), Opaque(57, 0x7FFF, 0), Choice(58, 4, 0), Choice(59, 4, 3),
      Choice(60, 7, 0), YesNo(61, 1), Opaque(62, 15, 7), Opaque(63, 15, 7),
      Choice(64, 1, 1), Number(65, 0, 99, 1), Number(66, 0, 99, 1), YesNo(67, 0),
      Number(68, 0, 99, 5), Number(69, 0, 99, 5), Number(70, 0, 99, 5), Number(71, 0, 999, 10),
      Number(72, 0, 999, 20), Number(73, 0, 9999, 0), Number(74, 0, 9999, 10), Number(75, 0, 999, 0),
      Number(76, 0, 999, 3), Number(77, 0, 999, 3), Number(78, 0, 999, 3), Number(79, 0, 999, 3),
      Number(80, -999, 999, 0), Number(81, -999, 999, 0), Number(82, -999, 999, 0),
      Number(83, 0, 9999, 0), Number(84, 0, 9999, 50), Number(85, 0, 9999, 252),
      Choice(86, 8, 0), Number(87, 0, 9999, 100), Number(88, 0, 99, 0), YesNo(89, 0),
      Choice(90, 4, 0), Choice(91, 4, 0), Choice(92, 4, 0),
      Number(99, 0, 9998, 0), Number(100, 0, 9998, 0),
  };
  for (int w = 105; w <= 108; ++w) b.push_back(Number(w, 0, 48, 0));
  for (int w = 112; w <= 117; ++w) b.push_back(Choice(w, 4, 0));
  for (int w = 118; w <= 120; ++w) b.push_back(Opaque(w, 0x7FFF, 0));
  for (int w = 121; w <= 124; ++w) b.push_back(Choice(w, 4, 0));
  b.push_back(Opaque(125, 0xFF, 0));
  for (int w = 130; w <= 134; ++w) b.push_back(Choice(w, 4, 0));
  for (int w = 135; w <= 145; ++w) b.push_back(Opaque(w, 0x7FF, 0));
  for (int w = 146; w <= 153; ++w) b.push_back(Choice(w, 4, 0));
  b.push_back(AllBits(154, 0));  // eight two-bit fields
  b.push_back(Opaque(155, 0x7FFF, 0));
  b.push_back(Opaque(156, 0x7FF, 0));
  b.push_back(Opaque(157, 0x7FFF, 0));
  return b;
}

void WriteBounds(Bytes& file) {
  // Words without a meaning of their own keep any value.
  for (int n = 0; n < files::kParameterBoundsCount; ++n) {
    const std::int64_t at = files::kParameterBoundsOffset + files::kParameterBoundsRecordSize * n;
    Put16(file, at + files::kBoundsKind, kOpaque);
    Put16(file, at + files::kBoundsMinimum, -32768);
    Put16(file, at + files::kBoundsMaximum, 32767);
    Put16(file, at + files::kBoundsDefault, 0);
  }
  for (const Bound& b : ConditionBounds()) {
    const std::int64_t at = files::kParameterBoundsOffset + files::kParameterBoundsRecordSize * b.word;
    Put16(file, at + files::kBoundsKind, b.kind);
    Put16(file, at + files::kBoundsMinimum, b.minimum);
    Put16(file, at + files::kBoundsMaximum, b.maximum);
    Put16(file, at + files::kBoundsDefault, b.defaultValue);
  }
}

// ---- Window positions: every window at the work area origin, the main
// window maximised.

void WriteWindowPositions(Bytes& file) {
  constexpr int kRecords = 45;
  for (int k = 0; k < kRecords; ++k) {
    const std::int64_t at = files::kWindowPositionsOffset + 10 * k;
    const bool main = k == kRecords - 1;
    Put16(file, at, 0);
    Put16(file, at + 2, (k == 38 || k == 39) ? 40 : 0);
    Put16(file, at + 4, main ? 800 : (k == 25 ? 470 : 780));
    Put16(file, at + 6, main ? 576 : 480);
    Put16(file, at + 8, main ? 1 : 0);
  }
}

void WriteFont(Bytes& file, std::int64_t at, int height, std::uint8_t pitchAndFamily,
               std::string_view face) {
  platform::FontRecord font{};
  platform::SetFontHeight(font, height);
  platform::SetFontWeight(font, platform::kWeightNormal);
  font[platform::font_offset::kPitchAndFamily] = pitchAndFamily;
  for (std::size_t i = 0; i < face.size() && i + 1 < platform::kFontFaceSize; ++i) {
    font[platform::font_offset::kFaceName + i] = static_cast<std::uint8_t>(face[i]);
  }
  std::copy(font.begin(), font.end(), file.begin() + at);
}

// ---- Program preferences: tool bar and cursor changes on, the windows
// following the main window's size, colour set and
// table 1, colours used in every view, a plain view font and the timetable
// view's widths.

void WritePreferences(Bytes& file) {
  const std::int64_t p = files::kProgramPreferencesOffset;
  file.at(p + 86) = 1;   // tool bar shown
  file.at(p + 93) = 1;   // "Cambiar cursor"
  file.at(p + 169) = 1;  // "Cuando cambie de tamaño la principal": the work window follows
  file.at(p + 13) = 0x03;  // the substitutions list shows the subject and the groups of each class
  for (int pair = 0; pair < 5; ++pair) Put32(file, p + 224 + 4 * pair, 0xFFFFFFFF);
  WriteFont(file, p + 636, -13, platform::kPitchVariable | platform::kFamilySwiss, "Arial");
  // The timetable view: the widths of "Poner valores por defecto", compatible
  // and incompatible periods shown blank, cells coloured by table 1.
  constexpr int kViewWidths[9] = {14, 5, 5, 14, 14, 0, 0, 24, 24};
  for (int i = 0; i < 9; ++i) Put16(file, p + 272 + 2 * i, kViewWidths[i]);
  file.at(p + 138) = 1;
  file.at(p + 139) = 1;
  // The alternate backgrounds of lists and listings, stored with their bits
  // flipped: white and light cyan.
  Put32(file, p + 292, ~Rgb(255, 255, 255) & 0xFFFFFF);
  Put32(file, p + 296, ~Rgb(153, 255, 255) & 0xFFFFFF);
}

// ---- Colours.

// Soft background colours for the 56 level and group entries of a table.
std::uint32_t PastelHue(int i, int lightness) {
  const int sector = (i * 6) / 56;
  const int step = ((i * 6) % 56) * 255 / 56;
  const int low = lightness;
  const int high = 255;
  const int rise = low + (high - low) * step / 255;
  const int fall = high - (high - low) * step / 255;
  switch (sector) {
    case 0: return Rgb(high, rise, low);
    case 1: return Rgb(fall, high, low);
    case 2: return Rgb(low, high, rise);
    case 3: return Rgb(low, fall, high);
    case 4: return Rgb(rise, low, high);
    default: return Rgb(high, low, fall);
  }
}

void WriteColourSet(Bytes& file, int set, bool systemColours) {
  const std::int64_t at = files::kColourTablesOffset + files::kColourRecordSize * set;
  constexpr std::uint32_t kSystem = 0xFF000000;
  const std::array<std::uint32_t, 12> pastel = {
      Rgb(0, 0, 0), Rgb(255, 255, 200),   // subjects
      Rgb(0, 0, 0), Rgb(200, 255, 200),   // groups
      Rgb(0, 0, 0), Rgb(200, 240, 255),   // rooms
      Rgb(0, 0, 0), Rgb(255, 220, 235),   // teachers
      Rgb(160, 0, 0), Rgb(255, 255, 160), // values changed from their defaults
      Rgb(0, 0, 0), Rgb(0, 0, 0)};        // printed text and frames
  for (int slot = 0; slot < 12; ++slot) Put32(file, at + 4 * slot, systemColours && slot < 10 ? kSystem : pastel[slot]);
  Put32(file, at + 4 * 15, Rgb(255, 255, 255));  // cursor text colour of table `set`
}

void WriteColourTable(Bytes& file, int table) {
  // Four tables of 64 colours follow the four sets and the custom colours.
  const std::int64_t at = files::kColourTablesOffset + files::kColourRecordSize * 5 + 4 * 64 * table;
  const std::array<std::uint32_t, 8> fixed = {
      Rgb(0, 0, 128),      // cursor and incompatible cells
      Rgb(255, 192, 192),  // units incompatible with the selected one
      Rgb(192, 192, 192),  // cells not valid by the hours of the days
      Rgb(255, 128, 128),  // N
      Rgb(255, 192, 128),  // !
      Rgb(255, 255, 128),  // ?
      Rgb(255, 255, 255),  // blank cells
      Rgb(192, 255, 192)}; // recess and level 63
  for (int e = 0; e < 8; ++e) Put32(file, at + 4 * e, fixed[e]);
  const int lightness = 150 + 25 * table;
  for (int e = 8; e < 64; ++e) Put32(file, at + 4 * e, PastelHue(e - 8, lightness));
}

void WriteColours(Bytes& file) {
  for (int set = 0; set < 4; ++set) WriteColourSet(file, set, set == 1);
  const std::int64_t custom = files::kColourTablesOffset + files::kColourRecordSize * 4;
  for (int i = 0; i < 16; ++i) Put32(file, custom + 4 * i, Rgb(255, 255, 255));
  for (int table = 0; table < 4; ++table) WriteColourTable(file, table);

  // Text on the window's white: each stands out from it by at least 3:1
  // (the orange of a room with one possibility is a dark one for that).
  const std::array<std::uint32_t, 6> roomChoice = {
      Rgb(255, 0, 0), Rgb(210, 105, 0), Rgb(128, 128, 0), Rgb(0, 0, 0), Rgb(128, 0, 128), Rgb(0, 0, 255)};
  for (int i = 0; i < 6; ++i) {
    Put32(file, files::kRoomChoiceColoursOffset + 4 * i, roomChoice[i]);
    Put32(file, files::kRoomChoiceColoursOffset + 24 + 4 * i, roomChoice[i]);
  }
  const std::array<std::uint32_t, 5> possibilities = {
      Rgb(255, 0, 0), Rgb(0, 128, 0), Rgb(0, 0, 255), Rgb(128, 128, 128), Rgb(0, 0, 0)};
  for (int i = 0; i < 5; ++i) {
    Put32(file, files::kPossibilitiesColoursOffset + 4 * i, possibilities[i]);
    Put32(file, files::kPossibilitiesColoursOffset + 20 + 4 * i, possibilities[i]);
  }
}

void WritePrintFonts(Bytes& file) {
  for (int k = 0; k < files::kPrintFontCount; ++k) {
    WriteFont(file, files::kPrintFontTableOffset + static_cast<std::int64_t>(platform::kFontRecordSize) * k,
              -12, platform::kPitchFixed | platform::kFamilyModern, "Courier New");
  }
}

// ---- Recent files: ten empty entries, each with its menu prefix "&n) ".

void WriteRecentFiles(Bytes& file) {
  for (int entry = 0; entry < files::kRecentFileCount; ++entry) {
    const std::int64_t at = files::kRecentFilesOffset + static_cast<std::int64_t>(files::kRecentFileEntrySize) * entry;
    const auto prefix = files::RecentFilePrefix(entry);
    std::copy(prefix.begin(), prefix.end(), file.begin() + at);
  }
}

// ---- Run parameter sets of Poner/Cambiar: four defaults, four empty
// custom slots (byte 64, "Detenerse", at 255 marks a slot never saved).

struct RunSet {
  int moveSeconds, passTries, refillRounds, refillMoveSeconds, retries, lastMoveSeconds, restartUnits;
  int restartIncrease, restartAfter, gapRaiseSteps;
};

void WriteRunParameterSets(Bytes& file) {
  constexpr std::array<RunSet, 4> kSets = {{
      {5, 3, 2, 2, 1, 5, 20, 5, 10, 0},    // 1. Poner inicial
      {5, 3, 2, 2, 1, 5, 20, 5, 10, 2},    // 2. Poner clases limitando huecos
      {20, 5, 4, 5, 2, 20, 30, 10, 20, 0}, // 3. Poner últimas clases
      {2, 2, 1, 1, 1, 2, 10, 2, 5, 0}}};   // 4. Poner guardias
  for (int k = 0; k < 4; ++k) {
    const RunSet& r = kSets[k];
    const std::int64_t at = files::kDefaultRunParametersOffset + files::kRunParameterSetSize * k;
    Put32(file, at + 0, static_cast<std::uint32_t>(r.moveSeconds));
    for (int field : {4, 8, 12, 16, 28}) Put32(file, at + field, static_cast<std::uint32_t>(r.passTries));
    Put32(file, at + 20, static_cast<std::uint32_t>(r.refillRounds));
    Put32(file, at + 24, static_cast<std::uint32_t>(r.refillMoveSeconds));
    Put32(file, at + 40, static_cast<std::uint32_t>(r.retries));
    Put32(file, at + 48, static_cast<std::uint32_t>(r.lastMoveSeconds));
    Put32(file, at + 52, static_cast<std::uint32_t>(r.restartUnits));
    Put16(file, at + 56, r.restartIncrease);
    Put16(file, at + 58, r.restartAfter);
    file.at(at + 75) = static_cast<std::uint8_t>(r.gapRaiseSteps);
    file.at(files::kCustomRunParametersOffset + files::kRunParameterSetSize * k + 64) = 255;
  }
}

}  // namespace

// Every record of the blocks' and the units' selection histories and of the
// saved selections to place starts as the empty selection state.
void WriteSelectionHistories(Bytes& file) {
  constexpr int kRecordBytes = 52;
  constexpr int kBlockRecords = 51;
  constexpr int kUnitRecords = 67;
  for (int r = 0; r < kBlockRecords; ++r) model::ResetSelectionState(&file.at(files::kBlockSelectionsOffset + r * kRecordBytes));
  for (int r = 0; r < kUnitRecords; ++r) model::ResetSelectionState(&file.at(files::kUnitSelectionsOffset + r * kRecordBytes));
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <settings file>\n", argv[0]);
    return 2;
  }
  Bytes file(files::kSettingsFileSize, 0);
  WriteBounds(file);
  WriteWindowPositions(file);
  WritePreferences(file);
  WriteColours(file);
  WritePrintFonts(file);
  WriteRecentFiles(file);
  WriteRunParameterSets(file);
  WriteSelectionHistories(file);
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
