// Every work window of the main menu, opened on the sample school as a user
// opens it, takes two steps of its cursor (Down to the window part that has
// the keyboard focus). After each step, what the window shows on the screen
// must be what a fresh paint of it and of every window inside it shows: a
// line about the element or unit under the cursor (totals, counts, status)
// that kept the old element's values, or that was not asked to repaint, shows
// here. The walk says how many windows it judged and why it could not judge
// the others: a window that does not open, or one where a step changes
// nothing beyond the part that has the cursor (nothing there tells about the
// element, or the two elements read alike).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "model/model.h"
#include "model/records/element_record.h"
#include "platform/message.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/input.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/screen_capture.h"
#include "platform/window.h"
#include "screen_walks.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/substitution_fixture.h"

namespace {

using platform::Rect;
using platform::WindowHandle;
using platform::driver::ScreenCapture;

using apptest::WindowCommand;

// The windows that show tutors, co-tutors, teaching teams or absences, which
// the sample school has none of: walked again once it has them.
constexpr WindowCommand kTutorAndAbsenceWindows[] = {
    {"Asignar tutorías", 1121},
    {"Editar tutorías", 1122},
    {"Profesores comunes", 1156},
    {"Tutorías de grupos", 1157},
    {"Tutorías de profesores", 1158},
    {"Equipos docentes por asignaturas", 2781},
    {"Equipos docentes por profesores", 2782},
    {"Posibles errores de tutorías", 2783},
    {"Sustituciones", 1168},
};

// Gives the open school tutors and absences: the teachers abbreviated "TU..."
// tutor the groups in turn, the next teacher of each is its co-tutor, and the
// first teachers are away on two days of November 2024.
void GiveTutorsAndAbsences() {
  const int groups = model::ElementCount(model::kGroups);
  int tutored = 0;
  for (int t = 1; t < model::ElementCount(model::kTeachers) && tutored < groups; ++t) {
    if (std::memcmp(model::Abbreviation(model::TeacherRecord(t)), "TU", 2) != 0) continue;
    model::SetTutorGroup(t, tutored);
    if (t + 1 < model::ElementCount(model::kTeachers)) {
      model::SetTeacherCoTutorPlusOne(model::TeacherRecord(t + 1), 0, tutored + 1);
    }
    ++tutored;
  }
  fixtures::ClearSubstitutions();
  for (int t = 1; t <= 3; ++t) {
    fixtures::AddAbsence(fixtures::PackedDate(2024, 11, 11), t);
    fixtures::AddAbsence(fixtures::PackedDate(2024, 11, 12), t + 3);
  }
}

// Where two captures of one size differ, as text.
std::string DifferingArea(const ScreenCapture& a, const ScreenCapture& b) {
  Rect r{a.width, a.height, 0, 0};
  for (int y = 0; y < std::min(a.height, b.height); ++y) {
    for (int x = 0; x < std::min(a.width, b.width); ++x) {
      if (a.At({x, y}) == b.At({x, y})) continue;
      r = {std::min(r.left, x), std::min(r.top, y), std::max(r.right, x + 1), std::max(r.bottom, y + 1)};
    }
  }
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

// What opened in place of the window, and empties the record.
std::vector<std::string> DialogsShown(std::string& boxes) {
  std::vector<std::string> dialogs = platform::driver::UnscriptedDialogs();
  for (const auto& box : platform::driver::ShownMessageBoxes()) boxes += " message \"" + box.text + "\";";
  platform::driver::ClearDialogScripts();
  platform::driver::ClearShownMessageBoxes();
  return dialogs;
}

class InformationLinesWalkTest : public apptest::SampleSchoolWalk {
 protected:
  // Opens the window of the command; the dialogs that open first are
  // accepted (every row chosen) with their default button on the next try, until the window
  // opens or no new dialog shows. kNoWindow and the reason when no window
  // opened.
  WindowHandle Open(int command, std::string& why) {
    constexpr int kTries = 4;
    std::vector<std::string> accepted;
    std::string boxes;
    WindowHandle window = platform::kNoWindow;
    for (int attempt = 0; attempt < kTries && window == platform::kNoWindow; ++attempt) {
      platform::driver::ClearDialogScripts();
      platform::driver::ClearShownMessageBoxes();
      for (const std::string& dialog : accepted) {
        platform::driver::OnDialog(dialog, apptest::AcceptWithEveryRow);
      }
      window = apptest::OpenWorkWindow(main_, command);
      boxes.clear();
      const std::vector<std::string> shown = DialogsShown(boxes);
      if (shown.empty()) break;
      accepted.insert(accepted.end(), shown.begin(), shown.end());
    }
    if (window != platform::kNoWindow) return window;
    why = "it did not open;";
    for (const std::string& dialog : accepted) why += " dialog " + dialog + " (accepted);";
    why += boxes;
    return window;
  }

  // Two cursor steps in the open window. Empty when the window showed after
  // each what a fresh paint shows; else the fault or, in `unjudged`, why
  // the walk could not tell.
  static std::string StepAndCompare(WindowHandle window, int changingControl, std::string& unjudged) {
    const WindowHandle changing = changingControl != 0 ? platform::ChildById(window, changingControl) : platform::kNoWindow;
    const Rect changingArea = changing != platform::kNoWindow ? apptest::AreaIn(window, changing) : Rect{};
    std::string fault;
    bool changed = false;
    for (int step = 1; step <= 2 && fault.empty(); ++step) {
      WindowHandle pane = platform::FocusedWindow();
      if (!apptest::PartOfWindow(window, pane)) pane = window;
      const ScreenCapture before = apptest::Without(platform::driver::CaptureContents(window), changingArea);
      platform::driver::PressKey(pane, platform::key::kDown);
      const ScreenCapture shown = apptest::Without(platform::driver::CaptureContents(window), changingArea);
      const ScreenCapture fresh = apptest::Without(platform::driver::RenderedContents(window), changingArea);
      if (before.Empty()) {
        unjudged = "it shows nothing";
        return {};
      }
      const Rect paneArea = pane != window ? apptest::AreaIn(window, pane) : Rect{};
      changed = changed || !platform::driver::SameCapture(apptest::Without(before, paneArea), apptest::Without(fresh, paneArea));
      const int stale = platform::driver::DifferingPixels(shown, fresh);
      if (stale > 0) {
        fault = "after cursor step " + std::to_string(step) + ", " + std::to_string(stale) + " pixels in " +
                DifferingArea(shown, fresh) + " still show what a fresh paint replaces";
      }
    }
    if (fault.empty() && !changed) unjudged = "a cursor step changes nothing beyond the part that has the cursor";
    return fault;
  }

  // Opens each window of the table, steps its cursor and compares; prints
  // how many it judged and why not the others; fails on what it found.
  void Walk(std::span<const WindowCommand> windows, int leastJudged) {
    std::vector<std::string> faults;
    std::vector<std::string> unjudged;
    int judged = 0;
    for (const WindowCommand& w : windows) {
      const std::string where = std::string(w.name) + " (" + std::to_string(w.command) + ")";
      std::string why;
      const WindowHandle window = Open(w.command, why);
      std::string fault;
      if (window != platform::kNoWindow) fault = StepAndCompare(window, w.changingControl, why);
      if (!why.empty()) {
        unjudged.push_back(where + ": " + why);
      } else {
        ++judged;
        if (!fault.empty()) faults.push_back(where + ": " + fault);
      }
      platform::driver::ClearDialogScripts();
      platform::driver::ClearShownMessageBoxes();
    }
    std::printf("information-line walk: judged %d of %zu work windows\n", judged, windows.size());
    for (const std::string& line : unjudged) std::printf("  not judged: %s\n", line.c_str());
    std::string all;
    for (const std::string& fault : faults) all += fault + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
    EXPECT_GE(judged, leastJudged);
  }
};

TEST_F(InformationLinesWalkTest, ACursorStepRepaintsWhatTellsAboutTheNewElement) { Walk(apptest::WorkWindows(), 8); }

TEST_F(InformationLinesWalkTest, ACursorStepRepaintsWhatTellsAboutTheNewTutorOrAbsence) {
  GiveTutorsAndAbsences();
  Walk(kTutorAndAbsenceWindows, 5);
}

}  // namespace
