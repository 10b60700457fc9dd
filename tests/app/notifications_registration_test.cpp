// The start-up registers every call the lower layers make upwards, and they
// reach their windows: a loaded timetable shows in the status lines and the
// recent-files menu and brings its list font, the day tables start the main
// timer, a work window's status line names the file, and the descriptions of
// groups and teachers carry the tutor field's caption.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/app_state.h"
#include "app/main_window.h"
#include "app/notifications_registration.h"
#include "app/startup.h"
#include "interchange/general_export_link.h"
#include "model/undo/undo_outer_sections.h"
#include "model/working/generation_prep.h"
#include "setup/notifications.h"
#include "setup/trial_front_end.h"
#include "ui/block_requests.h"
#include "ui/drag_caption.h"
#include "ui/editor_requests.h"
#include "ui/tutorship_requests.h"
#include "files/files.h"
#include "files/notifications.h"
#include "model/model.h"
#include "model/records/element_deletion.h"
#include "platform/dialog.h"
#include "platform/testing/dialog_script.h"
#include "services/notifications.h"
#include "ui/notifications.h"
#include "files/timetable_state.h"
#include "services/shell_state.h"
#include "services/work_status_help.h"
#include "platform/controls.h"
#include "platform/font_record.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "services/work_window.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/test_paths.h"
#include "data/data.h"
#include "editors/tutor_dialogs.h"

namespace {

namespace fs = std::filesystem;

// Runs against a shell that the base fixture has already started, so the tests provoke an event in
// a lower layer and read the result from the main window `main_` or from the shared shell state. A
// test that needs a file of its own writes a school under `school_`, which holds the path without
// its extension, and opens it again with ".tod" added. The hook tables are checked separately: a
// second fixture empties them, runs the start-up itself and passes each table to `UnsetHooks`,
// which returns the names still empty. Model, file header and shell state are shared by the whole
// process, so a test sets the values it relies on before it acts.
class NotificationsRegistrationTest : public apptest::StartedShellTest {
 protected:
  // The removal takes an `error_code`, so it does not throw when the file is absent, as after the
  // tests that never write one. The base fixture's teardown runs last.
  void TearDown() override {
    std::error_code error;
    fs::remove(school_.string() + ".tod", error);
    apptest::StartedShellTest::TearDown();
  }

  // Reads part 0 of the main window's status bar, looking the bar up in the shell state at each
  // call, so the text is the one shown at that moment.
  std::string StatusLine() const { return platform::StatusText(services::ShellState().mainStatusBar, 0); }

