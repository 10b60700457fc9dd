/*
 * Runs a window with one multi-line edit that holds the free notes, and serves its menu, keys,
 * printing and searching. A single static state keeps the window, the edit and two flags that tell
 * the user's typing from text the program fills in. Text arrives from the file layer without
 * carriage returns and goes back with them, but only once the user has typed; until then the file
 * layer's own copy stands. CreateNotesEditor must run before the rest has any effect. Closing
 * hides the window, and a bit in the shell's view flags records whether it is showing.
 */
#include "ui/notes_editor.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "files/files.h"
#include "model/model.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/message.h"
#include "platform/os.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/command_table.h"
#include "services/byte_fields.h"
#include "services/fixed_texts.h"
#include "services/print_service.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "services/text_search.h"
#include "services/window_positions.h"
#include "ui/text_search_dialog.h"

namespace ui {
namespace {

using platform::Msg;
using platform::WindowHandle;

// One name serves the window class, its menu and its accelerator table.
constexpr char kNotesClassName[] = "ProgHorProgEdi";
constexpr int kStrTitle = 4000;          // "Editor"
constexpr int kStrTooLarge = 4002;       // "Archivo demasiado grande para edición"
constexpr int kStrNotesNotFound = 258;        // "No se encuentra"
constexpr int kMaxNotesText = 32000;
constexpr int kVisibleBit = 1;           // of the view flags
constexpr int kTimetableKind = 6;
constexpr int kNotesTextKind = 12;
constexpr int kModeOpen = 0;
constexpr int kModeSave = 1;
constexpr int kModeSaveAs = 3;

// Commands of the editor's menu and keys.
constexpr int kCmdClose = 999;
constexpr int kCmdSaveTimetable = 1333;
constexpr int kCmdSaveTimetableAs = 1004;
constexpr int kCmdPrint = 9973;
constexpr int kCmdOpenText = 9974;
constexpr int kCmdSaveText = 9975;
constexpr int kCmdCloseMenu = 9976;
constexpr int kCmdQuit = 1059;
constexpr int kCmdUndo = 9981;
constexpr int kCmdCut = 9982;
constexpr int kCmdCopy = 9983;
constexpr int kCmdPaste = 9984;
constexpr int kCmdDelete = 9985;
constexpr int kCmdSelectAll = 9986;
constexpr int kCmdSearch = 9991;
constexpr int kCmdSearchAgain = 9992;
constexpr int kCmdFirstName = 9001;      // 9001-9004 names, 9005-9008 abbreviations
constexpr int kCmdFirstAbbreviation = 9005;
constexpr int kCmdHelp = 1161;

// State of the single editor window. The handles stay at their "none" values until the window is
// created, and functions callable from outside test them for that reason.
struct NotesEditorState {
  WindowHandle window = platform::kNoWindow;
  WindowHandle edit = platform::kNoWindow;
  int titleId = 0;  // the string shown in the title bar, 0 none yet
  bool filling = false;  // the program itself is replacing the text
  bool typed = false;    // the user changed the text since it was filled
  platform::AcceleratorHandle accelerators = platform::kNoAccelerators;
};
NotesEditorState& Editor() {
  static NotesEditorState state;
  return state;
}

// Shared with the rest of the shell, so the code here sets and clears only kVisibleBit and leaves
// the other bits as they are.
std::uint8_t& ViewFlags() { return services::ShellState().viewFlags; }

// Remembers the last id so that moving within the same menu item does not load and set the same
// string again.
void ShowTitle(int id) {
  if (id == Editor().titleId) return;
  Editor().titleId = id;
  platform::SetWindowTitle(Editor().window, services::LoadResString(id));
}

// The element at the data windows' cursor of the kind, or -1.
int CursorElement(int kind) {
  // The model header holds one 4-byte cursor per kind, so kind 2 is read 8 bytes past the offset.
  // The value is a position in display order and has to be mapped to an element; a position
  // outside the current count gives -1.
  const int position = services::ReadI32(&model::Model().header[model::kCursorsOffset + 4 * kind]);
  if (position < 0 || position >= model::ElementCountOfKind(kind)) return -1;
  return model::ElementAtOrderPosition(kind, position);
}

void ReplaceSelection(const std::string& cp1252) {
  platform::ReplaceEditSelection(Editor().edit, platform::Utf8From1252(cp1252));
}

// Hides the window without destroying it, so the edit keeps the text and the undo state. The
// placement is saved while the window is still shown.
void CloseEditor() {
  NotesEditorState& e = Editor();
  services::SaveWindowPlacement(services::kNotesEditorRecord, e.window);
  platform::ShowWindowAs(e.window, platform::ShowMode::Hide);
  const services::ShellStateData& shell = services::ShellState();
  // Activation goes to the first of these windows that still exists, the innermost first: an open
  // dialog comes before the work window, and the main window is the last resort.
  for (WindowHandle next : {shell.activeDialog, shell.singleElementDataWindow, shell.workWindow, shell.mainWindow}) {
    if (next != platform::kNoWindow && platform::WindowExists(next)) {
      platform::ActivateWindow(next);
      break;
    }
  }
  ViewFlags() &= static_cast<std::uint8_t>(~kVisibleBit);
}

// ---- Printing.

constexpr int kStrNotesTitle = 4001;   // "Notas al horario"
constexpr int kNotesReportBit = 1 << 2;
constexpr int kNotesPrintKind = 2;
constexpr int kMinimumLine = 40;
constexpr std::size_t kPrintedLine = 256;

// Splits the edit's text at line feeds. A text ending in a line feed yields a last empty line
// ("a\nb\n" gives "a", "b" and ""), and an empty text yields one empty line, so the result is
// never empty.
std::vector<std::string> NotesLines() {
  std::vector<std::string> lines;
  const std::string text = platform::WindowTitle(Editor().edit);
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// Counts in code page 1252, where a character is one byte: "año" takes 4 bytes in UTF-8 but counts
// as 3 here. Notes with short lines still ask for a width of kMinimumLine characters.
int LongestLine(const std::vector<std::string>& lines) {
  int longest = kMinimumLine;
  for (const std::string& line : lines) longest = std::max(longest, static_cast<int>(platform::Cp1252FromUtf8(line).size()));
  return longest;
}

// One printed line of the notes: at most the characters a listing line holds.
void PrintLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (services::PrintListingLine(services::FirstCodePoints(line, kPrintedLine), 0) != 0) return;
  }
}

// The dialog leaves the text and options in the search services, where SearchNotesAgain reads
// them; a result other than 1 searches nothing.
void SearchNotes() {
  if (RunSearchDialog(Editor().window, SearchDialogParam(kSearchTitlePlain, 0)) == 1) SearchNotesAgain();
}

// Text filled in by the program is not taken as a change by OnCommandNotes, so the data is marked
// modified here once a file was really chosen.
void OpenText() {
  if (files::ChooseDataFile(Editor().window, kNotesTextKind, kModeOpen) == 1) model::MarkDataModified();
}

// Sets the state of the editor's commands afresh each time a drop-down opens, from the text, the
// selection, the clipboard and the data cursors. Nothing has to update the menu when one of these
// changes.
void EnablePopup(platform::MenuHandle menu) {
  const NotesEditorState& e = Editor();
  const bool hasText = !platform::WindowTitle(e.edit).empty();
  const platform::TextRange selection = platform::EditSelection(e.edit);
  const bool selected = selection.end > selection.start;
  auto enable = [menu](int id, bool on) {
    platform::EnableMenuItem(menu, platform::MenuItemRef::Id(id), on ? platform::ItemEnable::Enabled
                                                                      : platform::ItemEnable::Grey);
  };
  enable(kCmdPrint, hasText);
  enable(kCmdSaveText, hasText);
  enable(kCmdUndo, platform::EditCanUndo(e.edit));
  // Tests the same clipboard text that the paste command inserts, so paste is offered just when it
  // has something to put in.
  enable(kCmdPaste, !platform::ClipboardText().empty());
  enable(kCmdCut, selected);
  enable(kCmdCopy, selected);
  enable(kCmdDelete, selected);
  enable(kCmdSelectAll, hasText);
  enable(kCmdSearch, hasText);
  enable(kCmdSearchAgain, !services::CurrentSearchText().empty());
  for (int kind = 0; kind < 4; ++kind) {
    // Names and abbreviations need a current element of the kind; without one InsertElementText
    // would do nothing.
    enable(kCmdFirstName + kind, CursorElement(kind) >= 0);
    enable(kCmdFirstAbbreviation + kind, CursorElement(kind) >= 0);
  }
}

// The title bar serves as the status line while a menu is open: an item
// shows the string of its command id, a drop-down menu the id of its first
// item less its depth.
void OnMenuSelect(const platform::Message& m) {
  if (m.menuFlags == platform::menuflag::kClosed || (m.menuFlags & platform::menuflag::kSystemMenu) != 0) {
    ShowTitle(kStrTitle);
    return;
  }
  if ((m.menuFlags & platform::menuflag::kPopup) == 0) {
    if (m.menuItem > 0) ShowTitle(m.menuItem);
    return;
  }
  // For a drop-down menuItem is a position, not a command id, so the menu itself is looked up. A
  // first item with a negative id opens a further menu, and the loop goes down until it meets a
  // real command. If that is 9981 at depth 1, string 9980 is shown; if it is 9001 at depth 2,
  // string 8999.
  platform::MenuHandle popup = platform::SubMenu(m.menu, m.menuItem);
  int depth = 1;
  while (popup != platform::kNoMenu && platform::MenuItemCount(popup) > 0 && platform::MenuItemIdAt(popup, 0) < 0) {
    popup = platform::SubMenu(popup, 0);
    ++depth;
  }
  if (popup != platform::kNoMenu && platform::MenuItemCount(popup) > 0) ShowTitle(platform::MenuItemIdAt(popup, 0) - depth);
}

// Asks the main window to close, as opposed to kCmdClose, which only hides the editor.
void QuitFromNotes(int) {
  platform::Message close;
  close.id = Msg::Close;
  platform::SendMsg(services::ShellState().mainWindow, close);
}

// Works for the timetable and for the notes as text; the kind and mode tell the file chooser
// which. The result is not needed, as saving changes no data here.
void SaveNotesFile(int kind, int mode) { files::ChooseDataFile(Editor().window, kind, mode); }

using NotesHandler = void (*)(int id);
// The one table behind menu and keys. The last two rows cover a range of four ids each, and their
// handlers turn the id into a kind by subtracting the first: 9007 - 9005 is kind 2.
constexpr services::CommandHandler<NotesHandler> kNotesCommands[] = {
    {kCmdClose, [](int) { CloseEditor(); }},
    {kCmdCloseMenu, [](int) { CloseEditor(); }},
    {kCmdPrint, [](int) { PrintNotes(Editor().window); }},
    {kCmdSaveTimetable, [](int) { SaveNotesFile(kTimetableKind, kModeSave); }},
    {kCmdSaveTimetableAs, [](int) { SaveNotesFile(kTimetableKind, kModeSaveAs); }},
    {kCmdOpenText, [](int) { OpenText(); }},
    {kCmdSaveText, [](int) { SaveNotesFile(kNotesTextKind, kModeSaveAs); }},
    {kCmdQuit, QuitFromNotes},
    {kCmdUndo, [](int) { platform::DoEditAction(Editor().edit, platform::EditAction::Undo); }},
    {kCmdCut, [](int) { platform::DoEditAction(Editor().edit, platform::EditAction::Cut); }},
    {kCmdCopy, [](int) { platform::DoEditAction(Editor().edit, platform::EditAction::Copy); }},
    {kCmdPaste, [](int) { platform::ReplaceEditSelection(Editor().edit, platform::ClipboardText()); }},
    {kCmdDelete, [](int) { platform::DoEditAction(Editor().edit, platform::EditAction::Clear); }},
    {kCmdSelectAll, [](int) { platform::SelectAllEditText(Editor().edit); }},
    {kCmdSearch, [](int) { SearchNotes(); }},
    {kCmdSearchAgain, [](int) { SearchNotesAgain(); }},
    {kCmdHelp, [](int) { services::ShowContextHelp(Editor().window); }},
    {kCmdFirstName, [](int id) { InsertElementText(id - kCmdFirstName, true); }, kCmdFirstName + 3},
    {kCmdFirstAbbreviation, [](int id) { InsertElementText(id - kCmdFirstAbbreviation, false); }, kCmdFirstAbbreviation + 3},
};

// Receives both the edit's notifications and the commands, told apart by the control handle. The
// test for kNoWindow keeps a command without a control from passing for the edit before the edit
// exists.
void OnCommandNotes(const platform::Message& m) {
  const NotesEditorState& e = Editor();
  if (m.control == e.edit && e.edit != platform::kNoWindow) {
    // While SetNotesEditorText fills the edit, changes are not the user's: counting them would
    // mark freshly read data as modified and lose the original line ends on the next write.
    if (m.notifyCode == platform::notify::kEditChange && !e.filling) {
      Editor().typed = true;
      model::MarkDataModified();
    }
    if (m.notifyCode == platform::notify::kEditMaxText) services::ShowErrorById(kStrTooLarge);
    return;
  }
  // The id goes in twice: once to find the row and once as the handler's argument.
  services::RunCommandHandler(kNotesCommands, m.commandId, m.commandId);
}

// Fills the state while the window is being created. The edit's handle must be stored before
// ApplyNotesEditorFont, which does nothing without it.
std::intptr_t OnCreateNotes(WindowHandle window) {
  NotesEditorState& e = Editor();
  e.window = window;
  platform::ControlTemplate edit;
  edit.kind = platform::ControlKind::Edit;
  edit.className = "EDIT";
  edit.id = kNotesEditChild;
  // Multi-line (4), automatic vertical scroll (0x40), want-return (0x1000),
  // with a vertical bar and a border; the lines wrap at the window's width.
  edit.style = 0x40000000u | 0x10000000u | 0x0004 | 0x0040 | 0x1000 | 0x00200000u | 0x00800000u;
  e.edit = platform::CreateControl(window, edit, platform::ClientRect(window));
  ApplyNotesEditorFont();
  platform::SetEditLimit(e.edit, kMaxNotesText);
  e.accelerators = platform::LoadAcceleratorResource(kNotesClassName);
  // While a modal dialog is open the main loop translates no keys: the
  // editor, shown over the dialog, translates its own.
  platform::SetControlKeyFilter(e.edit, [](platform::Message& key) {
    return key.id == Msg::KeyDown && platform::ApplyAccelerator(Editor().window, Editor().accelerators, key);
  });
  return 0;
}

void OnSizeNotes(WindowHandle window, platform::SizeKind kind) {
  // A minimised editor counts as not shown, so that ToggleNotesEditor brings it back instead of
  // closing it.
  if (kind == platform::SizeKind::Minimised) ViewFlags() &= static_cast<std::uint8_t>(~kVisibleBit);
  // The edit fills the whole client area at every size.
  platform::MoveWindowTo(Editor().edit, platform::ClientRect(window));
  services::SaveWindowPlacement(services::kNotesEditorRecord, window);
}

// The window itself takes no typing, so it hands the focus on to the edit. Gaining focus also
// proves it is showing, whichever way it was activated.
void OnFocus() {
  platform::ShowWindowAs(Editor().edit, platform::ShowMode::Show);
  platform::GiveFocus(Editor().edit);
  ViewFlags() |= kVisibleBit;
  services::ShellState().helpContextId = kCmdClose;
}

// Only keeps the visible bit in step; the default procedure still carries out the command.
std::intptr_t OnSysCommand(const platform::Message& m) {
  if (m.sysCommand == platform::SysCommandCode::Minimise) ViewFlags() &= static_cast<std::uint8_t>(~kVisibleBit);
  if (m.sysCommand == platform::SysCommandCode::Maximise || m.sysCommand == platform::SysCommandCode::Restore) {
    ViewFlags() |= kVisibleBit;
  }
  return platform::DefaultProcedure(m);
}

std::intptr_t NotesEditorProcedure(const platform::Message& m) {
  switch (m.id) {
    case Msg::Create: return OnCreateNotes(m.window);
    case Msg::Size:
      OnSizeNotes(m.window, m.sizeKind);
      return 0;
    case Msg::Move:
      services::SaveWindowPlacement(services::kNotesEditorRecord, m.window);
      return 0;
    case Msg::SetFocus:
      OnFocus();
      return 0;
    case Msg::Close:
      CloseEditor();
      return 0;
    case Msg::SysCommand: return OnSysCommand(m);
    case Msg::Command:
      OnCommandNotes(m);
      return 0;
    case Msg::InitMenuPopup:
      if (!m.flag) EnablePopup(m.menu);
      return 0;
    case Msg::MenuSelect:
      OnMenuSelect(m);
      return 0;
    default: return platform::DefaultProcedure(m);
  }
}

void TakeNotesFromFile() { SetNotesEditorText(files::TimetableFile().notesText); }
// A text the user did not touch goes back byte for byte, whatever its line ends.
void GiveNotesToFile() {
  // Without typing the file layer's text is left untouched. Rebuilding it from the edit would turn
  // lone line feeds into carriage return and line feed.
  if (Editor().edit != platform::kNoWindow && Editor().typed) files::TimetableFile().notesText = NotesText();
}

}  // namespace

