/*
 * Stops a command whose data are missing, with one error box for the first lack found. The block
 * and unit checks run the subject and group check first, so a timetable with none of these reports
 * the subjects alone. The rest handles the centre name, which CentreName converts from code page
 * 1252 to UTF-8 for the blank-name question and the window title.
 */
#include "app/data_guards.h"

#include <string>

#include "platform/text1252.h"
#include "services/centre_name.h"
#include "services/message_boxes.h"
#include "services/shell_state.h"
#include "model/records/model_header.h"
#include "platform/window.h"

namespace app {
namespace {

constexpr int kStrNoSubjects = 192;
constexpr int kStrNoGroups = 321;
constexpr int kStrNoBlocksNorUnits = 322;
constexpr int kStrNoBlocks = 320;
constexpr int kStrNoUnits = 262;
constexpr int kStrBlankCentreName = 85;

bool Fail(int id) {
  services::ShowErrorById(id);
  return false;
}

}  // namespace

std::string CentreName() { return platform::Utf8From1252(services::CentreName()); }

bool RequireSubjectsAndGroups() {
  if (model::ElementCount(model::kCountSubjects) <= 0) return Fail(kStrNoSubjects);
  if (model::ElementCount(model::kCountGroups) <= 0) return Fail(kStrNoGroups);
  return true;
}

bool RequireBlocksOrUnits() {
  if (!RequireSubjectsAndGroups()) return false;
  // Refuses only when both counts are zero: 0 units and 3 blocks pass.
  if (model::UnitCount() <= 0 && model::BlockCount() <= 0) return Fail(kStrNoBlocksNorUnits);
  return true;
}

bool RequireBlocks() {
  if (!RequireSubjectsAndGroups()) return false;
  if (model::BlockCount() <= 0) return Fail(kStrNoBlocks);
  return true;
}

bool RequireUnits() {
  if (!RequireSubjectsAndGroups()) return false;
  if (model::UnitCount() <= 0) return Fail(kStrNoUnits);
  return true;
}

bool ConfirmBlankCentreName() {
  if (!CentreName().empty()) return true;
  return services::AskContinueById(kStrBlankCentreName, ' ') == platform::kAnswerYes;
}

void UpdateMainTitle() {
  const std::string centre = CentreName();
  // A blank name leaves the window title as it stands.
  if (centre.empty()) return;
  platform::SetWindowTitle(services::ShellState().mainWindow, services::LoadResString(kStrProgramTitle) + " - " + centre);
}

}  // namespace app
