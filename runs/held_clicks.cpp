/*
 * Repeats a change to a value for as long as the primary button stays down, with a fixed wait
 * between changes and a growing step. RepeatWhileHeld is the loop under all the other entry
 * points; they differ in interval, step rule and limits. The run parameter functions pass it a
 * callback built on MoveValue, which reads the stored field, clamps the new value, writes it and
 * redraws the item. The loop runs inside the call, so the caller gets control back only after the
 * release or a change that returned false.
 */
#include "runs/held_clicks.h"

#include <algorithm>
#include <cstdint>

#include "platform/message.h"
#include "platform/os.h"
#include "platform/pump.h"
#include "runs/panel_input.h"
#include "runs/panel_items.h"
#include "runs/panel_surface.h"

namespace runs {
namespace {

using files::RunInt;

constexpr int kItemInterval = 200;
constexpr int kFieldInterval = 100;

bool Lowering(unsigned modifiers) { return (modifiers & platform::mod::kControl) != 0; }

// The fields whose -1 means "no limit".
bool MayBeUnlimited(RunInt field) {
  return field == RunInt::ImplicatedUnitsTries || field == RunInt::RelatedGroupsTries ||
         field == RunInt::RelatedUnitsTries || field == RunInt::DayHourUnitsTries ||
         field == RunInt::PossibleCellUnitsTries;
}

// A stored value moved by step within low .. high; false when it stayed.
template <typename Read, typename Write>
bool MoveValue(Read read, Write write, int step, unsigned modifiers, int low, int high, int item) {
  const int before = read();
  // Clamping shortens the last step instead of refusing it: 999990 plus a step of 16 with high
  // 999999 gives 999999. The next call then finds nothing to change and its false ends the
  // repeating.
  const int after = std::clamp(Lowering(modifiers) ? before - step : before + step, low, high);
  if (after == before) return false;
  write(after);
  DrawPanelItem(item, kStyleNormal);
  return true;
}

int OneMore(int step, int cap) { return std::min(step + 1, cap); }

}  // namespace

void RepeatWhileHeld(int interval, const std::function<int(int step, int repeats)>& nextStep,
                     const std::function<bool(int step)>& change) {
  int step = 1;
  if (!change(step)) return;
  for (int repeats = 1;; ++repeats) {
    platform::SleepMilliseconds(static_cast<std::uint32_t>(interval));
    // Tested after the wait, so a click shorter than the interval changes the value exactly once.
    if (!platform::PrimaryButtonHeld()) return;
    step = nextStep(step, repeats);
    if (!change(step)) return;
  }
}

void HoldItem(int cap, const std::function<bool(int step)>& change) {
  RepeatWhileHeld(kItemInterval, [cap](int step, int) { return OneMore(step, cap); }, change);
}

void AdjustRunParameterHeld(RunInt field, int item, unsigned modifiers) {
  const int low = MayBeUnlimited(field) ? -1 : 0;
  // The repeat count is added to the step, so a field that starts at 0 shows 1, 3, 7, 14, 25 on
  // successive changes.
  RepeatWhileHeld(
      kFieldInterval, [](int step, int repeats) { return std::min(step + repeats, 10000); },
      [&](int step) {
        return MoveValue([&] { return files::RunInt32(field); },
                         [&](int v) { files::SetRunInt(files::RunParameterSet(), field, v); }, step, modifiers, low,
                         kLargest, item);
      });
}

void AdjustRunParameterByteHeld(files::RunByte field, int item, int maximum, unsigned modifiers) {
  RepeatWhileHeld(
      kFieldInterval, [](int step, int) { return OneMore(step, 100); },
      [&](int step) {
        return MoveValue([&] { return files::RunInt8(field); },
                         [&](int v) { files::SetRunByte(files::RunParameterSet(), field, v); }, step, modifiers, 0,
                         maximum, item);
      });
}

void AdjustRunParameterWordHeld(files::RunShort field, int item, int maximum, unsigned modifiers) {
  RepeatWhileHeld(
      kFieldInterval, [](int step, int) { return OneMore(step, 1000); },
      [&](int step) {
        return MoveValue([&] { return files::RunInt16(field); },
                         [&](int v) { files::SetRunShort(files::RunParameterSet(), field, v); }, step, modifiers, 0,
                         maximum, item);
      });
}

}  // namespace runs
