#pragma once
// The frame of the initial-conditions pages: its state while the pages are
// open and the helpers every page shares (refresh after a structural change,
// the help line of the buttons, the file buttons, the printing of a page).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/records/parameter_block.h"
#include "platform/dialog.h"
#include "platform/types.h"
#include "setup/condition_lists.h"
#include "setup/dialog_basics.h"

namespace setup {

constexpr int kEditingConditions = 1000;
constexpr int kEditingRemovalPermissions = 1001;
constexpr int kEditingNone = -1;

constexpr int kPageCount = 5;

// Page dialog results besides the page numbers 0 to 4.
constexpr int kPageAccepted = 5;
constexpr int kPageCancelled = -1;

// Controls shared by the pages.
constexpr int kAcceptButton = 101;
constexpr int kCancelButton = 102;
constexpr int kSaveEnvironmentButton = 103;
constexpr int kLoadEnvironmentButton = 104;
constexpr int kSaveTimetableButton = 105;
constexpr int kLoadTimetableButton = 106;
constexpr int kPrintButton = 107;
constexpr int kDefaultsButton = 108;
constexpr int kFirstPageButton = 160;
constexpr int kSearchButton = 999;
constexpr int kHelpLine = 26001;
constexpr int kFirstPageTitle = 1012;

struct ConditionsFrameState {
  std::array<std::uint8_t, model::kParameterBlockSize> conditionsCopy{};  // ConditionsCopy
  BoundsTable bounds;                                                       // ParameterBoundsTable
  int page = 0;                                                             // ConditionsPage
  bool structuralChangeDone = false;                                        // StructuralChangeDone
  int rememberedDays = 0;
  int rememberedPeriods = 0;
  bool positionSet = false;  // the remembered position of the last page dialog
  int centreX = 0;
  int top = 0;
  int currentWord = 0;
  int helpLineCache = 0;
  platform::WindowHandle dialog = platform::kNoWindow;
};

ConditionsFrameState& ConditionsFrame();

// Places a page dialog: centred on the main window the first time, then with
// the horizontal centre and top of the last page.
void PlaceConditionsPage(platform::WindowHandle dialog);
// Remembers the page's place for the next page.
void RememberConditionsPagePlace(platform::WindowHandle dialog);

// Refills the current page after a change the frame cannot take back, and
// disables "Cancelar" for the rest of the frame.
void RefreshConditionsPage(platform::WindowHandle dialog);
// The help line of a button of the pages (0 when none).
int HelpLineIdOfButton(int controlId);
// Shows the help line of the focused child button when it changed.
void UpdateHelpLineForButton(platform::WindowHandle dialog);
// Shows string id in the help line unless it is already there.
void ShowHelpLine(platform::WindowHandle dialog, int stringId);
// The file buttons 103 to 106; true when the button was one of them.
bool RunConditionsFileButton(platform::WindowHandle dialog, int button);

// What every page does when it opens: its place, "Cancelar" only without a
// structural change, its help context, the page buttons (its own disabled),
// an empty help-line cache, and the dialog as the active one.
void InitConditionsPageFrame(platform::WindowHandle dialog, int helpContext);
// Ends the page with a result; "Cancelar" is refused after a structural change.
void EndConditionsPage(platform::WindowHandle dialog, int result);
// Runs a page that has a command of its own (pages 5 to 7) inside the frame:
// nonzero when the conditions changed (after a possible abandon).
int RunConditionsPageCommand(int page, std::string_view templateName, platform::DialogProcedure procedure, int undoAction);
// The page buttons 160 to 164 (remembering the place), the file buttons,
// help and the notes editor; true when the command was one of them. The page
// commits its focused field before.
bool RunConditionsFrameCommand(platform::WindowHandle dialog, int id);

// Parameter word of the move cycle, shared by page 0 and its dialogs.
constexpr int kMoveCycleWord = 83;
// The colours of changed values: the colour pair, and the view type of a
// page, which is the page number plus the base.
constexpr int kChangedValuesPair = 4;
constexpr int kPageViewTypeBase = 4;

// Printing a page: the report kind and bit, and the longest document name.
constexpr int kReportKind = 1;       // the generation set-up prints
constexpr int kReportBit = 1 << 1;
constexpr std::size_t kDocumentNameLimit = 31;

inline int CurrentConditionsPage() { return ConditionsFrame().page; }

}  // namespace setup
