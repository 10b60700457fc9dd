#pragma once
// The state of the substitutions window ProgHorSustit, one struct for the
// one window: its handles, the view of its list pane, the exchange of two
// substitutes under way, the drag of a substitute and the information
// panes of the strip above the list. The date last typed and the notes of
// the day boxes live for the whole run, beside it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"
#include "ui/list_pane.h"

namespace substitutions {

constexpr const char* kSubstitutionsWindowClass = "ProgHorSustit";
constexpr const char* kSubstitutionsPaneClass = "ProgHorSusLis";
constexpr const char* kDragWindowClass = "ProgDatCas";
constexpr const char* kSubstitutionsContextMenu = "MenuContextoSustituciones";
constexpr int kSubstitutionsPaneId = 25;
constexpr int kDragWindowId = 1000;
constexpr int kSubstitutionsStatusBarId = 26001;
constexpr int kSubstitutionsPlacementRecord = 30;  // WindowPositionTable
constexpr int kSubstitutionsWindowKind = 30;
constexpr int kOpenSubstitutionsCommand = 1168;
constexpr int kPaneCount = 7;
constexpr int kTitleHelpId = 1;

// ModifiedFlags of the commands.
constexpr int kRecordsChanged = 0x3FB;
constexpr int kViewChanged = 6;

// Its character measures are those of the list font.
struct SubstitutionsWindowState : ui::ListWindowState {
  platform::WindowHandle dragWindow = platform::kNoWindow;
  int columnCount = 0;
  // The exchange source: its record (0 = no exchange), period and teacher.
  int exchangeRecord = 0;
  int exchangePeriod = 0;
  int exchangeTeacher = -1;
  // A press of the left button that may become a drag of a substitute.
  bool buttonDown = false;
  bool dragging = false;
  platform::Point dragStart;
  int statusHelpId = kTitleHelpId;
  int stripHeight = 0;
  std::array<platform::Rect, kPaneCount> panes{};
  std::array<std::string, kPaneCount> paneTexts{};  // label and value as shown
};
SubstitutionsWindowState& SubstitutionsWindow();

// What lives for the run: the date last typed when adding (0: today is
// offered), the date last searched and the four 64-character lines of the
// day box notes.
struct SubstitutionsSession {
  std::uint32_t lastDate = 0;
  std::uint32_t searchDate = 0;
  std::vector<std::uint8_t> notesText;  // 256 bytes once the window opened
};
SubstitutionsSession& SubstitutionsRun();

}  // namespace substitutions
