/*
 * Runs one dialog for two kinds of element, subjects with their meeting units and teachers, told
 * apart by the kind held in Reviewing. The list shows the elements whose mark byte is not zero,
 * and selecting a row puts its element in ReviewGrid, the state shared with the grid code. The
 * kind must be set before the dialog opens, because creation, drawing and commands read it. Since
 * this state is static, only one such dialog can be open at a time.
 */
#include "setup/meeting_preferences_dialog.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/lists/meeting_entries.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "setup/dialog_basics.h"
#include "setup/drawn_grid_style.h"
#include "setup/meeting_preferences_grid.h"
#include "setup/meeting_units_list.h"
#include "setup/parameter_access.h"
#include "setup/trial_report_rows.h"
#include "ui/colour_schemes.h"
#include "ui/list_drawing.h"
#include "ui/owner_draw.h"

namespace setup {
namespace {

using platform::WindowHandle;

constexpr int kSubjectList = 100;
constexpr int kPosition = 204;
constexpr int kMeetingTypeList = 300;
constexpr int kPutN = 305;
constexpr int kTakeN = 306;
constexpr int kToggleN = 307;
constexpr int kTypesButton = 500;
constexpr int kMeetingAll = 600;
constexpr int kMorning = 601;
constexpr int kAfternoon = 602;
constexpr int kRow = 603;
constexpr int kColumn = 604;
constexpr int kUnitCount = 301;
constexpr int kMeetingDescription = 205;
constexpr int kHelpTopic = 31156;
constexpr int kTeachersHelpTopic = 31166;
// The bit of an element's mark byte that SaveChoiceAsSelectionZero reads. The list itself accepts
// any mark other than zero.
constexpr std::uint8_t kChosenBit = 2;

struct Review {
  int kind = model::kSubjects;  // teachers: "ElijaProfRec", without units or fill buttons
  // Below 1 the dialog marks the subjects with meetings itself. From 1 up it is the string of the
  // caption, and the marks already in the array are used as they are.
  int captionId = 0;
  // The grid's procedure before GridProcedure took its place, called for what that one does not
  // handle.
  platform::WindowProcedure gridProcedure;
};
Review& Reviewing() {
  static Review r;
  return r;
}

// A row holds the first character of the code followed by the element's order position, not its
// number, so the position is translated at the end. An empty row gives -1.
int ElementOfRow(WindowHandle dialog, int row) {
  const std::string text = platform::ListItemText(Item(dialog, kSubjectList), row);
  if (text.empty()) return -1;
  // The first character can take several bytes in UTF-8, and those of the form 10xxxxxx belong to
  // it. In "Ñ12" the index moves from 1 to 2, and the number read is 12.
  std::size_t at = 1;
  while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  return model::ElementAtOrderPosition(Reviewing().kind, std::atoi(text.c_str() + at));
}

// Old marks are cleared first, as the units only add to them. Invalid units and those with a code
// letter are left out, and CountMeetingEntries is called for its marking, so its count is dropped.
void MarkMeetingSubjects() {
  std::fill_n(model::ElementMarkArray(), model::ElementCountOfKind(model::kSubjects), std::uint8_t{0});
  for (int u = 1; u <= model::UnitCount(); ++u) {
    if (model::IsUnitInvalid(u) == 0 && model::GetUnitCodeLetter(u) == ' ') {
      model::CountMeetingEntries(u, model::kMarkMeetingSubjects);
    }
  }
}

void SelectSubjectRow(WindowHandle dialog) {
  const int row = platform::ListCaret(Item(dialog, kSubjectList));
  platform::SetItemText(dialog, kPosition, std::to_string(row + 1));
  const int element = ElementOfRow(dialog, row);
  // Stored before the test, so that a row without an element leaves -1 in the grid and not the
  // element shown before.
  ReviewGrid().element = element;
  if (element >= 0) {
    platform::SetItemText(dialog, kMeetingDescription, ElementDescriptionText(Reviewing().kind, element));
    if (Reviewing().kind == model::kSubjects) FillMeetingUnits(dialog, element);
  }
  platform::RedrawList(Item(dialog, kGrid));
}

// The fill buttons write kNo while kPutN is checked and kBlank otherwise.
int FillMark(WindowHandle dialog) {
  return platform::ItemCheck(dialog, kPutN) == platform::CheckState::Checked ? kNo : kBlank;
}

void FillTypes(WindowHandle dialog) {
  const WindowHandle list = Item(dialog, kMeetingTypeList);
  for (int type : platform::ListSelectedItems(list)) {
    for (int p = 0; p < model::PeriodsPerDay(); ++p) {
      // List rows count from 0 although their labels count from 1: the row labelled 3 is type 2
      // and tests bit value 4 in the option byte of each period.
      if ((model::Parameters()[model::kPeriodOptionOffset + p] & (1 << type)) != 0) FillPeriods(p, p, FillMark(dialog));
    }
  }
  // The types are deselected after use, and the button goes grey with them until a new selection
  // enables it.
  for (int row = 0; row < kHourTypes; ++row) platform::SetListSelected(list, row, false);
  platform::EnableItem(dialog, kTypesButton, false);
}

// The shared grid input comes first and ends the message when it handles it. A double click then
// toggles the cell, and the rest goes to the replaced procedure.
std::intptr_t GridProcedure(const platform::Message& m) {
  const WindowHandle dialog = platform::ParentOf(m.window);
  if (SubjectGridInput(dialog, m)) return 0;
  if (m.id == platform::Msg::LeftButtonDoubleClick) {
    ToggleCurrentCell();
    platform::RedrawList(m.window);
    return 0;
  }
  // Nothing is saved until ReplaceProcedure has returned for the first time, hence the default.
  return Reviewing().gridProcedure ? Reviewing().gridProcedure(m) : platform::DefaultProcedure(m);
}

// The hour types, the halves of the day and what the meetings check marks.
void SetUpSubjectControls(WindowHandle dialog) {
  for (int t = 1; t <= kHourTypes; ++t) platform::ListAddItem(Item(dialog, kMeetingTypeList), std::to_string(t));
  platform::EnableItem(dialog, kMeetingTypeList, AnyHourType());
  const bool twoHalves = model::DayTables().dayHalfCount >= 2;
  platform::EnableItem(dialog, kMorning, twoHalves);
  platform::EnableItem(dialog, kAfternoon, twoHalves);
  if (Reviewing().captionId < 1) {
    MarkMeetingSubjects();
  } else {
    platform::SetDialogCaption(dialog, services::LoadResString(Reviewing().captionId));
  }
  platform::CheckRadioItem(dialog, kPutN, kToggleN, kPutN);
  platform::EnableItem(dialog, kTypesButton, false);
  SetUpMeetingUnits(dialog);
}

std::intptr_t OnCreateMeeting(WindowHandle dialog) {
  const int kind = Reviewing().kind;
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  services::ShellState().helpContextId = kind == model::kSubjects ? kHelpTopic : kTeachersHelpTopic;
  ReviewGrid().kind = kind;
  // Must run before the list is filled, because it may set the very marks that the loop below
  // reads.
  if (kind == model::kSubjects) SetUpSubjectControls(dialog);
  const std::uint8_t* marks = model::ElementMarkArray();
  for (int i = 0; i < model::ElementCountOfKind(kind); ++i) {
    const int e = model::ElementAtOrderPosition(kind, i);
    // For teachers element 0 is passed over, while subjects start at 0.
    if (e < (kind == model::kSubjects ? 0 : 1) || marks[e] == 0) continue;
    char code[16] = {};
    model::FormatCodeLevel(kind, e, code);
    platform::ListAddItem(Item(dialog, kSubjectList), platform::Utf8From1252(std::string(1, code[0])) + std::to_string(i));
  }
  platform::SetListCaret(Item(dialog, kSubjectList), 0);
  SetUpSubjectGrid(dialog);
  // Called directly so that the position, the description and the grid show the first row from the
  // start.
  SelectSubjectRow(dialog);
  Reviewing().gridProcedure = platform::ReplaceProcedure(Item(dialog, kGrid), GridProcedure);
  platform::SetControlKeyFilter(Item(dialog, kGrid), [dialog](platform::Message& key) {
    return key.id == platform::Msg::KeyDown && SubjectGridInput(dialog, key);
  });
  return 1;
}

// The code and level in two pieces of five characters, then "TU:" and the
// units that name the element.
void DrawSubjectRow(const platform::DrawItemInfo& item) {
  // An owner-drawn list can ask for a drawing with a negative item when it is empty.
  if (item.item < 0 || item.canvas == nullptr) return;
  platform::Canvas& canvas = *item.canvas;
  const WindowHandle dialog = platform::ParentOf(item.control);
  const int kind = Reviewing().kind;
  const int element = ElementOfRow(dialog, item.item);
  if (element < 0) return;
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  platform::Rect row = item.rect;
  if (item.item + 1 < platform::ListCount(item.control)) row.bottom -= 1;  // a pixel between rows
  services::SetSystemColours(canvas, selected ? 1 : 0);
  // A selected row keeps the system colours for selection, and the others take those of their
  // element. The background is filled only afterwards, with whichever colour has been set.
  if (!selected) ui::SetElementColours(canvas, kind, model::OrderPositionOf(kind, element), ui::kViewDialogs);
  canvas.FillRect(row, platform::SolidBrush(canvas.BackColour()));
  char code[16] = {};
  model::FormatCodeLevel(kind, element, code);
  const int w = ui::ListCharWidth();
  const unsigned flags = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;
  // With a character width of 8 the first piece is 44 pixels wide and the second 48, so the unit
  // count starts 92 pixels from the left edge.
  platform::Rect piece{row.left, row.top, row.left + 11 * w / 2, row.bottom};
  canvas.DrawText(piece, platform::Utf8From1252(std::string(code, 5)), flags);
  piece = {piece.right, row.top, piece.right + 6 * w, row.bottom};
  canvas.DrawText(piece, platform::Utf8From1252(std::string(code + 5, 5)), flags);
  piece = {piece.right, row.top, row.right, row.bottom};
  canvas.DrawText(piece, services::LoadResString(kStrTotalUnits) + std::to_string(model::CountUnitsWithElement(kind, element)), flags);
  // Puts the canvas back to the normal colours, so that a selected row does not affect what is
  // drawn next.
  services::SetSystemColours(canvas, 0);
}

// Command 1 also arrives when Enter is pressed elsewhere in the dialog. In the grid it toggles the
// current cell, and the dialog ends only when the button itself has the focus.
void OnAccept(WindowHandle dialog) {
  const WindowHandle focused = platform::FocusedWindow();
  if (focused == Item(dialog, kGrid)) {
    ToggleCurrentCell();
    platform::RedrawList(Item(dialog, kGrid));
  } else if (focused == Item(dialog, 1)) {
    platform::EndDialog(dialog, 1);
  }
}

std::intptr_t OnMeetingCommand(WindowHandle dialog, const platform::Message& m) {
  const int periods = model::PeriodsPerDay();
  // The first afternoon period counts from 1 and this index from 0. With 8 periods and the
  // afternoon starting at 6 it is 5, so the morning is 0 to 4 and the afternoon 5 to 7. With a
  // single half it equals the number of periods.
  const int afternoon = model::DayTables().dayHalfCount >= 2 ? model::DayTables().firstAfternoonPeriod - 1 : periods;
  switch (m.commandId) {
    case kSubjectList:
      if (m.notifyCode == platform::notify::kListSelChange) SelectSubjectRow(dialog);
      return 1;
    case kMeetingTypeList:
      platform::EnableItem(dialog, kTypesButton, platform::ListSelectedCount(Item(dialog, kMeetingTypeList)) > 0);
      return 1;
    case kMeetingUnitList:
      if (m.notifyCode == platform::notify::kListSelChange) {
        platform::SetItemText(dialog, kUnitCount,
                              std::to_string(platform::ListCaret(Item(dialog, kMeetingUnitList)) + 1) + "/" +
                                  std::to_string(platform::ListCount(Item(dialog, kMeetingUnitList))));
        platform::InvalidateWindow(Item(dialog, kMeetingUnitList));
        ShowMeetingUnitCell(dialog);
      }
      return 1;
    case kPutN:
    case kTakeN:
    case kToggleN: platform::CheckRadioItem(dialog, kPutN, kToggleN, m.commandId); return 1;
    // The cases that change cells leave the switch with break to reach the redraw of the grid,
    // while the others return at once.
    case kTypesButton: FillTypes(dialog); break;
    case kMeetingAll: FillPeriods(0, periods - 1, FillMark(dialog)); break;
    case kMorning: FillPeriods(0, afternoon - 1, FillMark(dialog)); break;
    case kAfternoon: FillPeriods(afternoon, periods - 1, FillMark(dialog)); break;
    case kRow: FillPeriods(CurrentPeriod(), CurrentPeriod(), FillMark(dialog)); break;
    case kColumn: FillCurrentColumn(FillMark(dialog)); break;
    case 1: OnAccept(dialog); return 1;
    case 2:
      // Leaving this way also keeps the chosen elements, as mark bit 0, before the dialog closes.
      SaveChoiceAsSelectionZero(Reviewing().kind);
      platform::EndDialog(dialog, Reviewing().kind == model::kSubjects ? 0 : -1);
      return 1;
    case services::kHelpCommand: services::ShowContextHelp(dialog); return 1;
    default: return 0;
  }
  platform::RedrawList(Item(dialog, kGrid));
  return 1;
}

std::intptr_t ElijaReuPrefProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateMeeting(m.window);
    case platform::Msg::Command: return OnMeetingCommand(m.window, m);
    case platform::Msg::DrawItem:
      if (m.drawItem->controlId == kGrid) DrawSubjectGrid(*m.drawItem);
      if (m.drawItem->controlId == kSubjectList) DrawSubjectRow(*m.drawItem);
      if (m.drawItem->controlId == kMeetingUnitList) DrawMeetingUnitRow(*m.drawItem);
      return 1;
    case platform::Msg::HScroll:
      if (m.control == Item(m.window, kMeetingUnitScroll)) ScrollMeetingUnits(m.window, m);
      return 1;
    case platform::Msg::VScroll:
      if (m.control == Item(m.window, kGridScroll)) ScrollSubjectGrid(m.window, m);
      return 1;
    default: return 0;
  }
}

}  // namespace

