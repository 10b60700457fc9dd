// The initial-conditions frame: one modal page dialog after the other, with
// a copy of the conditions taken at opening so that "Cancelar" can give every
// change of every page up.
#include "setup/conditions_frame.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>

#include "files/files.h"
#include "files/period_fitting.h"
#include "model/model.h"
#include "model/records/day_tables.h"
#include "model/records/model_header.h"
#include "model/undo/undo.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/resources.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "setup/conditions_page.h"
#include "setup/days_page.h"
#include "setup/dialog_basics.h"
#include "setup/hour_set_pages.h"
#include "setup/hours_page.h"
#include "setup/parameter_access.h"
#include "setup/staggering_page.h"
#include "ui/notes_editor.h"
#include "setup/setup.h"

namespace setup {
namespace {

constexpr int kUndoConditions = 74;
constexpr int kEnvironmentFile = 5;
constexpr int kOpenFile = 0;
// Indexed by page number, so the order must match the page numbers that PageProcedure tells apart.
constexpr std::string_view kPageTemplates[] = {"CondicInic0", "CondicInic1", "CondicInic2", "HorasCondInic",
                                               "EscalonCondInic"};

struct ButtonHelp {
  int button;
  int string;
};
// Pairs of control id and string id. A button missing here gets no help line unless
// HelpLineIdOfButton handles it in its switch.
constexpr ButtonHelp kButtonHelp[] = {
    {101, 1984}, {102, 1985}, {103, 1980}, {104, 1981}, {105, 1004}, {106, 1002}, {107, 1982},
    {108, 1983}, {110, 1986}, {111, 1987}, {112, 1995}, {113, 1996}, {117, 1979}, {118, 1988},
    {119, 1997}, {120, 1990}, {121, 1991}, {122, 1993}, {123, 1992}, {124, 1999}, {130, 1989},
    {132, 1994}, {999, 1975}, {1161, 1161}};

// The three general pages share one procedure, which learns from the frame's state which page it
// serves. A null result means that the page loop cannot open the number; pages with a command of
// their own bring their procedure to RunConditionsPageCommand instead.
platform::DialogProcedure PageProcedure(int page) {
  if (page >= 0 && page < kGeneralPageCount) return GeneralConditionsPageProcedure;
  if (page == kHoursPage) return HoursPageProcedure;
  if (page == kStaggeringPage) return StaggeringPageProcedure;
  return nullptr;
}

}  // namespace

// One state for the whole program, shared by the frame and its page procedures. It outlives the
// dialogs, so RunConditionsFrame resets it on opening.
ConditionsFrameState& ConditionsFrame() {
  static ConditionsFrameState state;
  return state;
}

bool ConditionsPageAvailable(int page) {
  // The procedure is checked first because a number without one must not be used as an index into
  // kPageTemplates.
  return PageProcedure(page) != nullptr &&
         platform::FindDialogTemplate(kPageTemplates[static_cast<std::size_t>(page)]) != nullptr;
}

namespace {

// The frame around one or more page dialogs: the copy of the conditions and
// the undo snapshot before them; after them the abandon question, the fit of
// days and periods to the data and the modified flags.
int RunConditionsFrame(int undoAction, const std::function<int()>& runPages) {
  services::ShellStateData& shell = services::ShellState();
  ConditionsFrameState& f = ConditionsFrame();
  // Forgets the last run: the first page is centred again, "Cancelar" is available and no
  // structural change is pending.
  f = ConditionsFrameState{};
  shell.editingContext = kEditingConditions;
  int changed = 0;
  // Without the bounds table no page can tell how to edit its words, so the pages are not run, no
  // undo snapshot is taken and the result is 0.
  if (ReadBoundsTable(f.bounds)) {
    f.rememberedDays = model::ParameterWord(model::kDaysOffset);
    f.rememberedPeriods = model::ParameterWord(model::kPeriodsOffset);
    // The copy must be taken before any page runs: it is both the reference for detecting changes
    // and what an abandon restores.
    std::memcpy(f.conditionsCopy.data(), model::Parameters(), f.conditionsCopy.size());
    model::TakeUndoSnapshot(undoAction, 0);
    const int result = runPages();
    // Compares contents rather than counting edits, so a value changed and then set back counts as
    // unchanged. It is measured before the fit below.
    changed = std::memcmp(model::Parameters(), f.conditionsCopy.data(), f.conditionsCopy.size()) != 0 ? 1 : 0;
    // The question comes only for a cancelled frame whose conditions differ. After a structural
    // change the copy is no longer offered. Any answer but Yes keeps the edits, and they then go
    // through the same steps as accepted ones.
    if (!f.structuralChangeDone && result == kPageCancelled && changed != 0 &&
        services::AskYesNoById(kStrAbandonChanges, services::kStyleQuestion | services::kStyleSecondDefault) ==
            platform::kAnswerYes) {
      std::memcpy(model::Parameters(), f.conditionsCopy.data(), f.conditionsCopy.size());
      changed = 0;
    }
    // A structural change counts even when the parameter block equals its copy, for instance after
    // loading a file with the same conditions.
    if (changed != 0 || f.structuralChangeDone) {
      files::FitDaysAndPeriodsToData(f.rememberedDays, f.rememberedPeriods);
      // Compared after the fit, which may itself have altered the period count. With another count
      // the earlier choice of shown periods is dropped and all are shown.
      if (model::ParameterWord(model::kPeriodsOffset) != services::ReadI16(f.conditionsCopy.data() + model::kPeriodsOffset)) {
        services::WriteI32(model::Model().header.data() + model::kShownPeriodCountOffset, kAllPeriodsShown);
      }
      model::MarkDataModified();
    }
  }
  // Runs on every path, also after a cancel or a failed read of the bounds.
  model::BuildDayTables();
  shell.editingContext = kEditingNone;
  return changed;
}

}  // namespace

int RunInitialConditionsDialogs(int page) {
  return RunConditionsFrame(kUndoConditions, [page] {
    ConditionsFrameState& f = ConditionsFrame();
    int result = page;
    // A result from 0 to 4 is the next page to open, so a page button ends one dialog and this
    // loop opens the other: button 163 gives 163 - 160 = 3. Accepting (5), cancelling (-1) or a
    // page that is not available ends the loop.
    while (result >= 0 && result < kPageAccepted && ConditionsPageAvailable(result)) {
      // Set before the dialog is created, because the page procedure reads it while handling its
      // creation.
      f.page = result;
      result = services::RunDialogInModalLevel(kPageTemplates[static_cast<std::size_t>(result)],
                                               services::ShellState().mainWindow, PageProcedure(result));
      // The dialog has ended, so its handle must not stay in the shared state.
      f.dialog = platform::kNoWindow;
    }
    return result;
  });
}

int RunConditionsPageCommand(int page, std::string_view templateName, platform::DialogProcedure procedure, int undoAction) {
  // Runs a single page without the loop, so its result is final. The callback is run before this
  // function returns, which is why it may capture the parameters by reference.
  return RunConditionsFrame(undoAction, [&] {
    ConditionsFrameState& f = ConditionsFrame();
    f.page = page;
    const int result = services::RunDialogInModalLevel(templateName, services::ShellState().mainWindow, procedure);
    f.dialog = platform::kNoWindow;
    return result;
  });
}

void PlaceConditionsPage(platform::WindowHandle dialog) {
  const ConditionsFrameState& f = ConditionsFrame();
  if (!f.positionSet) {
    services::CentreDialog(dialog);
    return;
  }
  const platform::Rect r = platform::WindowRect(dialog);
  // The page keeps its own width and only its centre is carried over: centre 500 and width 300
  // give left 350 and right 650.
  const int left = f.centreX - (r.right - r.left) / 2;
  platform::MoveWindowTo(dialog, {left, f.top, left + r.right - r.left, f.top + r.bottom - r.top});
}

// Has to run while the page's window still exists, so the page buttons call it before ending the
// dialog.
void RememberConditionsPagePlace(platform::WindowHandle dialog) {
  ConditionsFrameState& f = ConditionsFrame();
  const platform::Rect r = platform::WindowRect(dialog);
  f.positionSet = true;
  f.centreX = (r.left + r.right) / 2;
  f.top = r.top;
}

// Refills by page number, since the pages have different controls. Callers use it after a new week
// shape or a loaded file; from then on EndConditionsPage refuses a cancel and RunConditionsFrame
// no longer offers the copy back.
void RefreshConditionsPage(platform::WindowHandle dialog) {
  ConditionsFrameState& f = ConditionsFrame();
  if (f.page >= 0 && f.page < kGeneralPageCount) FillConditionsPage(dialog);
  if (f.page == kHoursPage) {
    FillHoursGrid(dialog);
    UpdateHoursGridState(dialog);
  }
  if (f.page == kStaggeringPage) FillStaggeringGrid(dialog);
  if (f.page == kDaysHoursPage) FillDaysHoursGrid(dialog);
  if (f.page == kHourSetsPage || f.page == kBandsPage) FillHourSetPage(dialog);
  platform::EnableItem(dialog, kCancelButton, false);
  f.structuralChangeDone = true;
}

int HelpLineIdOfButton(int controlId) {
  for (const ButtonHelp& h : kButtonHelp) {
    if (h.button == controlId) return h.string;
  }
  switch (controlId) {
    // These are summary buttons, whose control id (2000 plus the word) is also the id of their
    // help string.
    case 2029: case 2031: case 2047: case 2051: case 2053: case 2055: case 2056: case 2057: return controlId;
    default: return 0;
  }
}

void ShowHelpLine(platform::WindowHandle dialog, int stringId) {
  ConditionsFrameState& f = ConditionsFrame();
  // An id of 0 leaves the previous help text standing, and an unchanged id skips the reload and
  // the repaint.
  if (stringId == 0 || stringId == f.helpLineCache) return;
  f.helpLineCache = stringId;
  platform::SetItemText(dialog, kHelpLine, services::LoadResString(stringId));
}

void UpdateHelpLineForButton(platform::WindowHandle dialog) {
  const platform::WindowHandle focus = platform::FocusedWindow();
  // Only direct children of the dialog count; the focus inside a combo box's inner field is
  // ignored here.
  if (focus == platform::kNoWindow || platform::ParentOf(focus) != dialog) return;
  ShowHelpLine(dialog, HelpLineIdOfButton(platform::WindowId(focus)));
}

bool RunConditionsFileButton(platform::WindowHandle dialog, int button) {
  switch (button) {
    case kSaveEnvironmentButton: files::ChooseDataFile(dialog, kEnvironmentFile, kSaveFileAs); return true;
    case kSaveTimetableButton: files::ChooseDataFile(dialog, kTimetableFile, kSaveFileAs); return true;
    case kLoadEnvironmentButton:
    case kLoadTimetableButton: {
      // Loading a timetable gives the open data up: the save question comes
      // first, and Cancel leaves everything as it was.
      if (button == kLoadTimetableButton && files::AskSaveChanges(dialog) == platform::kAnswerCancel) return true;
      const int kind = button == kLoadEnvironmentButton ? kEnvironmentFile : kTimetableFile;
      // Only a result of 1 counts as loaded. The open page then still shows the old conditions, so
      // it is refilled and the frame passes the point of cancelling.
      if (files::ChooseDataFile(dialog, kind, kOpenFile) == 1) {
        RefreshConditionsPage(dialog);
        platform::InvalidateWindow(dialog);
      }
      // The button was handled even if the user chose no file, so the caller must not look
      // further.
      return true;
    }
    default: return false;
  }
}

void InitConditionsPageFrame(platform::WindowHandle dialog, int helpContext) {
  ConditionsFrameState& f = ConditionsFrame();
  services::ShellStateData& shell = services::ShellState();
  f.dialog = dialog;
  PlaceConditionsPage(dialog);
  // The structural flag outlives a change of page, so a page opened later also starts with
  // "Cancelar" disabled.
  platform::EnableItem(dialog, kCancelButton, !f.structuralChangeDone);
  shell.helpContextId = helpContext;
  for (int page = 0; page < kPageCount; ++page) {
    platform::EnableItem(dialog, kFirstPageButton + page, page != f.page && ConditionsPageAvailable(page));
  }
  // The new dialog has its own help line, so the cache is cleared or ShowHelpLine would skip a
  // text that the previous page had shown.
  f.helpLineCache = 0;
  shell.activeDialog = dialog;
}

void EndConditionsPage(platform::WindowHandle dialog, int result) {
  // Returning without ending the dialog leaves the page open; the user can then only accept or
  // change page.
  if (result == kPageCancelled && ConditionsFrame().structuralChangeDone) return;
  platform::EndDialog(dialog, result);
}

bool RunConditionsFrameCommand(platform::WindowHandle dialog, int id) {
  if (id >= kFirstPageButton && id < kFirstPageButton + kPageCount) {
    // The place is read before EndDialog, and the page number passed as the result tells the loop
    // which page to open.
    RememberConditionsPagePlace(dialog);
    platform::EndDialog(dialog, id - kFirstPageButton);
    return true;
  }
  if (RunConditionsFileButton(dialog, id)) return true;
  switch (id) {
    case services::KeyCommand(platform::key::kF12): ui::ToggleNotesEditor(); return true;
    case kHelpButton: services::ShowContextHelp(dialog); return true;
    default: return false;
  }
}

}  // namespace setup