bool RegisterNotesEditorClass() {
  platform::WindowClass cls;
  cls.name = kNotesClassName;
  cls.procedure = NotesEditorProcedure;
  cls.menuName = kNotesClassName;
  return platform::RegisterWindowClass(cls);
}

WindowHandle CreateNotesEditor(WindowHandle mainWindow) {
  platform::WindowSpec spec;
  spec.className = kNotesClassName;
  spec.title = services::LoadResString(kStrTitle);
  spec.style = platform::kStyleOverlappedWindow;
  spec.parent = mainWindow;
  spec.rect = {0, 0, 400, 300};
  // The state is reset before the window is made, because OnCreateNotes stores the handles during
  // creation; a reset afterwards would wipe them.
  Editor() = {};
  const WindowHandle window = platform::CreateAppWindow(spec);
  if (window == platform::kNoWindow) return window;
  services::ShellState().notesEditor = window;
  services::PlaceWindowAtRecord(window, services::kNotesEditorRecord, false);
  RegisterNotesEditorNotifications();
  // Takes the text the file layer already holds, as one read before the registration was never
  // announced to the editor.
  TakeNotesFromFile();
  return window;
}

void RegisterNotesEditorNotifications() {
  // While the program runs the edit is the only store of the notes: the
  // file layer hands a read text over and asks for it before a write.
  files::Notifications().notesTextChanged = TakeNotesFromFile;
  files::Notifications().collectNotesText = GiveNotesToFile;
}

