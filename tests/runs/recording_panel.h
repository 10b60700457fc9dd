#pragma once
// A run panel surface that keeps what was drawn: texts with their column,
// line and style, and the cleared boxes.
#include <string>
#include <string_view>
#include <vector>

#include "runs/panel_surface.h"

namespace runs_test {

struct DrawnText {
  std::string text;
  int column;
  int line;
  int style;
  bool small;
};

class RecordingPanel final : public runs::PanelSurface {
 public:
  explicit RecordingPanel(int columns = 100) : columns_(columns) { runs::UsePanelSurface(this); }
  ~RecordingPanel() override { runs::UsePanelSurface(nullptr); }
  RecordingPanel(const RecordingPanel&) = delete;
  RecordingPanel& operator=(const RecordingPanel&) = delete;

  int Text(int column, int line, std::string_view text, int style, bool small) override {
    texts.push_back({std::string(text), column, line, style, small});
    return column + static_cast<int>(text.size());
  }
  void ClearBox(int column, int line, int columns, int halfLines) override {
    ++clearedBoxes;
    boxes.push_back({column, line, columns, halfLines});
  }
  void HorizontalLine(int) override {}
  int Columns() override { return columns_; }

  // The first text drawn that starts with the given one; null when none.
  const DrawnText* Find(std::string_view start) const {
    for (const DrawnText& t : texts) {
      if (t.text.rfind(start, 0) == 0) return &t;
    }
    return nullptr;
  }

  struct Box {
    int column, line, columns, halfLines;
  };
  std::vector<DrawnText> texts;
  int clearedBoxes = 0;
  std::vector<Box> boxes;

 private:
  int columns_;
};

}  // namespace runs_test
