/*
 * Turns a run of consecutive menu command ids into scroll messages for a window. One table gives
 * the bar, the scroll code and the direction of each command, and both the enabling and the
 * execution look it up by the id's distance from the first command. Both also ask the same helper
 * whether the bar has any room to scroll.
 */
#include "services/scroll_commands.h"

#include "platform/menu.h"
#include "platform/message.h"
#include "platform/window.h"

namespace services {
namespace {

using platform::ScrollBarKind;
using platform::ScrollCode;

struct ScrollCommand {
  ScrollBarKind bar;
  ScrollCode code;
  bool forward;  // enabled below the maximum, else above 0
};
// The order must follow the command ids: 1096 - 1094 = 2 picks vertical LineUp.
constexpr ScrollCommand kCommands[] = {
    {ScrollBarKind::Horizontal, ScrollCode::LineUp, false},  {ScrollBarKind::Horizontal, ScrollCode::LineDown, true},
    {ScrollBarKind::Vertical, ScrollCode::LineUp, false},    {ScrollBarKind::Vertical, ScrollCode::LineDown, true},
    {ScrollBarKind::Vertical, ScrollCode::Top, false},       {ScrollBarKind::Vertical, ScrollCode::Bottom, true}};

// The last position of a bar (0: the window does not scroll that way).
int LastPosition(const platform::ScrollBarState& s) {
  // With a page size, scrolling ends when the last page fills the window: minimum 0, maximum 99
  // and page 10 give 90. The result is returned as a distance from the minimum.
  const int last = s.page > 0 ? s.maximum - s.page + 1 : s.maximum;
  return last > s.minimum ? last - s.minimum : 0;
}

}  // namespace

void EnableScrollCommands(platform::MenuHandle menu, platform::WindowHandle window) {
  for (int command = kFirstScrollCommand; command <= kLastScrollCommand; ++command) {
    const ScrollCommand& c = kCommands[command - kFirstScrollCommand];
    const platform::ScrollBarState s = platform::ScrollBarOf(window, c.bar);
    const int last = LastPosition(s);
    // Measured from the minimum, like last, so that the two can be compared.
    const int at = s.position - s.minimum;
    const bool enabled = last > 0 && (c.forward ? at < last : at > 0);
    platform::EnableMenuItem(menu, platform::MenuItemRef::Id(command),
                             enabled ? platform::ItemEnable::Enabled : platform::ItemEnable::Grey);
  }
}

int DoScrollCommand(int command, platform::WindowHandle window) {
  if (command < kFirstScrollCommand || command > kLastScrollCommand) return 0;
  const ScrollCommand& c = kCommands[command - kFirstScrollCommand];
  // The command is still reported as handled when the bar has nowhere to go; only the message is
  // left out.
  if (LastPosition(platform::ScrollBarOf(window, c.bar)) == 0) return 1;
  platform::Message m;
  m.id = c.bar == ScrollBarKind::Vertical ? platform::Msg::VScroll : platform::Msg::HScroll;
  m.window = window;
  m.scrollCode = c.code;
  platform::SendMsg(window, m);
  return 1;
}

}  // namespace services
