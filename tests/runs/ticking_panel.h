#pragma once
// A panel that keeps what was drawn and moves the fixed clock on by a
// millisecond (or the step given) for every text, so that a run polled
// headless for some milliseconds stops, at its next poll, after about as
// many texts.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/testing/clock.h"
#include "runs/panel_surface.h"
#include "tests/runs/recording_panel.h"

namespace runs_test {

class TickingPanel final : public runs::PanelSurface {
 public:
  explicit TickingPanel(std::uint32_t step = 1) : step_(step) { runs::UsePanelSurface(this); }
  ~TickingPanel() override { runs::UsePanelSurface(nullptr); }
  TickingPanel(const TickingPanel&) = delete;
  TickingPanel& operator=(const TickingPanel&) = delete;
  int Text(int column, int line, std::string_view text, int style, bool small) override {
    texts.push_back({std::string(text), column, line, style, small});
    platform::driver::AdvanceFixedClock(step_);
    return column + static_cast<int>(text.size());
  }
  void ClearBox(int, int, int, int) override {}
  void HorizontalLine(int) override {}
  int Columns() override { return 100; }
  std::vector<DrawnText> texts;

 private:
  std::uint32_t step_;
};

}  // namespace runs_test
