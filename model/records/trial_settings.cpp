#include "model/records/trial_settings.h"

#include <cstdint>

#include "model/records/model_header.h"
#include "model/records/model_state.h"
#include "services/byte_fields.h"

namespace model {
namespace {

constexpr int kStageOffset = kTrialSettingsOffset;
constexpr int kStepOffset = kTrialSettingsOffset + 4;
constexpr int kOptionOffset = kTrialSettingsOffset + 8;

std::uint8_t* At(int offset) { return Model().header.data() + offset; }

}  // namespace

int TrialResumeStage() { return services::ReadI32(At(kStageOffset)); }
int TrialResumeStep() { return services::ReadI32(At(kStepOffset)); }

void SetTrialResumePoint(int stage, int step) {
  services::WriteI32(At(kStageOffset), stage);
  services::WriteI32(At(kStepOffset), step);
}

int TrialOptionWord() { return services::ReadI32(At(kOptionOffset)); }
void SetTrialOptionWord(int word) { services::WriteI32(At(kOptionOffset), word); }

bool IsTrialStageSelected(int stage) {
  return stage >= kFirstTrialStage && stage <= kLastTrialStage &&
         (TrialOptionWord() & (1 << (stage - kFirstTrialStage))) != 0;
}

}  // namespace model
