// The general conditions pages 0 to 2: a number field with its up-down, a
// choice list or a summary button for each word of the page, the help line
// of the focused control, and the buttons every conditions page shares.
#include "setup/conditions_page.h"

#include <algorithm>
#include <span>
#include <string>

#include "files/period_fitting.h"
#include "model/records/cell_tables.h"
#include "model/records/parameter_block.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "setup/condition_lists.h"
#include "setup/condition_summaries.h"
#include "setup/conditions_frame.h"
#include "setup/dialog_basics.h"
#include "setup/parameter_access.h"
#include "setup/setup.h"
#include "setup/summary_buttons.h"
#include "ui/colour_schemes.h"
#include "ui/text_search_dialog.h"

namespace setup {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

constexpr int kHelpContextBase = 1012;
constexpr int kNumberLimit = 4;
constexpr int kFirstSignedWord = 80;
constexpr int kLastSignedWord = 82;
// Words above this one never get the changed-value colour.
constexpr int kLastColouredWord = 99;
constexpr int kMaxCells = 252;
constexpr int kStrSetDefaults = 1970;
constexpr int kStrFewGapsDefaults = 1971;
// These three words, with the values 5, 0 and 0, form the alternative defaults for few gaps. They
// are applied by SetPageDefaults and not coloured as changed by ShowsOtherThanDefault.
constexpr int kFewGapsRoutines = 66;
constexpr int kFewGapsRoutinesValue = 5;
constexpr int kFewGapsGlobalMaxGaps = 71;
constexpr int kFewGapsRecomposeAll = 84;
constexpr int kMoveCycleButton = 283;

ConditionsFrameState& Frame() { return ConditionsFrame(); }

// Accepts ids from 2000 to 2255 whose word is on the open page and gives -1 for the rest, which
// lets the handlers tell condition fields from ordinary buttons.
int WordOfControl(int id) {
  const int word = id - kWordControlBase;
  return word >= 0 && word < kConditionWordCountAll && PageWordPosition(Frame().page, word) >= 0 ? word : -1;
}

bool IsSignedWord(int n) { return n >= kFirstSignedWord && n <= kLastSignedWord; }

files::ParameterBounds Bounds(int n) { return BoundsOf(Frame().bounds, n); }

// ---- Filling and committing.

void FillWord(WindowHandle dialog, int n) {
  const WindowHandle control = platform::DialogItem(dialog, kWordControlBase + n);
  if (control == platform::kNoWindow) return;
  const files::ParameterBounds b = Bounds(n);
  // Tested before the kind, because a summary word is a drawn button: repainting it is enough, and
  // its text is built while drawing.
  if (IsSummaryWord(n)) {
    platform::InvalidateWindow(control);
  } else if (IsNumberKind(b.kind)) {
    const WindowHandle upDown = platform::DialogItem(dialog, kWordUpDownBase + n);
    // The up-down is optional; a number field without one is still filled.
    if (upDown != platform::kNoWindow) {
      platform::SetUpDownRange(upDown, b.minimum, b.maximum);
      platform::SetUpDownPosition(upDown, Word(n));
    }
    platform::SetEditLimit(control, kNumberLimit);
    platform::SetItemInt(dialog, kWordControlBase + n, Word(n));
  } else if (IsChoiceKind(b.kind)) {
    const auto items = ChoiceList(b.kind);
    // Items are added only once, so a refill changes just the selection. The maximum is the last
    // index allowed: a maximum of 3 adds at most four items, fewer if the list is shorter.
    if (platform::ComboCount(control) == 0) {
      for (int i = 0; i <= b.maximum && i < static_cast<int>(items.size()); ++i) {
        platform::ComboAddItem(control, items[static_cast<std::size_t>(i)]);
      }
    }
    platform::SetComboCurrent(control, Word(n));
  }
}

// Days x periods stay within 252: the word just edited gives way.
void KeepWeekWithinCells(int n) {
  while (Word(0) * Word(1) > kMaxCells && Word(n) > 1) SetWord(n, Word(n) - 1);
}

void CommitWeekShape(WindowHandle dialog, int n, int oldPeriods) {
  ConditionsFrameState& f = Frame();
  // Only the edited word shrinks, one step at a time: with 7 days, typing 40 periods (280 cells)
  // ends at 36, which is exactly 252.
  KeepWeekWithinCells(n);
  const int periods = Word(1);
  if (periods != oldPeriods) {
    // Word 1 already holds the new count here, so the old one has to be passed in for the tables
    // to be read in their former layout. The smaller of the two is the number of periods both
    // shapes share.
    model::ResizeCellTables(std::min(periods, oldPeriods), oldPeriods);
    RefreshConditionsPage(dialog);
  }
  files::FitDaysAndPeriodsToData(f.rememberedDays, f.rememberedPeriods);
  // The fit may alter the week again, and a change of days alone has not been refreshed yet. The
  // remembered pair then moves on, so that the next commit compares with the shape now in force.
  if (Word(0) != f.rememberedDays || Word(1) != f.rememberedPeriods) {
    RefreshConditionsPage(dialog);
    f.rememberedDays = Word(0);
    f.rememberedPeriods = Word(1);
  }
}

void CommitWord(WindowHandle dialog, int n) {
  const WindowHandle control = platform::DialogItem(dialog, kWordControlBase + n);
  // Summary words are changed by their own dialogs and have nothing to read back here.
  if (control == platform::kNoWindow || IsSummaryWord(n)) return;
  const files::ParameterBounds b = Bounds(n);
  if (IsNumberKind(b.kind)) {
    // Has to be read before SetWord, which overwrites it when word 1 is the one being committed.
    const int oldPeriods = Word(1);
    // Signed and unsigned readings meet in a wider type, so a large unsigned number is not taken
    // for a negative one before it is clamped.
    const long long typed = IsSignedWord(n) ? static_cast<long long>(platform::ItemInt(dialog, kWordControlBase + n))
                                            : static_cast<long long>(platform::ItemUnsigned(dialog, kWordControlBase + n));
    SetWord(n, static_cast<int>(std::clamp<long long>(typed, b.minimum, b.maximum)));
    if (n == 0 || n == 1) CommitWeekShape(dialog, n, oldPeriods);
    // Writes the stored value back, so a number out of bounds is visibly replaced: 50 with a
    // maximum of 20 becomes 20.
    platform::SetItemInt(dialog, kWordControlBase + n, Word(n));
  } else if (IsChoiceKind(b.kind)) {
    const int selected = platform::ComboCurrent(control);
    // With nothing selected the word keeps its value.
    if (selected >= 0) SetWord(n, selected);
  }
  UpdateHelpLineForButton(dialog);
}

// Commits a field that still has the focus, for commands that read the conditions or close the
// page. Nothing happens when the focus is not on a condition of this page.
void CommitFocusedWord(WindowHandle dialog) {
  const WindowHandle focus = platform::FocusedWindow();
  if (focus == platform::kNoWindow) return;
  // The focus can be in a combo box's inner field, whose parent is the combo; the condition's id
  // belongs to the combo.
  const WindowHandle control = platform::ParentOf(focus) == dialog ? focus : platform::ParentOf(focus);
  const int n = WordOfControl(platform::WindowId(control));
  if (n >= 0) CommitWord(dialog, n);
}

// ---- Colours.

// The value the control shows, compared with the word's default.
bool ShowsOtherThanDefault(WindowHandle dialog, int n) {
  // Works from the control and not from the stored word, so the colour follows the typing before
  // the value is committed.
  const files::ParameterBounds b = Bounds(n);
  int value = 0;
  if (IsNumberKind(b.kind)) {
    value = static_cast<int>(platform::ItemUnsigned(dialog, kWordControlBase + n));
  } else if (IsChoiceKind(b.kind)) {
    value = platform::ComboCurrent(platform::DialogItem(dialog, kWordControlBase + n));
  } else {
    return false;
  }
  // The few-gaps values count as unchanged too, whatever the defaults in the bounds table are.
  if ((n == kFewGapsRoutines && value == kFewGapsRoutinesValue) ||
      ((n == kFewGapsGlobalMaxGaps || n == kFewGapsRecomposeAll) && value == 0)) {
    return false;
  }
  return value != b.defaultValue;
}

std::intptr_t OnControlColour(WindowHandle dialog, const Message& m) {
  platform::ControlColourInfo* info = m.controlColour;
  if (info == nullptr) return 0;
  // Buttons ask for their colour when they are painted, and this is used to bring the help line up
  // to date with the focus.
  if (info->kind == platform::ControlColourKind::Button) UpdateHelpLineForButton(dialog);
  const int n = WordOfControl(info->controlId);
  // Words 0 to 2, labels and summary buttons keep their normal colours; -1 for a control without a
  // word also falls under the first test.
  if (n <= 2 || n > kLastColouredWord || info->kind == platform::ControlColourKind::Static || IsSummaryWord(n)) return 0;
  if (!ShowsOtherThanDefault(dialog, n)) return 0;
  platform::Canvas canvas = platform::QueryCanvas();
  if (ui::SetKindColours(canvas, kChangedValuesPair, Frame().page + kPageViewTypeBase) < 0) return 0;
  info->text = canvas.TextColour();
  info->background = canvas.BackColour();
  // A result of 1 says that the colours were filled in; the 0 of the other paths leaves the
  // control's own.
  return 1;
}

// ---- "Defecto".

void SetPageDefaults(WindowHandle dialog) {
  const int page = Frame().page;
  const std::string title = services::LoadResString(kFirstPageTitle + page);
  if (services::AskYesNoWithLines(kStrSetDefaults, services::kStyleQuestion | services::kStyleSecondDefault, 0, title) !=
      platform::kAnswerYes) {
    return;
  }
  bool fewGaps = false;
  // On page 2 the second question also picks the variant: Yes takes the few-gaps values, No the
  // plain defaults, and only Cancel leaves the page as it is. The other pages just ask for
  // confirmation.
  if (page == 2) {
    const int answer = services::AskYesNoCancelById(kStrFewGapsDefaults, services::kStyleQuestion);
    if (answer == platform::kAnswerCancel) return;
    fewGaps = answer == platform::kAnswerYes;
  } else if (services::AskYesNoById(kStrAreYouSure, services::kStyleQuestion) != platform::kAnswerYes) {
    return;
  }
  for (int n : PageWords(page)) {
    // Words 0 and 1 are the shape of the week, which needs the resizing done by CommitWeekShape,
    // so the reset starts above word 2.
    if (n > 2) SetWord(n, Bounds(n).defaultValue);
  }
  // Has to follow the loop, since these words are on page 2 and would be overwritten with their
  // plain defaults.
  if (fewGaps) {
    SetWord(kFewGapsRoutines, kFewGapsRoutinesValue);
    SetWord(kFewGapsGlobalMaxGaps, 0);
    SetWord(kFewGapsRecomposeAll, 0);
  }
  FillConditionsPage(dialog);
  platform::InvalidateWindow(dialog);
}

// ---- "Buscar(f2)": the labels of the page.

void SearchConditionLabels(WindowHandle dialog) {
  const int page = Frame().page;
  const std::span<const int> words = PageWords(page);
  // The search starts at the last focused condition, or at the first row when that word is not on
  // the page.
  const int start = std::max(0, PageWordPosition(page, Frame().currentWord));
  // Declared outside the callback because the view returned for a row points into it and must
  // outlive the call.
  std::string label;
  const int found = ui::FindInRowsWithTitle(
      dialog, ui::SearchDialogParam(ui::kSearchTitlePlain, 0), start, static_cast<int>(words.size()), [&](int row) {
        label = platform::Cp1252FromUtf8(platform::ItemText(dialog, kWordLabelBase + words[static_cast<std::size_t>(row)]));
        return std::string_view(label).substr(0, 100);
      });
  if (found >= 0) platform::FocusItem(dialog, kWordControlBase + words[static_cast<std::size_t>(found)]);
}

// ---- Messages.

// Page 2's cycles of the recovery routines take negative values: a typed
// character other than a digit, "-" or a control character is dropped.
bool SignedNumberKeyFilter(Message& m) {
  // True drops the character. Codes below 32 pass, so editing keys such as backspace still work;
  // where the minus sign stands is not checked here.
  return m.id == Msg::Char && m.character >= 32 && m.character != '-' && (m.character < '0' || m.character > '9');
}

std::intptr_t OnCreateConditions(WindowHandle dialog) {
  ConditionsFrameState& f = Frame();
  // Comes first: it clears the help-line cache, so the ShowHelpLine call below writes to the new
  // dialog.
  InitConditionsPageFrame(dialog, kHelpContextBase + f.page);
  const WindowHandle first = FillConditionsPage(dialog);
  if (first != platform::kNoWindow) platform::GiveFocus(first);
  if (f.page == 2) {
    for (int n = kFirstSignedWord; n <= kLastSignedWord; ++n) {
      const WindowHandle edit = platform::DialogItem(dialog, kWordControlBase + n);
      // Only the fields of words 80 to 82 get the filter, and they are found on page 2 alone.
      if (edit != platform::kNoWindow) platform::SetControlKeyFilter(edit, SignedNumberKeyFilter);
    }
  }
  f.currentWord = PageWords(f.page).empty() ? 0 : PageWords(f.page).front();
  ShowHelpLine(dialog, kWordControlBase + f.currentWord);
  return 0;
}

void OnFieldFocus(WindowHandle dialog, int n, WindowHandle control, bool isEdit) {
  // Remembered as the starting row for the label search; the help string has the same number as
  // the control.
  Frame().currentWord = n;
  ShowHelpLine(dialog, kWordControlBase + n);
  if (isEdit) platform::SelectAllEditText(control);
}

// Enter moves on from a condition field (which commits it).
void OnEnter(WindowHandle dialog) {
  const WindowHandle focus = platform::FocusedWindow();
  const int id = platform::WindowId(focus);
  if (id == kCancelButton) {
    EndConditionsPage(dialog, kPageCancelled);
  } else if (id == kAcceptButton) {
    // The focus is on the button itself, so the last field has already been committed on losing
    // it.
    platform::EndDialog(dialog, kPageAccepted);
  } else {
    // From a combo's inner field the next stop is counted from the combo. Moving the focus makes
    // the field left behind send its kill-focus notice, and that commits it.
    const WindowHandle control = platform::ParentOf(focus) == dialog ? focus : platform::ParentOf(focus);
    platform::GiveFocus(platform::NextTabItem(dialog, control));
  }
}

void OnFieldNotify(WindowHandle dialog, const Message& m, int n) {
  const bool isCombo = IsChoiceKind(Bounds(n).kind) && !IsNumberKind(Bounds(n).kind);
  switch (m.notifyCode) {
    case platform::notify::kEditSetFocus:
    case platform::notify::kComboSetFocus:
      OnFieldFocus(dialog, n, m.control, m.notifyCode == platform::notify::kEditSetFocus);
      break;
    case platform::notify::kEditKillFocus:
    case platform::notify::kComboKillFocus: CommitWord(dialog, n); break;
    case platform::notify::kComboSelChange:
      // A choice is stored as soon as it is picked, while a number waits until its field loses the
      // focus.
      if (isCombo) CommitWord(dialog, n);
      platform::InvalidateWindow(m.control);
      break;
    // The repaint asks for the colours again, so the highlight appears or goes while typing.
    // Nothing is stored yet.
    case platform::notify::kEditChange: platform::InvalidateWindow(m.control); break;
    case platform::notify::kButtonSetFocus: OnFieldFocus(dialog, n, m.control, false); break;
    case platform::notify::kClicked:
      // A click matters only for summary words, whose packed value is edited in a separate dialog.
      if (IsSummaryWord(n)) RunSummaryWordDialog(dialog, n);
      break;
    default: break;
  }
}

std::intptr_t OnConditionsCommand(WindowHandle dialog, const Message& m) {
  const int id = m.commandId;
  // Condition fields are sorted out first, because their notifications must not reach the button
  // handling below.
  const int n = WordOfControl(id);
  if (n >= 0) {
    OnFieldNotify(dialog, m, n);
    return 1;
  }
  if (id == kHelpLine) {
    // The help line only displays text, so it hands the focus on to the next control.
    if (m.notifyCode == platform::notify::kEditSetFocus) platform::GiveFocus(platform::NextTabItem(dialog, m.control));
    return 1;
  }
  // For the remaining controls only a click is a command. Commands from another source, such as
  // keys, go on whatever their code is.
  if (m.notifyCode != platform::notify::kClicked && m.commandSource == platform::CommandSource::Control) {
    if (m.notifyCode == platform::notify::kButtonSetFocus) UpdateHelpLineForButton(dialog);
    return 1;
  }
  // The frame ends the dialog for a page button, so the pending field has to be committed before
  // it gets the command.
  if (id >= kFirstPageButton && id < kFirstPageButton + kPageCount) CommitFocusedWord(dialog);
  if (RunConditionsFrameCommand(dialog, id)) return 1;
  switch (id) {
    // 1 and 2 are the standard dialog ids sent for Enter and Escape.
    case 1: OnEnter(dialog); break;
    case 2:
    case kCancelButton: EndConditionsPage(dialog, kPageCancelled); break;
    case kAcceptButton:
      CommitFocusedWord(dialog);
      platform::EndDialog(dialog, kPageAccepted);
      break;
    case kPrintButton:
      CommitFocusedWord(dialog);
      PrintConditionsPage(dialog);
      break;
    case kDefaultsButton: SetPageDefaults(dialog); break;
    case kSearchButton:
    case services::KeyCommand(platform::key::kF2): SearchConditionLabels(dialog); break;
    case kMoveCycleButton:
      // The move cycle dialog changes the stored word, so the number field is rewritten from it
      // when the dialog reports success.
      if (RunMoveCycleDialog(dialog)) platform::SetItemInt(dialog, kWordControlBase + kMoveCycleWord, Word(kMoveCycleWord));
      break;
    default: return 0;
  }
  return 1;
}

}  // namespace

