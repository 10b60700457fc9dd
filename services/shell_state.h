#pragma once
// The shell's shared state: one object for the whole program, reached through
// ShellState(). Window handles are 0 when the window does not exist.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/font_record.h"
#include "platform/message.h"
#include "platform/types.h"

namespace services {

// Where the last painted grid lies: first cell (client coordinates) and cell
// size, with the row of a list's cursor.
struct GridGeometry {
  int left = 0;
  int top = 0;
  int cellWidth = 1;
  int cellHeight = 1;
  int cursorRow = -1;  // the row of a list's cursor, -1 none
};

// Sizes of the settings sections the shell keeps in memory for the whole run.
constexpr int kWindowPositionCount = 45;
constexpr int kWindowPositionRecordSize = 10;
constexpr int kWindowPositionTableSize = kWindowPositionCount * kWindowPositionRecordSize;
constexpr int kProgramPreferencesSize = 1252;
constexpr int kActiveColourSetSize = 48;
constexpr int kCursorTextColourCount = 4;
constexpr int kColourTableBytes = 1024;

// The screen fonts every painter uses, made at start-up from the preferences
// and the stock fonts, with the measures derived from them.
struct ScreenFontSet {
  platform::Font viewFont;        // timetable views
  platform::Font boldFont;
  platform::Font underlinedFont;
  platform::Font fixedFont;
  platform::Font listFont;        // element lists and the notes editor
  platform::FontRecord listFontRecord{};
  int viewColumnUnit = 0;
  int viewRowHeight = 0;
  int boldCharWidth = 0;
  int boldLineHeight = 0;
  int fixedCharWidth = 0;
  int fixedLineHeight = 0;
};

// ProgramStateFlags bits.
constexpr std::uint32_t kStateOlderFile = 1u << 0;          // opened from an older version's file
constexpr std::uint32_t kStateDataFromBlocks = 1u << 5;     // purpose 100: take the data from blocks
constexpr std::uint32_t kStateDataFromUnits = 1u << 6;      // purpose 100: take the data from units
constexpr std::uint32_t kProgramFlagRun = 1u << 13;         // a generation run is working
constexpr std::uint32_t kStateLargePreferenceGrid = 1u << 19;
constexpr std::uint32_t kProgramFlagFirstToPlace = 1u << 20;  // a run places the "Primeros a poner" units
constexpr std::uint32_t kStateElementDialogOpen = 1u << 22;
constexpr std::uint32_t kStateSelectionDialogOpen = 1u << 24;  // an element selection dialog is open
constexpr std::uint32_t kStateReopenOtherLayout = 1u << 28;    // reopen the dialog in its other layout

struct ShellStateData {
  // Bits 0-30: the number of open modal levels; bit 31: a long run is active.
  std::uint32_t modalWord = 0;
  int helpContextId = 0;
  int currentCommandId = 0;
  int dialogPurposeCode = 0;
  // EditingContext: which window called the element editors; 1000 while the
  // initial-conditions pages are open, 1001 inside their removal permissions,
  // -1 when none.
  int editingContext = -1;
  // -1000 while a modeless check dialog is open: F1 then opens the help of
  // the command in progress.
  int modelessCheckWord = 0;
  // The one modeless dialog that may be open (a check window left as a
  // note), set by the window that opens it: the message loop gives it the
  // first look, a load and shut-down close it.
  platform::WindowHandle modelessDialog = platform::kNoWindow;
  bool messageBoxUp = false;

  platform::WindowHandle mainWindow = platform::kNoWindow;
  platform::WindowHandle mainStatusBar = platform::kNoWindow;
  // The string id last shown in the main status bar by the main menu's help,
  // -1 when the bar may show anything else.
  int mainStatusHelpId = -1;
  platform::WindowHandle activeDialog = platform::kNoWindow;
  platform::WindowHandle workWindow = platform::kNoWindow;
  platform::WindowHandle workStatusBar = platform::kNoWindow;
  platform::WindowHandle singleElementDataWindow = platform::kNoWindow;
  platform::WindowHandle notesEditor = platform::kNoWindow;
  platform::WindowHandle twoListWindow = platform::kNoWindow;
  platform::AcceleratorHandle workAccelerators = platform::kNoAccelerators;
  platform::MenuHandle workMenu = platform::kNoMenu;
  platform::MenuHandle workContextMenu = platform::kNoMenu;

  std::string helpFilePath;   // the help's start page; topics lie beside it
  std::string lastHelpPage;   // the page the help was last opened at
  platform::Point workAreaOrigin;
  std::string currentFilePath;  // open timetable, without extension
  std::string lastPdfFolder;    // where a PDF was last written in this session
  GridGeometry gridGeometry;

  // Settings sections read at start and written back at a normal end.
  std::array<std::uint8_t, kWindowPositionTableSize> windowPositions{};
  std::array<std::uint8_t, kProgramPreferencesSize> preferences{};
  std::array<std::uint8_t, kActiveColourSetSize> activeColourSet{};
  std::array<std::uint32_t, kCursorTextColourCount> cursorTextColours{};
  std::array<std::uint8_t, kColourTableBytes> colourTables{};
  ScreenFontSet fonts;
  std::vector<std::string> fixedDriveFolders;  // last folder used per fixed drive
  std::uint8_t viewFlags = 0;  // bit 0: the notes editor has the keyboard
  std::uint32_t programFlags = 0;  // ProgramStateFlags
  // Asks a long operation (a print, an export, a search) to stop: set by
  // Escape in PumpMessagesWhileBusy and by the print progress dialog's
  // "Cancelar", cleared by whoever starts the operation.
  std::uint8_t stopFlag = 0;
  std::uint32_t randomSeed = 1;
  // The id of the splitter bar of the work window being dragged, 0 = none.
  int draggedBar = 0;
  // The command that brings back the work window that sent the user to a
  // data window (the units window's "Ir a Datos": 1109); the data window
  // that opens next takes it for its "Volver a Bloques...Unidades". 0 none.
  int dataWindowReturnCommand = 0;
};

ShellStateData& ShellState();

}  // namespace services
