// The shared endings, option button and information rows of the choice
// dialogs of one coded field.
#include "editors/choice_family.h"

#include <algorithm>
#include <string>

#include "editors/data_window_host.h"
#include "editors/editor_state.h"
#include "editors/editors.h"
#include "editors/field_helpers.h"
#include "editors/fixed_texts.h"
#include "editors/list_rows.h"
#include "editors/string_ids.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/choice_ending.h"
#include "ui/element_list.h"

namespace editors {
namespace {

// Two letters per mode, in mode order, with no separators; RespectModeCode cuts the text by
// position.
constexpr int kStrRespectCodes = 780;  // "NoQuIdImSi"
// Day d starts at column 14 + 8 * d and its set names one column later, so eight names on day 0
// fill columns 15 to 22 and those of day 1 start at 23.
constexpr int kFamilyHeadColumns = 14;
constexpr int kFamilyDayColumns = 8;

}  // namespace

// The add and remove marks are bits 16 and 17 laid over the chosen bits, so bits has to stay
// within the low 16 bits for the two parts to be told apart again. With bits 5, command 501 ends
// the dialog with 0x10005 and command 500 with plain 5.
bool EndMultiChoice(platform::WindowHandle dialog, int command, int bits) {
  int result = 0;
  switch (command) {
    case 1:
    case kCmdReplace: result = bits; break;
    case kCmdAdd: result = bits | kChoiceAdd; break;
    case kCmdRemove: result = bits | kChoiceRemove; break;
    case 2: result = -1; break;
    case kCmdGoToOptions: result = kGoToOptions; break;
    default: return false;
  }
  ui::EndChoice(dialog, command, result);
  return true;
}

bool OptionsButtonAllowed(int kind) {
  // The window test comes first, so the edit target is asked for only while a data window exists.
  if (DataWindow().DataWindowHandle() == platform::kNoWindow || Editors().elementDialogIndex >= 0) return false;
  return DataWindow().CurrentFieldEditTarget().kind == kind;
}

// The members of the maxima and minima share one base number with the member counted in steps of
// 4096. Code 117 gives 1046 + 3 * 4096 = 13334, and 17430 is itself 1046 + 4 * 4096, so the second
// family carries on where the first ends.
int OptionsCommandOf(int code) {
  constexpr int kMemberStep = 4096;  // the global maxima and minima 2 to 4 follow the first
  switch (code) {
    case 22: return 1016;
    case 34: return 1284;
    case 88: case 104: case 110: case 111: return 1045;
    case 105: return 1046;
    case 106: return 1046 + kMemberStep;
    case 116: return 1046 + 2 * kMemberStep;
    case 117: return 1046 + 3 * kMemberStep;
    case 107: return 17430;
    case 108: return 17430 + kMemberStep;
    case 118: return 17430 + 2 * kMemberStep;
    case 119: return 17430 + 3 * kMemberStep;
    // Every code not listed and outside 130 to 138 falls to 1283; no code is refused.
    default: return code >= 130 && code <= 138 ? 1048 : 1283;
  }
}

void RequestFieldInitialCondition(int kind, int element, int code, int command) {
  // The request packs the element from bit 16 up, the code in bits 8 to 15 and the kind in the low
  // byte. Element 2 of the teachers with code 105 gives 0x00026903. A negative element becomes 0,
  // and the value is stored before the post because the command itself carries only its number.
  Editors().pendingInitialCondition = (std::max(element, 0) << 16) | (code << 8) | (kind == model::kTeachers ? 3 : 0);
  platform::PostMsg(services::ShellState().mainWindow, platform::CommandMessage(command));
}

void FillRespectCombo(platform::WindowHandle combo, int word, bool fiveModes) {
  FillRespectComboWith(combo, word,
                       fiveModes ? std::span<const char* const>(kFiveRespectModes) : std::span<const char* const>(kFourRespectModes));
}

void FillRespectComboWith(platform::WindowHandle combo, int word, std::span<const char* const> modes) {
  for (const char* mode : modes) platform::ComboAddItem(combo, mode);
  // The row index is the stored mode, so the order of modes is part of the data format. Words are
  // addressed by byte: word 60 is at offset 120.
  platform::SetComboCurrent(combo, model::ParameterWord(2 * word));
}

void StoreRespectCombo(platform::WindowHandle combo, int word) {
  const int chosen = platform::ComboCurrent(combo);
  // Without a current row, or with the stored value still chosen, nothing is written and the data
  // is not marked modified.
  if (chosen < 0 || chosen == model::ParameterWord(2 * word)) return;
  model::SetParameterWord(2 * word, chosen);
  MarkModified();
}

// Rows 0 and 2 selected give 5. One int holds the result, so rows must stay below its width.
int SelectedRowBits(platform::WindowHandle list, int rows) {
  int bits = 0;
  for (int row = 0; row < rows; ++row) {
    if (platform::ListSelected(list, row)) bits |= 1 << row;
  }
  return bits;
}

void SelectRowBits(platform::WindowHandle list, int rows, int bits) {
  for (int row = 0; row < rows; ++row) platform::SetListSelected(list, row, ((bits >> row) & 1) != 0);
}

void DrawInfoRow(const platform::DrawItemInfo& item, std::span<const InfoPiece> pieces) {
  platform::Canvas& canvas = *item.canvas;
  services::SetSystemColours(canvas, kWindowColours);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  const int width = ui::ElementLists().charWidth;
  for (const InfoPiece& piece : pieces) {
    services::SetSystemColours(canvas, piece.highlighted ? kHighlightColours : kWindowColours);
    // Opaque mode paints the highlight colour behind the text; in transparent mode the row's
    // window background would show through.
    canvas.SetBackMode(piece.highlighted ? platform::BackMode::Opaque : platform::BackMode::Transparent);
    canvas.TextOut(item.rect.left + piece.column * width, item.rect.top, piece.text);
  }
  canvas.SetBackMode(platform::BackMode::Transparent);
}

void AddPeriodHead(int period, std::vector<InfoPiece>& pieces) {
  const std::uint8_t* block = model::Parameters();
  // Labels take one byte per period, while the times below are words and need 2 * period.
  pieces.push_back({0, platform::Utf8From1252(std::string(1, static_cast<char>(block[model::kPeriodLabelOffset + period])))});
  char start[8] = {};
  char end[8] = {};
  model::FormatMinutesBlank(model::ParameterWord(model::kPeriodStartOffset + 2 * period), start);
  model::FormatMinutesBlank(model::ParameterWord(model::kPeriodEndOffset + 2 * period), end);
  pieces.push_back({2, std::string(start) + "-" + end});
}

void AddCellSetRow(int row, int cellTable, CellSetNames names, int chosen, std::vector<InfoPiece>& pieces) {
  if (row == 0) {
    for (int d = 0; d < model::DayCount(); ++d) {
      pieces.push_back({kFamilyHeadColumns + kFamilyDayColumns * d, services::LoadResString(kStrFirstDay + d)});
    }
    return;
  }
  const int period = row - 1;
  AddPeriodHead(period, pieces);
  for (int d = 0; d < model::DayCount(); ++d) {
    // The table holds one byte per cell, day after day: with 12 periods a day, period 3 of day 2
    // is byte 27.
    const int sets = model::Parameters()[cellTable + d * model::PeriodsPerDay() + period];
    // The column advances only for sets that hold the cell, so sets 0 and 3 appear side by side.
    int column = kFamilyHeadColumns + kFamilyDayColumns * d + 1;
    for (int k = 0; k < 8; ++k) {
      if (((sets >> k) & 1) == 0) continue;
      const bool letters = names == CellSetNames::Letters;
      // Two bits of chosen belong to each set: 0x10 lights only "c".
      const bool lit = letters && ((chosen >> (2 * k)) & 3) != 0;
      pieces.push_back({column++, letters ? std::string(1, static_cast<char>('a' + k)) : std::to_string(k + 1), lit});
    }
  }
}

std::string RespectModeCode(int mode) {
  const std::string codes = services::LoadResString(kStrRespectCodes);
  const auto at = static_cast<std::size_t>(2 * (mode & 7));
  // Mode 2 takes characters 4 and 5. A mode beyond the end of the text gives two blanks, which
  // keeps the width of the code.
  return at + 2 <= codes.size() ? codes.substr(at, 2) : std::string("  ");
}

std::string ElementLineText(int kind, int element) {
  char line[120] = {};
  model::DescribeElementLine(element, kind, line);
  return platform::Utf8From1252(line);
}

}  // namespace editors
