// "Imprimir" of the staggering page: the maxima of every period, then the
// respect mode and the two options of each column.
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"
#include "setup/period_grid.h"
#include "setup/staggering_page.h"

namespace setup {
namespace {

constexpr int kStaggeringTitle = 1016;
constexpr int kStaggeringCharsPerLine = 55;
constexpr int kStaggeringFirstHeading = 200;
constexpr int kSplitsLabel = 205;
constexpr int kBandsLabel = 206;
constexpr int kStrStaggeringRespect = 6641;
// Two letters per respect mode, mode m starting at index 2 * m: mode 3 gives "Im". The order must
// follow the mode numbers stored in the settings byte.
constexpr char kModeLetters[] = "NoQuIdImSi";
constexpr int kExtraRows = 5;

std::vector<std::string> StaggeringPeriodRow(int p) {
  const std::uint8_t* block = model::Parameters();
  std::vector<std::string> row = PeriodColumnTexts(p);
  for (int j = 0; j < kStaggeringColumns; ++j) {
    // The byte is read as signed, so a stored 0xFF prints as -1 and not as 255. Periods are rows
    // of kPeriodSettingsRow bytes, with the column's maximum at position j of the row.
    row.push_back(std::to_string(static_cast<std::int8_t>(block[model::kPeriodSettingsOffset + model::kPeriodSettingsRow * p + j])));
  }
  return row;
}

// A footer row: its label over the period columns, then a text per column.
std::vector<std::string> OptionRow(const std::string& label, std::string (*text)(int column)) {
  // The three blanks fill the rest of the four period columns, so the eight texts land under their
  // staggering columns.
  std::vector<std::string> row = {label, "", "", ""};
  for (int j = 0; j < kStaggeringColumns; ++j) row.push_back(text(j));
  return row;
}

}  // namespace

void PrintStaggeringConditions(platform::WindowHandle dialog) {
  PeriodTablePrint table;
  // Four widths for the period columns and eight for the staggering columns; a change of
  // kStaggeringColumns needs a change here too.
  table.widths = {2, 3, 6, 6, 4, 4, 4, 4, 4, 4, 4, 4};
  const std::string numberAndChar = platform::ItemText(dialog, kStaggeringFirstHeading);
  table.heading = {numberAndChar, "", platform::ItemText(dialog, kStaggeringFirstHeading + 1), platform::ItemText(dialog, kStaggeringFirstHeading + 2),
                   platform::ItemText(dialog, kStaggeringFirstHeading + 3)};
  table.row = StaggeringPeriodRow;
  table.extraRows = kExtraRows;
  table.footer = {
      OptionRow(services::LoadResString(kStrStaggeringRespect),
                [](int j) {
                  // The low three bits can hold 0 to 7 but only 0 to 4 have letters; the test
                  // keeps 5 to 7 from reading past kModeLetters and prints them blank. A byte of
                  // 0x43 prints "Im", an "x" for splits and nothing for bands.
                  const int mode = StaggeringColumnByte(j) & 7;
                  return mode < kStaggeringModes ? std::string(kModeLetters + 2 * mode, 2) : std::string();
                }),
      OptionRow(platform::ItemText(dialog, kSplitsLabel), [](int j) { return std::string((StaggeringColumnByte(j) & 0x40) != 0 ? "x" : ""); }),
      OptionRow(platform::ItemText(dialog, kBandsLabel), [](int j) { return std::string((StaggeringColumnByte(j) & 0x80) != 0 ? "x" : ""); })};
  PrintPeriodTable(dialog, kStaggeringTitle, kStaggeringCharsPerLine, table);
}

}  // namespace setup
