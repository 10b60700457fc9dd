#pragma once
// A run panel that throws the user's confirmed stop at the n-th text drawn
// while a run is in progress (0: never), as the poll does between steps;
// drawn from inside a step, it stops the run in the middle of a move.
#include <string_view>

#include "generator/generator.h"
#include "runs/panel_surface.h"
#include "services/polling.h"

namespace runs_test {

class StopAtText final : public runs::PanelSurface {
 public:
  explicit StopAtText(int stopAt) : stopAt_(stopAt) {}
  int Text(int column, int, std::string_view, int, bool) override {
    if (generator::Run().runMode != 0 && ++texts_ == stopAt_) throw services::RunStopped{};
    return column;
  }
  void ClearBox(int, int, int, int) override {}
  void HorizontalLine(int) override {}
  int Columns() override { return 100; }

 private:
  int stopAt_;
  int texts_ = 0;
};

}  // namespace runs_test
