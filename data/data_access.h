#pragma once
// Short ways to the data window's state and to the timetable's header that
// many files of the window use.
#include <cstdint>

#include "data/data_state.h"
#include "data/data_window.h"
#include "model/records/model_state.h"
#include "platform/types.h"

namespace data {

inline DataWindowState& W() { return DataWindow(); }
// The element kind the window shows, and the window.
inline int Kind() { return DataWindow().kind; }
inline platform::WindowHandle Window() { return DataWindow().window; }

// Whether a command on the selection, or on the current element when there
// is none, takes the element.
inline bool IsSelectedOrCurrent(int element) {
  return IsElementSelected(element) || element == DataWindow().currentElement;
}

// The timetable's header bytes (list cursors, sort keys and flags).
inline std::uint8_t* Header() { return model::Model().header.data(); }

// The window placement record of the kind's data window.
inline int PlacementRecord(int kind) { return kind + 1; }

}  // namespace data
