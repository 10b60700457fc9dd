#pragma once
// The menu commands of the timetable view that its frame and its list child
// both handle, and the view's own command id.

namespace views {

constexpr int kViewCommand = 1149;

enum ViewCommand {
  kPrint = 1921, kClose = 1922, kExit = 1059, kChooseFirst = 1926, kChooseLast = 1929, kNext = 1930,
  kPrevious = 1931, kNextBar = 930, kPreviousBar = 931, kFreeFirst = 1941, kFreeLast = 1943, kOptions = 1936,
  kTextColours = 1737, kFont = 1937, kZoomIn = 1938, kZoomOut = 1939, kZoomDialog = 1940, kNotes = 1354,
};

// Whether a command of the view's menu or keys reaches an action.
bool TimetableViewCommandBuilt(int id);

}  // namespace views
