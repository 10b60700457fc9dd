// The choice dialogs that set several bits of one field at once: the types
// of an element (ElijaTipos), a subject's staggering kinds
// (ElijaEscalonamiento) and its staggered cell sets (ElijaEscalonamientB).
// Each ends with the chosen bits and how to apply them: replace, add or
// remove.
#include <string>
#include <vector>

#include "editors/choice_dialogs.h"
#include "editors/choice_family.h"
#include "editors/dialog_controls.h"
#include "editors/editor_state.h"
#include "editors/string_ids.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/byte_fields.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/element_list.h"
#include "ui/owner_draw.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

// Fills an owner-drawn multiple-selection list from a bit field, where row n stands for bit n, and
// turns the selection back into bits when a command ends the dialog. The Run functions pick the
// field and its present bits, and RunMultiChoice puts the description in OpenChoice before the
// window exists, because the create, draw and command handlers read it from there. The two
// staggering dialogs add a second list of figures from the parameter block, whose rows are drawn
// on demand against the current selection.
constexpr int kChoiceList = 200;
constexpr int kChoiceInfoList = 201;
constexpr int kChoiceInfoRowNumber = 199;
constexpr int kChoiceKindLabel = 101;
constexpr int kStrSplitsConsecutive = 761;
constexpr int kStaggeringKinds = 8;
constexpr int kStaggeredSets = 16;
constexpr int kTypes = 16;
constexpr int kMaximaBase = 1024;
constexpr int kRespectBase = 1280;
constexpr int kSplitsBase = 1536;
constexpr int kChoiceHeadColumns = 14;
constexpr int kKindColumns = 3;
constexpr int kStaggeringOptionsOffset = 1184;
// The areas follow each other in the parameter block: 9946 + 256 = 10202 for the maxima, and 10202
// + 16 = 10218 for the options, with one byte per set in the maxima. Changing kStaggeredSets
// therefore does not stand alone.
constexpr int kStaggeredCellsOffset = 9946;
constexpr int kStaggeredMaximaOffset = 10202;
constexpr int kStaggeredOptionsOffset = 10218;
constexpr int kStaggeredSetsOffset = 170;  // subject word
constexpr int kSplitsBit = 0x40;
constexpr int kConsecutiveBit = 0x80;

enum class ChoiceMember { Types, Staggering, StaggeredSets };

struct ChoiceDialog {
  ChoiceMember member = ChoiceMember::Types;
  int kind = 0;
  int element = 0;
  int rows = 0;
};

// A single shared description, so one of these dialogs can be open at a time; RunMultiChoice
// overwrites it on each run.
ChoiceDialog& OpenChoice() {
  static ChoiceDialog dialog;
  return dialog;
}

WindowHandle ChoiceListOf(WindowHandle dialog, int id) { return platform::DialogItem(dialog, id); }
int ChosenBits(WindowHandle dialog) { return SelectedRowBits(ChoiceListOf(dialog, kChoiceList), OpenChoice().rows); }
const std::uint8_t* Block() { return model::Parameters(); }

// Lower and upper case alternate through the alphabet: set 0 gives 'a', 1 gives 'A', 2 gives 'b'
// and 15 gives 'H'.
std::string Letter(int set) { return std::string(1, static_cast<char>((set % 2 == 0 ? 'a' : 'A') + set / 2)); }

// Gives two characters in any case, with a blank for a bit that is off, so D and S keep their
// columns: 0xC0 gives "DS" and 0x80 gives " S".
std::string SplitsText(int options) {
  std::string text = (options & kSplitsBit) != 0 ? "D" : " ";
  return text + ((options & kConsecutiveBit) != 0 ? "S" : " ");
}

// ---- The information rows.

