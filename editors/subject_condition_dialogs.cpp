// A subject's position in the day (ElijaPosAs0), its alternate or
// consecutive days (ElijaAltSeg) and its module value and periodicity
// (PideValorPeriodo), with the respect words that go with them.
#include <algorithm>
#include <string>

#include "editors/choice_dialogs.h"
#include "editors/choice_family.h"
#include "editors/data_window_host.h"
#include "editors/dialog_controls.h"
#include "editors/editor_state.h"
#include "editors/field_helpers.h"
#include "editors/field_selection_editing.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/choice_ending.h"
#include "ui/element_list.h"
#include "ui/owner_draw.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

// Runs three subject dialogs through one procedure, where the open member decides which controls
// are filled and what acceptance returns. RunSubject records the member and the subject in shared
// state before the dialog starts, and the present value travels as the creation parameter.
// Position and alternation hand the chosen value back to the caller, whereas module and
// periodicity are written into the subject's record here and the result tells which boxes were
// ticked. Respect words are filled at creation and stored on acceptance, following the table that
// Words selects.
constexpr int kSubjectChoiceList = 200;
constexpr int kSubjectAlwaysBox = 108;
constexpr int kModuleList = 100;
// Has the same id as kSubjectChoiceList, which belongs to the other two dialogs, so code reacting
// to 200 must also look at the member.
constexpr int kPeriodicityList = 200;
constexpr int kSubjectToSelectionLabel = 499;
constexpr int kModuleBox = 500;
constexpr int kPeriodicityBox = 501;
constexpr int kStrFirstPosition = 12700;
constexpr int kStrFirstAlternation = 12720;
constexpr int kStrFirstPeriodicity = 12730;
constexpr int kPositions = 8;
constexpr int kModules = 15;
constexpr int kPeriodicities = 9;
// Row 7 of kModuleTexts, the text "1".
constexpr int kDefaultModule = 7;
// One byte of the subject's record, with the module row in the low four bits and the periodicity
// row in the high four.
constexpr int kModuleByte = 157;
constexpr int kSubjectAlwaysBit = 0x20;
// The row number is what gets stored, so inserting or reordering texts would change the meaning of
// existing records.
constexpr const char* kModuleTexts[kModules] = {"0",   "1/5", "1/4", "1/3", "1/2", "2/3", "3/4", "1",
                                                "6/5", "5/4", "4/3", "3/2", "5/3", "7/4", "2"};
// Prefixes for the resource texts. Entry i becomes list row i + 1, since row 0 is "No".
constexpr const char* kAlternationCodes[] = {"al", "se", "Al"};

// Ties a combo's control id to the respect word it edits; fiveModes is handed on when the combo is
// filled.
struct RespectCombo {
  int id;
  int word;
  bool fiveModes;
};
constexpr RespectCombo kPositionWords[] = {{2018, 18, false}, {2042, 42, false}};
constexpr RespectCombo kAlternationWords[] = {{2002, 38, true}, {2003, 39, true}, {2004, 40, true}};

enum class SubjectMember { Position, Alternation, Module };

struct SubjectDialog {
  SubjectMember member = SubjectMember::Position;
  int subject = 0;
  bool starting = false;  // selection changes while the dialog starts tick nothing
};

SubjectDialog& OpenSubject() {
  static SubjectDialog dialog;
  return dialog;
}

// The spans point at constant tables, so they stay valid after the return. The module dialog has
// no respect combos and gets an empty span, which makes the loops over it do nothing.
std::span<const RespectCombo> Words() {
  if (OpenSubject().member == SubjectMember::Position) return kPositionWords;
  if (OpenSubject().member == SubjectMember::Alternation) return kAlternationWords;
  return {};
}

void FillSubjectList(WindowHandle dialog, int value) {
  const WindowHandle list = platform::DialogItem(dialog, kSubjectChoiceList);
  if (OpenSubject().member == SubjectMember::Position) {
    for (int p = 0; p < kPositions; ++p) platform::ListAddItem(list, services::LoadResString(kStrFirstPosition + p));
    // Row and position are the same number. A value outside 0 to 7 leaves no row selected.
    if (value >= 0 && value < kPositions) platform::SetListCurrent(list, value);
    return;
  }
  platform::ListAddItem(list, "No");
  for (int i = 0; i < 3; ++i) {
    platform::ListAddItem(list, kAlternationCodes[i] + services::LoadResString(kStrFirstAlternation + i));
  }
  // Bits 0 and 1 give the row, 0 being "No", and 0x20 gives the box: 0x22 selects row 2 and ticks
  // the box.
  platform::SetListCurrent(list, value & 3);
  services::SetItemChecked(dialog, kSubjectAlwaysBox, (value & kSubjectAlwaysBit) != 0);
}

