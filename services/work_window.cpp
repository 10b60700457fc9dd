/*
 * Creates and tracks the frames owned by the main window: one current work window, held in the
 * shell state with its menus, status bar and accelerators, and any number of side frames, held in
 * a table here. Both kinds go through the same frame helper, which turns a placement record into a
 * rectangle and destroys the menu on failure. Classes must be registered before a frame of them is
 * made. A work window then announces itself with its kind and, when destroyed, has the shell state
 * cleared; side frames are dropped from the table lazily, when frames are next enabled or
 * disabled.
 */
#include "services/work_window.h"

#include <map>

#include "services/shell_state.h"
#include "services/window_positions.h"
#include "platform/menu.h"

namespace services {
namespace {

// The kind is kept apart from the shell state, so it must be set and reset together with the work
// window's handle; -1 means none.
int& CurrentWorkWindowKind() {
  static int kind = -1;
  return kind;
}

// The side frames made, each with its table of keys (kNoAccelerators when
// it has none).
std::map<platform::WindowHandle, platform::AcceleratorHandle>& SideFrameTables() {
  static std::map<platform::WindowHandle, platform::AcceleratorHandle> tables;
  return tables;
}

// The rectangle of a placement record, from the work area's origin.
platform::Rect PlacementRect(const WindowPlacement& p) {
  // A record without a positive size counts as empty and leaves the place to the system.
  // Otherwise, with the origin at (0, 40), a record at (10, 20) sized 300 by 200 gives the corners
  // (10, 60) and (310, 260).
  if (p.width <= 0 || p.height <= 0) return {platform::kDefaultPlace, 0, platform::kDefaultPlace, 0};
  const platform::Point o = ShellState().workAreaOrigin;
  return {o.x + p.x, o.y + p.y, o.x + p.x + p.width, o.y + p.y + p.height};
}

// A frame owned by the main window with the menu and the place; the menu
// goes when the frame cannot be made.
platform::WindowHandle CreateOwnedFrame(const char* className, const std::string& title,
                                        const WindowPlacement& placement, platform::MenuHandle menu) {
  platform::WindowSpec spec;
  spec.className = className;
  spec.title = title;
  spec.style = platform::kStyleOverlappedWindow | platform::kStyleClipChildren;
  spec.parent = ShellState().mainWindow;
  spec.menu = menu;
  spec.rect = PlacementRect(placement);
  const platform::WindowHandle window = platform::CreateAppWindow(spec);
  // No window took the menu over, so it is destroyed here; callers must not use or destroy that
  // handle after a failure.
  if (window == platform::kNoWindow && menu != platform::kNoMenu) platform::DestroyMenu(menu);
  return window;
}

}  // namespace

bool RegisterWorkWindowClasses(std::span<const WorkWindowClass> classes) {
  for (const WorkWindowClass& c : classes) {
    // Skipping registered classes lets this run before each opening. After a failure the classes
    // registered so far stay, and a later call passes over them.
    if (platform::WindowClassRegistered(c.name)) continue;
    platform::WindowClass wc;
    wc.name = c.name;
    wc.procedure = c.procedure;
    wc.doubleClicks = c.doubleClicks;
    if (!platform::RegisterWindowClass(wc)) return false;
  }
  return true;
}

platform::WindowHandle CreateSideFrame(const char* className, const std::string& title, int placementRecord,
                                       platform::MenuHandle menu) {
  const platform::WindowHandle window = CreateOwnedFrame(className, title, ReadWindowPlacement(placementRecord), menu);
  if (window == platform::kNoWindow) return window;
  // The frame is entered even when it has no table, because EnableSideFrames finds the frames
  // through this map.
  SideFrameTables()[window] = platform::LoadAcceleratorResource(className);
  return window;
}

void EnableSideFrames(bool enabled) {
  // The loop erases while it walks, so the iterator comes from erase for a dead frame and is
  // advanced only for a living one.
  for (auto it = SideFrameTables().begin(); it != SideFrameTables().end();) {
    if (!platform::WindowExists(it->first)) {
      if (it->second != platform::kNoAccelerators) platform::DestroyAcceleratorTable(it->second);
      it = SideFrameTables().erase(it);
      continue;
    }
    platform::SetWindowEnabled(it->first, enabled);
    ++it;
  }
}

platform::AcceleratorHandle SideFrameAccelerators(platform::WindowHandle window, platform::WindowHandle& frame) {
  if (window == platform::kNoWindow) return platform::kNoAccelerators;
  // The caller's `frame` is written even when the top-level window turns out not to be a side
  // frame; only the returned table tells whether it is one. For kNoWindow it is left untouched.
  frame = platform::TopLevelOf(window);
  const auto found = SideFrameTables().find(frame);
  if (found == SideFrameTables().end() || !platform::WindowExists(frame)) return platform::kNoAccelerators;
  return found->second;
}

platform::WindowHandle CreateWorkFrame(const char* className, const std::string& title, int placementRecord,
                                       const char* resourceName) {
  return CreateWorkFrame(className, title, ReadWindowPlacement(placementRecord), resourceName);
}

platform::WindowHandle CreateWorkFrame(const char* className, const std::string& title,
                                       const WindowPlacement& placement, const char* resourceName) {
  auto& shell = ShellState();
  const char* resources = resourceName != nullptr ? resourceName : className;
  const platform::MenuHandle menu = platform::LoadMenuResource(resources);
  // Set before the frame is made, so that code running during the window's creation already finds
  // the menu in the shell state.
  shell.workMenu = menu;
  const platform::WindowHandle window = CreateOwnedFrame(className, title, placement, menu);
  if (window == platform::kNoWindow) {
    // The menu was destroyed with the failed frame; a handle left here would be destroyed a second
    // time by ForgetWorkWindow.
    shell.workMenu = platform::kNoMenu;
    return window;
  }
  shell.workAccelerators = platform::LoadAcceleratorResource(resources);
  return window;
}

void ShowWorkFrameAtPlacement(platform::WindowHandle window, int placementRecord) {
  ShowWorkFrameAtPlacement(window, ReadWindowPlacement(placementRecord));
}

void ShowWorkFrameAtPlacement(platform::WindowHandle window, const WindowPlacement& p) {
  // The frame is restored before it is moved, so the record's rectangle becomes its normal place,
  // and maximised last. An empty record skips the move and keeps the system's place.
  platform::ShowWindowAs(window, platform::ShowMode::Normal);
  if (p.width > 0 && p.height > 0) platform::MoveWindowTo(window, PlacementRect(p));
  if (p.state != 0) platform::ShowWindowAs(window, platform::ShowMode::Maximised);
  platform::RepaintNow(window);
}

void MakeWorkWindow(platform::WindowHandle window, int kind) {
  ShellState().workWindow = window;
  CurrentWorkWindowKind() = kind;
}

int WorkWindowKind() { return CurrentWorkWindowKind(); }

void ForgetWorkWindow() {
  auto& state = ShellState();
  state.workWindow = platform::kNoWindow;
  CurrentWorkWindowKind() = -1;
  state.workStatusBar = platform::kNoWindow;
  state.workAccelerators = platform::kNoAccelerators;
  // Each handle is reset after its menu is destroyed, so a second call finds nothing left to
  // destroy.
  for (platform::MenuHandle* menu : {&state.workMenu, &state.workContextMenu}) {
    if (*menu != platform::kNoMenu) platform::DestroyMenu(*menu);
    *menu = platform::kNoMenu;
  }
}

}  // namespace services