void StaggeringRow(int row, int chosen, std::vector<InfoPiece>& pieces) {
  // The row number alone decides the content. With 6 periods, rows 0 to 5 show the maxima, row 6
  // the respect codes and row 7 the splits codes; OnCreateChoice must add that same number of
  // rows.
  const int periods = model::PeriodsPerDay();
  if (row < periods) {
    AddPeriodHead(row, pieces);
    for (int k = 0; k < kStaggeringKinds; ++k) {
      // The stored byte is read as signed, so 0xFF shows as -1 and not as 255.
      const int maximum = static_cast<std::int8_t>(Block()[model::kPeriodSettingsOffset + row * model::kPeriodSettingsRow + k]);
      // Kind k stands in column 14 + 3k, so the last kind starts at column 35. The flag is set for
      // kinds whose bit is chosen above, which ties this list to the selection.
      pieces.push_back({kChoiceHeadColumns + kKindColumns * k, std::to_string(maximum), ((chosen >> k) & 1) != 0});
    }
    return;
  }
  const bool respect = row == periods;
  pieces.push_back({0, services::LoadResString(respect ? kStrRespect : kStrSplitsConsecutive)});
  for (int k = 0; k < kStaggeringKinds; ++k) {
    const int options = Block()[kStaggeringOptionsOffset + k];
    pieces.push_back({kChoiceHeadColumns + kKindColumns * k, respect ? RespectModeCode(options) : SplitsText(options)});
  }
}

void DrawChoiceInfo(WindowHandle dialog, const platform::DrawItemInfo& item) {
  // An owner-drawn list can ask for item -1 when it is empty but has the focus; there is no row to
  // build then.
  if (item.item < 0) return;
  std::vector<InfoPiece> pieces;
  // Read from the choice list on each paint instead of being kept, so a repaint is enough to
  // follow a changed selection.
  const int chosen = ChosenBits(dialog);
  if (OpenChoice().member == ChoiceMember::Staggering) {
    StaggeringRow(item.item, chosen, pieces);
  } else {
    AddCellSetRow(item.item, kStaggeredCellsOffset, CellSetNames::Letters, chosen, pieces);
  }
  DrawInfoRow(item, pieces);
}

// ---- Start.

void FillChoices(WindowHandle dialog, int bits) {
  const ChoiceDialog& d = OpenChoice();
  const WindowHandle list = ChoiceListOf(dialog, kChoiceList);
  for (int row = 0; row < d.rows; ++row) {
    std::string text;
    if (d.member == ChoiceMember::Types) {
      char label[80] = {};
      model::TypeLabelText(d.kind, row, label);
      text = platform::Utf8From1252(label);
    } else if (d.member == ChoiceMember::Staggering) {
      text = std::to_string(row + 1);
      text.resize(8, ' ');
    } else {
      text = Letter(row);
    }
    platform::ListAddItem(list, text);
  }
  SelectRowBits(list, d.rows, bits);
  // The highest set bit becomes the starting row for shift selection, and the selected count is
  // read back from the list after SelectRowBits: bits 0x0A give row 3 and a count of 2. Without
  // set bits the row stays -1.
  int last = -1;
  for (int row = 0; row < d.rows; ++row) {
    if (((bits >> row) & 1) != 0) last = row;
  }
  ui::ElementLists().shift = {last, platform::ListSelectedCount(list)};
}

// Control numbers are a base plus the set number, so set 15 uses 1039, 1295 and 1551; the dialog
// template must keep these three runs unbroken.
void FillStaggeredSetFigures(WindowHandle dialog) {
  for (int j = 0; j < kStaggeredSets; ++j) {
    const int options = Block()[kStaggeredOptionsOffset + j];
    platform::SetItemInt(dialog, kMaximaBase + j, Block()[kStaggeredMaximaOffset + j]);
    platform::SetItemText(dialog, kRespectBase + j, RespectModeCode(options));
    platform::SetItemText(dialog, kSplitsBase + j, SplitsText(options));
  }
}

std::intptr_t OnCreateChoice(WindowHandle dialog, int bits) {
  services::CentreDialog(dialog);
  const ChoiceDialog& d = OpenChoice();
  FillChoices(dialog, bits);
  if (d.member == ChoiceMember::Types) {
    // The kind names are consecutive strings starting at kStrKindPlural. The types dialog leaves
    // here because the rest deals with the information list and the subject options.
    platform::SetItemText(dialog, kChoiceKindLabel, platform::ItemText(dialog, kChoiceKindLabel) +
                                                  services::LoadResString(kStrKindPlural + d.kind));
    return 1;
  }
  const WindowHandle info = ChoiceListOf(dialog, kChoiceInfoList);
  const int rows = model::PeriodsPerDay() + (d.member == ChoiceMember::Staggering ? 2 : 1);
  // Blank rows are enough, since DrawChoiceInfo builds the text from the row number. The
  // staggering dialog has two rows after the periods, the cell sets one.
  for (int row = 0; row < rows; ++row) platform::ListAddItem(info, "");
  if (d.member == ChoiceMember::Staggering) {
    platform::SetItemText(dialog, kElementLineLabel, ElementLineText(d.kind, d.element));
  } else {
    platform::SetDialogCaption(dialog, platform::DialogCaption(dialog) + ElementLineText(d.kind, d.element));
    FillStaggeredSetFigures(dialog);
  }
  platform::EnableItem(dialog, kCmdGoToOptions, OptionsButtonAllowed(model::kSubjects));
  platform::SetDefaultButtonId(dialog, kCmdAdd);
  return 1;
}

