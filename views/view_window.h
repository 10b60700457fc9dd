#pragma once
// The child of the timetable view that paints the timetable and scrolls it,
// and what the frame asks of it.
#include "platform/message.h"
#include "platform/types.h"
#include "platform/window.h"

namespace views {

bool RegisterViewListClass();
platform::WindowHandle CreateViewList(platform::WindowHandle frame, int id);
// A scroll of one bar as the bar itself would do it (position for the
// thumb codes).
void ScrollView(platform::ScrollBarKind bar, platform::ScrollCode code, int position);

}  // namespace views
