// The file manager window: its controls and their layout, the drawing of the
// folder and file lists, the status texts, and its commands and keys.
#include <algorithm>
#include <string>

#include "app/app_state.h"
#include "app/file_manager.h"
#include "app/file_manager_state.h"
#include "app/main_window.h"
#include "app/command_table.h"
#include "files/files.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/control_fonts.h"
#include "platform/control_styles.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "services/command_table.h"
#include "services/fixed_texts.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/split_bar_drag.h"
#include "services/window_positions.h"
#include "services/work_status_help.h"
#include "services/work_window.h"
#include "ui/notes_editor.h"

namespace app {
namespace {

using platform::Message;
using platform::Msg;
using platform::WindowHandle;

// Creates and runs the single file manager window, whose handlers all work on the shared
// FileManager() state. OpenFileManagerWindow gets an accepted mask path and the sizes, creates the
// window, then lays it out and fills its lists. Messages reach ProgHorArchivosWndProc, which sends
// control notifications to OnControl and other commands through the table kFileManagerCommands.
// Commands that lead to another folder have the path accepted by TryMaskPath and then call Refill,
// which reads and sorts the folder again.
constexpr int kPlacementRecord = 0;
constexpr int kStatusBarId = 26001;
constexpr int kStrDrives = 900;      // "Unidades:"
constexpr int kStrFolders = 901;     // "Directorios:"
constexpr int kStrType = 902;        // "Tipo:"
constexpr int kStrTotal = 904;       // "Total: "
constexpr int kStrFree = 905;        // "Libre: "
constexpr int kStrName = 12751;      // "Nombre:"
constexpr int kStrDataFolder = 5362; // "DAT"
constexpr int kDrivesLabel = 200;
constexpr int kFoldersLabel = 201;
constexpr int kTypeLabel = 202;
constexpr int kFilesLabel = 103;
constexpr int kMaskLimit = 12;
constexpr std::size_t kTypedMaskTaken = 19;
constexpr std::uint8_t kLongNames = 0x02;
constexpr int kPrefSplitter = 206;
constexpr int kPrefColumnWidth = 252;
constexpr int kPrefRowHeight = 254;
constexpr int kWindowKind = 0;
constexpr const char* kDefaultMask = "*.tod";

// The ids from kSortFirst to kSortLast must stay consecutive: the stored sort key is the distance
// from kSortFirst, so 1811 to 1815 stand for the keys 0 to 4.
enum Command {
  kChangeMask = 1801, kRename = 1802, kCopy = 1803, kDelete = 1804, kClose = 1805, kReread = 1806,
  kToggleLongNames = 1807, kSortFirst = 1811, kSortLast = 1815, kToggleDescending = 1816, kOpen = 1820,
  kEnter = 1821, kEscape = 1822, kBarLeft = 1823, kBarRight = 1824, kSave = 1825, kChooseFolder = 1826, kWider = 1532,
  kNarrower = 1533, kTaller = 1534, kShorter = 1535, kDataFolder = 2612, kExit = 1059, kHelp = 1161,
  kNotesEditor = 999, kNextControl = 100, kPreviousControl = 101,
};

struct Measures {
  int cw = 8;   // character width of the window's font
  int lh = 16;  // its line height
};

// Layout works in multiples of these two, and the lower bound of 1 keeps sizes above zero even
// when the font measures are 0.
Measures Measure() {
  const auto& fonts = services::ShellState().fonts;
  return {std::max(1, fonts.fixedCharWidth), std::max(1, fonts.fixedLineHeight)};
}

WindowHandle Child(int id) { return platform::ChildById(FileManager().window, id); }

platform::ControlTemplate Control(platform::ControlKind kind, const char* className, int id, std::uint32_t style,
                                  const std::string& text = {}) {
  platform::ControlTemplate t;
  t.kind = kind;
  t.className = className;
  t.id = id;
  t.style = platform::kStyleChild | platform::kStyleVisible | style;
  t.text = text;
  return t;
}

int TextWidth(WindowHandle window, const std::string& text) {
  platform::Canvas canvas = platform::WindowCanvas(window);
  // The labels are given this same font by CreateStatic; measured with another one, the widths
  // used by PlaceTopRows would not fit them.
  canvas.SelectFont(services::ShellState().fonts.fixedFont);
  return canvas.TextExtent(text).width;
}

void CreateStatic(WindowHandle w, int id, const std::string& text, std::uint32_t style = 0) {
  const WindowHandle label = platform::CreateControl(w, Control(platform::ControlKind::Static, "STATIC", id, style, text), {});
  platform::SetControlFont(label, services::ShellState().fonts.fixedFont);
}

// The mask path's file system in the combo box.
void SelectMaskDrive() {
  const auto drives = FileManagerDrives();
  platform::SetComboCurrent(Child(kFileManagerDrives), DriveOfPath(drives, FileManager().maskPath));
}

void FillDrives() {
  const WindowHandle combo = Child(kFileManagerDrives);
  platform::ComboReset(combo);
  // Adds one item per drive in the order of the list, because SelectMaskDrive and ChangeDrive use
  // the combo position as an index into FileManagerDrives. The volume "/mnt/usb" shows as
  // "/mnt/usb  usb".
  for (const Drive& drive : FileManagerDrives()) {
    platform::ComboAddItem(combo, drive.label.empty() ? drive.root : drive.root + "  " + drive.label);
  }
  SelectMaskDrive();
}

// The controls are made here and placed by LayoutFileManager, once the
// window's menu bar has taken its place above the client area.
std::intptr_t OnCreateFileManager(const Message& m) {
  FileManagerData& fm = FileManager();
  // Child looks controls up below this handle, and FillDrives already needs it, so it is set here
  // without waiting for CreateAppWindow to return.
  fm.window = m.window;
  const WindowHandle w = m.window;
  const platform::Font& font = services::ShellState().fonts.fixedFont;
  CreateStatic(w, kDrivesLabel, services::LoadResString(kStrDrives));
  const WindowHandle drives = platform::CreateControl(
      w, Control(platform::ControlKind::ComboBox, "COMBOBOX", kFileManagerDrives,
                 platform::kComboDropDownList | platform::kStyleVScroll | platform::kStyleTabStop), {});
  platform::SetControlFont(drives, font);
  CreateStatic(w, kFoldersLabel, services::LoadResString(kStrFolders));
  // Both lists are drawn by OnDrawItem, yet they also keep their strings, since the folder names
  // are read back from the list when it is drawn or opened.
  constexpr std::uint32_t kListStyle = platform::kStyleBorder | platform::kListOwnerDrawFixed | platform::kListHasStrings |
                                       platform::kListNotify | platform::kListNoIntegralHeight;
  platform::CreateControl(w, Control(platform::ControlKind::ListBox, "LISTBOX", kFileManagerFolders,
                                     kListStyle | platform::kStyleVScroll), {});
  const WindowHandle files = platform::CreateControl(
      w, Control(platform::ControlKind::ListBox, "LISTBOX", kFileManagerFiles,
                 kListStyle | platform::kListMultiColumn | platform::kStyleHScroll), {});
  platform::SetListColumnWidth(files, fm.columnWidth);
  CreateStatic(w, kTypeLabel, services::LoadResString(kStrType));
  const WindowHandle mask = platform::CreateControl(
      w, Control(platform::ControlKind::Edit, "EDIT", kFileManagerMask, platform::kStyleBorder | platform::kEditAutoHScroll), {});
  platform::SetEditLimit(mask, kMaskLimit);
  platform::SetControlFont(mask, font);
  CreateStatic(w, kFileManagerTotal, {});
  CreateStatic(w, kFileManagerFree, {});
  CreateStatic(w, kFileManagerName, {});
  CreateStatic(w, kFilesLabel, services::LoadResString(kStrFilesTitle), platform::kStaticCentre);
  CreateStatic(w, kFileManagerInfo, {});
  platform::WindowSpec bar;
  bar.className = "ProgHorIDDesplaz";
  bar.style = platform::kStyleChild | platform::kStyleVisible;
  bar.parent = w;
  bar.id = kFileManagerSplitter;
  // Only a placeholder size; LayoutFileManager gives the bar its real place between the lists.
  bar.rect = {0, 0, 1, 1};
  platform::CreateAppWindow(bar);
  FillDrives();
  fm.statusBar = platform::CreateStatusBar(w, kStatusBarId);
  fm.statusBarHeight = platform::StatusBarHeight(fm.statusBar);
  return 0;
}

// The labels and boxes of the top rows keep their places; the lists and the
// name and information lines follow the width and height.
void PlaceTopRows(int width) {
  const WindowHandle w = FileManager().window;
  const auto [cw, lh] = Measure();
  // One and a half lines: 24 pixels when lh is 16.
  const int h = 3 * lh / 2;
  const auto place = [](int id, int left, int top, int right, int bottom) {
    platform::MoveWindowTo(Child(id), {left, top, right, bottom});
  };
  place(kDrivesLabel, 0, 0, 15 * cw, h - 1);
  place(kFileManagerDrives, 0, h, 19 * cw, h + 20 * lh);
  place(kFoldersLabel, 0, 4 * lh, 15 * cw, 4 * lh + h);
  // From here each field starts where the previous one ends. With cw 8 and a label text 40 wide,
  // typeRight is 160 + 40 + 8 = 208, the mask starts at 216, the total at 320 and the free space
  // at 424.
  const int typeRight = 20 * cw + TextWidth(w, services::LoadResString(kStrType)) + cw;
  place(kTypeLabel, 20 * cw, 3, typeRight, 3 + h);
  const int maskLeft = typeRight + cw;
  place(kFileManagerMask, maskLeft, 1, maskLeft + 12 * cw, 1 + h);
  const int totalLeft = maskLeft + 13 * cw;
  place(kFileManagerTotal, totalLeft, 2, totalLeft + 12 * cw, 2 + h);
  const int freeLeft = totalLeft + 13 * cw;
  place(kFileManagerFree, freeLeft, 2, freeLeft + 30 * cw, 2 + h);
  place(kFileManagerName, 20 * cw, 17 * lh / 8, width, 17 * lh / 8 + 15 * lh / 8);
  const int filesRight = 20 * cw + TextWidth(w, services::LoadResString(kStrFilesTitle));
  place(kFilesLabel, 20 * cw, 4 * lh, filesRight, 4 * lh + h);
  // The maximum keeps the right edge from falling left of the left edge when the label's text is
  // wide and the window narrow.
  place(kFileManagerInfo, filesRight + cw, 4 * lh, std::max(width, filesRight + cw), 4 * lh + h);
}

void LayoutFileManager(int width, int height) {
  FileManagerData& fm = FileManager();
  const auto [cw, lh] = Measure();
  // Below 60 characters the layout stops shrinking and the window simply cuts off its right part.
  width = std::max(width, 60 * cw);
  // A splitter of 0 or less, whether none is stored or the bar was moved to the left edge, becomes
  // 20 characters.
  if (fm.splitter <= 0) fm.splitter = 20 * cw;
  // Brings a bar lying beyond the right edge back into view. With cw 8 and width 480, a splitter
  // of 500 becomes 476 and the bar covers 476 to 480.
  if (fm.splitter > width) fm.splitter = width - cw / 2;
  // Stored on every layout, so the callers that move the bar need only set fm.splitter and call
  // Relayout.
  services::pref::SetInt16(kPrefSplitter, fm.splitter);
  PlaceTopRows(width);
  // The lists begin where the label row ends: with lh 16 the label runs from 64 to 88, and 11 * 16
  // / 2 is 88 as well. A change to one needs the other changed too.
  const int top = 11 * lh / 2;
  // In a very low window the lists get no height instead of a negative one.
  const int bottom = std::max(top, height - fm.statusBarHeight);
  const int barRight = fm.splitter + std::max(1, cw / 2);
  platform::MoveWindowTo(Child(kFileManagerFolders), {0, top, fm.splitter, bottom});
  platform::MoveWindowTo(Child(kFileManagerSplitter), {fm.splitter, top, barRight, bottom});
  platform::MoveWindowTo(Child(kFileManagerFiles), {barRight, top, width, bottom});
}

void Relayout() {
  const platform::Rect client = platform::ClientRect(FileManager().window);
  LayoutFileManager(client.Width(), client.Height());
}

void UpdateFileManagerMenuChecks() {
  const platform::MenuHandle menu = platform::WindowMenu(FileManager().window);
  using platform::MenuItemRef;
  platform::CheckMenuItem(menu, MenuItemRef::Id(kToggleDescending), services::pref::AnyBit(kPrefFileListOptions, kFileListDescending));
  platform::CheckMenuItem(menu, MenuItemRef::Id(kToggleLongNames), services::pref::AnyBit(kPrefFileListOptions, kLongNames));
  for (int id = kSortFirst; id <= kSortLast; ++id) {
    // Checks a single sort item, the one whose distance from kSortFirst equals the stored key; key
    // 2 checks 1813.
    platform::CheckMenuItem(menu, MenuItemRef::Id(id), id - kSortFirst == services::pref::Byte(kPrefFileSortKey));
  }
}

void ShowSelectedFileInfo() {
  FileManagerData& fm = FileManager();
  const auto [cw, lh] = Measure();
  std::string path;
  const int position = SelectedFilePath(fm.window, path);
  // The list position goes through order to reach the file. The pointer leads into fm.files, so it
  // must not be kept beyond the next reading of the folder.
  const FileEntry* file =
      position < 0 ? nullptr : &fm.files[static_cast<std::size_t>(fm.order[static_cast<std::size_t>(position)])];
  platform::SetWindowTitle(Child(kFileManagerName), file ? services::LoadResString(kStrName) + " " + path : std::string());
  platform::SetWindowTitle(Child(kFileManagerInfo), file ? FileInfoLine(*file) : std::string(56, ' '));
  const platform::MenuHandle menu = platform::WindowMenu(fm.window);
  const auto enable = [&](int id, bool enabled) {
    platform::EnableMenuItem(menu, platform::MenuItemRef::Id(id),
                             enabled ? platform::ItemEnable::Enabled : platform::ItemEnable::Grey);
  };
  for (int id : {kRename, kCopy, kDelete}) enable(id, file != nullptr);
  // The same extension test as in OpenSelectedTimetable, so the item is grey for files that
  // function would turn down.
  enable(kOpen, file != nullptr && services::TimetableExtensionIndex(path) >= 0);
  // These limits repeat those of StepColumnWidth and StepRowHeight. Change them together, or an
  // item stays enabled where StepSize does nothing.
  enable(kWider, fm.columnWidth < 40 * cw);
  enable(kNarrower, fm.columnWidth > 15 * cw);
  enable(kTaller, fm.rowHeight < 2 * lh);
  enable(kShorter, fm.rowHeight > lh);
  platform::RedrawMenuBar(fm.window);
}

void ShowCounts() {
  FileManagerData& fm = FileManager();
  platform::SetWindowTitle(Child(kFileManagerTotal), services::LoadResString(kStrTotal) + std::to_string(fm.files.size()));
  if (!fm.driveRoot.empty()) GetDiskFreeBytes(fm.driveRoot);
  platform::SetWindowTitle(Child(kFileManagerFree), services::LoadResString(kStrFree) + GroupedDigits(fm.freeBytes));
  // This also runs on every paint, so without the test a repaint would overwrite a mask that is
  // still being typed.
  if (platform::FocusedWindow() != Child(kFileManagerMask)) {
    platform::SetWindowTitle(Child(kFileManagerMask), FileNamePart(fm.maskPath));
  }
  ShowSelectedFileInfo();
}

void OnPaintFileManager(WindowHandle window) {
  // Nothing is painted here: the pair of calls completes the paint request, and the block makes
  // sure the canvas is destroyed before EndPaint. The paint is then used to bring the texts of the
  // child controls up to date.
  platform::PaintInfo info;
  { platform::Canvas canvas = platform::BeginPaint(window, info); }
  platform::EndPaint(window, info);
  ShowCounts();
}

void ShowFileManagerStatus(int id) {
  FileManagerData& fm = FileManager();
  // A repeated id is skipped. Code that writes something else into the status bar must set
  // statusId to 0, as OnMenuSelect does, or the next call with the old id would leave that text
  // standing.
  if (id == fm.statusId) return;
  fm.statusId = id;
  std::string text;
  if (id >= kFirstRecentFileCommand && id <= kLastRecentFileCommand) {
    text = files::RecentFilePath(id - kFirstRecentFileCommand);
  } else if (id == kStrFilesTitle) {
    platform::SetWindowTitle(fm.window, services::LoadResString(kStrFilesTitle) + fm.maskPath);
    text = files::FileStatusText();
  } else {
    text = services::LoadResString(id);
  }
  services::SetStatusBarText(fm.statusBar, text);
}

// Reads the folder again and fills the file list from position `selected`;
// with a name to find, the file of that name is selected when the folder
// has it, else the first position.
void Refill(int selected, const std::string& nameToFind = {}) {
  FileManagerData& fm = FileManager();
  fm.selected = selected;
  ReadFolder(fm.window, nameToFind);
  // A caller that gives a name passes -1 as the position, so a value of 0 or more after ReadFolder
  // means the file was found. Passing 0 with a name would count as found in any case.
  const bool found = !nameToFind.empty() && fm.selected >= 0;
  if (fm.selected < 0) fm.selected = 0;
  SortFileList(fm.window, found);
}

// maskPath changes only on success. After false the old folder is still the one shown, and
// SetMaskPath has already told the user why.
bool TryMaskPath(const std::string& text) {
  std::string accepted;
  if (SetMaskPath(accepted, text) == 0) return false;
  FileManager().maskPath = accepted;
  return true;
}

void OpenFolderItem() {
  FileManagerData& fm = FileManager();
  const WindowHandle folders = Child(kFileManagerFolders);
  const int item = platform::ListCurrent(folders);
  // The last of the path items is the folder already shown, so there is nothing to open.
  if (item < 0 || item == fm.folderLevels - 1) return;
  const std::string mask = FileNamePart(fm.maskPath);
  std::string path;
  if (item < fm.folderLevels) {
    path = "/";
    // Item 0 is the root and gives only the leading '/'. With the items "/", "home" and "ana",
    // choosing item 1 builds "/home/"; a later item "x" is a subfolder and gives "/home/ana/x/".
    for (int i = 1; i <= item; ++i) path += platform::ListItemText(folders, i) + "/";
  } else {
    path = MaskFolder(fm.maskPath) + platform::ListItemText(folders, item) + "/";
  }
  if (TryMaskPath(path + mask)) Refill(0);
}

void ChangeDrive() {
  FileManagerData& fm = FileManager();
  const auto drives = FileManagerDrives();
  const int chosen = platform::ComboCurrent(Child(kFileManagerDrives));
  // The drive already shown is left alone. This matters because closing the combo box and leaving
  // it both call this function, often without a new choice.
  if (chosen < 0 || chosen >= static_cast<int>(drives.size()) || chosen == DriveOfPath(drives, fm.maskPath)) return;
  // Must come before TryMaskPath, which replaces the path that is to be remembered for the old
  // drive.
  RememberDriveFolder();
  const Drive& drive = drives[static_cast<std::size_t>(chosen)];
  const int slot = FixedDriveSlot(drive.root);
  const auto& remembered = services::ShellState().fixedDriveFolders;
  // A remembered entry is a whole mask path and brings its own mask along. Without one the current
  // mask is used in the drive's root, for instance "/mnt/usb" + "/" + "*.tod".
  std::string text = slot >= 0 && !remembered[static_cast<std::size_t>(slot)].empty()
                         ? remembered[static_cast<std::size_t>(slot)]
                         : drive.root + (drive.root.ends_with('/') ? "" : "/") + FileNamePart(fm.maskPath);
  if (TryMaskPath(text)) {
    Refill(0);
  } else {
    // The path was refused, so the combo box goes back to the drive still shown.
    SelectMaskDrive();
  }
}

void ChangeMask() {
  FileManagerData& fm = FileManager();
  const std::string typed = platform::ItemText(fm.window, kFileManagerMask).substr(0, kTypedMaskTaken);
  // Every loss of focus by the mask edit leads here, and an unchanged mask must not read the
  // folder again and lose the selected position.
  if (typed.empty() || typed == FileNamePart(fm.maskPath)) return;
  fm.maskPath = MaskFolder(fm.maskPath) + typed;
  Refill(0);
}

void GoToDataFolder() {
  FileManagerData& fm = FileManager();
  RememberDriveFolder();
  // The program folder is used as a prefix as it comes, so it has to end in '/'. The data folder
  // below it is taken only when it is there; otherwise the program folder itself is shown.
  std::string folder = files::GetProgramFolder();
  const std::string data = folder + services::LoadResString(kStrDataFolder) + "/";
  if (files::KindOfPath(data) == files::PathKind::NotAFile) folder = data;
  if (TryMaskPath(folder + FileNamePart(fm.maskPath))) Refill(0);
  SelectMaskDrive();
}

// The folder choice shows the chosen folder with the current mask.
void ChooseFolderToShow() {
  FileManagerData& fm = FileManager();
  std::string folder = MaskFolder(fm.maskPath);
  if (ChooseFolderInDialog(fm.window, folder) != 1) return;
  RememberDriveFolder();
  // The text cannot be empty here, since the dialog accepts only what FolderExists confirms, so
  // back() is valid.
  if (folder.back() != '/') folder += '/';
  if (TryMaskPath(folder + FileNamePart(fm.maskPath))) Refill(0);
  SelectMaskDrive();
}

void OpenRecentEntry(int entry) {
  RememberDriveFolder();
  const std::string path = files::RecentFilePath(entry);
  if (path.empty() || !TryMaskPath(path)) return;
  FileManagerData& fm = FileManager();
  const std::string name = FileNamePart(fm.maskPath) + ".tod";
  fm.maskPath = MaskFolder(fm.maskPath) + kDefaultMask;
  Refill(-1, name);
  SelectMaskDrive();
}

// size refers to fm.columnWidth or fm.rowHeight itself, so the step is already in fm when both
// measures are applied to the lists below.
void StepSize(int& size, int step, int low, int high, int preference) {
  FileManagerData& fm = FileManager();
  // Only a step away from the range is refused, so a size outside the limits can still be brought
  // back. With cw 8 the column range is 120 to 320: at 320 a step of 1 does nothing and -1 gives
  // 319.
  if ((step > 0 && size >= high) || (step < 0 && size <= low)) return;
  size += step;
  services::pref::SetInt16(preference, size);
  platform::SetListColumnWidth(Child(kFileManagerFiles), fm.columnWidth);
  for (int id : {kFileManagerFolders, kFileManagerFiles}) platform::SetListItemHeight(Child(id), fm.rowHeight);
  platform::InvalidateWindow(Child(kFileManagerFiles));
  platform::InvalidateWindow(Child(kFileManagerFolders));
  ShowSelectedFileInfo();
  model::Model().modifiedFlags |= 0x06;
}

void CloseIfOpened(int opened) {
  // Any result other than 1, such as a question answered with no or a file that failed to load,
  // leaves the file manager open.
  if (opened == 1) SendCloseMessage(FileManager().window);
}

// Tab and Shift+Tab: the drive box, the mask, the folders and the files in turn.
void MoveFocus(int step) {
  const int focused = platform::WindowId(platform::FocusedWindow());
  const bool ours = platform::ParentOf(platform::FocusedWindow()) == FileManager().window;
  int next = kFileManagerFiles;
  // The formula needs the four control ids to be 1 to 4 in Tab order. From 4 a step of 1 gives (3
  // + 1 + 4) % 4 + 1 = 1, and from 1 a step of -1 gives (0 - 1 + 4) % 4 + 1 = 4; adding 4 keeps
  // the remainder from going negative.
  if (ours && focused >= kFileManagerDrives && focused <= kFileManagerFiles) next = (focused - 1 + step + 4) % 4 + 1;
  platform::GiveFocus(Child(next));
}

int FocusedChild() {
  const WindowHandle focused = platform::FocusedWindow();
  // 0 means that the focus is on no direct child of this window; OnEnter and OnEscape then take
  // their default branch.
  return platform::ParentOf(focused) == FileManager().window ? platform::WindowId(focused) : 0;
}

void OnEnter() {
  FileManagerData& fm = FileManager();
  switch (FocusedChild()) {
    case kFileManagerDrives: {
      const WindowHandle combo = Child(kFileManagerDrives);
      platform::ShowComboDropDown(combo, !platform::ComboDroppedDown(combo));
      break;
    }
    // Moving the focus is what accepts the mask: the edit's loss of focus runs ChangeMask, and the
    // window's SetFocus message passes the focus on to the file list.
    case kFileManagerMask: platform::GiveFocus(fm.window); break;
    case kFileManagerFolders: OpenFolderItem(); break;
    default: CloseIfOpened(OpenSelectedTimetable(fm.window)); break;
  }
}

void OnEscape() {
  FileManagerData& fm = FileManager();
  switch (FocusedChild()) {
    case kFileManagerDrives:
      // The old drive is selected before the list closes, so that the ChangeDrive started by the
      // closing finds nothing changed.
      SelectMaskDrive();
      platform::ShowComboDropDown(Child(kFileManagerDrives), false);
      break;
    case kFileManagerMask:
      // The old mask has to be back in the edit before the focus leaves it, because ChangeMask
      // runs at that moment and would otherwise accept the abandoned text.
      platform::SetWindowTitle(Child(kFileManagerMask), FileNamePart(fm.maskPath));
      platform::GiveFocus(fm.window);
      break;
    case kFileManagerFolders: platform::SetListCurrent(Child(kFileManagerFolders), fm.folderLevels - 1); break;
    default: break;
  }
}

void AfterChange(int done) {
  FileManagerData& fm = FileManager();
  if (done != 1) return;
  const int position = platform::ListCurrent(Child(kFileManagerFiles));
  const int last = static_cast<int>(fm.files.size()) - 1;
  // After the last file is deleted or moved the selection steps back by one: with five files,
  // position 4 becomes 3. Elsewhere it stays, so position 2 remains 2. An empty list has both
  // values at -1 and ends at 0.
  Refill(position == last ? std::max(0, position - 1) : std::max(0, position));
}

void OnControl(const Message& m) {
  FileManagerData& fm = FileManager();
  switch (m.commandId) {
    case kFileManagerDrives:
      // A message box takes the focus from the combo box too; that loss must not start a second
      // drive change while the box is up.
      if (m.notifyCode == platform::notify::kComboCloseUp ||
          (m.notifyCode == platform::notify::kComboKillFocus && !services::ShellState().messageBoxUp)) {
        ChangeDrive();
      }
      break;
    case kFileManagerMask:
      if (m.notifyCode == platform::notify::kEditKillFocus) ChangeMask();
      break;
    case kFileManagerFolders:
      if (m.notifyCode == platform::notify::kListDoubleClick) OpenFolderItem();
      break;
    case kFileManagerFiles:
      if (m.notifyCode == platform::notify::kListSelChange || m.notifyCode == platform::notify::kListDoubleClick) {
        // Updated before a double click opens the file, so the selection and the information line
        // already name the file clicked.
        fm.selected = platform::ListCurrent(Child(kFileManagerFiles));
        ShowSelectedFileInfo();
      }
      if (m.notifyCode == platform::notify::kListDoubleClick) CloseIfOpened(OpenSelectedTimetable(fm.window));
      break;
    default: break;
  }
}

void ChangeMaskFromMenu(int) {
  RememberDriveFolder();
  std::string text;
  if (AskFileMask(FileManager().window, text) == 1 && TryMaskPath(text)) {
    Refill(0);
    SelectMaskDrive();
  }
}

void SortByKey(int id) {
  // The preference is written first, because the menu checks are taken from it.
  services::pref::SetByte(kPrefFileSortKey, static_cast<std::uint8_t>(id - kSortFirst));
  UpdateFileManagerMenuChecks();
  SortFileList(FileManager().window, true);
}

void CopyAndRefill(int) {
  CopySelectedFile(FileManager().window);
  // CopySelectedFile reports no result, so the folder is read again even after a cancelled copy,
  // with the selected position kept.
  Refill(std::max(0, FileManager().selected));
}

void SaveAndRefill(int) {
  SaveTimetableFromFileManager(FileManager().window);
  Refill(std::max(0, FileManager().selected));
}

void ToggleLongNames(int) {
  services::pref::ToggleBits(kPrefFileListOptions, kLongNames);
  UpdateFileManagerMenuChecks();
  // Each entry holds both its long and its short name and OnDrawItem picks one, so a repaint is
  // enough and the folder need not be read again.
  platform::InvalidateWindow(Child(kFileManagerFiles));
}

void ToggleDescending(int) {
  services::pref::ToggleBits(kPrefFileListOptions, kFileListDescending);
  UpdateFileManagerMenuChecks();
  SortFileList(FileManager().window, true);
}

void MoveSplitter(int id) {
  FileManagerData& fm = FileManager();
  // Moves the bar by one pixel, kept within the client area; Relayout then applies it and stores
  // it.
  fm.splitter = std::clamp(fm.splitter + (id == kBarLeft ? -1 : 1), 0, platform::ClientRect(fm.window).Width());
  Relayout();
}

void StepColumnWidth(int step) {
  const int cw = Measure().cw;
  StepSize(FileManager().columnWidth, step, 15 * cw, 40 * cw, kPrefColumnWidth);
}

void StepRowHeight(int step) {
  const int lh = Measure().lh;
  StepSize(FileManager().rowHeight, step, lh, 2 * lh, kPrefRowHeight);
}

using FileManagerHandler = void (*)(int id);
// An entry holds a command id, its handler and, for a range, the last id. The handler receives the
// id actually chosen, which lets SortByKey and MoveSplitter serve several commands.
// FileManagerCommandBuilt searches the same table, so an entry added here is reported there as
// well.
constexpr services::CommandHandler<FileManagerHandler> kFileManagerCommands[] = {
    {kFirstRecentFileCommand, [](int id) { OpenRecentEntry(id - kFirstRecentFileCommand); }, kLastRecentFileCommand},
    {kSortFirst, SortByKey, kSortLast},
    {kChangeMask, ChangeMaskFromMenu},
    {kDataFolder, [](int) { GoToDataFolder(); }},
    {kChooseFolder, [](int) { ChooseFolderToShow(); }},
    {kRename, [](int) { AfterChange(RenameOrMoveSelectedFile(FileManager().window)); }},
    {kCopy, CopyAndRefill},
    {kDelete, [](int) { AfterChange(DeleteSelectedFile(FileManager().window)); }},
    {kReread, [](int) { Refill(0); }},
    {kToggleLongNames, ToggleLongNames},
    {kToggleDescending, ToggleDescending},
    {kSave, SaveAndRefill},
    {kOpen, [](int) { CloseIfOpened(OpenSelectedTimetable(FileManager().window)); }},
    {kBarLeft, MoveSplitter},
    {kBarRight, MoveSplitter},
    {kWider, [](int) { StepColumnWidth(1); }},
    {kNarrower, [](int) { StepColumnWidth(-1); }},
    {kTaller, [](int) { StepRowHeight(1); }},
    {kShorter, [](int) { StepRowHeight(-1); }},
    {kClose, [](int) { SendCloseMessage(FileManager().window); }},
    {kExit, [](int) { SendCloseMessage(services::ShellState().mainWindow); }},
    {kHelp, [](int) { services::ShowContextHelp(FileManager().window); }},
    {kNotesEditor, [](int) { ui::ShowNotesEditor(); }},
    {kEnter, [](int) { OnEnter(); }},
    {kEscape, [](int) { OnEscape(); }},
    {kNextControl, [](int) { MoveFocus(1); }},
    {kPreviousControl, [](int) { MoveFocus(-1); }},
};

void OnCommandFileManager(const Message& m) {
  // Control notifications and menu commands share one message and one id field, so the source has
  // to be tested before the id is looked up in the table.
  if (m.commandSource == platform::CommandSource::Control && m.control != platform::kNoWindow) {
    OnControl(m);
    return;
  }
  services::RunCommandHandler(kFileManagerCommands, m.commandId, m.commandId);
}

void OnDrawItem(const Message& m) {
  const FileManagerData& fm = FileManager();
  platform::DrawItemInfo& d = *m.drawItem;
  if (d.item < 0 || d.canvas == nullptr) return;
  platform::Canvas& c = *d.canvas;
  const bool selected = (d.state & platform::itemstate::kSelected) != 0;
  // The row is filled first because the text is drawn with a transparent background; without this
  // the old text would show through.
  c.FillRect(d.rect, platform::SolidBrush(platform::SystemColour(selected ? platform::SysColour::Highlight
                                                                          : platform::SysColour::Window)));
  c.SetTextColour(platform::SystemColour(selected ? platform::SysColour::HighlightText : platform::SysColour::WindowText));
  c.SetBackMode(platform::BackMode::Transparent);
  c.SelectFont(services::ShellState().fonts.fixedFont);
  if (d.controlId == kFileManagerFolders) {
    // Path items step in by one character each, and the subfolders line up below the last. With
    // three levels and cw 8, items 0, 1 and 2 start at 0, 8 and 16 and all the others at 24.
    const int indent = std::min(d.item, fm.folderLevels) * Measure().cw;
    c.TextOut(d.rect.left + indent, d.rect.top, platform::ListItemText(d.control, d.item));
  } else if (d.item < static_cast<int>(fm.order.size())) {
    // Reached only for positions within order, so a list item without a file behind it stays
    // blank.
    const FileEntry& file = fm.files[static_cast<std::size_t>(fm.order[static_cast<std::size_t>(d.item)])];
    c.TextOut(d.rect.left, d.rect.top, services::pref::AnyBit(kPrefFileListOptions, kLongNames) ? file.name : file.shortName);
  }
  if ((d.state & platform::itemstate::kFocus) != 0) c.DrawFocusRect(d.rect);
}

std::intptr_t OnControlColour(const Message& m) {
  m.controlColour->text = platform::SystemColour(platform::SysColour::WindowText);
  m.controlColour->background = platform::SystemColour(platform::SysColour::Window);
  return 1;
}

void OnMouseMove(const Message& m) {
  FileManagerData& fm = FileManager();
  if (services::ShellState().draggedBar != kFileManagerSplitter || platform::MouseCaptor() != m.window) return;
  const platform::Rect bar = platform::WindowRect(Child(kFileManagerSplitter));
  // The bar is about half a character wide, so a quarter of one to the left centres it under the
  // pointer: with cw 8 that is 2 pixels. Only the bar follows the mouse; the lists are laid out
  // when the button is released.
  const int x = std::max(0, m.point.x - Measure().cw / 4);
  // The bar's rectangle is in screen coordinates while the move takes those of the parent, so the
  // top is converted to keep the bar at its height.
  const platform::Point top = platform::ToClient(fm.window, {bar.left, bar.top});
  platform::MoveWindowTo(Child(kFileManagerSplitter), {x, top.y, x + bar.Width(), top.y + bar.Height()});
}

void OnLeftButtonUp(const Message& m) {
  if (!services::EndSplitBarDrag(kFileManagerSplitter)) return;
  // Only the left side is bounded here; LayoutFileManager handles a position beyond the right
  // edge.
  FileManager().splitter = std::max(0, m.point.x);
  Relayout();
}

void OnMenuSelect(const Message& m) {
  const bool item = (m.menuFlags & (platform::menuflag::kPopup | platform::menuflag::kSystemMenu)) == 0;
  // The closed value is ruled out before the system menu bit is tested, so closing a menu is not
  // taken for a choice in the system menu.
  if (m.menuFlags != platform::menuflag::kClosed && (m.menuFlags & platform::menuflag::kSystemMenu) != 0) {
    ShowFileManagerStatus(kStrFilesTitle);
  } else if (item && m.menuItem >= kFirstRecentFileCommand && m.menuItem <= kLastRecentFileCommand) {
    ShowFileManagerStatus(m.menuItem);
  } else {
    // The help text replaces what the bar showed, so the remembered id is dropped and the next
    // ShowFileManagerStatus writes its text again.
    FileManager().statusId = 0;
    services::ShowMenuHelpInStatus(m);
  }
}

std::intptr_t OnCloseFileManager() {
  FileManagerData& fm = FileManager();
  // The selection, the folder and the placement are taken while the window still exists;
  // destroying it runs OnDestroyFileManager, which clears the handle and the lists.
  fm.selected = platform::ListCurrent(Child(kFileManagerFiles));
  RememberDriveFolder();
  services::SaveWindowPlacement(kPlacementRecord, fm.window);
  platform::ActivateWindow(services::ShellState().mainWindow);
  platform::DestroyAppWindow(fm.window);
  return 0;
}

void OnDestroyFileManager() {
  FileManagerData& fm = FileManager();
  services::ForgetWorkWindow();
  // Only what belongs to the window is cleared. maskPath stays, so the next opening starts in the
  // same folder.
  fm.files.clear();
  fm.order.clear();
  fm.window = platform::kNoWindow;
  fm.statusBar = platform::kNoWindow;
  AppState().reopenCommand = 0;
  AppState().reopenWindow = platform::kNoWindow;
}

std::intptr_t ProgHorArchivosWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Create: return OnCreateFileManager(m);
    case Msg::Size:
      if (m.sizeKind != platform::SizeKind::Minimised) {
        FileManagerData& fm = FileManager();
        // The status bar is placed and measured before the layout, which subtracts its height to
        // find the bottom of the lists.
        platform::MoveWindowTo(fm.statusBar, {0, m.size.height - fm.statusBarHeight, m.size.width, m.size.height});
        fm.statusBarHeight = platform::StatusBarHeight(fm.statusBar);
        LayoutFileManager(m.size.width, m.size.height);
      }
      services::SaveWindowPlacement(kPlacementRecord, m.window);
      return 0;
    case Msg::Move: services::SaveWindowPlacement(kPlacementRecord, m.window); return 0;
    case Msg::SetFocus:
      services::ShellState().viewFlags &= ~1;
      services::ShellState().helpContextId = kFileManagerCommand;
      // The window never keeps the focus itself; handlers that give it the focus rely on this to
      // reach the file list.
      platform::GiveFocus(Child(kFileManagerFiles));
      return 0;
    case Msg::Paint: OnPaintFileManager(m.window); return 0;
    case Msg::MeasureItem: m.measureItem->height = FileManager().rowHeight; return 1;
    case Msg::DrawItem: OnDrawItem(m); return 1;
    case Msg::ControlColour: return OnControlColour(m);
    case Msg::Command: OnCommandFileManager(m); return 0;
    case Msg::MenuSelect: OnMenuSelect(m); return 0;
    case Msg::MouseMove: OnMouseMove(m); return 0;
    case Msg::LeftButtonUp: OnLeftButtonUp(m); return 0;
    case Msg::SysCommand:
      // Minimising this window minimises the main window instead, and returning 0 keeps the
      // default handling from running as well.
      if (m.sysCommand == platform::SysCommandCode::Minimise) {
        platform::ShowWindowAs(services::ShellState().mainWindow, platform::ShowMode::Minimised);
        return 0;
      }
      return platform::DefaultProcedure(m);
    case Msg::Close: return OnCloseFileManager();
    case Msg::Destroy: OnDestroyFileManager(); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

// The three sizes from the preferences; none stored yet gives readable ones.
void TakeSizes() {
  FileManagerData& fm = FileManager();
  const auto [cw, lh] = Measure();
  // May stay 0 here, since LayoutFileManager supplies the default for the splitter.
  fm.splitter = services::pref::Int16(kPrefSplitter);
  fm.columnWidth = services::pref::Int16(kPrefColumnWidth);
  fm.rowHeight = services::pref::Int16(kPrefRowHeight);
  if (fm.columnWidth <= 0) fm.columnWidth = 20 * cw;
  if (fm.rowHeight <= 0) fm.rowHeight = lh;
}

}  // namespace

bool RegisterFileManagerClass() {
  // A class already registered counts as success, so this can be called before every opening.
  if (platform::WindowClassRegistered(kFileManagerClass)) return true;
  platform::WindowClass c;
  c.name = kFileManagerClass;
  c.procedure = ProgHorArchivosWndProc;
  c.menuName = kFileManagerClass;
  return platform::RegisterWindowClass(c);
}

void OpenFileManagerWindow() {
  FileManagerData& fm = FileManager();
  auto& shell = services::ShellState();
  if (fm.maskPath.empty()) {
    const std::string& current = shell.currentFilePath;
    fm.maskPath = current.empty() ? kDefaultMask : MaskFolder(current) + kDefaultMask;
  }
  std::string accepted;
  std::string text = fm.maskPath;
  // Each refused path leads to another question until one is accepted. Cancelling returns before a
  // window exists and leaves maskPath as it was.
  while (SetMaskPath(accepted, text) == 0) {
    if (AskFileMask(shell.mainWindow, text) == 0) return;
  }
  fm.maskPath = accepted;
  // Has to come before CreateAppWindow: the creation handler uses columnWidth, and the lists are
  // told rowHeight when they ask for their item height.
  TakeSizes();
  fm.files.clear();
  fm.order.clear();
  fm.folderLevels = 0;
  fm.statusId = 0;
  fm.selected = 0;

  const services::WindowPlacement place = services::ReadWindowPlacement(kPlacementRecord);
  const platform::Point o = shell.workAreaOrigin;
  const platform::MenuHandle menu = platform::LoadMenuResource(kFileManagerClass);
  platform::WindowSpec spec;
  spec.className = kFileManagerClass;
  spec.style = platform::kStyleOverlappedWindow | platform::kStyleClipChildren;
  spec.parent = shell.mainWindow;
  spec.menu = menu;
  // A stored place is relative to the work area. With the origin at 10, 50 and a place of 20, 5
  // sized 600 by 400, the rectangle is 30, 55, 630, 455. A width of 0 means none is stored and the
  // default place is used.
  spec.rect = place.width > 0 ? platform::Rect{o.x + place.x, o.y + place.y, o.x + place.x + place.width,
                                               o.y + place.y + place.height}
                              : platform::Rect{platform::kDefaultPlace, 0, platform::kDefaultPlace, 0};
  shell.workMenu = menu;
  shell.workAccelerators = platform::LoadAcceleratorResource(kFileManagerClass);
  const WindowHandle window = platform::CreateAppWindow(spec);
  if (window == platform::kNoWindow) {
    services::ForgetWorkWindow();
    return;
  }
  services::MakeWorkWindow(window, kWindowKind);
  // Already valid, because the creation handler ran inside CreateAppWindow and set it.
  shell.workStatusBar = fm.statusBar;
  services::ResetWorkStatusHelp();
  for (int id : {kFileManagerFolders, kFileManagerFiles}) platform::SetListItemHeight(Child(id), fm.rowHeight);
  platform::ShowWindowAs(window, place.state != 0 ? platform::ShowMode::Maximised : platform::ShowMode::Normal);
  Relayout();
  ReadFolder(window, {});
  SortFileList(window, false);
  files::RecentFileList(2);
  UpdateFileManagerMenuChecks();
  // statusId was set to 0 above, so this first call is not skipped and the title shows the mask
  // path.
  ShowFileManagerStatus(kStrFilesTitle);
  AppState().reopenCommand = kFileManagerCommand;
  AppState().reopenWindow = window;
}

bool FileManagerCommandBuilt(int id) { return services::FindCommandHandler(kFileManagerCommands, id) != nullptr; }

}  // namespace app
