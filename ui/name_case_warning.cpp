// "NombresMayMin": the names of elements whose upper and lower case look
// mistaken, two at most per kind, before the user goes on.
#include <array>
#include <string>

#include "model/model.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/data_warnings.h"
#include "ui/name_case.h"

namespace ui {
namespace {

using platform::WindowHandle;

// Item ids run in steps of kPerKind from here, so the second finding of kind 3 goes to item 200 +
// 2 * 3 + 1 = 207.
constexpr int kFirstLine = 200;
constexpr int kNameCaseSilenceBox = 106;
constexpr int kKinds = 4;
constexpr int kPerKind = 2;

using Findings = std::array<std::array<int, kPerKind>, kKinds>;
// Kept outside the dialog because the procedure receives nothing but the message; FindOddNames
// must fill it before the dialog opens.
Findings& Found() {
  static Findings found;
  return found;
}

// Up to two positions per kind whose names break the kind's style.
bool FindOddNames() {
  bool any = false;
  for (int kind = 0; kind < kKinds; ++kind) {
    std::array<int, kPerKind>& found = Found()[static_cast<std::size_t>(kind)];
    int first = -1;
    found[0] = FindNameWithOddCase(kind, -1, &first);
    // The second search goes on from the first find. As the search is cyclic, a kind with a single
    // odd name finds that same position again, and the next line drops it so that it is not listed
    // twice.
    found[1] = found[0] < 0 ? -1 : FindNameWithOddCase(kind, found[0], &first);
    if (found[1] == found[0]) found[1] = -1;
    any = any || found[0] >= 0;
  }
  return any;
}

std::string Description(int kind, int position) {
  char text[400] = {};
  model::DescribeElement(model::ElementAtOrderPosition(kind, position), kind, text);
  return platform::Utf8From1252(text);
}

std::intptr_t NameCaseProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create:
      services::CentreDialog(m.window);
      for (int kind = 0; kind < kKinds; ++kind) {
        for (int i = 0; i < kPerKind; ++i) {
          const int position = Found()[static_cast<std::size_t>(kind)][static_cast<std::size_t>(i)];
          // A position of -1 leaves its line of the dialog as the template has it.
          if (position >= 0) platform::SetItemText(m.window, kFirstLine + kPerKind * kind + i, Description(kind, position));
        }
      }
      return 1;
    case platform::Msg::Command:
      if (m.commandId == 1) {
        // The silence box is stored on this path alone; leaving with command 2 discards whatever
        // the user ticked.
        SetDataWarningSilenced(kWarnNameCase, services::IsItemChecked(m.window, kNameCaseSilenceBox));
        platform::EndDialog(m.window, 0);
        return 1;
      }
      if (m.commandId == 2) {
        platform::EndDialog(m.window, -1);
        return 1;
      }
      return 0;
    default: return 0;
  }
}

}  // namespace

// Returns 0 to go on and -1 to stop. A silenced warning skips the search altogether, and any
// dialog result other than 0 counts as a stop.
int WarnNameCase() {
  if (DataWarningSilenced(kWarnNameCase) || !FindOddNames()) return 0;
  const services::ShellStateData& shell = services::ShellState();
  const WindowHandle owner = shell.workWindow != platform::kNoWindow ? shell.workWindow : shell.mainWindow;
  return services::RunDialogInModalLevel("NombresMayMin", owner, NameCaseProcedure) == 0 ? 0 : -1;
}

}  // namespace ui
