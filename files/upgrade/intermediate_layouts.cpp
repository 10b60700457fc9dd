// Files of versions 11, 15, 16 and 17 written while those versions were being
// made have layouts of their own; such a file is recognised by measuring it
// whole by each of them, and repaired to the layout of its version byte.
#include <array>
#include <utility>

#include "files/timetable_layout.h"
#include "files/upgrade/upgrade_steps.h"

namespace files::upgrade {
namespace {

struct Repair {
  IntermediateLayout layout;
  UpgradeStep step;
};

constexpr std::array<Repair, 5> kRepairs = {{
    {IntermediateLayout::EarlyVersion11, CompleteEarlyVersion11},
    {IntermediateLayout::NarrowVersion11Periods, WidenVersion11PeriodTable},
    {IntermediateLayout::EarlyVersion15, CompleteEarlyVersion15},
    {IntermediateLayout::EarlyVersion16, WidenEarlyVersion16Teachers},
    {IntermediateLayout::EarlyVersion17, RepairEarlyVersion17},
}};

// Measuring corrects the list counts of an image only when it succeeds, so
// a layout that does not fit leaves the image as it was.
bool MeasuresAs(Bytes& image, const OldLayout& layout) {
  OldMeasure m;
  return MeasureOldLayout(image, layout, m) == 0;
}

}  // namespace

int RepairIntermediateLayout(Bytes& image) {
  if (image.size() < 2 || image[kKindOffset] != kTimetableKind) return 0;
  const int version = image[kVersionOffset];
  if (version < 7 || version > 18 || MeasuresAs(image, LayoutOfVersion(version))) return 0;
  for (const Repair& repair : kRepairs) {
    const OldLayout& layout = LayoutOfIntermediate(repair.layout);
    if (layout.version != version || !MeasuresAs(image, layout)) continue;
    Bytes repaired;
    if (const int fault = repair.step(image, repaired); fault != 0) return fault;
    image = std::move(repaired);
    return 0;
  }
  return 0;
}

}  // namespace files::upgrade