platform::AcceleratorHandle NotesEditorAccelerators() { return Editor().accelerators; }

// Enables the window before showing it, so that it accepts input even if it had been disabled. A
// recorded state other than 0 brings it back maximised.
void ShowNotesEditor() {
  const NotesEditorState& e = Editor();
  if (e.window == platform::kNoWindow) return;
  platform::SetWindowEnabled(e.window, true);
  const bool maximised = services::ReadWindowPlacement(services::kNotesEditorRecord).state != 0;
  platform::ShowWindowOverDialogs(e.window, maximised ? platform::ShowMode::Maximised : platform::ShowMode::Normal);
  platform::ShowWindowAs(e.edit, platform::ShowMode::Show);
  platform::RepaintNow(e.window);
  platform::GiveFocus(e.edit);
  ViewFlags() |= kVisibleBit;
}

// Decides by the visible bit, not by asking the window; this is why the size, focus, system
// command and close handlers all have to keep that bit right.
void ToggleNotesEditor() {
  if (Editor().window == platform::kNoWindow) return;
  if ((ViewFlags() & kVisibleBit) != 0) {
    CloseEditor();
  } else {
    ShowNotesEditor();
  }
}

// Returns the file layer's text unchanged until the user types, then the edit's text converted to
// code page 1252.
std::string NotesText() {
  if (Editor().edit == platform::kNoWindow || !Editor().typed) return files::TimetableFile().notesText;
  std::string text = platform::Cp1252FromUtf8(platform::WindowTitle(Editor().edit));
  // The edit keeps line feeds; the file has carriage return and line feed.
  std::string out;
  // Leaves room for one added carriage return per 16 characters; more lines merely make the string
  // grow.
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    // Each line feed brings its own carriage return and those already present are dropped, so both
    // "a\nb" and "a\r\nb" come out as "a\r\nb" and none is doubled.
    if (c == '\n') out.push_back('\r');
    if (c != '\r') out.push_back(c);
  }
  return out;
}

