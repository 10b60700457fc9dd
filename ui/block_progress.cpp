/*
 * Paints the label and number of a block straight on the main window's client area.
 * DrawBlockNumberLabel has to run before DrawBlockNumber, since it measures the label and stores
 * where the number starts; until then that position is 0 and the number would cover the label. The
 * window does not remember what is drawn here, so RedrawBlockProgress draws both parts again after
 * a repaint.
 */
#include "ui/block_progress.h"

#include <functional>
#include <string>

#include "model/model.h"
#include "platform/canvas.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"

namespace ui {
namespace {

constexpr int kBlockNumberLabel = 577;  // "Bloque nº: "
constexpr int kProgressLine = 17;
constexpr int kNumberWidth = 5;

struct BlockProgressState {
  int numberX = 0;  // where the number goes: after the label and one character
};

BlockProgressState& ProgressState() {
  static BlockProgressState state;
  return state;
}

// A canvas on the main window's client area in the screen font and the
// window colours; none when there is no main window.
bool WithMainCanvas(const std::function<void(platform::Canvas&, int lineHeight)>& draw) {
  // Without a main window the draw function is not called; the functions below ignore the false
  // result and simply draw nothing.
  const platform::WindowHandle main = services::ShellState().mainWindow;
  if (main == platform::kNoWindow || !platform::WindowExists(main)) return false;
  platform::Canvas canvas = platform::WindowCanvas(main);
  canvas.SelectFont(services::ShellState().fonts.listFont);
  canvas.SetTextColour(platform::SystemColour(platform::SysColour::WindowText));
  canvas.SetBackColour(platform::SystemColour(platform::SysColour::Window));
  canvas.SetBackMode(platform::BackMode::Opaque);
  draw(canvas, canvas.Metrics().height);
  return true;
}

}  // namespace

void DrawBlockNumberLabel() {
  WithMainCanvas([](platform::Canvas& canvas, int lineHeight) {
    const std::string label = services::LoadResString(kBlockNumberLabel);
    canvas.TextOut(0, kProgressLine * lineHeight, label);
    // A label 70 pixels wide in a font averaging 7 per character puts the number at x = 77.
    ProgressState().numberX = canvas.TextExtent(label).width + canvas.Metrics().averageWidth;
  });
}

void DrawBlockNumber(int block) {
  WithMainCanvas([block](platform::Canvas& canvas, int lineHeight) {
    std::string text = std::to_string(block);
    if (text.size() < kNumberWidth) text.append(kNumberWidth - text.size(), ' ');
    const int x = ProgressState().numberX;
    const int y = kProgressLine * lineHeight;
    // The box is five average characters wide and is cleared before the text, so a short number
    // leaves no digits of a longer one behind.
    platform::Rect box{x, y, x + kNumberWidth * canvas.Metrics().averageWidth, y + lineHeight};
    canvas.FillRect(box, platform::SolidBrush(platform::SystemColour(platform::SysColour::Window)));
    canvas.DrawText(box, text, platform::kTextLeft | platform::kTextSingleLine | platform::kTextNoPrefix);
  });
}

void RedrawBlockProgress() {
  DrawBlockNumberLabel();
  const int block = model::CurrentBlockNumber();
  if (model::IsValidBlock(block)) DrawBlockNumber(block);
}

}  // namespace ui
