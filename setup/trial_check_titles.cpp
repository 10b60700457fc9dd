#include "setup/trial_check_titles.h"

#include "model/model.h"
#include "model/records/trial_settings.h"

namespace setup {
namespace {

// The first title string of each data stage, -7 .. -2.
constexpr int kCheckTitleBase[] = {15000, 15050, 15100, 15150, 15200, 15300};
// String 15305 is the block and unit warning of the units that only fit in
// recess periods: the last check of the blocks and units stage takes 15306.
constexpr int kTakenCheckTitle = 15305;
constexpr int kLastDataStage = -2;

}  // namespace

int TrialCheckTitleId(int stage, int check) {
  if (stage < model::kFirstTrialStage || stage > kLastDataStage || check < 0) return 0;
  const int id = kCheckTitleBase[stage - model::kFirstTrialStage] + check;
  return id >= kTakenCheckTitle && stage == kLastDataStage ? id + 1 : id;
}

}  // namespace setup
