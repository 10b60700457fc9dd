// Every text the program paints itself (the rows of its lists, the cells of
// its grids, its panels and owner-drawn controls, the labels and fields it
// colours), in the dialogs the screen walks open, in the main window and each
// work window of the main menu and in the popups and tips of the work
// windows, as a user sees them on the sample school with the colours the
// program starts with: each stands out from the colour behind it by a
// contrast ratio of at least 3:1. Greyed text, which a control shows while it
// takes no input, is left out by the control's state. The walk prints how
// many windows and texts it judged, which windows it could not reach and why,
// and the low contrasts the program shows on purpose.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/message.h"
#include "platform/testing/any_dialog_script.h"
#include "platform/testing/clock.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/painted_texts.h"
#include "model/lists/teacher_class_lists.h"
#include "model/model.h"
#include "platform/window.h"
#include "screen_walks.h"
#include "transient_cases.h"

namespace {

using platform::ColourRef;
using platform::WindowHandle;
using platform::driver::PaintedText;

constexpr double kLeastContrast = 3.0;

// The places that show rows or captions greyed on purpose, in grey text on
// the window's background, to say that they cannot be chosen or are done:
// there, and in those colours only, low contrast is what is meant.
struct GreyedOnPurpose {
  const char* where;  // as the walk names the dialog or window
  int control;        // the control that paints them; 0: the window itself
  const char* why;
};

const GreyedOnPurpose kGreyedOnPurpose[] = {
    {"dialog AsignaturasProGru", 200, "the classes that have a teacher now (assigned)"},
    {"dialog ELIJACLASEPRO0", 100, "the subjects whose classes all have a teacher (done)"},
    {"dialog ELIJACLASEPRO0", 200, "the groups whose classes all have a teacher (done)"},
    {"dialog ELIJAPROASI", 200, "the teachers who cannot take a pending class of the subject"},
    {"dialog ELIJAPROASIGRU0", 100, "the subjects whose classes all have a teacher (done)"},
    {"dialog ELIJAPROASIGRU0", 200, "the groups whose classes all have a teacher (done)"},
    {"dialog ELIJAPROGRUASI0", 100, "the subjects whose classes all have a teacher (done)"},
    {"dialog ELIJAPROGRUASI0", 200, "the groups whose classes all have a teacher (done)"},
    {"dialog ElijaAulaClase", 300, "the rooms the class may not take"},
    {"dialog SelDesdSeguUnidades", 200, "the units that cannot be taken: of the unit's own chain, split from it, or not valid"},
    {"window \"Grupos\"", 0, "the captions of the fields that do not apply to the kind"},
    {"window \"Profesores\"", 0, "the captions of the fields that do not apply to the kind"},
};

const GreyedOnPurpose* GreyedThere(const std::string& where, const PaintedText& t) {
  if (t.colour != platform::SystemColour(platform::SysColour::GreyText) ||
      t.fill != platform::SystemColour(platform::SysColour::Window)) {
    return nullptr;
  }
  for (const GreyedOnPurpose& g : kGreyedOnPurpose) {
    if (where == g.where && platform::WindowId(t.painter) == g.control) return &g;
  }
  return nullptr;
}

std::string Hex(ColourRef c) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", platform::RedOf(c), platform::GreenOf(c), platform::BlueOf(c));
  return text;
}

// What the walk found: the faults grouped by where and in which colours,
// each with the texts drawn so.
struct ContrastTally {
  std::set<std::string> judged;  // the windows and dialogs
  int texts = 0;
  int greyed = 0;   // in controls that take no input
  std::map<std::string, std::vector<std::string>> faults;
  std::map<const GreyedOnPurpose*, int> meant;
  std::vector<std::string> unreached;
};

void JudgeTexts(const std::string& where, WindowHandle window, ContrastTally& tally) {
  if (!tally.judged.insert(where).second) return;
  for (const PaintedText& t : platform::driver::RenderedTexts(window)) {
    if (!t.enabled) {
      ++tally.greyed;
      continue;
    }
    ++tally.texts;
    const double ratio = platform::driver::ContrastRatio(t.colour, t.fill);
    if (ratio >= kLeastContrast) continue;
    if (const GreyedOnPurpose* meant = GreyedThere(where, t)) {
      ++tally.meant[meant];
      continue;
    }
    char contrast[16];
    std::snprintf(contrast, sizeof contrast, "%.2f", ratio);
    const std::string painter = platform::ClassNameOf(t.painter) + " " + std::to_string(platform::WindowId(t.painter));
    tally.faults[where + ", " + painter + ": " + Hex(t.colour) + " on " + Hex(t.fill) + " (" + contrast + ":1)"].push_back(
        t.text);
  }
}

// A dialog that opens in front of what the walk waits for: judged, then
// accepted as a user who takes every element; one that keeps coming back
// (an answer the program asks again and again) is left with Escape.
void JudgeInFront(ContrastTally& tally) {
  constexpr int kAcceptedTimes = 3;
  auto accepted = std::make_shared<std::map<std::string, int>>();
  platform::driver::OnAnyDialog([&tally, accepted](platform::driver::DialogDriver& d) {
    const std::string name = d.TemplateName();
    JudgeTexts("dialog " + name, d.Handle(), tally);
    if (++(*accepted)[name] <= kAcceptedTimes) {
      apptest::AcceptWithEveryRow(d);
    } else {
      d.PressKey(platform::key::kEscape);
    }
  });
}

