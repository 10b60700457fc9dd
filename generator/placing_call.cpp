/*
 * Turns broken conditions into mask bits for one placement: a refusal also raises bit 0, the level
 * decides whether an excess counts, and a relaxed preference draws on the run's credit.
 */
#include "generator/placing_call.h"

#include "generator/condition_account.h"
#include "generator/level_rule.h"
#include "generator/run_state.h"
#include "model/model.h"
#include "model/records/condition_words.h"

namespace generator {
namespace {

constexpr int kSeveralPreferencesPerUnit = 0x800;  // word 29 bit 11

}  // namespace

void SetCondition(PlacingCall& call, int bit) {
  if (bit < 32) {
    call.word0 |= 1u << bit;
  } else {
    // Bit 70 gives word 70 / 32 - 1 = 1 and bit 70 % 32 = 6, the seventh bit of the second global
    // word.
    model::Working().base.violatedConditionWords[bit / 32 - 1] |= 1u << (bit % 32);
  }
}

void SetConditionOf(PlacingCall& call, int bit, int kind, int element) {
  if (bit >= 32) return SetGlobalCondition(bit, kind, element);
  SetCondition(call, bit);
  RecordConditionElement(bit, kind, element);
}

void Refuse(PlacingCall& call, int bit, int kind, int element) {
  call.word0 |= 1u;
  SetConditionOf(call, bit, kind, element);
}

bool Enforced(const PlacingCall& call, int word, int excess) {
  switch (RespectAt(call.level, word)) {
    case Respect::kFull: return excess > 0;
    // One over the limit is tolerated here: an excess of 1 passes, 2 is enforced.
    case Respect::kRelaxed: return excess > 1;
    case Respect::kNone: break;
  }
  return false;
}

void ChargeKind(PlacingCall& call, int kind) {
  RunState& run = Run();
  const int bit = 1 << kind;
  if ((run.relaxedKind & bit) == 0 || (call.chargedKinds & bit) != 0) return;
  call.chargedKinds |= bit;
  if (model::Condition(model::kWordRemovalWithoutDraw) & kSeveralPreferencesPerUnit) return;
  if (--run.relaxCredit < 0) call.word0 |= 1u;
}

}  // namespace generator
