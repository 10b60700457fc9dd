#include "runs/run_poll.h"

#include <vector>

#include "generator/generator.h"
#include "platform/message.h"
#include "platform/msgbox.h"
#include "platform/os.h"
#include "platform/pump.h"
#include "platform/window.h"
#include "runs/conditions_list.h"
#include "runs/panel_clicks.h"
#include "runs/panel_tips.h"
#include "runs/run_panel.h"
#include "runs/run_keys.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/polling.h"
#include "services/shell_state.h"

namespace runs {
namespace {

constexpr std::uint32_t kDepthRefreshMilliseconds = 100;
constexpr int kStrEscapePressed = 71;
constexpr int kStrCancelPressed = 72;
constexpr int kStopQuestionStyle = services::kStyleQuestion | services::kStyleSecondDefault;
// While set, another long analysis lets cancel skip its current element:
// the run stops without the question.
constexpr std::uint32_t kStopWithoutQuestion = 0x400;

// The menu command of each run mode, whose help topic F1 opens.
constexpr int kModeCommands[] = {0, 1125, 1126, 1127, 1128, 1129, 1131, 1133, 1119};

bool ConfirmStop(int question) {
  if ((services::ShellState().programFlags & kStopWithoutQuestion) != 0) return true;
  return services::AskYesNoById(question, kStopQuestionStyle) == platform::kAnswerYes;
}

void OpenRunHelp() {
  const int mode = generator::Run().runMode;
  if (mode < 1 || mode > 8) return;
  services::ShellState().helpContextId = kModeCommands[mode];
  services::OpenHelpTopic(kModeCommands[mode]);
}

bool OnMainWindow(const platform::PumpInput& input) { return input.window == services::ShellState().mainWindow; }

// A key the conditions list window does not keep for itself.
void ConditionsListKey(const platform::PumpInput& input) {
  if (input.kind != platform::PumpInput::Kind::Key) return;
  switch (input.key) {
    case platform::key::kEscape:
    case platform::key::kF4: HideConditionsList(); return;
    case platform::key::kTab: platform::ActivateWindow(services::ShellState().mainWindow); return;
    case platform::key::kF2: SearchConditionsList(input.modifiers); return;
    default: return;
  }
}

// 1 when the input asks to stop and the user confirms. Every key press
// (auto-repeats included) counts for the step of a held value key, every
// release starts it again.
int Handle(const platform::PumpInput& input) {
  using Kind = platform::PumpInput::Kind;
  if (input.kind == Kind::MouseMove) {
    if (OnMainWindow(input)) ShowPanelItemHelp(TipAsk::MouseMove, input.point);
    return 0;
  }
  HideClickedPanelItemHelp();
  if ((input.kind == Kind::Key || input.kind == Kind::KeyUp) && input.window != platform::kNoWindow &&
      input.window == services::ShellState().twoListWindow) {
    ConditionsListKey(input);
    return 0;
  }
  switch (input.kind) {
    case Kind::ButtonClick: return ConfirmStop(kStrCancelPressed) ? 1 : 0;
    case Kind::KeyUp: generator::Run().keyStepCounter = 0; return 0;
    case Kind::LeftPress:
      if (OnMainWindow(input)) HandlePanelClick(input.point, input.modifiers);
      return 0;
    case Kind::RightPress:
      // On an item its tip; anywhere else on the panel the conditions list.
      if (OnMainWindow(input) && !ShowPanelItemHelp(TipAsk::RightClick, input.point)) ToggleConditionsList();
      return 0;
    case Kind::Key:
    case Kind::MouseMove: break;
  }
  ++generator::Run().keyStepCounter;
  switch (input.key) {
    case platform::key::kEscape: return ConfirmStop(kStrEscapePressed) ? 1 : 0;
    case platform::key::kF1: OpenRunHelp(); return 0;
    case platform::key::kF4: ToggleConditionsList(); return 0;
    case platform::key::kTab: FocusConditionsList(); return 0;
    default: HandleRunKey(input.key, input.modifiers); return 0;
  }
}

struct HeadlessRun {
  bool on = false;
  std::uint32_t start = 0;
  std::uint32_t milliseconds = 0;
  void (*watch)() = nullptr;
};

// The search depth changes at every step of the change search; drawing it
// each time would cost the search much of its speed, so the poll draws it
// when it has changed, at most every tenth of a second.
void RefreshSearchDepth() {
  static std::uint32_t drawnAt = 0;
  const generator::RunState& run = generator::Run();
  if (run.searchDepth < 0 || run.searchDepth == run.searchDepthShown) return;
  const std::uint32_t now = platform::TickCount();
  if (now - drawnAt < kDepthRefreshMilliseconds) return;
  drawnAt = now;
  DrawSearchDepth();
}

HeadlessRun& Headless() {
  static HeadlessRun run;
  return run;
}

}  // namespace

void RunHeadlessFor(std::uint32_t milliseconds, void (*watch)()) {
  Headless() = {true, platform::TickCount(), milliseconds, watch};
}

void EndHeadlessRun() { Headless() = HeadlessRun{}; }

int PollGeneratorRun() {
  const HeadlessRun& headless = Headless();
  if (headless.on) {
    if (headless.watch) headless.watch();
    return platform::TickCount() - headless.start >= headless.milliseconds ? 1 : 0;
  }
  const std::vector<platform::PumpInput> inputs = platform::PumpLongWork();
  TickPanelItemHelp();
  RefreshSearchDepth();
  for (const platform::PumpInput& input : inputs) {
    if (Handle(input) != 0) return 1;
  }
  return 0;
}

void PollOrStop() {
  if (PollGeneratorRun() != 0) throw services::RunStopped{};
}

}  // namespace runs
