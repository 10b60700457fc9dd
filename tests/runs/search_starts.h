#pragma once
// A run panel that notes every start of a change search: each start draws
// the search's clock when its second has changed, so the panel moves the
// fixed clock on by a second whenever it sees the seconds drawn, and the
// next start draws them again. It keeps the step check level at each start.
#include <string_view>
#include <vector>

#include "generator/generator.h"
#include "platform/testing/clock.h"
#include "runs/panel_surface.h"

namespace runs_test {

class SearchStarts final : public runs::PanelSurface {
 public:
  SearchStarts() {
    platform::driver::SetFixedClock({}, 1000);
    runs::UsePanelSurface(this);
  }
  ~SearchStarts() override {
    runs::UsePanelSurface(nullptr);
    platform::driver::ReleaseFixedClock();
  }
  SearchStarts(const SearchStarts&) = delete;
  SearchStarts& operator=(const SearchStarts&) = delete;

  int Text(int column, int line, std::string_view, int, bool) override {
    // The seconds of the clock: (25, 21), or (72, 15) while gaps are removed.
    if ((line == 21 && column == 25) || (line == 15 && column == 72)) {
      levels.push_back(generator::Run().placingLevel);
      platform::driver::AdvanceFixedClock(1000);
    }
    return column;
  }
  void ClearBox(int, int, int, int) override {}
  void HorizontalLine(int) override {}
  int Columns() override { return 120; }

  int Count() const { return static_cast<int>(levels.size()); }
  std::vector<int> levels;
};

}  // namespace runs_test
