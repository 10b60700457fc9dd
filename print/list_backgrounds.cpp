/*
 * Keeps two row colours in the shell's preference bytes. The chooser and the swatch go through
 * ListBackground and SetListBackground, so they work with real colours while the stored bytes hold
 * the complement.
 */
#include "print/list_backgrounds.h"

#include <array>

#include "platform/dialog.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "ui/owner_draw.h"

namespace print {
namespace {

constexpr std::uint32_t kBackgroundColourBits = 0xFFFFFF;

// Just the lowest bit of the slot counts, so slots 0, 2 and 4 share the first four bytes.
std::uint8_t* BackgroundBytes(int slot) {
  return services::ShellState().preferences.data() + services::pref::kListBackgroundColours + 4 * (slot & 1);
}

}  // namespace

// The mask drops the top byte that the flip fills: a stored 0x0000FF gives 0xFFFF00.
std::uint32_t ListBackground(int slot) { return ~services::ReadU32(BackgroundBytes(slot)) & kBackgroundColourBits; }

void SetListBackground(int slot, std::uint32_t colour) {
  services::WriteU32(BackgroundBytes(slot), ~colour & kBackgroundColourBits);
}

void ChooseListBackground(platform::WindowHandle dialog, int slot, int buttonId) {
  std::array<std::uint32_t, 1> colour = {ListBackground(slot)};
  if (ui::ChooseColourForSlot(0, dialog, colour) == 0) return;
  SetListBackground(slot, colour[0]);
  platform::InvalidateWindow(platform::DialogItem(dialog, buttonId));
}

void DrawListBackgroundButton(const platform::DrawItemInfo& item, int slot) { ui::DrawColourSwatch(item, ListBackground(slot)); }

}  // namespace print
