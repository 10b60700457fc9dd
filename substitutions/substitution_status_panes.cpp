// The strip of seven information panes above the substitutions list: the
// list position, record number and list length, the fixed mark, the period,
// the order of the list (or the exchange prompt) and the description of the
// element under the cursor; and the status bar's text.
#include <algorithm>
#include <string>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "substitutions/substitution_criteria.h"
#include "substitutions/substitution_list.h"
#include "substitutions/substitution_order.h"
#include "substitutions/substitutions_window.h"

namespace substitutions {
namespace {

// Keeps a text and a rectangle for each pane in the window state, and asks for a repaint only
// where a text changes. LayoutSubstitutionPanes sets the rectangles, SetPaneText stores a text and
// invalidates its pane, and PaintSubstitutionPanes draws what is stored. The order and the
// description share one rectangle, and CoveredPane decides which of them is left out.
// RepaintStatusPanes refreshes the texts from the list, the cursor and the exchange state, and
// ends by rebuilding the title through SetStatusHelp.
constexpr int kStrStatusTitle = 568;
constexpr int kStrPosition = 586;   // "Nº:"
constexpr int kStrRecord = 4602;    // "NS:"
constexpr int kStrLength = 4603;    // "TS:"
constexpr int kStrChooseTarget = 4764;  // "Elija destino: "
constexpr int kOrderPane = 4;
constexpr int kDescriptionPane = 5;
constexpr int kValueCharacters = 6;

int CharWidth() { return std::max(SubstitutionsWindow().charWidth, 1); }

// The width of a label as the list font shows it.
int LabelWidth(int id) {
  const std::string label = services::LoadResString(id);
  int characters = 0;
  // UTF-8 continuation bytes are not counted, so "Nº:" is 4 bytes long but 3 characters wide.
  for (unsigned char c : label) characters += (c & 0xC0) != 0x80 ? 1 : 0;
  return characters * CharWidth();
}

void InvalidatePane(int pane) {
  const SubstitutionsWindowState& w = SubstitutionsWindow();
  if (w.window != platform::kNoWindow) platform::InvalidateArea(w.window, w.panes[static_cast<std::size_t>(pane)], true);
}

std::string ExchangeText() {
  const SubstitutionsWindowState& w = SubstitutionsWindow();
  std::string code;
  if (w.exchangeTeacher >= 0 && w.exchangeTeacher < model::ElementCountOfKind(model::kTeachers)) {
    const std::uint8_t* a = model::Abbreviation(model::ElementRecordAt(model::kTeachers, w.exchangeTeacher));
    code = platform::Utf8From1252(std::string(reinterpret_cast<const char*>(a), 5));
    // When the abbreviation is all blanks, the search gives npos, adding 1 wraps to 0, and the
    // whole text is erased.
    code.erase(code.find_last_not_of(' ') + 1);
  }
  return services::LoadResString(kStrChooseTarget) + code;
}

}  // namespace

// Places the panes from left to right in units of the character width. With 8-pixel characters and
// three-character labels, the first three panes are 3 * 8 + 1 + 6 * 8 = 73 pixels wide and start
// at 0, 81 and 162; pane 6 follows at 251 and pane 3 at 283. A line height of 16 gives panes 24
// high and a strip of 25.
void LayoutSubstitutionPanes(int width) {
  SubstitutionsWindowState& w = SubstitutionsWindow();
  const int c = CharWidth();
  const int height = std::max(w.lineHeight, 1) * 3 / 2;
  int x = 0;
  const int labels[] = {kStrPosition, kStrRecord, kStrLength};
  for (int pane = 0; pane < 3; ++pane) {
    const int paneWidth = LabelWidth(labels[pane]) + 1 + kValueCharacters * c;
    w.panes[static_cast<std::size_t>(pane)] = {x, 0, x + paneWidth, height};
    x += paneWidth + c;
  }
  x += c;
  w.panes[6] = {x, 0, x + 2 * c, height};
  x += 4 * c;
  w.panes[3] = {x, 0, x + 28 * c, height};
  x += 30 * c;
  // The last pane takes the rest of the width, and at least one pixel when the window is too
  // narrow, so its right edge stays beyond its left one.
  w.panes[kOrderPane] = {x, 0, std::max(width, x + 1), height};
  w.panes[kDescriptionPane] = w.panes[kOrderPane];
  w.stripHeight = height + 1;
}

// The description wins when it has a text, but during an exchange the prompt in the order pane
// must stay visible.
int CoveredPane() {
  const SubstitutionsWindowState& w = SubstitutionsWindow();
  const bool described = !w.paneTexts[kDescriptionPane].empty() && w.exchangeRecord == 0;
  return described ? kOrderPane : kDescriptionPane;
}

void PaintSubstitutionPanes(platform::Canvas& canvas) {
  const SubstitutionsWindowState& w = SubstitutionsWindow();
  canvas.SelectFont(services::ShellState().fonts.listFont);
  canvas.SetBackMode(platform::BackMode::Transparent);
  canvas.SetTextColour(platform::SystemColour(platform::SysColour::WindowText));
  const platform::Brush back = platform::SolidBrush(platform::SystemColour(platform::SysColour::Window));
  const int covered = CoveredPane();
  for (int pane = 0; pane < kPaneCount; ++pane) {
    if (pane == covered) continue;
    platform::Rect rect = w.panes[static_cast<std::size_t>(pane)];
    // The text is drawn with a transparent background, so the old one has to be filled over first.
    canvas.FillRect(rect, back);
    canvas.DrawText(rect, w.paneTexts[static_cast<std::size_t>(pane)],
                    platform::kTextSingleLine | platform::kTextNoPrefix | platform::kTextVCentre | platform::kTextLeft);
  }
}

void SetPaneText(int pane, const std::string& text) {
  std::string& shown = SubstitutionsWindow().paneTexts[static_cast<std::size_t>(pane)];
  // An unchanged text is not invalidated, which lets callers set every pane on each cursor move
  // without flicker.
  if (shown == text) return;
  shown = text;
  InvalidatePane(pane);
}

const std::string& PaneText(int pane) { return SubstitutionsWindow().paneTexts[static_cast<std::size_t>(pane)]; }

void RepaintStatusPanes() {
  const SubstitutionsWindowState& w = SubstitutionsWindow();
  if (w.window == platform::kNoWindow) return;
  const bool cursor = HasSubstitutionCursor();
  SetPaneText(kOrderPane, w.exchangeRecord != 0 ? ExchangeText() : SubstitutionSortText(ActiveSortKeys()));
  if (w.exchangeRecord != 0) SetPaneText(kDescriptionPane, "");
  SetPaneText(2, services::LoadResString(kStrLength) + std::to_string(SubstitutionListLength()));
  // The cursor row counts from 0 and the shown position from 1; without a cursor only the label
  // remains.
  SetPaneText(0, services::LoadResString(kStrPosition) + (cursor ? std::to_string(ui::AbsoluteCursorRow(w.view) + 1) : ""));
  SetPaneText(1, services::LoadResString(kStrRecord) + (cursor ? std::to_string(CursorRecord()) : ""));
  if (cursor) {
    ShowCursorCellPanes();
  } else {
    SetPaneText(3, "");
    SetPaneText(kDescriptionPane, "");
    SetPaneText(6, "");
  }
  UpdateSubstitutionMenus();
  SetStatusHelp(kTitleHelpId);
}

// The id is stored even without a window. The title id writes the selection's description to both
// the window title and the status bar; another id changes the status bar alone.
void SetStatusHelp(int id) {
  SubstitutionsWindowState& w = SubstitutionsWindow();
  w.statusHelpId = id;
  if (w.window == platform::kNoWindow) return;
  if (id == kTitleHelpId) {
    const std::string title =
        services::LoadResString(kStrStatusTitle) + DescribeSubstitutionSelection(SubstitutionList().active.data());
    if (platform::WindowTitle(w.window) != title) platform::SetWindowTitle(w.window, title);
    if (w.statusBar != platform::kNoWindow) platform::SetStatusText(w.statusBar, 0, title);
    return;
  }
  if (w.statusBar != platform::kNoWindow) platform::SetStatusText(w.statusBar, 0, services::LoadResString(id));
}

}  // namespace substitutions