void ApplyNotesEditorFont() {
  if (Editor().edit != platform::kNoWindow) platform::SetControlFont(Editor().edit, services::ShellState().fonts.listFont);
}

// Replaces the whole text on the program's behalf. The filling flag must enclose the call that
// sets the text, so that OnCommandNotes ignores the resulting change; typed is cleared last, as
// the edit now matches its source.
void SetNotesEditorText(const std::string& text) {
  NotesEditorState& e = Editor();
  if (e.edit == platform::kNoWindow) return;
  std::string shown;
  shown.reserve(text.size());
  for (char c : text) {
    if (c != '\r') shown.push_back(c);
  }
  e.filling = true;
  platform::SetWindowTitle(e.edit, platform::Utf8From1252(shown));
  e.filling = false;
  e.typed = false;
}

// The mask keeps the kind within 0 to 3. The abbreviation sits at the start of the record and the
// name at its own offset; either is inserted at its full fixed length, padding included.
void InsertElementText(int kind, bool name) {
  const int element = CursorElement(kind & 3);
  if (element < 0) return;
  const model::ConstRecord r = model::ElementRecordAt(kind & 3, element);
  const std::uint8_t* field = name ? r + model::kNameOffset : r;
  const int length = name ? model::kNameLength : model::kAbbreviationLength;
  ReplaceSelection(std::string(reinterpret_cast<const char*>(field), length));
}