WindowHandle FillConditionsPage(WindowHandle dialog) {
  WindowHandle first = platform::kNoWindow;
  for (int n : PageWords(Frame().page)) {
    FillWord(dialog, n);
    // The first control that exists is returned; OnCreateConditions gives it the focus, and
    // refills ignore it.
    if (first == platform::kNoWindow) first = platform::DialogItem(dialog, kWordControlBase + n);
  }
  return first;
}

std::string ConditionValueText(WindowHandle dialog, int n) {
  // Summary texts come from the stored word. The other kinds are read from their controls, so a
  // missing control or an empty selection gives an empty text.
  if (IsSummaryWord(n)) return SummaryText(n, Word(n));
  const WindowHandle control = platform::DialogItem(dialog, kWordControlBase + n);
  if (control == platform::kNoWindow) return std::string();
  if (IsChoiceKind(Bounds(n).kind)) {
    const int current = platform::ComboCurrent(control);
    return current >= 0 ? platform::ComboItemText(control, current) : std::string();
  }
  return platform::ItemText(dialog, kWordControlBase + n);
}

std::intptr_t GeneralConditionsPageProcedure(const Message& m) {
  switch (m.id) {
    case Msg::Create: return OnCreateConditions(m.window);
    case Msg::Command: return OnConditionsCommand(m.window, m);
    case Msg::ControlColour: return OnControlColour(m.window, m);
    case Msg::DrawItem:
      // The page number is passed along because the drawing needs to know which page the button is
      // on.
      if (m.drawItem != nullptr) DrawSummaryButton(*m.drawItem, Frame().page);
      return 1;
    case Msg::Close: return 0;
    default: return 0;
  }
}

}  // namespace setup
