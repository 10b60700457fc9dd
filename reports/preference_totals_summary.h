#pragma once
// The lines under the grid of the totals of preferences, on screen and on
// paper: the teachers' mark averages, the estimated weekly hours, the
// shares of afternoon and extreme classes, and how many teachers keep
// fewer blank cells than their share.
#include <cstdint>
#include <string>
#include <vector>

namespace reports {

struct SummaryLine {
  int linesBefore = 1;      // lines down from the previous one
  std::string text;         // UTF-8
  std::string highlighted;  // drawn after the text in the highlight colours
};

std::vector<SummaryLine> PreferenceSummaryLines();

// "Grup", "Aula" or "Prof": the label of a row kind.
std::string TotalsRowLabel(int kind);

// The view's share of the pair (second over both), in hundredths of a per
// cent, 0 when the pair holds no hour.
std::int64_t PairPercentHundredths(int view);
// The caption of a view: its proportion string and the percentage.
std::string ShareViewCaption(int view);

}  // namespace reports