// Writes the bit both ways, so an earlier selection is replaced and not added to. Elements beyond
// the size of the mark array are not touched.
void SaveChoiceAsSelectionZero(int kind) {
  const std::uint8_t* marks = model::ElementMarkArray();
  for (int e = 0; e < model::ElementCountOfKind(kind) && e < model::kElementMarkArraySize; ++e) {
    model::SetElementMarkBit(0, e, kind, (marks[e] & kChosenBit) != 0 ? 1 : 0);
  }
}

namespace {

int RunReview(int kind, const char* templateName) {
  Reviewing().kind = kind;
  services::EnterModalState();
  const int result = platform::RunModalDialog(templateName, services::ShellState().mainWindow, ElijaReuPrefProcedure);
  services::LeaveModalState();
  // The grid state outlives the dialog, so its element is reset to none.
  ReviewGrid().element = -1;
  return result;
}

}  // namespace

// Only an accepted dialog gives 1, and any other result, a failure included, becomes 0.
int RunMeetingPreferences(int captionId) {
  Reviewing().captionId = captionId;
  return RunReview(model::kSubjects, "ElijaReuPref") == 1 ? 1 : 0;
}

// No caption is set, because only the set-up of the subject controls reads it. Anything but
// acceptance gives -1.
int RunTeacherRecessPreferences() { return RunReview(model::kTeachers, "ElijaProfRec") == 1 ? 1 : -1; }

}  // namespace setup
