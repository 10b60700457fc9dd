// The opening of the tutorships window: the data source, the table of
// tutorships built (with its kinds dialog and warnings), the automatic
// assignment when asked, the recount, and the window titled by its source.
#include "tutorships/tutorships_window.h"

#include <string>

#include "model/model.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "tutorships/grid_window.h"
#include "tutorships/tutorship_table.h"
#include "ui/colour_schemes.h"
#include "ui/owner_draw.h"

namespace tutorships {
namespace {


std::string TutorshipsWindowTitle() {
  char label[64] = {};
  model::AppendBlocksUnitsLabel(label);
  return services::LoadResString(kStrTutorshipsTitle) + platform::Utf8From1252(label);
}

platform::WindowHandle FailTutorshipsOpening() {
  ui::DeleteCurrentBrush();
  ReleaseGridWindowTables();
  return platform::kNoWindow;
}

}  // namespace

platform::WindowHandle OpenTutorshipsWindow(bool assignAutomatically) {
  if (!RegisterGridWindowClasses()) return platform::kNoWindow;
  GridWindow() = GridWindowState{};
  GridWindow().mode = kTutorshipsMode;
  const int source = PrepareGridWindow(false);
  if (source == 0) return FailTutorshipsOpening();
  const auto viewFlags = static_cast<std::uint8_t>(services::pref::Byte(kPrefTutorshipsView) | kSortPending);
  ui::SelectColourTable(services::pref::Byte(kPrefTutorshipsColours) & 3);
  if (BuildTutorshipTable(source, viewFlags) == 0) return FailTutorshipsOpening();
  if (assignAutomatically && AssignTutorsAutomatically(services::ShellState().mainWindow) == 0) return FailTutorshipsOpening();
  RecountTutorships();
  SyncGridOrders();
  const platform::WindowHandle w = CreateGridWindow(TutorshipsWindowTitle());
  if (w == platform::kNoWindow) return FailTutorshipsOpening();
  return w;
}

}  // namespace tutorships