// Selections made while the dialog starts leave the "Poner a selección"
// boxes as they are.
void FillModuleLists(WindowHandle dialog) {
  const int byte = model::SubjectRecord(OpenSubject().subject)[kModuleByte];
  const WindowHandle modules = platform::DialogItem(dialog, kModuleList);
  const WindowHandle periodicities = platform::DialogItem(dialog, kPeriodicityList);
  for (const char* text : kModuleTexts) platform::ListAddItem(modules, text);
  for (int p = 0; p < kPeriodicities; ++p) platform::ListAddItem(periodicities, services::LoadResString(kStrFirstPeriodicity + p));
  OpenSubject().starting = true;
  // A byte of 0x24 splits into module row 4, "1/2", and periodicity row 2.
  platform::SetListCurrent(modules, byte & 0x0F);
  platform::SetListCurrent(periodicities, byte >> 4);
  OpenSubject().starting = false;
  // Without other selected elements the boxes have nothing to apply to. Disabling them also keeps
  // OnSubjectSelectionChange from ticking them.
  if (OtherSelectedCount() == 0) {
    for (int id : {kSubjectToSelectionLabel, kModuleBox, kPeriodicityBox}) platform::EnableItem(dialog, id, false);
  }
}

std::intptr_t OnCreateSubject(WindowHandle dialog, int value) {
  services::CentreDialog(dialog);
  platform::SetItemText(dialog, kElementLineLabel, ElementLineText(model::kSubjects, OpenSubject().subject));
  if (OpenSubject().member == SubjectMember::Module) {
    FillModuleLists(dialog);
  } else {
    FillSubjectList(dialog, value);
  }
  for (const RespectCombo& c : Words()) FillRespectCombo(platform::DialogItem(dialog, c.id), c.word, c.fiveModes);
  return 1;
}

// The module value (7, "1", when none is chosen) and the periodicity
// ("Anual" when none) into the subject; which of the two go to the selection.
int StoreModule(WindowHandle dialog) {
  const int module = platform::ListCurrent(platform::DialogItem(dialog, kModuleList));
  const int periodicity = platform::ListCurrent(platform::DialogItem(dialog, kPeriodicityList));
  // A list without a choice gives a negative row, replaced by 7 for the module and 0 for the
  // periodicity. Module row 4 with periodicity row 2 makes 4 + 16 * 2 = 36, or 0x24.
  const auto byte = static_cast<std::uint8_t>((module < 0 ? kDefaultModule : module) + 16 * std::max(periodicity, 0));
  std::uint8_t& stored = model::SubjectRecord(OpenSubject().subject)[kModuleByte];
  // Writing just a different byte keeps an acceptance without changes from marking the data as
  // modified.
  if (stored != byte) {
    stored = byte;
    MarkModified();
  }
  // Bit 0 stands for the module and bit 1 for the periodicity, so the result runs from 0 to 3 and
  // cannot collide with -1 for cancelling or with the -2 that keeps the dialog open.
  return (services::IsItemChecked(dialog, kModuleBox) ? 1 : 0) + (services::IsItemChecked(dialog, kPeriodicityBox) ? 2 : 0);
}

// The result of acceptance; -2 keeps the dialog open.
int AcceptedSubject(WindowHandle dialog) {
  if (OpenSubject().member == SubjectMember::Module) return StoreModule(dialog);
  const int chosen = platform::ListCurrent(platform::DialogItem(dialog, kSubjectChoiceList));
  // Tested before the respect words are stored, so a refused acceptance leaves them as they were.
  if (OpenSubject().member == SubjectMember::Alternation && chosen < 0) return -2;
  for (const RespectCombo& c : Words()) StoreRespectCombo(platform::DialogItem(dialog, c.id), c.word);
  if (OpenSubject().member == SubjectMember::Position) return chosen;
  // The box counts just with a real choice: row 2 with the box ticked gives 2 + 0x20 = 34, while
  // "No" gives 0 either way.
  return chosen + (chosen != 0 && services::IsItemChecked(dialog, kSubjectAlwaysBox) ? kSubjectAlwaysBit : 0);
}

