#include "platform/testing/recording_canvas.h"

#include "platform/internal/canvas_state.h"

namespace platform::driver {

RecordingCanvas::RecordingCanvas(int width, int height)
    : bitmap_(width, height), texts_(std::make_shared<std::vector<DrawnText>>()), canvas_(CanvasOnBitmap(bitmap_)) {
  Canvas::State& state = canvas_.state();
  std::shared_ptr<std::vector<DrawnText>> texts = texts_;
  state.onText = [texts, &state](const Rect& rect, std::string_view text) {
    texts->push_back(DrawnText{std::string(text), rect, state.textColour, state.backColour});
  };
}

std::vector<DrawnText> RecordingCanvas::Containing(const std::string& piece) const {
  std::vector<DrawnText> found;
  for (const DrawnText& t : *texts_) {
    if (t.text.find(piece) != std::string::npos) found.push_back(t);
  }
  return found;
}

}  // namespace platform::driver
