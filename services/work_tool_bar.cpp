/*
 * Builds a work window's tool bar and keeps two preference bytes, one for showing the bar and one
 * for its tips, in step with it. Creation applies both bytes to the new bar; the toggles flip a
 * byte first and then apply it, so the stored byte decides what the user sees. The functions keep
 * no state of their own, and callers pass the same bar handle and byte offsets each time.
 */
#include "services/work_tool_bar.h"

#include <vector>

#include "platform/controls.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"

namespace services {
namespace {

constexpr std::size_t kTipLimit = 78;

// Any nonzero byte counts as on, and a flip writes only 0 or 1: a stored 5 becomes 0, then 1.
bool PreferenceOn(int offset) { return pref::Byte(offset) != 0; }
void FlipPreference(int offset) { pref::SetByte(offset, PreferenceOn(offset) ? 0 : 1); }

}  // namespace

platform::WindowHandle CreateWorkToolBar(platform::WindowHandle window, int id, std::string_view strip,
                                         std::span<const WorkToolButton> buttons, int shownPreference,
                                         int tipsPreference) {
  std::vector<platform::ToolButton> made;
  for (const WorkToolButton& b : buttons) made.push_back({b.image, b.command, true});
  const platform::WindowHandle bar = platform::CreateToolBar(window, id, strip, made, true);
  if (bar == platform::kNoWindow) {
    pref::SetByte(shownPreference, 0);
    pref::SetByte(tipsPreference, 0);
    return bar;
  }
  platform::ShowWindowAs(bar, PreferenceOn(shownPreference) ? platform::ShowMode::ShowNoActivate : platform::ShowMode::Hide);
  platform::ActivateToolBarTips(bar, PreferenceOn(tipsPreference));
  return bar;
}

std::string WorkToolTip(std::span<const WorkToolButton> buttons, int command) {
  for (const WorkToolButton& b : buttons) {
    // Separators carry command 0, so a request for 0 must not match one and load its tip.
    if (b.command != command || command == 0) continue;
    std::string text = LoadResString(b.tip);
    if (text.size() > kTipLimit) text.resize(kTipLimit);
    return text;
  }
  return {};
}

void ToggleWorkToolBar(platform::WindowHandle bar, int shownPreference) {
  // Without a bar the byte stays as it is, cleared by the failed creation.
  if (bar == platform::kNoWindow) return;
  FlipPreference(shownPreference);
  platform::ShowWindowAs(bar, PreferenceOn(shownPreference) ? platform::ShowMode::ShowNoActivate : platform::ShowMode::Hide);
}

bool WorkToolBarShown(platform::WindowHandle bar, int shownPreference) {
  return bar != platform::kNoWindow && PreferenceOn(shownPreference);
}

void ToggleWorkToolBarTips(platform::WindowHandle bar, int tipsPreference) {
  if (bar == platform::kNoWindow) return;
  FlipPreference(tipsPreference);
  platform::ActivateToolBarTips(bar, PreferenceOn(tipsPreference));
}

}  // namespace services