// Title dialog, printer set-up and job follow in that order, and cancelling either of the first
// two returns before anything needs releasing. Once the set-up has succeeded the printer is
// released even if the job does not start. The result is true only when the last page ended
// without error.
bool PrintNotes(WindowHandle owner) {
  services::PrintEngine().requestFlags = 0;
  if (services::RunPrintTitleDialog(owner, kStrNotesTitle, kNotesReportBit) == 0) return false;
  const std::vector<std::string> lines = NotesLines();
  // A page too narrow for the longest line shows the notice and offers the
  // set-up again; giving up prints nothing.
  if (!services::SetUpPrinterFor(owner, kNotesPrintKind, LongestLine(lines), 1)) return false;
  bool printed = false;
  if (services::StartPrintJob(owner, services::LoadResString(kStrNotesTitle))) {
    PrintLines(lines);
    printed = services::EndPrintPage(services::kFooterNumbered) == 0;
    services::EndPrintJob(owner);
  }
  services::ReleasePrinter();
  return printed;
}

// Searches from the selection in the chosen direction, without wrapping round at the end of the
// text. A match becomes the new selection, which is also where the next call starts.
bool SearchNotesAgain() {
  const std::string& wanted = services::CurrentSearchText();
  if (wanted.empty() || wanted.size() > services::kSearchTextMax) return false;
  const NotesEditorState& e = Editor();
  const services::SearchPattern pattern = services::BuildSearchPattern();
  // Positions are characters of the edit, one byte each in code page 1252.
  const std::string text = platform::Cp1252FromUtf8(platform::WindowTitle(e.edit));
  const platform::TextRange selection = platform::EditSelection(e.edit);
  const int length = static_cast<int>(wanted.size());
  // Last place where the wanted text still fits. It is negative when the notes are shorter than
  // the wanted text, and then neither loop runs.
  const int last = static_cast<int>(text.size()) - length;
  const bool upward = (services::SearchOptions() & services::kSearchUpward) != 0;
  int found = -1;
  if (!upward) {
    for (int at = selection.end; at <= last && found < 0; ++at) {
      if (services::SearchMatchesAt(pattern, text, static_cast<std::size_t>(at))) found = at;
    }
  } else {
    // Starts one place before the current match: with 3 characters selected at 10 to 13 the first
    // try is 13 - 3 - 1 = 9, so the same match is not found again.
    for (int at = std::min(selection.end - length - 1, last); at >= 0 && found < 0; --at) {
      if (services::SearchMatchesAt(pattern, text, static_cast<std::size_t>(at))) found = at;
    }
  }
  if (found < 0) {
    services::ShowNoticeById(kStrNotesNotFound);
    return false;
  }
  platform::SetEditSelection(e.edit, found, found + length);
  return true;
}

// Looks in the table that OnCommandNotes runs from, so a command added there is reported without
// further change.
bool NotesEditorCommandBuilt(int id) { return services::FindCommandHandler(kNotesCommands, id) != nullptr; }

}  // namespace ui
