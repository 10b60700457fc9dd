/*
 * Keeps no copy of the trial settings: every access goes straight to three adjacent 32-bit
 * integers in the model header.
 */
#include "model/records/trial_settings.h"

#include <cstdint>

#include "model/records/header_offsets.h"
#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "services/byte_fields.h"

namespace model {
namespace {

constexpr int kStageOffset = kTrialSettingsOffset;
constexpr int kStepOffset = kTrialSettingsOffset + 4;
constexpr int kOptionOffset = kTrialSettingsOffset + 8;

}  // namespace

int TrialResumeStage() { return services::ReadI32(HeaderAt(kStageOffset)); }
int TrialResumeStep() { return services::ReadI32(HeaderAt(kStepOffset)); }

void SetTrialResumePoint(int stage, int step) {
  services::WriteI32(HeaderAt(kStageOffset), stage);
  services::WriteI32(HeaderAt(kStepOffset), step);
}

int TrialOptionWord() { return services::ReadI32(HeaderAt(kOptionOffset)); }
void SetTrialOptionWord(int word) { services::WriteI32(HeaderAt(kOptionOffset), word); }

bool IsTrialStageSelected(int stage) {
  // The range test comes first so that the shift stays within 0..12: stage -7 tests bit 0, stage 5
  // bit 12. Other stages count as not selected.
  return stage >= kFirstTrialStage && stage <= kLastTrialStage &&
         (TrialOptionWord() & (1 << (stage - kFirstTrialStage))) != 0;
}

}  // namespace model
