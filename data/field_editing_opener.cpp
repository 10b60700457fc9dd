// A Ctrl+click on a field's caption edits that field for many elements: the
// field editor by selection lists the kind's elements with the field's
// values, its caret on the current element, whose cell editor the data
// window asks to open at once.
#include "data/data.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "editors/editors.h"
#include "editors/field_availability.h"
#include "platform/window.h"

namespace data {

int CaptionPositionAt(platform::Point point) {
  const DataWindowState& w = DataWindow();
  for (int j = 0; j < DataFieldCount(w.kind); ++j) {
    const int code = DataFieldCode(w.kind, j);
    const platform::Rect& caption = w.captions[static_cast<std::size_t>(j)];
    if (platform::ChildById(w.window, code) != platform::kNoWindow && caption.Contains(point)) return j;
  }
  return -1;
}

bool EditFieldAtCaption(platform::Point point) {
  const DataWindowState& w = DataWindow();
  const int position = CaptionPositionAt(point);
  if (position < 0) return false;
  const int code = DataFieldCode(w.kind, position);
  if (editors::IsFieldUnavailable(w.kind, code) || w.currentElement < 0) return true;
  editors::EditAtOnceRequest() = w.currentElement;
  editors::EditFieldBySelection(w.window, w.kind, code, w.currentElement);
  editors::EditAtOnceRequest() = -1;
  RefreshDataWindow(true);
  return true;
}

}  // namespace data