std::intptr_t OnCommandChoice(WindowHandle dialog, const Message& m) {
  // EndMultiChoice sees each command first, together with the bits selected at that moment; a
  // command it does not take goes on to the handling below.
  if (EndMultiChoice(dialog, m.commandId, ChosenBits(dialog))) return 1;
  if (m.commandId == services::kHelpCommand) {
    services::ShowContextHelp(dialog);
  } else if (m.commandId == kChoiceList && m.notifyCode == platform::notify::kListSelChange) {
    ui::ShiftSelectRange(dialog, platform::ListCaret(ChoiceListOf(dialog, kChoiceList)), kChoiceList);
    // The information rows mark the chosen columns, so they must be repainted after the selection
    // has been extended.
    if (OpenChoice().member != ChoiceMember::Types) platform::InvalidateWindow(ChoiceListOf(dialog, kChoiceInfoList));
  } else if (m.commandId == kChoiceInfoList && m.notifyCode == platform::notify::kListSelChange) {
    const int row = platform::ListCurrent(ChoiceListOf(dialog, kChoiceInfoList));
    // The staggering dialog numbers its rows from 1, the cell set dialog from 0.
    platform::SetItemInt(dialog, kChoiceInfoRowNumber, OpenChoice().member == ChoiceMember::Staggering ? row + 1 : row);
  }
  return 1;
}

std::intptr_t ChoiceProcedure(const Message& m) {
  switch (m.id) {
    // The create parameter carries the starting bits that RunMultiChoice gave as its last
    // argument.
    case platform::Msg::Create: return OnCreateChoice(m.window, static_cast<int>(m.createParam));
    case platform::Msg::MeasureItem:
      m.measureItem->height = ui::ElementLists().textHeight;
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem->controlId == kChoiceInfoList) {
        DrawChoiceInfo(m.window, *m.drawItem);
      } else {
        ui::DrawListItem(*m.drawItem, kTextRowFlags, ui::kColourBySelection);
      }
      return 1;
    case platform::Msg::Command: return OnCommandChoice(m.window, m);
    default: return 0;
  }
}

int RunMultiChoice(const char* name, WindowHandle owner, const ChoiceDialog& dialog, int bits, int help) {
  // Must come before the dialog runs, since the create handler already reads the member, the
  // element and the row count.
  OpenChoice() = dialog;
  const int result = services::RunDialogWithHelp(name, owner, ChoiceProcedure, help, bits);
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace

int RunElijaTipos(WindowHandle owner, int kind, int types) {
  // The mask keeps the sixteen type bits, so a sign-extended value such as -1 arrives as 0xFFFF.
  // No element is given, because the types dialog shows only the kind.
  return RunMultiChoice("ElijaTipos", owner, {ChoiceMember::Types, kind, 0, kTypes}, types & 0xFFFF, 31024);
}

int RunElijaEscalonamiento(WindowHandle owner, int subject) {
  const int kinds = model::SubjectStaggering(model::SubjectRecord(subject));
  return RunMultiChoice("ElijaEscalonamiento", owner, {ChoiceMember::Staggering, model::kSubjects, subject, kStaggeringKinds}, kinds, 31057);
}

int RunElijaEscalonamientB(WindowHandle owner, int subject) {
  const int sets = services::ReadU16(model::SubjectRecord(subject) + kStaggeredSetsOffset);
  return RunMultiChoice("ElijaEscalonamientB", owner, {ChoiceMember::StaggeredSets, model::kSubjects, subject, kStaggeredSets}, sets, 31119);
}

}  // namespace editors