void JudgeDialogs(WindowHandle main, ContrastTally& tally) {
  std::set<std::string> done;
  for (const apptest::WalkedDialog& entry : apptest::WalkedDialogs()) {
    if (!done.insert(entry.name).second) continue;
    const std::string why = apptest::RunOnDialog(main, entry, [&](platform::driver::DialogDriver& d) {
      JudgeTexts(std::string("dialog ") + entry.name, d.Handle(), tally);
      d.PressKey(platform::key::kEscape);
    });
    if (!why.empty()) tally.unreached.push_back(std::string("dialog ") + entry.name + ": " + why);
  }
}

// The teachers' class lists of the sample school hold what its blocks give
// them: "Listas de clases de profesores" only says so. Classes of a subject
// given to a teacher beyond the blocks, for it to ask who loses them.
void GiveATeacherSurplusClasses() {
  constexpr int kSurplus = 3;
  if (model::BuildTeacherClassLists() != 1) return;
  for (int i = 0; i < kSurplus; ++i) model::InsertTeacherClassPair(1, 1, model::kUnassignedClass);
  model::ReleaseClassTeacherTables(0);
}

// Opens the work window of the command and judges it; "" when it opened,
// else what the command showed instead.
std::string JudgeWindow(WindowHandle main, const apptest::WindowCommand& command, ContrastTally& tally) {
  platform::driver::ClearDialogScripts();
  platform::driver::ClearShownMessageBoxes();
  JudgeInFront(tally);
  const WindowHandle window = apptest::OpenWorkWindow(main, command.command);
  if (window == platform::kNoWindow) return "it did not open; the command showed instead:" + apptest::ShownInstead();
  JudgeTexts(std::string("window \"") + command.name + "\"", window, tally);
  return "";
}

// Every work window; returns those that did not open.
std::vector<const apptest::WindowCommand*> JudgeWindows(WindowHandle main, ContrastTally& tally) {
  JudgeTexts("main window", main, tally);
  std::vector<const apptest::WindowCommand*> closed;
  for (const apptest::WindowCommand& command : apptest::WorkWindows()) {
    if (!JudgeWindow(main, command, tally).empty()) closed.push_back(&command);
  }
  platform::driver::ClearDialogScripts();
  apptest::CloseWorkWindow();
  return closed;
}

// The windows that did not open, once more after the school was given
// tutors and surplus classes; last, as it changes the school the other
// judges open.
void JudgeWithTutorsAndSurplus(WindowHandle main, const std::vector<const apptest::WindowCommand*>& closed,
                     ContrastTally& tally) {
  apptest::GiveTheSchoolTutors();
  GiveATeacherSurplusClasses();
  for (const apptest::WindowCommand* command : closed) {
    // "Posibles errores de tutorías" and "Listas de clases de profesores"
    // show what they find in a dialog, judged as it opens, in place of a
    // window.
    const std::size_t judgedBefore = tally.judged.size();
    const std::string why = JudgeWindow(main, *command, tally);
    if (!why.empty() && tally.judged.size() == judgedBefore) tally.unreached.push_back(std::string("window \"") + command->name + "\" (with tutors and surplus classes): " + why);
  }
  platform::driver::ClearDialogScripts();
  apptest::CloseWorkWindow();
}

void JudgeTransients(WindowHandle main, ContrastTally& tally) {
  platform::driver::SetFixedClock({}, 1000);
  for (const apptest::TransientCase& c : apptest::TransientCases()) {
    const std::string why = apptest::ShowTransient(main, c);
    if (why.empty()) {
      JudgeTexts(c.name, c.popup(), tally);
    } else {
      tally.unreached.push_back(std::string(c.name) + ": " + why);
    }
    apptest::HideTransients();
    platform::driver::ClearDialogScripts();
  }
  apptest::PutBackAfterTransients();
  apptest::CloseWorkWindow();
}

std::string Report(const ContrastTally& tally, long long seconds) {
  std::string report = "judged " + std::to_string(tally.texts) + " texts in " + std::to_string(tally.judged.size()) +
                       " windows and dialogs in " + std::to_string(seconds) + " s (" + std::to_string(tally.greyed) +
                       " greyed texts of controls that take no input left out)\n";
  for (const std::string& line : tally.unreached) report += "  not reached: " + line + "\n";
  for (const auto& [g, count] : tally.meant) {
    report += "  greyed on purpose: " + std::string(g->where) + ", control " + std::to_string(g->control) + ": " +
              std::to_string(count) + " texts, " + g->why + "\n";
  }
  return report;
}

using TextContrastWalkTest = apptest::SampleSchoolWalk;

TEST_F(TextContrastWalkTest, EveryTextThePaintingDrawsStandsOutFromWhatLiesBehindIt) {
  const auto start = std::chrono::steady_clock::now();
  ContrastTally tally;
  const std::vector<const apptest::WindowCommand*> closed = JudgeWindows(main_, tally);
  JudgeDialogs(main_, tally);
  JudgeTransients(main_, tally);
  JudgeWithTutorsAndSurplus(main_, closed, tally);
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s", Report(tally, seconds).c_str());
  std::string all;
  for (const auto& [where, texts] : tally.faults) {
    all += where + ": " + std::to_string(texts.size()) + " texts:";
    for (std::size_t i = 0; i < texts.size() && i < 4; ++i) all += " \"" + texts[i] + "\"";
    all += texts.size() > 4 ? " ...\n" : "\n";
  }
  EXPECT_TRUE(tally.faults.empty()) << tally.faults.size() << " kinds of text hard to read:\n" << all;
}

}  // namespace
