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

constexpr int kTitle = 1016;
constexpr int kCharsPerLine = 55;
constexpr int kColumns = 8;
constexpr int kFirstHeading = 200;
constexpr int kSplitsLabel = 205;
constexpr int kBandsLabel = 206;
constexpr int kStrRespect = 6641;
constexpr char kModeLetters[] = "NoQuIdImSi";
constexpr int kModes = 5;
constexpr int kExtraRows = 5;

int ColumnByte(int j) { return model::Parameters()[model::kDaySettingsOffset + j]; }

std::vector<std::string> PeriodRow(int p) {
  const std::uint8_t* block = model::Parameters();
  std::vector<std::string> row = PeriodColumnTexts(p);
  for (int j = 0; j < kColumns; ++j) {
    row.push_back(std::to_string(static_cast<std::int8_t>(block[model::kPeriodSettingsOffset + model::kPeriodSettingsRow * p + j])));
  }
  return row;
}

// A footer row: its label over the period columns, then a text per column.
std::vector<std::string> OptionRow(const std::string& label, std::string (*text)(int column)) {
  std::vector<std::string> row = {label, "", "", ""};
  for (int j = 0; j < kColumns; ++j) row.push_back(text(j));
  return row;
}

}  // namespace

void PrintStaggeringConditions(platform::WindowHandle dialog) {
  PeriodTablePrint table;
  table.widths = {2, 3, 6, 6, 4, 4, 4, 4, 4, 4, 4, 4};
  const std::string numberAndChar = platform::ItemText(dialog, kFirstHeading);
  table.heading = {numberAndChar, "", platform::ItemText(dialog, kFirstHeading + 1), platform::ItemText(dialog, kFirstHeading + 2),
                   platform::ItemText(dialog, kFirstHeading + 3)};
  table.row = PeriodRow;
  table.extraRows = kExtraRows;
  table.footer = {
      OptionRow(services::LoadResString(kStrRespect),
                [](int j) {
                  const int mode = ColumnByte(j) & 7;
                  return mode < kModes ? std::string(kModeLetters + 2 * mode, 2) : std::string();
                }),
      OptionRow(platform::ItemText(dialog, kSplitsLabel), [](int j) { return std::string((ColumnByte(j) & 0x40) != 0 ? "x" : ""); }),
      OptionRow(platform::ItemText(dialog, kBandsLabel), [](int j) { return std::string((ColumnByte(j) & 0x80) != 0 ? "x" : ""); })};
  PrintPeriodTable(dialog, kTitle, kCharsPerLine, table);
}

}  // namespace setup
