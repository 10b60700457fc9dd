/*
 * Turns the computed summary of the shared totals into lines of text, without changing any figure.
 * PreferenceSummaryLines puts the averages and estimated hours first, then a proportion line and a
 * count below the share for each view that has something to show. Proportion lines build on the
 * view's caption, which in turn builds on its percentage. ComputePreferenceTotals has to run
 * first; with an empty summary only the three opening lines appear, holding zeros.
 */
#include "reports/preference_totals_summary.h"

#include <cstdint>

#include "model/model.h"
#include "reports/preference_totals.h"
#include "services/message_boxes.h"
#include "services/numbers.h"

namespace reports {
namespace {

constexpr int kStrTotalsRowLabels = 575;  // "GrupAulaProf"
constexpr int kStrTeachers = 517;
constexpr int kStrMarkAverage = 4557;  // "Media de ?: "
constexpr int kStrSummaryTotal = 904;
constexpr int kStrEstimate = 4523;
constexpr int kStrEstimatedHours = 4524;
constexpr int kStrFirstProportion = 4525;
constexpr int kStrSummaryBelowShare = 4528;
constexpr const char* kMarks = "?!N";

std::string Hundredths(std::int64_t value) { return services::FormatHundredths(static_cast<int>(value)); }

// The percentage of the view's pair and each estimated hour count's share.
std::string ProportionLine(int view) {
  // The pair must hold at least one hour, since the division has no guard here;
  // PreferenceSummaryLines tests this before calling. For 18 hours and a pair of 60 and 40, 18 *
  // 40 * 100 / 100 = 720 hundredths, or 7.2 hours.
  const PreferenceSummary& s = PreferenceTotalsState().summary;
  const std::int64_t first = s.pairs[static_cast<std::size_t>(2 * view)];
  const std::int64_t second = s.pairs[static_cast<std::size_t>(2 * view + 1)];
  std::string line = ShareViewCaption(view);
  for (const int hours : s.estimatedHours) line += " - " + Hundredths(hours * second * 100 / (first + second));
  return line;
}

void AddBelowShare(std::vector<SummaryLine>& lines, int view) {
  const int below = PreferenceTotalsState().summary.belowShare[static_cast<std::size_t>(view)];
  if (below > 0) lines.push_back({1, services::LoadResString(kStrSummaryBelowShare), std::to_string(below)});
}

}  // namespace

std::int64_t PairPercentHundredths(int view) {
  const PreferenceSummary& s = PreferenceTotalsState().summary;
  const std::int64_t first = s.pairs[static_cast<std::size_t>(2 * view)];
  const std::int64_t second = s.pairs[static_cast<std::size_t>(2 * view + 1)];
  // Truncates: 1 hour in 3 gives 3333, that is 33.33 per cent.
  return first + second < 1 ? 0 : second * 10000 / (first + second);
}

std::string ShareViewCaption(int view) {
  // The views' captions are consecutive strings, starting at kStrFirstProportion.
  return services::LoadResString(kStrFirstProportion + view) + Hundredths(PairPercentHundredths(view)) + "%";
}

std::string TotalsRowLabel(int kind) {
  // Cuts a fixed width of 4 bytes, so kind 1 starts at byte 4 and gives "Aula". A translated
  // string must keep three labels of 4 bytes each.
  return services::LoadResString(kStrTotalsRowLabels).substr(static_cast<std::size_t>(4 * kind), 4);
}

std::vector<SummaryLine> PreferenceSummaryLines() {
  const PreferenceSummary& s = PreferenceTotalsState().summary;
  const bool twoHalves = model::DayTables().dayHalfCount == 2;
  std::vector<SummaryLine> lines;
  lines.push_back({0, services::LoadResString(kStrTeachers), ""});
  std::string averages;
  int total = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    std::string label = services::LoadResString(kStrMarkAverage);
    const std::size_t at = label.find('?');
    // One string serves the three averages: its "?" is replaced by the mark concerned. A label
    // without "?" is used unchanged.
    if (at != std::string::npos) label[at] = kMarks[i];
    averages += label + Hundredths(s.markAverages[i]) + " - ";
    total += s.markAverages[i];
  }
  lines.push_back({1, averages + services::LoadResString(kStrSummaryTotal) + Hundredths(total), ""});
  std::string estimate = services::LoadResString(kStrEstimate);
  for (std::size_t i = 0; i < s.estimatedHours.size(); ++i) {
    estimate += (i > 0 ? " - " : "") + std::to_string(s.estimatedHours[i]) + services::LoadResString(kStrEstimatedHours);
  }
  lines.push_back({2, estimate, ""});
  // Without afternoon hours from mixed groups there is no proportion to show for view 0.
  if (twoHalves && s.pairs[1] > 0 && s.pairs[0] + s.pairs[1] > 0) lines.push_back({1, ProportionLine(0), ""});
  AddBelowShare(lines, 0);
  for (int w = 1; w <= (twoHalves ? 2 : 1); ++w) {
    // Also protects ProportionLine from dividing by zero. View w reads pairs 2w and 2w + 1, so the
    // afternoon extremes use 4 and 5.
    if (s.pairs[static_cast<std::size_t>(2 * w)] + s.pairs[static_cast<std::size_t>(2 * w + 1)] <= 0) continue;
    // The afternoon extremes are shown only when some group has its free cells in the afternoon
    // alone.
    if (w == 2 && HasAfternoonOnlyGroup() == 0) continue;
    lines.push_back({1, ProportionLine(w), ""});
    AddBelowShare(lines, w);
  }
  return lines;
}

}  // namespace reports
