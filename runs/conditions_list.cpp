/*
 * Fills and maintains the list window that shows the condition words of three setup pages,
 * followed by lines decoded from the parameter block. Rows carry no key: a word's row is its place
 * in the three groups laid end to end, so filling and rewriting must walk them in the same order.
 * The window handle lives in the shell state, and the list mode tells whether the rows are the
 * conditions. Showing sets that mode and then fills; hiding and clearing put it back to 0.
 */
#include "runs/conditions_list.h"

#include <span>

#include "model/model.h"
#include "model/records/condition_words.h"
#include "model/records/parameter_block.h"
#include "platform/controls.h"
#include "platform/message.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "setup/setup.h"
#include "ui/conditions_list_window.h"
#include "ui/text_search_dialog.h"

namespace runs {
namespace {

constexpr int kStrCaption = 5999;  // "Condiciones iniciales generales/poner/indefinido..."
constexpr int kStrFirstLabel = 6000;
// The placing group is the start of the placing page's list; the page adds
// the summary buttons of the removal permissions after it.
constexpr std::size_t kPlacingLines = 18;
constexpr int kNoSiList = 0;
constexpr int kStaggeringList = 9;
constexpr int kUnitScopeList = 13;
constexpr int kStaggeringRespects = 8;
constexpr std::uint8_t kCountTeacherSetGaps = 0x80;

platform::WindowHandle Window() { return services::ShellState().twoListWindow; }
platform::WindowHandle List() { return platform::ChildById(Window(), ui::kConditionsMainList); }
bool Visible() { return Window() != platform::kNoWindow && platform::WindowVisible(Window()); }
bool HoldsConditions() { return ui::ConditionsListMode() == ui::kConditionsLayout; }

std::span<const int> Group(int g) {
  // first() requires the page to hold at least kPlacingLines words; on a shorter page the
  // behaviour is undefined.
  if (g == 1) return setup::PageWords(1).first(kPlacingLines);
  return setup::PageWords(g == 0 ? 0 : 2);
}

std::string ChoiceText(int list, int value) {
  const auto items = setup::ChoiceList(list);
  return value >= 0 && value < static_cast<int>(items.size()) ? std::string(items[static_cast<std::size_t>(value)]) : "";
}

// Without a bounds table the kind falls back to a plain number, so choice and summary words also
// show their bare value. With one, a choice kind is tried before the summary text.
std::string ValueText(int word, const setup::BoundsTable* bounds) {
  const int value = model::Condition(static_cast<model::ConditionWord>(word));
  const int kind = bounds != nullptr ? setup::BoundsOf(*bounds, word).kind : files::kBoundsKindNumber;
  if (setup::IsChoiceKind(kind)) return ChoiceText(kind, value);
  if (kind != files::kBoundsKindNumber && setup::IsSummaryWord(word)) return setup::SummaryText(word, value);
  return std::to_string(value);
}

std::string Line(int word, const setup::BoundsTable* bounds) {
  return services::LoadResString(kStrFirstLabel + word) + ValueText(word, bounds);
}

// The lines after the three groups: the teacher sets' gap counting and the
// units they affect, and the respect of each staggering.
std::vector<std::string> ClosingLines() {
  const std::uint8_t* block = model::Parameters();
  // The byte packs the gap counting in bit 7 and two bits per teacher set from bit 0 up. For 0x86
  // the counting is on and sets 1, 2 and 3 get choices 2, 1 and 0.
  const int scope = block[model::kTeacherSetScopeOffset];
  std::vector<std::string> lines;
  lines.push_back("H - Contar huecos Inc.Prof.: " + ChoiceText(kNoSiList, (scope & kCountTeacherSetGaps) != 0 ? 1 : 0));
  for (int set = 0; set < 3; ++set) {
    lines.push_back("H - Unid. afectadas por Inc.Prof" + std::to_string(set + 1) + ": " +
                    ChoiceText(kUnitScopeList, (scope >> (2 * set)) & 3));
  }
  for (int s = 0; s < kStaggeringRespects; ++s) {
    lines.push_back("E - Respetar escalonamiento " + std::to_string(s + 1) + ": " +
                    ChoiceText(kStaggeringList, block[model::kDaySettingsOffset + s] & 7));
  }
  return lines;
}

// Inserts from row 0 without emptying the list, so old rows must be gone first; ShowConditionsList
// resets the list before it asks for the fill.
void FillWholeList() {
  setup::BoundsTable bounds;
  const bool haveBounds = setup::ReadBoundsTable(bounds);
  const platform::WindowHandle list = List();
  int at = 0;
  for (int g = 0; g < 3; ++g) {
    for (int word : Group(g)) platform::ListInsertItem(list, at++, Line(word, haveBounds ? &bounds : nullptr));
  }
  for (const std::string& line : ClosingLines()) platform::ListInsertItem(list, at++, line);
}

// Counts rows until the word turns up, then deletes that row and inserts the new text at the same
// index. If the first group had 20 words, the third placing word would be row 22. A word in none
// of the groups changes nothing.
void RewriteLine(int word) {
  int at = 0;
  for (int g = 0; g < 3; ++g) {
    for (int w : Group(g)) {
      if (w == word) {
        setup::BoundsTable bounds;
        const bool haveBounds = setup::ReadBoundsTable(bounds);
        platform::ListDeleteItem(List(), at);
        platform::ListInsertItem(List(), at, Line(word, haveBounds ? &bounds : nullptr));
        return;
      }
      ++at;
    }
  }
}

}  // namespace

void ShowConditionsList() {
  if (Window() == platform::kNoWindow || Visible()) return;
  if (!HoldsConditions()) {
    platform::ListReset(List());
    // The mode must be set before the refresh, which returns at once while the conditions bit is
    // missing.
    ui::SetConditionsListMode(ui::kConditionsLayout);
    RefreshConditionLine(kAllConditionLines);
    ui::RelayoutConditionsWindow();
  }
  platform::SetWindowTitle(Window(), services::LoadResString(kStrCaption));
  platform::ShowWindowAs(Window(), platform::ShowMode::Restore);
  ui::FitConditionsWindowToRows();
}

void HideConditionsList() {
  if (!Visible()) return;
  platform::ShowWindowAs(Window(), platform::ShowMode::Hide);
  platform::ActivateWindow(services::ShellState().mainWindow);
  // The rows themselves stay in the list; mode 0 makes the next show reset and rebuild them.
  ui::SetConditionsListMode(0);
}

void ToggleConditionsList() {
  if (Visible()) {
    HideConditionsList();
  } else {
    ShowConditionsList();
  }
}

void RefreshConditionLine(int word) {
  if ((ui::ConditionsListMode() & ui::kConditionsLayout) == 0 || Window() == platform::kNoWindow) return;
  // The whole fill also runs while the window is hidden, since ShowConditionsList fills it before
  // making it appear.
  if (word == kAllConditionLines) {
    FillWholeList();
  } else if (Visible()) {
    RewriteLine(word);
  }
}

int SearchConditionsList(unsigned modifiers) {
  using namespace platform::mod;
  if (!Visible() || (modifiers & (kShift | kControl)) != 0) return 0;
  const platform::WindowHandle list = List();
  platform::GiveFocus(list);
  // Owns the converted texts for as long as the dialog runs, because the callback hands out views
  // into them.
  std::vector<std::string> rows;
  for (int i = 0; i < platform::ListCount(list); ++i) rows.push_back(platform::Cp1252FromUtf8(platform::ListItemText(list, i)));
  services::EnterModalState();
  const int found = ui::FindInRowsWithTitle(Window(), ui::SearchDialogParam(ui::kSearchTitlePlain, 0),
                                            platform::ListCaret(list), static_cast<int>(rows.size()),
                                            [&rows](int row) { return std::string_view(rows[static_cast<std::size_t>(row)]); });
  services::LeaveModalState();
  if (found >= 0) {
    platform::SetListSelected(list, -1, false);
    platform::SetListSelected(list, found, true);
    platform::SetListCaret(list, found);
    platform::GiveFocus(list);
  }
  return 1;
}

// The list's window is a window of its own: the keys go to it once it is the
// active window, whatever has the focus inside it.
void FocusConditionsList() {
  if (!Visible()) return;
  platform::ActivateWindow(Window());
  platform::GiveFocus(List());
}

void ClearConditionsList() {
  if (Window() == platform::kNoWindow || ui::ConditionsListMode() == 0) return;
  platform::ListReset(List());
  ui::SetConditionsListMode(0);
}

// Reads back whatever rows the list holds, without checking the mode; the result is empty when
// there is no window.
std::vector<std::string> ConditionLines() {
  std::vector<std::string> lines;
  if (Window() == platform::kNoWindow) return lines;
  for (int i = 0; i < platform::ListCount(List()); ++i) lines.push_back(platform::ListItemText(List(), i));
  return lines;
}

}  // namespace runs
