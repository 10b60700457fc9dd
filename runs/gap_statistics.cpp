/*
 * Turns one record of the gap scoreboard into three labelled figures on a panel line. The slot
 * picks a pair of words: a total, and a packed word holding the worst figure above the number of
 * teachers who have it. The same slot decides whether the hour or the minute labels apply. Labels
 * and values are drawn by separate calls, so the values can be redrawn alone.
 */
#include "runs/gap_statistics.h"

#include <string>

#include "generator/generator.h"
#include "model/model.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"

namespace runs {
namespace {

constexpr int kStrGapLabels = 755;  // "Huec:MáxH:NºPr:Min.:MáxM:NºPr:"
constexpr int kLabelChars = 5;
constexpr int kFieldColumns = 12;
constexpr int kValuesOffset = 5;
constexpr int kTotalWidth = 6;
constexpr int kWorstWidth = 3;
constexpr std::uint32_t kNotScored = 0xFFFFFFFF;

struct SlotRecord {
  std::uint32_t total = kNotScored;
  std::uint32_t packed = kNotScored;
};

// An unknown slot yields a record with both words unscored, which is drawn as dashes.
SlotRecord RecordOf(int slot) {
  const model::GapScoreboard& s = model::Working().placement.gapScoreboard;
  switch (slot) {
    case kGapSlotCurrent: return {s.total, s.packed};
    case kGapSlotMinimumOne: return {s.minimumOneTotal, s.minimumOnePacked};
    case kGapSlotMinimumTwo: return {s.minimumTwoTotal, s.minimumTwoPacked};
    case kGapSlotMinimumThree: return {s.minimumThreeTotal, s.minimumThreeExcess};
    case kGapSlotLastScored: return {s.byTypeTotal, s.byTypeExcess};
    default: return {};
  }
}

// Minimum III and the last scoring keep the hour labels even while gaps count in minutes.
bool CountsMinutes(int slot) { return slot <= kGapSlotMinimumTwo && generator::Run().gapsInMinutes; }

// The label of field i (0..2): a 5-character piece of the labels string.
std::string Label(int slot, int i) {
  const std::string labels = platform::Cp1252FromUtf8(services::LoadResString(kStrGapLabels));
  // The minute labels follow the three hour labels, so field 1 in minutes starts at (3 + 1) * 5 =
  // 20. The cut is made in code page 1252, where á and º take one byte each; in UTF-8 the offsets
  // would drift.
  const std::size_t first = static_cast<std::size_t>(((CountsMinutes(slot) ? 3 : 0) + i) * kLabelChars);
  return first < labels.size() ? platform::Utf8From1252(labels.substr(first, kLabelChars)) : std::string();
}

void Boxed(PanelSurface& surface, int column, int line, int width, const std::string& text) {
  surface.ClearBox(column, line, width, 2);
  surface.Text(column, line, text, kStyleNormal, false);
}

}  // namespace

void DrawGapLabels(PanelSurface& surface, int column, int line, int slot) {
  for (int i = 0; i < 3; ++i) surface.Text(column + i * kFieldColumns, line, Label(slot, i), kStyleNormal, false);
}

void DrawGapValues(PanelSurface& surface, int column, int line, int slot) {
  const SlotRecord r = RecordOf(slot);
  // One unscored word is enough to show all three fields as dashes, since the unscored mark would
  // otherwise print as a huge number.
  const bool scored = r.total != kNotScored && r.packed != kNotScored;
  const auto text = [scored](std::uint32_t value) { return scored ? std::to_string(value) : std::string("--"); };
  Boxed(surface, column, line, kTotalWidth, text(r.total));
  // The worst figure sits above bit 20 and the teacher count in the low 20 bits: 3145733 is 3 *
  // 1048576 + 5, shown as 3 and 5.
  Boxed(surface, column + kFieldColumns, line, kWorstWidth, text(r.packed >> 20));
  surface.Text(column + 2 * kFieldColumns, line, text(r.packed & 0xFFFFF), kStyleNormal, false);
}

void DrawGapStatistics(PanelSurface& surface, int column, int line, int slot) {
  DrawGapLabels(surface, column, line, slot);
  DrawGapValues(surface, column + kValuesOffset, line, slot);
}

}  // namespace runs
