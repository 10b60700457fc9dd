/*
 * Turns a trial stage and step into the two texts of the run panel and draws them. The stage
 * decides how the step number is read: as a check, a cluster index, a packed set of groups or a
 * display position in an element list. Drawing stores the pair as the resume point first, even
 * when the step has no text.
 */
#include "runs/trial_panel.h"

#include <algorithm>

#include "model/model.h"
#include "model/records/trial_settings.h"
#include "platform/text1252.h"
#include "runs/panel_surface.h"
#include "runs/run_panel.h"
#include "services/message_boxes.h"
#include "setup/trial_check_titles.h"

namespace runs {
namespace {

// Stages can be negative, so ids run below this base too: stage -1 takes 14986.
constexpr int kStageTitleBase = 14987;
constexpr int kGroupSetsStage = 4;
constexpr int kMeetingsStage = 5;
constexpr int kTitleLine = 17;
constexpr int kTrialPanelWidth = 100;
constexpr char kClusterLabel[] = "SegIncDes: ";
// The titles of the cell-type checks name a letter type ("a", "A", ...).
constexpr int kLetterTitles[] = {15054, 15055, 15056};

std::string NameAt(int kind, int position) {
  const int element = model::ElementAtOrderPosition(kind, position);
  const std::uint8_t* name = model::Name(model::ElementRecordAt(kind, element));
  std::string bytes(reinterpret_cast<const char*>(name), model::kNameLength);
  // A name that fills its whole field has no terminator and is kept entire.
  bytes.erase(std::find(bytes.begin(), bytes.end(), '\0'), bytes.end());
  return platform::Utf8From1252(bytes);
}

// Up to four groups packed as display position + 1, highest byte first.
std::string GroupSetText(int step) {
  const int groups = model::ElementCountOfKind(model::kGroups);
  std::string text;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const int p = (static_cast<unsigned>(step) >> shift) & 0xFF;
    // A zero byte ends the set, which is why positions are packed plus one: 0x01030000 gives
    // positions 0 and 2, joined by a hyphen.
    if (p < 1 || p > groups) break;
    char code[16] = {};
    model::FormatCodeLevel(model::kGroups, model::ElementAtOrderPosition(model::kGroups, p - 1), code);
    std::string part = platform::Utf8From1252(code);
    // For an all-blank code the search gives npos, which plus one wraps to 0 and erases
    // everything.
    part.erase(part.find_last_not_of(' ') + 1);
    if (!text.empty()) text += "-";
    text += part;
  }
  return text;
}

}  // namespace

std::string TrialStageTitle(int stage) { return services::LoadResString(kStageTitleBase + stage); }

std::string TrialStepText(int stage, int step) {
  if (stage < kImpossibleUnitsStage) {
    const int id = setup::TrialCheckTitleId(stage, step);
    std::string title = services::LoadResString(id);
    if (std::find(std::begin(kLetterTitles), std::end(kLetterTitles), id) != std::end(kLetterTitles)) {
      std::replace(title.begin(), title.end(), '1', 'a');
    }
    return title;
  }
  if (stage == kImpossibleUnitsStage) return {};
  if (stage == kClusterStage) return kClusterLabel + std::to_string(step + 1);
  if (stage == kGroupSetsStage) return GroupSetText(step);
  // The remaining stage numbers serve directly as element kinds; the meetings stage steps through
  // groups.
  const int kind = stage == kMeetingsStage ? model::kGroups : stage;
  if (step < 0 || step >= model::ElementCountOfKind(kind)) return {};
  return NameAt(kind, step);
}

void ShowTrialStageOnPanel(int stage, int step) {
  // Drawn before the range check, so the time line is refreshed for an unlisted stage too.
  DrawTimeLine(kClockLine, 0, 0);
  if (stage < model::kFirstTrialStage || stage > model::kLastTrialStage) return;
  model::SetTrialResumePoint(stage, step);
  Panel().ClearBox(0, kTitleLine, kTrialPanelWidth, 2);
  Panel().Text(0, kTitleLine, TrialStageTitle(stage) + (stage == kImpossibleUnitsStage ? "" : ":"), kStyleNormal,
               false);
  // Cleared even when no text follows, or the previous step's text would stay.
  Panel().ClearBox(0, kStepLine, kTrialPanelWidth, 2);
  const std::string text = TrialStepText(stage, step);
  if (!text.empty()) Panel().Text(0, kStepLine, text, kStyleNormal, false);
}

}  // namespace runs
