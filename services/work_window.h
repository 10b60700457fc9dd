#pragma once
// The one module window open beside the main window at a time.
#include <span>
#include <string>

#include "platform/types.h"
#include "platform/window.h"
#include "services/window_positions.h"

namespace services {

// Called by a work window when it becomes the work window, with its kind
// (the undo list names a change's window by it: string 9559 + kind + 1).
void MakeWorkWindow(platform::WindowHandle window, int kind);
// The kind of the work window; -1 (the main window) while none is open.
int WorkWindowKind();
// Called by a work window when it is destroyed: forgets it, its status bar
// and accelerator table, and destroys its menus.
void ForgetWorkWindow();

// The classes of a work window's own windows, each registered unless it is
// already; false when a registration failed.
struct WorkWindowClass {
  const char* name;
  platform::WindowProcedure procedure;
  bool doubleClicks;
};
bool RegisterWorkWindowClasses(std::span<const WorkWindowClass> classes);

// A work window's frame, owned by the main window: its menu and accelerator
// table are the resources named like its class, or like resourceName when
// one class serves windows of different menus (the menu becomes the work
// menu), its place record k of the WindowPositionTable measured from the
// work area's origin (the system's place while the record is empty).
// kNoWindow when it cannot be made.
platform::WindowHandle CreateWorkFrame(const char* className, const std::string& title, int placementRecord,
                                       const char* resourceName = nullptr);
// The same at a placement read beforehand (a window whose own moves rewrite
// its record reads it before it is made).
platform::WindowHandle CreateWorkFrame(const char* className, const std::string& title,
                                       const WindowPlacement& placement, const char* resourceName = nullptr);
// A frame beside a work window, owned by the main window, with its own
// menu (destroyed when the frame cannot be made) and its place record; the
// work window, its menu and accelerators stay as they are. The keys pressed
// in the frame go through the accelerator table named like its class, when
// the resources have one.
platform::WindowHandle CreateSideFrame(const char* className, const std::string& title, int placementRecord,
                                       platform::MenuHandle menu);
// The accelerator table of the side frame that holds the window, or
// kNoAccelerators; `frame` receives that frame.
platform::AcceleratorHandle SideFrameAccelerators(platform::WindowHandle window, platform::WindowHandle& frame);
// The side frames are disabled while a modal level is open and enabled
// again when it closes, as the work window is (frames destroyed meanwhile
// are forgotten).
void EnableSideFrames(bool enabled);
// Shows the frame restored at its record's place, maximised when the record
// says so, and paints it.
void ShowWorkFrameAtPlacement(platform::WindowHandle window, int placementRecord);
void ShowWorkFrameAtPlacement(platform::WindowHandle window, const WindowPlacement& placement);

}  // namespace services