  // Its own name: the test programs of other checkouts may run at the same time.
  fs::path school_ = fs::temp_directory_path() / ("Vako_Avisos_" + std::to_string(::getpid()));
};

// The font makes a round trip: it goes into the file through the header in memory, is wiped from
// there, and has to come back into the shell state when the file is opened.
TEST_F(NotificationsRegistrationTest, OpenedTimetableReachesStatusLineMenuAndListFont) {
  fixtures::BuildSchool(fixtures::SmallSchool());
  platform::FontRecord font = services::ShellState().fonts.listFontRecord;
  // The height has to differ from that of the current list font. With the same font the last check
  // would hold even if opening the file changed nothing.
  platform::SetFontHeight(font, platform::FontHeight(font) - 3);
  files::TimetableFile().header.screenFont = font;
  ASSERT_TRUE(fixtures::WriteSchoolFile(school_.string() + ".tod"));
  // Once the header is emptied, the file on disk is the only source left for the changed font.
  files::TimetableFile().header.screenFont = {};
  // Guards the last check: the shell must not have the file's font before the file is opened.
  ASSERT_NE(services::ShellState().fonts.listFontRecord, font);

  ASSERT_EQ(files::OpenTimetableFile(school_.string() + ".tod", main_), 1);
  // The file is opened with ".tod", but the status line shows the path without the extension,
  // exactly as `school_` holds it.
  EXPECT_EQ(StatusLine(), "Archivo: " + school_.string());
  const platform::MenuHandle menu = platform::WindowMenu(main_);
  // The recent files' menu shows the path in lower case, cut at its start
  // when the temporary folder makes it long.
  const std::string item = platform::MenuItemText(menu, platform::MenuItemRef::Id(2200));
  // Only the two ends of the item are compared, because the middle depends on the temporary
  // folder. For process 4321 the text must begin with "&0) " and end with "/vako_avisos_4321",
  // again without an extension.
  EXPECT_TRUE(item.starts_with("&0) ") && item.ends_with("/vako_avisos_" + std::to_string(::getpid()))) << item;
  EXPECT_EQ(services::ShellState().fonts.listFontRecord, font);
}

TEST_F(NotificationsRegistrationTest, DayTablesStartTheMainTimer) {
  // The start built the day tables, which set the timer.
  EXPECT_TRUE(platform::StopTimer(main_, 1));
  // The second stop must fail. This shows that `StopTimer` reports whether a timer was running, so
  // the success just before means that the start had really set one.
  EXPECT_FALSE(platform::StopTimer(main_, 1));
}

// The path and the status bar are put into the shell state by hand, so no timetable has to be
// opened and the texts depend on these values alone.
TEST_F(NotificationsRegistrationTest, WorkWindowStatusLineFollowsFileAndWindowKind) {
  services::ShellState().currentFilePath = "/tmp/colegio";
  services::ShellState().workStatusBar = platform::CreateStatusBar(main_, 1);
  services::ResetWorkStatusHelp();
  // Only the label is passed in. The path in the expected text has to be fetched from
  // `currentFilePath`, set above.
  services::ShowStatusText(services::kStrFileLabel);
  EXPECT_EQ(platform::StatusText(services::ShellState().workStatusBar, 0), "Archivo: /tmp/colegio");

  // The windows of kind 40 show no help for their popups.
  platform::Message popup;
  // The message is built by hand in the form a menu sends when the highlight moves onto a submenu:
  // with the popup flag set, `menuItem` is a position and not a command id. The same message is
  // sent twice below, so the kind of the work window is the only thing that changes between the
  // two results.
  popup.id = platform::Msg::MenuSelect;
  popup.menu = platform::WindowMenu(main_);
  popup.menuItem = 0;
  popup.menuFlags = platform::menuflag::kPopup;
  services::MakeWorkWindow(platform::kNoWindow, 40);
  services::ShowMenuHelpInStatus(popup);
  // A blank line is a single space, not an empty string. The bar held the file's path until now,
  // so the space also shows that the call replaced the text.
  EXPECT_EQ(platform::StatusText(services::ShellState().workStatusBar, 0), " ");
  services::MakeWorkWindow(platform::kNoWindow, 0);
  services::ShowMenuHelpInStatus(popup);
  // With kind 0 the same popup must give some text. The test does not fix which, so the help
  // strings can change freely.
  EXPECT_NE(platform::StatusText(services::ShellState().workStatusBar, 0), " ");
}

// Each hook, with its name, set or not; the struct holds no other member.
template <typename Hooks>
std::vector<std::string> UnsetHooks(const Hooks&, std::initializer_list<std::pair<const char*, bool>> named) {
  // The unnamed parameter serves only to deduce the struct's type. The size check relies on every
  // member being a `std::function` and on all of these having one size whatever their signature: a
  // table with four hooks must measure four times that size. A fifth member makes the struct
  // larger and the check fails until the caller lists it too. It counts entries and does not
  // compare names, so each member must be listed exactly once.
  EXPECT_EQ(sizeof(Hooks), named.size() * sizeof(std::function<void()>)) << "a hook is missing from the list";
  std::vector<std::string> unset;
  for (const auto& [name, set] : named) {
    // Names are collected instead of failing at the first gap, so that the caller's comparison
    // with an empty vector prints all the unset hooks of a table at once.
    if (!set) unset.emplace_back(name);
  }
  return unset;
}

// Every table of calls that a lower layer makes upwards, emptied, is filled
// again by the program's start-up: registration, shell commands, start.
class StartUpHooksTest : public apptest::ShellTest {};

// The test makes the start-up calls itself, which is why its fixture is the plain `ShellTest` and
// not the started one. The tables are read after the last call, so it does not matter which of the
// three steps sets a hook.
TEST_F(StartUpHooksTest, TheStartUpSetsEveryHookOfEveryLayer) {
  // The tables outlive a single test. Without emptying them, a hook set by an earlier start would
  // hide that the start-up no longer sets it.
  model::Notifications() = {};
  model::DeletionHooks() = {};
  model::Engine() = {};
  // This table is replaced through its registration function and read back below through
  // `RegisteredUndoOuterSections`. The others are assigned through the reference their accessor
  // returns.
  model::RegisterUndoOuterSections({});
  files::Notifications() = {};
  services::Notifications() = {};
  ui::Notifications() = {};
  ui::BlockWindows() = {};
  ui::TutorshipWindows() = {};
  ui::TimetableEditorRequests() = {};
  ui::DragCaptionHosting() = {};
  setup::Notifications() = {};
  setup::TrialDialogs() = {};
  interchange::GeneralExport() = {};
  app::RegisterNotifications();
  app::RegisterShellCommands();
  // A failed start ends the test here, so the lists below are compared only when all three steps
  // have run.
  ASSERT_TRUE(app::StartUp(""));

  const auto& m = model::Notifications();
  // `bool(...)` on a `std::function` tells whether it holds a target. The hooks are not called
  // here, so this test shows that they are set and not what they do.
  EXPECT_EQ(UnsetHooks(m, {{"refreshDataWindows", bool(m.refreshDataWindows)},
                           {"periodFlagChanged", bool(m.periodFlagChanged)},
                           {"setMainTimer", bool(m.setMainTimer)},
                           {"drawBlockNumberLabel", bool(m.drawBlockNumberLabel)},
                           {"drawBlockNumber", bool(m.drawBlockNumber)},
                           {"courseShortName", bool(m.courseShortName)},
                           {"shortWeekdayName", bool(m.shortWeekdayName)},
                           {"renumberRoomWindowUnits", bool(m.renumberRoomWindowUnits)}}),
            std::vector<std::string>{});
  const auto& d = model::DeletionHooks();
  EXPECT_EQ(UnsetHooks(d, {{"closeElementDialogOfKind", bool(d.closeElementDialogOfKind)},
                           {"roomDeleted", bool(d.roomDeleted)},
                           {"closeUnitListDialog", bool(d.closeUnitListDialog)},
                           {"renumberEditorLastUnit", bool(d.renumberEditorLastUnit)}}),
            std::vector<std::string>{});
  const auto& e = model::Engine();
  EXPECT_EQ(UnsetHooks(e, {{"removeUnit", bool(e.removeUnit)},
                           {"evaluatePossibleSlots", bool(e.evaluatePossibleSlots)},
                           {"saveTimetableSnapshot", bool(e.saveTimetableSnapshot)},
                           {"restoreTimetableSnapshot", bool(e.restoreTimetableSnapshot)},
                           {"countTeacherDayMisses", bool(e.countTeacherDayMisses)}}),
            std::vector<std::string>{});
  const auto& o = model::RegisteredUndoOuterSections();
  EXPECT_EQ(UnsetHooks(o, {{"capture", bool(o.capture)},
                           {"apply", bool(o.apply)},
                           {"currentWindowKind", bool(o.currentWindowKind)}}),
            std::vector<std::string>{});
  const auto& f = files::Notifications();
  EXPECT_EQ(UnsetHooks(f, {{"timetableLoaded", bool(f.timetableLoaded)},
                           {"headerBlocksChanged", bool(f.headerBlocksChanged)},
                           {"notesTextChanged", bool(f.notesTextChanged)},
                           {"collectNotesText", bool(f.collectNotesText)},
                           {"fileStatusChanged", bool(f.fileStatusChanged)},
                           {"closeModelessDialog", bool(f.closeModelessDialog)},
                           {"setRecentFileItem", bool(f.setRecentFileItem)},
                           {"writeHtmlLogo", bool(f.writeHtmlLogo)},
                           {"currentSelection", bool(f.currentSelection)},
                           {"chooseCorrespondence", bool(f.chooseCorrespondence)}}),
            std::vector<std::string>{});
  // `currentWindowKind` is also in the undo table above, and `undoChanges` is also in the ui table
  // below. Each table has its own copy, and setting one does not fill the other.
  const auto& s = services::Notifications();
  EXPECT_EQ(UnsetHooks(s, {{"currentWindowKind", bool(s.currentWindowKind)},
                           {"fileStatusText", bool(s.fileStatusText)},
                           {"drawBlockProgress", bool(s.drawBlockProgress)},
                           {"undoChanges", bool(s.undoChanges)},
                           {"mainCommandAvailable", bool(s.mainCommandAvailable)},
                           {"writePrintFont", bool(s.writePrintFont)}}),
            std::vector<std::string>{});
  const auto& u = ui::Notifications();
  EXPECT_EQ(UnsetHooks(u, {{"codesCaption", bool(u.codesCaption)},
                           {"paintTimetableCell", bool(u.paintTimetableCell)},
                           {"openElementDialog", bool(u.openElementDialog)},
                           {"canOpenElementDialog", bool(u.canOpenElementDialog)},
                           {"editSortKeys", bool(u.editSortKeys)},
                           {"crossTotalsRowOrder", bool(u.crossTotalsRowOrder)},
                           {"crossTotalsThickColumn", bool(u.crossTotalsThickColumn)},
                           {"updateMainMenuState", bool(u.updateMainMenuState)},
                           {"cursorUnit", bool(u.cursorUnit)},
                           {"undoChanges", bool(u.undoChanges)},
                           {"confirmBlankCentreName", bool(u.confirmBlankCentreName)},
                           {"singleElementCurrent", bool(u.singleElementCurrent)}}),
            std::vector<std::string>{});
  const auto& b = ui::BlockWindows();
  EXPECT_EQ(UnsetHooks(b, {{"distributeRooms", bool(b.distributeRooms)}, {"checkAssignments", bool(b.checkAssignments)}}),
            std::vector<std::string>{});
  const auto& t = ui::TutorshipWindows();
  EXPECT_EQ(UnsetHooks(t, {{"teachingTeams", bool(t.teachingTeams)},
                           {"meetingFinderForBlock", bool(t.meetingFinderForBlock)},
                           {"meetingFinderForUnit", bool(t.meetingFinderForUnit)},
                           {"meetingFinderAtChosenCell", bool(t.meetingFinderAtChosenCell)},
                           {"clearMeetingSubjects", bool(t.clearMeetingSubjects)}}),
            std::vector<std::string>{});
  const auto& r = ui::TimetableEditorRequests();
  EXPECT_EQ(UnsetHooks(r, {{"openOn", bool(r.openOn)},
                           {"openOnCell", bool(r.openOnCell)},
                           {"goToUnit", bool(r.goToUnit)},
                           {"lastUnit", bool(r.lastUnit)},
                           {"setLastUnit", bool(r.setLastUnit)}}),
            std::vector<std::string>{});
  const auto& c = ui::DragCaptionHosting();
  EXPECT_EQ(UnsetHooks(c, {{"paint", bool(c.paint)}, {"takeFocus", bool(c.takeFocus)}}), std::vector<std::string>{});
  const auto& n = setup::Notifications();
  EXPECT_EQ(UnsetHooks(n, {{"editPeriodCode", bool(n.editPeriodCode)}, {"editTeacherFieldForAll", bool(n.editTeacherFieldForAll)}}),
            std::vector<std::string>{});
  const auto& a = setup::TrialDialogs();
  EXPECT_EQ(UnsetHooks(a, {{"chooseStages", bool(a.chooseStages)},
                           {"showProblem", bool(a.showProblem)},
                           {"askKeepTimetable", bool(a.askKeepTimetable)},
                           {"reviewSubjectPreferences", bool(a.reviewSubjectPreferences)},
                           {"reviewModifiedBlocks", bool(a.reviewModifiedBlocks)},
                           {"reviewSameTeacherPairs", bool(a.reviewSameTeacherPairs)},
                           {"countCellsShortOfTeachers", bool(a.countCellsShortOfTeachers)},
                           {"showGroupProblem", bool(a.showGroupProblem)},
                           {"showPreCheckProblem", bool(a.showPreCheckProblem)},
                           {"showUnitPreferences", bool(a.showUnitPreferences)}}),
            std::vector<std::string>{});
  const auto& x = interchange::GeneralExport();
  EXPECT_EQ(UnsetHooks(x, {{"exportPlacedClasses", bool(x.exportPlacedClasses)},
                           {"keepPreviousRoom", bool(x.keepPreviousRoom)},
                           {"dayLetters", bool(x.dayLetters)}}),
            std::vector<std::string>{});
}

// A timetable read through the files layer, as a work window's "Abrir
// *.tod..." reads it, brings the main menu along; a modeless dialog left
// open is closed by the read.
TEST_F(NotificationsRegistrationTest, AReadTimetableReachesTheMainMenuAndClosesTheModelessDialog) {
  constexpr int kUnitsCommand = 1109;
  const platform::MenuHandle menu = platform::WindowMenu(main_);
  // Looks the item's state up again at each call, so the same check serves before and after the
  // read. The mask leaves out the other state flags.
  const auto greyed = [menu] {
    return (platform::MenuItemState(menu, platform::MenuItemRef::Id(kUnitsCommand)) & platform::menuflag::kGrey) != 0;
  };
  // The command must be greyed at the start, or finding it enabled later would not show that the
  // read updated the menu.
  ASSERT_TRUE(greyed());
  bool cancelled = false;
  // Command 2 is the standard cancel id. The flag is set only by that command, so the last check
  // proves that the dialog was asked to cancel and not merely destroyed. The handler has to
  // destroy the window itself, as a modeless dialog does not end on its own, and returns 0 for the
  // messages it leaves alone.
  const platform::WindowHandle note = platform::CreateModelessDialog("DialogoImp", main_, [&cancelled](const platform::Message& m) -> std::intptr_t {
    if (m.id != platform::Msg::Command || m.commandId != 2) return 0;
    cancelled = true;
    platform::DestroyAppWindow(m.window);
    return 1;
  });
  ASSERT_NE(note, platform::kNoWindow);
  // The dialog is created directly by the test, so it has to be entered in the shell state by hand
  // for the read to find it there.
  services::ShellState().modelessDialog = note;
  ASSERT_EQ(files::OpenTimetableFile(test_paths::SampleSchool(), main_), 1);
  EXPECT_FALSE(greyed());
  EXPECT_TRUE(cancelled);
}

// The tutor dialog of a teacher names the teacher as the lists describe
// it, with the caption of the tutor field before the tutor group.
TEST_F(NotificationsRegistrationTest, TheTutorDialogCaptionNamesTheTutorField) {
  ASSERT_EQ(files::OpenTimetableFile(test_paths::SampleSchool(), main_), 1);
  const int tu1 = apptest::OpenDataWindowOn(model::kTeachers, "TU1");
  ASSERT_GE(tu1, 0);
  std::string caption;
  // The script must be in place before the dialog runs, since it answers while `RunElijaTutorPr`
  // is still executing. It only copies the caption and closes the dialog. The checks come
  // afterwards, so a dialog that never opened leaves the caption empty and fails them.
  platform::driver::OnDialog("ElijaTutorPr", [&caption](platform::driver::DialogDriver& d) {
    caption = d.Caption();
    d.Click(2);
  });
  editors::RunElijaTutorPr(data::DataWindowHandle(), tu1, 254);
  // The start and the end of the caption are fixed, while the teacher's description between them
  // is left open. The end is the part that needs the tutor field's caption.
  EXPECT_TRUE(caption.starts_with("Elija tutorías del profesor: P")) << caption;
  EXPECT_TRUE(caption.ends_with(" - Tutor: No")) << caption;
}

}  // namespace
