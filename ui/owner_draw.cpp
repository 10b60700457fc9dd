// Colour pairs by style, numbers in cells, the selection frame, the
// contrast pen and the colour chooser of one slot.
#include "ui/owner_draw.h"

#include <array>
#include <optional>
#include <string>

#include "files/files.h"
#include "services/byte_fields.h"
#include "ui/colour_schemes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "platform/choosers.h"

namespace ui {
namespace {


// Byte position of the custom colours in the settings. ChooseColourForSlot reads and writes the
// same 64-byte block there, four bytes to a colour, so the position and the block size must stay
// the same in both directions.
constexpr std::int64_t kCustomColoursOffset = 6707;

// An empty saved means that no contrast pen is in use. There is one state for all canvases, so a
// selection must be restored on the canvas it was made on before another canvas can get the pen.
struct ContrastPenState {
  std::optional<platform::Pen> saved;
};

ContrastPenState& PenState() {
  static ContrastPenState state;
  return state;
}

void DrawNumberText(platform::Canvas& canvas, const platform::Rect& rect, const std::string& text, unsigned align) {
  platform::Rect r = rect;
  canvas.DrawText(r, text, align | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix);
}

}  // namespace


// The text is brought to exactly widthInCharacters characters: 7 in a width of 3 becomes the digit
// and two blanks, while 12345 keeps only its leading 123. A width of zero or less draws nothing.
void DrawNumberPadded(platform::Canvas& canvas, int x, int y, std::uint32_t number, int widthInCharacters) {
  if (widthInCharacters <= 0) return;
  std::string text = std::to_string(number);
  text.resize(static_cast<std::size_t>(widthInCharacters), ' ');
  canvas.TextOut(x, y, text);
}

void DrawNumberLeft(platform::Canvas& canvas, const platform::Rect& rect, std::uint32_t number) {
  DrawNumberText(canvas, rect, std::to_string(number), platform::kTextLeft);
}

void DrawNumberCentred(platform::Canvas& canvas, const platform::Rect& rect, std::uint32_t number) {
  DrawNumberText(canvas, rect, std::to_string(number), platform::kTextCentre);
}

void DrawNumberRight(platform::Canvas& canvas, const platform::Rect& rect, std::uint32_t number) {
  DrawNumberText(canvas, rect, std::to_string(number), platform::kTextRight);
}

// Takes an int so that a negative value keeps its sign: -3 is drawn as -3, where the unsigned
// variants would show 4294967293.
void DrawNumberCentredSigned(platform::Canvas& canvas, const platform::Rect& rect, int number) {
  DrawNumberText(canvas, rect, std::to_string(number), platform::kTextCentre);
}

// For a rectangle 10, 10, 50, 30 the black lines run on 10, 10, 50, 30 and 11, 11, 49, 29, and the
// white one on 9, 9, 51, 31. The white line therefore lies outside the rectangle, on pixels of the
// neighbouring cells. A disabled item gets no frame.
void DrawSelectionFrame(platform::Canvas& canvas, const platform::Rect& rect, unsigned itemState) {
  if ((itemState & platform::itemstate::kDisabled) != 0) return;
  const platform::Brush black = platform::StockBrushOf(platform::StockBrush::Black);
  canvas.FrameRect(rect, black);
  canvas.FrameRect({rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom + 1},
                   platform::StockBrushOf(platform::StockBrush::White));
  canvas.FrameRect({rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1}, black);
}

void DeleteCurrentBrush() { ForgetCurrentColourBrush(); }

// Switches to the white pen only when the window colour is black, where black lines would vanish.
// True means that this call made the switch and its caller has to restore. A nested call gets
// false and so leaves the restoring to the outer one.
bool SelectContrastPen(platform::Canvas& canvas) {
  if (PenState().saved || platform::SystemColour(platform::SysColour::Window) != 0) return false;
  PenState().saved = canvas.SelectPen(platform::StockPenOf(platform::StockPen::White));
  return true;
}

void RestoreContrastPen(platform::Canvas& canvas) {
  if (!PenState().saved) return;
  canvas.SelectPen(*PenState().saved);
  // Emptying saved is what allows the next SelectContrastPen to switch again.
  PenState().saved.reset();
}

// Returns 0 without storing a colour when the settings can't be read, the slot is out of range,
// the user cancels or the colour stays the same.
int ChooseColourForSlot(int slot, platform::WindowHandle owner, std::span<std::uint32_t> table) {
  std::array<std::uint8_t, 64> customBytes{};
  if (!files::ReadSettings(kCustomColoursOffset, customBytes)) return 0;
  platform::CustomColours custom{};
  for (std::size_t i = 0; i < custom.size(); ++i) custom[i] = services::ReadU32(&customBytes[4 * i]);
  const platform::CustomColours before = custom;
  const bool inTable = slot >= 0 && slot < static_cast<int>(table.size());
  std::uint8_t* setSlot = nullptr;
  if (!inTable) {
    // Slots past the table count on into the active colour set: with a table of 64, slot 70 gives
    // 4 * 6 = 24, so bytes 24 to 27. For a negative slot the result is meaningless, and the test
    // below rejects it before it is used.
    const std::size_t at = 4 * static_cast<std::size_t>(slot - static_cast<int>(table.size()));
    if (slot < 0 || at + 4 > services::ShellState().activeColourSet.size()) return 0;
    setSlot = &services::ShellState().activeColourSet[at];
  }
  const std::uint32_t initial = inTable ? table[static_cast<std::size_t>(slot)] : services::ReadU32(setSlot);
  // The modal state is left before the result is looked at, so a cancelled choice leaves it too.
  services::EnterModalState();
  const std::optional<platform::ColourRef> chosen = platform::ChooseColour(owner, initial, custom);
  services::LeaveModalState();
  if (!chosen) return 0;
  // Changed custom colours are saved even if the chosen colour equals the old one, which is why
  // this comes before that comparison. A cancelled chooser has already returned and saves nothing.
  if (custom != before) {
    for (std::size_t i = 0; i < custom.size(); ++i) services::WriteU32(&customBytes[4 * i], custom[i]);
    files::WriteSettings(kCustomColoursOffset, customBytes);
  }
  if (*chosen == initial) return 0;
  if (inTable) {
    table[static_cast<std::size_t>(slot)] = *chosen;
  } else {
    services::WriteU32(setSlot, *chosen);
  }
  return 1;
}

int EditColourTableSlot(int table, int slot, platform::WindowHandle owner) {
  auto& bytes = services::ShellState().colourTables;
  // Only the low two bits of table count, so 5 means table 1. With 64 entries to a table, table 2
  // starts at byte 4 * 64 * 2 = 512.
  const std::size_t base = 4 * kColourTableEntries * static_cast<std::size_t>(table & 3);
  std::array<std::uint32_t, kColourTableEntries> entries{};
  for (std::size_t i = 0; i < entries.size(); ++i) entries[i] = services::ReadU32(&bytes[base + 4 * i]);
  // The chooser works on the unpacked copy, so the shared bytes of the table stay untouched until
  // a new colour is confirmed.
  if (ChooseColourForSlot(slot, owner, entries) == 0) return 0;
  for (std::size_t i = 0; i < entries.size(); ++i) services::WriteU32(&bytes[base + 4 * i], entries[i]);
  files::SaveColourValues();
  return 1;
}

void DrawColourSwatch(const platform::DrawItemInfo& item, platform::ColourRef colour) {
  if (item.canvas == nullptr) return;
  platform::Canvas& canvas = *item.canvas;
  const platform::Rect r = item.rect;
  const platform::Brush shadow = platform::SolidBrush(platform::SystemColour(platform::SysColour::ButtonShadow));
  const platform::Brush light = platform::SolidBrush(platform::SystemColour(platform::SysColour::Light3D));
  canvas.FillRect(r, platform::SolidBrush(colour));
  canvas.FillRect({r.left, r.top, r.right, r.top + 1}, shadow);
  canvas.FillRect({r.left, r.top, r.left + 1, r.bottom}, shadow);
  // The light lines come after the shadow lines and so take the top right and bottom left corner
  // pixels.
  canvas.FillRect({r.left, r.bottom - 1, r.right, r.bottom}, light);
  canvas.FillRect({r.right - 1, r.top, r.right, r.bottom}, light);
  if ((item.state & platform::itemstate::kFocus) != 0) canvas.DrawFocusRect({r.left + 3, r.top + 3, r.right - 3, r.bottom - 3});
}

}  // namespace ui
