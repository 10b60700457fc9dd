#pragma once
// The data window as the element editors see it: the element and the field
// they edit, the redisplay after a change, its held selection and its
// preference pane. The data window puts itself in place when its classes
// are registered; until then no data window is open: the target has no
// window, the counts are 0 and the rest does nothing.
#include <cstdint>

#include "platform/types.h"

namespace editors {

// What the field editor edits: the window, its kind, the current element
// and the current field.
struct FieldEditTarget {
  platform::WindowHandle window = platform::kNoWindow;  // none open: kNoWindow
  int kind = 0;
  int element = -1;        // the current element, -1 none
  int firstEditable = 0;   // 1 for rooms and teachers
  int fieldPosition = 0;   // of the current field in the kind's field list
  bool singleElement = false;
};

// The copies of the preference pane's grid and of its counts record that a
// cell editor works on.
struct PaneGridCopies {
  std::uint8_t* grid = nullptr;
  std::uint8_t* counts = nullptr;
  int countRecord = -1;
};

class DataWindowHost {
 public:
  virtual ~DataWindowHost() = default;
  // The open data window, kNoWindow when none.
  virtual platform::WindowHandle DataWindowHandle() { return platform::kNoWindow; }
  virtual FieldEditTarget CurrentFieldEditTarget() { return {}; }
  // Makes the field current; the captions are redrawn when it changed.
  virtual void MakeFieldCurrent(int) {}
  // The focus goes back to the element list (to the window itself in the
  // single-element window).
  virtual void ReturnFocusToList() {}
  // Shows the current element's value of the field (0: of every field).
  virtual void RedisplayField(int) {}
  // Makes the current element current again: list, counters and fields.
  virtual void RedisplayCurrentElement() {}
  virtual void RepaintDataWindow() {}
  // The code button beside the code field follows the kind's code pool and
  // the administration codes.
  virtual void UpdateCodeButton() {}
  virtual PaneGridCopies PreferencePaneCopies() { return {}; }
  virtual void RepaintPreferencePane() {}
  // The totals lines of an element of the window's kind under its preference
  // grid (draw 0: nothing drawn); the mask: bit 0 something highlighted, bit 2
  // its units do not fit the available cells.
  virtual int DescribeElementUse(int, int) { return 0; }
  // The held selection of the window: its count (0 none) and its test.
  virtual int SelectedElementCount() { return 0; }
  virtual bool IsElementSelected(int) { return false; }
  // Selects the current element when it is not and ends the held selection.
  virtual void SyncListCursor() {}
  // Makes an element of the window's kind current; negative: none.
  virtual void SetCurrentElement(int) {}
  // The free-cell counts of a preference grid in the window's status texts.
  virtual void ShowFreeCellCounts(const std::uint8_t*) {}
  // Makes the accelerator table of the window's kind the work window's.
  virtual void LoadDataWindowAccelerators() {}
  // The elements related to the marked ones (k as the data window's
  // "Relacionados"), combined with its selection; negative when cancelled.
  virtual int FlagElementsRelatedTo(int) { return 0; }
};

// The host in place: the data window once it registered, else one with no
// window.
DataWindowHost& DataWindow();
void SetDataWindowHost(DataWindowHost* host);

}  // namespace editors