void OnSubjectSelectionChange(WindowHandle dialog, int list) {
  // The other dialogs also send changes from list 200, but there it is the choice list and has no
  // box to tick.
  if (OpenSubject().member != SubjectMember::Module || OpenSubject().starting) return;
  const int box = list == kModuleList ? kModuleBox : kPeriodicityBox;
  // Changing a value is taken as wanting it applied to the selection too; the user can still
  // untick the box afterwards.
  if (platform::ItemEnabled(dialog, box)) services::SetItemChecked(dialog, box, true);
}

std::intptr_t OnCommandSubject(WindowHandle dialog, const Message& m) {
  // A double click accepts where one list holds the whole choice. In the module dialog id 200 is
  // the periodicity list, and closing on it could cut the user off before the module is chosen.
  const bool doubleClick = m.commandId == kSubjectChoiceList && m.notifyCode == platform::notify::kListDoubleClick &&
                           OpenSubject().member != SubjectMember::Module;
  if (m.commandId == 1 || m.commandId == kAcceptButton || doubleClick) {
    const int result = AcceptedSubject(dialog);
    if (result != -2) ui::EndChoice(dialog, m.commandId, result);
  } else if (m.commandId == 2) {
    ui::EndChoice(dialog, m.commandId, -1);
  } else if (m.commandId == services::kHelpCommand) {
    services::ShowContextHelp(dialog);
  } else if ((m.commandId == kModuleList || m.commandId == kPeriodicityList) &&
             m.notifyCode == platform::notify::kListSelChange) {
    OnSubjectSelectionChange(dialog, m.commandId);
  } else {
    return 0;
  }
  return 1;
}

std::intptr_t SubjectProcedure(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateSubject(m.window, static_cast<int>(m.createParam));
    case platform::Msg::MeasureItem:
      m.measureItem->height = ui::ElementLists().textHeight;
      return 1;
    case platform::Msg::DrawItem: ui::DrawListItem(*m.drawItem, kTextRowFlags, ui::kColourBySelection); return 1;
    case platform::Msg::Command: return OnCommandSubject(m.window, m);
    default: return 0;
  }
}

// Shared state must be set before the dialog runs, because creation already asks for the member. A
// failed dialog gives -1, the same as cancelling.
int RunSubject(const char* name, WindowHandle owner, SubjectMember member, int subject, int value, int help) {
  OpenSubject() = {member, subject, false};
  const int result = services::RunDialogWithHelp(name, owner, SubjectProcedure, help, value);
  return result == platform::kDialogFailed ? -1 : result;
}

}  // namespace

// When editing by selection this is the number of selected rows less the edited element's own: 5
// selected rows give 4 if it is among them and 5 if not. Otherwise the result is just 1 or 0, so
// it can be tested against zero but not used as a count.
int OtherSelectedCount() {
  if (Editors().editingBySelection) {
    const WindowHandle list = byselection::List(byselection::E().dialog);
    const int element = Editors().conditionElementIndex;
    const int row = element >= 0 ? model::OrderPositionOf(byselection::E().kind, element) : -1;
    const bool own = row >= 0 && platform::ListSelected(list, row);
    return platform::ListSelectedCount(list) - (own ? 1 : 0);
  }
  // Here the data window's selection matters when elementDialogIndex is negative and there is no
  // single-element data window.
  const bool single = services::ShellState().singleElementDataWindow != platform::kNoWindow;
  return Editors().elementDialogIndex < 0 && !single && DataWindow().SelectedElementCount() > 0 ? 1 : 0;
}

int RunElijaPosAs0(WindowHandle owner, int subject, int position) {
  return RunSubject("ElijaPosAs0", owner, SubjectMember::Position, subject, position, 31141);
}

// The mask keeps the row in bits 0 and 1 and the 0x20 flag. The other bits of value are dropped,
// so they do not come back in the result.
int RunElijaAltSeg(WindowHandle owner, int subject, int value) {
  return RunSubject("ElijaAltSeg", owner, SubjectMember::Alternation, subject, value & 0x23, 0);
}

// The 0 passed as value is not used, since the lists take the byte in the record. After acceptance
// the record is already updated and the result, 0 to 3, names the ticked boxes; -1 means cancelled
// or failed.
int RunPideValorPeriodo(WindowHandle owner, int subject) {
  return RunSubject("PideValorPeriodo", owner, SubjectMember::Module, subject, 0, 0);
}

}  // namespace editors
