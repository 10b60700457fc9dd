// The file manager window "Archivos" driven as the user drives it: it opens
// on the folder of the open timetable, lists and sorts the files of a mask,
// moves through the folders and keeps every file it has not been told to
// replace or delete.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/file_manager.h"
#include "app/file_manager_state.h"
#include "files/settings_file.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/msgbox.h"
#include "platform/testing/chooser_script.h"
#include "platform/testing/dialog_script.h"
#include "platform/testing/file_faults.h"
#include "platform/testing/input.h"
#include "platform/testing/menus.h"
#include "platform/testing/message_boxes.h"
#include "platform/testing/window_images.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/work_window.h"
#include "shell_fixture.h"
#include "tests/fixtures/school_builder.h"
#include "tests/fixtures/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using platform::WindowHandle;
using platform::driver::DialogDriver;
using platform::driver::OnDialog;
using platform::driver::ShownMessageBoxes;

// Numbers of the preference bytes behind the sort order and the list options. With the sort byte
// at 0 the window lists by name, as the sorting test relies on before it chooses a key.
constexpr int kPrefSortKey = 111;
constexpr int kPrefListOptions = 112;

// Gives each test a scratch folder and drives the window in it: Write puts files in place, Open
// chooses the menu command, and Command, ClickFile and PressAccelerator act on the window. What
// comes of it is read from the child controls, from app::FileManager() and from the disk. The
// helpers find the window anew through the shell state, so they need Open to have succeeded first.
class FileManagerTest : public apptest::StartedShellTest {
 protected:
  void SetUp() override {
    apptest::StartedShellTest::SetUp();
    // The subfolder serves twice: tests walk into it, and the data home set below lies inside it,
    // so a file sent to the trash stays within the scratch folder.
    fs::create_directories(folder_ / "sub");
    ::setenv("XDG_DATA_HOME", (folder_ / "sub" / "data").c_str(), 1);
    // The mask path, the two preferences and the record of boxes are shared by the whole program,
    // so what one test leaves there would change what the next one sees.
    app::FileManager().maskPath.clear();
    services::pref::SetByte(kPrefSortKey, 0);
    services::pref::SetByte(kPrefListOptions, 0);
    platform::driver::ClearShownMessageBoxes();
  }
  void TearDown() override {
    // A test may have closed the window itself, and then there is nothing to destroy. The window
    // goes before the folder it lists and before the shell beneath it.
    if (Window() != platform::kNoWindow) platform::DestroyAppWindow(Window());
    // A script that no dialog used up would otherwise answer a dialog of a later test.
    platform::driver::ClearDialogScripts();
    ::unsetenv("XDG_DATA_HOME");
    fs::remove_all(folder_);
    apptest::StartedShellTest::TearDown();
  }

  // The default text is one byte long, which the checks of the information line count on. The name
  // may lead into an existing subfolder, as "sub/dentro.tod"; a missing one is not created. An
  // existing file is overwritten, and the stream closes at the end of the statement, so the text
  // is on disk when Write returns.
  void Write(const std::string& name, const std::string& text = "x") const { std::ofstream(folder_ / name) << text; }
  // A missing file reads as an empty string, so comparing with a non-empty text also proves that
  // the file exists.
  std::string Read(const std::string& name) const {
    std::ifstream in(folder_ / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Directory iteration has no fixed order, hence the sort. Folders such as "sub" are left out and
  // not entered, so any stray file beside the expected ones shows up in the result.
  std::vector<std::string> FilesInFolder() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder_)) {
      if (e.is_regular_file()) names.push_back(e.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // Opens the window on the folder as the open timetable's folder.
  WindowHandle Open() {
    // The shell keeps the timetable's path without its extension: "horario" stands for
    // "horario.tod".
    services::ShellState().currentFilePath = (folder_ / "horario").string();
    // A fatal assertion cannot be used in a function that returns a value, so callers assert on
    // the handle returned.
    EXPECT_TRUE(platform::driver::ChooseMenuItem(main_, app::kFileManagerCommand));
    platform::DispatchPending();
    return Window();
  }
  // Read afresh at each call, so after the window closes it gives kNoWindow instead of a stale
  // handle.
  static WindowHandle Window() { return services::ShellState().workWindow; }
  static WindowHandle Child(int id) { return platform::ChildById(Window(), id); }
  static void Command(int id) {
    // A fatal failure here leaves only this helper; the calling test goes on with its next line.
    ASSERT_TRUE(platform::driver::ChooseMenuItem(Window(), id)) << id;
    platform::DispatchPending();
  }
  // Names in the order of the rows: the count comes from the list control, the name of each row
  // from the application.
  static std::vector<std::string> Shown() {
    std::vector<std::string> names;
    for (int i = 0; i < platform::ListCount(Child(app::kFileManagerFiles)); ++i) names.push_back(app::FileDisplayName(i));
    return names;
  }
  static void ClickFile(const std::string& name) {
    const std::vector<std::string> names = Shown();
    const auto at = std::find(names.begin(), names.end(), name);
    ASSERT_NE(at, names.end()) << name;
    const WindowHandle list = Child(app::kFileManagerFiles);
    const int position = static_cast<int>(at - names.begin());
    // The row is scrolled to the top first, so that its rectangle is in view and can be clicked
    // even in a long list.
    platform::SetListTopIndex(list, position);
    const platform::Rect r = platform::ListItemRect(list, position);
    platform::driver::Click(list, {r.left + 2, r.top + 2});
    // Proves that the click chose this row, since the tests then run commands on the selected
    // file.
    ASSERT_EQ(platform::ListCurrent(list), position);
  }
  // A key as the main loop gives it to the window: through its accelerators.
  static void PressAccelerator(int key, unsigned modifiers) {
    platform::Message down;
    down.id = platform::Msg::KeyDown;
    down.key = key;
    down.modifiers = modifiers;
    // The key is addressed to the control that has the focus, so a test must give the focus before
    // it presses a key. A key that the window's accelerators do not take fails the assertion
    // below.
    down.window = platform::FocusedWindow();
    ASSERT_TRUE(platform::ApplyAccelerator(Window(), services::ShellState().workAccelerators, down));
    platform::DispatchPending();
  }
  static std::string Text(int id) { return platform::WindowTitle(Child(id)); }

  fixtures::ScratchFolder scratch_{"archivos"};
  // Refers to the path held by scratch_, so scratch_ must stay declared before it: members are
  // initialised in the order of their declaration.
  const fs::path& folder_ = scratch_.path();
};

TEST_F(FileManagerTest, ListsTheTimetablesOfTheOpenFilesFolderWithCountsAndFreeSpace) {
  Write("horario.tod");
  Write("otro.tod");
  Write("notas.txt");
  ASSERT_NE(Open(), platform::kNoWindow);
  EXPECT_EQ(platform::ClassNameOf(Window()), "ProgHorArchivos");
  EXPECT_EQ(platform::WindowTitle(Window()), "Archivos: " + (folder_ / "*.tod").string());
  // The mask "*.tod" leaves "notas.txt" out, so the total below is 2 and not 3.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"horario.tod", "otro.tod"}));
  // Painting at once means the labels are not read before the window has had a chance to bring
  // them up to date.
  platform::RepaintNow(Window());
  EXPECT_EQ(Text(app::kFileManagerTotal), "Total: 2");
  // The free space depends on the disk, so only its form is checked: one to three digits, then
  // groups of three after a dot.
  EXPECT_TRUE(std::regex_match(Text(app::kFileManagerFree), std::regex("Libre: [0-9]{1,3}(\\.[0-9]{3})*")))
      << Text(app::kFileManagerFree);
  // The three numbers cover two separators, the largest number without one and the smallest with
  // one.
  EXPECT_EQ(app::GroupedDigits(1234567), "1.234.567");
  EXPECT_EQ(app::GroupedDigits(999), "999");
  EXPECT_EQ(app::GroupedDigits(1000), "1.000");
  // While the window is open its own command is noted for reopening; closing it from the title bar
  // sets this back to 0, as checked at the end.
  EXPECT_EQ(app::AppState().reopenCommand, app::kFileManagerCommand);

  // The selected file is described in its two lines.
  ClickFile("otro.tod");
  EXPECT_EQ(Text(app::kFileManagerName), "Nombre: " + (folder_ / "otro.tod").string());
  const std::string info = Text(app::kFileManagerInfo);
  // The line has fixed columns: "otro.tod" and its padding take columns 0 to 13, and the size, one
  // byte, stands at column 14.
  ASSERT_EQ(info.size(), 56u);
  EXPECT_EQ(info.substr(0, 9), "otro.tod ");
  EXPECT_EQ(info.substr(14, 2), "1 ");

  platform::driver::CloseFromTitleBar(Window());
  EXPECT_EQ(Window(), platform::kNoWindow);
  EXPECT_EQ(app::AppState().reopenCommand, 0);
  EXPECT_EQ(services::WorkWindowKind(), -1);
}

TEST_F(FileManagerTest, ListsAFolderOf2500Files) {
  for (int i = 0; i < 2500; ++i) Write("f" + std::to_string(i) + ".tod");
  ASSERT_NE(Open(), platform::kNoWindow);
  EXPECT_EQ(platform::ListCount(Child(app::kFileManagerFiles)), 2500);
  platform::RepaintNow(Window());
  // The total is written without a dot between the thousands, unlike the free space.
  EXPECT_EQ(Text(app::kFileManagerTotal), "Total: 2500");
}

TEST_F(FileManagerTest, SortsByEachKeyAndDescending) {
  for (const char* name : {"b.tod", "zz", "c.doc", "a", "Dd.aaa"}) Write(name);
  // 300 bytes against one byte in each of the others makes this the only file whose place by size
  // is certain.
  std::ofstream(folder_ / "big.x") << std::string(300, 'x');
  ASSERT_NE(Open(), platform::kNoWindow);
  std::string mask;
  // The script must be in place before the command opens the dialog. Control 100 shows the present
  // mask, 102 takes the new one and 1 accepts; the text is copied out to be checked after the
  // dialog has closed.
  OnDialog("PideMasArchivos", [&](DialogDriver& d) {
    mask = d.Text(100);
    d.SetText(102, "*");
    d.Click(1);
  });
  Command(1801);
  EXPECT_EQ(mask, (folder_ / "*.tod").string());
  // Case does not count: "Dd.aaa" stands between "c.doc" and "zz", whereas in byte order its
  // capital would put it first.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"a", "b.tod", "big.x", "c.doc", "Dd.aaa", "zz"}));
  Command(1812);  // by extension: names without one first
  // The extensions run aaa, doc, tod, x; "a" and "zz", which have none, are equal and follow their
  // names.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"a", "zz", "Dd.aaa", "c.doc", "b.tod", "big.x"}));
  Command(1813);  // by size: the large one last
  EXPECT_EQ(Shown().back(), "big.x");
  Command(1811);
  // Descending is a switch apart from the key: 1811 goes back to names and 1816 turns that order
  // round, so both items carry a check mark below.
  Command(1816);  // descending
  EXPECT_EQ(Shown(), (std::vector<std::string>{"zz", "Dd.aaa", "c.doc", "big.x", "b.tod", "a"}));
  const platform::MenuHandle menu = platform::WindowMenu(Window());
  EXPECT_TRUE(platform::MenuItemState(menu, platform::MenuItemRef::Id(1816)) & platform::menuflag::kChecked);
  EXPECT_TRUE(platform::MenuItemState(menu, platform::MenuItemRef::Id(1811)) & platform::menuflag::kChecked);
}

TEST_F(FileManagerTest, LongNamesShowAShortNameUniqueInTheFolder) {
  Write("secondary-school.tod");
  Write("secondary-other.tod");
  Write("secondar~1.tod");  // a short name already taken by a file of its own
  ASSERT_NE(Open(), platform::kNoWindow);
  std::vector<std::string> shortNames;
  for (const app::FileEntry& f : app::FileManager().files) shortNames.push_back(f.shortName);
  std::sort(shortNames.begin(), shortNames.end());
  // Both long names shorten to "secondar" plus a number. As ~1 belongs to a real file, they get ~2
  // and ~3; the list is sorted because which of them gets which does not matter here.
  EXPECT_EQ(shortNames, (std::vector<std::string>{"secondar~1.tod", "secondar~2.tod", "secondar~3.tod"}));

  // The row of the long name is drawn with the default options, and the
  // information line names it.
  const WindowHandle list = Child(app::kFileManagerFiles);
  const std::vector<std::string> names = Shown();
  const int position = static_cast<int>(std::find(names.begin(), names.end(), "secondary-school.tod") - names.begin());
  const platform::Rect r = platform::ListItemRect(list, position);
  // The pixel near the right edge of the row is taken as its background. Any other colour in the
  // first 60 columns then counts as ink, which proves that something is drawn but not what it
  // says.
  const platform::ColourRef back = platform::driver::WindowPixel(list, {r.right - 2, r.top + 1});
  int inked = 0;
  for (int x = r.left; x < r.left + 60; ++x) {
    for (int y = r.top; y < r.bottom; ++y) inked += platform::driver::WindowPixel(list, {x, y}) != back ? 1 : 0;
  }
  EXPECT_GT(inked, 0);
  ClickFile("secondary-school.tod");
  const std::string info = Text(app::kFileManagerInfo);
  // The entries in "files" are not in row order: order[position] gives the index of the file shown
  // in that row.
  EXPECT_EQ(info.substr(0, 14), app::FileManager().files[static_cast<std::size_t>(app::FileManager().order[position])].shortName);
  EXPECT_NE(info.substr(0, 14), std::string(14, ' '));
  // The short name fills 14 columns: a blank, then the size (one byte).
  EXPECT_EQ(info.substr(14, 3), " 1 ") << info;

  // By extension all three are equal: they follow their short names, so the
  // file named "secondar~1.tod" comes first.
  Command(1812);
  std::vector<std::string> shownShortNames;
  for (const int file : app::FileManager().order) {
    shownShortNames.push_back(app::FileManager().files[static_cast<std::size_t>(file)].shortName);
  }
  EXPECT_EQ(shownShortNames, (std::vector<std::string>{"secondar~1.tod", "secondar~2.tod", "secondar~3.tod"}));
  Command(1807);
  // SetUp cleared this byte, so the bit can only have been set since, by the command above.
  EXPECT_TRUE(services::pref::AnyBit(kPrefListOptions, 0x02));
}

TEST_F(FileManagerTest, FoldersOpenByDoubleClickAndMissingOnesAreRefused) {
  Write("sub/dentro.tod");
  ASSERT_NE(Open(), platform::kNoWindow);
  const WindowHandle folders = Child(app::kFileManagerFolders);
  // The folder list begins with the levels of the path down to the current folder, at folderLevels
  // - 1. Its subfolders follow, so the first one, "sub", is at index folderLevels.
  const int levels = app::FileManager().folderLevels;
  ASSERT_EQ(platform::ListItemText(folders, levels), "sub");
  const platform::Rect r = platform::ListItemRect(folders, levels);
  platform::driver::DoubleClick(folders, {r.left + 2, r.top + 2});
  platform::DispatchPending();
  EXPECT_EQ(app::FileManager().maskPath, (folder_ / "sub" / "*.tod").string());
  EXPECT_EQ(Shown(), std::vector<std::string>{"dentro.tod"});

  OnDialog("PideMasArchivos", [](DialogDriver& d) {
    d.SetText(102, "no_existe/*.tod");
    d.Click(1);
  });
  platform::driver::ClearShownMessageBoxes();
  Command(1801);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Path no encontrado");
  // A refused path changes nothing: the window stays on the folder and mask it had.
  EXPECT_EQ(app::FileManager().maskPath, (folder_ / "sub" / "*.tod").string());

  // A mask that matches nothing is accepted: the list is empty.
  OnDialog("PideMasArchivos", [](DialogDriver& d) {
    d.SetText(102, "*.nada");
    d.Click(1);
  });
  Command(1801);
  EXPECT_TRUE(Shown().empty());
  // With no file to act on, the delete command is greyed.
  EXPECT_TRUE(platform::MenuItemState(platform::WindowMenu(Window()), platform::MenuItemRef::Id(1804)) &
              platform::menuflag::kGrey);
}

TEST_F(FileManagerTest, DeletesToTheTrashButNeverAReadOnlyFile) {
  Write("fijo.tod");
  Write("viejo.tod");
  // All three write permissions are taken away, since a single one left could keep the file from
  // counting as read-only.
  fs::permissions(folder_ / "fijo.tod", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  ASSERT_NE(Open(), platform::kNoWindow);
  ClickFile("fijo.tod");
  platform::driver::ClearShownMessageBoxes();
  Command(1804);
  // Just one box, the refusal: the user is not asked to confirm a deletion that will not happen.
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text,
            "El archivo está marcado de sólo lectura\n" + (folder_ / "fijo.tod").string());
  EXPECT_TRUE(fs::exists(folder_ / "fijo.tod"));

  ClickFile("viejo.tod");
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  Command(1804);
  EXPECT_TRUE(fs::exists(folder_ / "viejo.tod"));
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
  Command(1804);
  EXPECT_EQ(ShownMessageBoxes().back().text, "Borrar el archivo:\n" + (folder_ / "viejo.tod").string());
  EXPECT_FALSE(fs::exists(folder_ / "viejo.tod"));
  // The trash lies under the data home that SetUp chose, so the deleted file can be found here.
  EXPECT_TRUE(fs::exists(folder_ / "sub" / "data" / "Trash" / "files" / "viejo.tod"));
  EXPECT_EQ(Shown(), std::vector<std::string>{"fijo.tod"});
  fs::permissions(folder_ / "fijo.tod", fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(FileManagerTest, CopyRenameAndMoveReplaceNothingWithoutAsking) {
  // Different contents tell which of the two files is at a path afterwards.
  Write("a.tod", "primero");
  Write("b.tod", "segundo");
  ASSERT_NE(Open(), platform::kNoWindow);
  ClickFile("a.tod");
  const std::string target = (folder_ / "b.tod").string();
  OnDialog("CopiarArchivo", [&](DialogDriver& d) {
    EXPECT_EQ(d.Text(100), (folder_ / "a.tod").string());
    d.SetText(102, target);
    d.Click(1);
  });
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  platform::driver::ClearShownMessageBoxes();
  Command(1803);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, target + "\nEste archivo existe ya\n¿Desea reemplazar el archivo?");
  // The second button is the default, so replacing the file takes a deliberate choice.
  EXPECT_EQ(ShownMessageBoxes()[0].defaultButton, 2);
  std::ifstream kept(target);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "segundo");

  // Renaming onto an existing file fails and both stay.
  ClickFile("a.tod");
  OnDialog("RenombrarArchivo", [&](DialogDriver& d) {
    d.SetText(102, target);
    d.Click(1);
  });
  Command(1802);
  // Renaming is stricter than copying: a name already in use ends in an error.
  EXPECT_EQ(ShownMessageBoxes().back().text, "Error al renombrar el archivo\n" + (folder_ / "a.tod").string());
  EXPECT_TRUE(fs::exists(folder_ / "a.tod"));

  // Moving into a subfolder takes the file out of the list.
  ClickFile("a.tod");
  OnDialog("RenombrarArchivo", [&](DialogDriver& d) {
    // A new name that lies in another folder makes the renaming a move.
    d.SetText(102, (folder_ / "sub" / "a.tod").string());
    d.Click(1);
  });
  Command(1802);
  EXPECT_TRUE(fs::exists(folder_ / "sub" / "a.tod"));
  EXPECT_EQ(Shown(), std::vector<std::string>{"b.tod"});
}

// A copy over a file that fails at any step says so and leaves the old file
// whole at its path, with no piece of the copy beside it.
TEST_F(FileManagerTest, AFailedCopyOverAFileLeavesItWhole) {
  Write("a.tod", "primero");
  ASSERT_NE(Open(), platform::kNoWindow);
  const std::string target = (folder_ / "b.tod").string();
  // Runs one copy of "a.tod" over "b.tod", with Yes given to the question about replacing. "b.tod"
  // is written anew each time because a successful copy changes it. The fault is armed last, so
  // that the test's own writing is neither counted nor made to fail.
  auto copy = [&](platform::driver::FileFault fault, int step) {
    Write("b.tod", "segundo");
    ClickFile("a.tod");
    OnDialog("CopiarArchivo", [&](DialogDriver& d) {
      d.SetText(102, target);
      d.Click(1);
    });
    platform::driver::ClearShownMessageBoxes();
    platform::driver::ScriptMessageBoxAnswers({platform::kAnswerYes});
    platform::driver::InjectFileFault(fault, step);
    Command(1803);
  };
  // A first run without a fault counts the file operations of a whole copy and shows that it
  // succeeds. The loop then fails each of them in turn: with 5 operations it would make 5 more
  // copies.
  copy(platform::driver::FileFault::None, 0);
  const int steps = platform::driver::CountedFileOperations();
  platform::driver::ClearFileFault();
  // With a count of zero the loop would check nothing and the test would still pass.
  ASSERT_GT(steps, 0);
  EXPECT_EQ(Read("b.tod"), "primero");
  for (int step = 1; step <= steps; ++step) {
    SCOPED_TRACE("failing step " + std::to_string(step));
    copy(platform::driver::FileFault::Fail, step);
    // Disarmed before the checks, so that their own reading cannot meet the fault.
    platform::driver::ClearFileFault();
    EXPECT_EQ(Read("b.tod"), "segundo");
    EXPECT_EQ(ShownMessageBoxes().back().text, "Error al copiar el archivo\n" + (folder_ / "a.tod").string());
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"a.tod", "b.tod"}));
  }
}

TEST_F(FileManagerTest, SavesTheTimetableUnderATypedNameWithTheTimetableExtension) {
  ASSERT_GT(fixtures::BuildSchool(fixtures::SmallSchool()), 0);
  Write("ocupado.tod", "antes");
  ASSERT_NE(Open(), platform::kNoWindow);
  int shown = 0;
  // Two scripts for one dialog are used in the order given. The first name becomes "ocupado.tod",
  // which exists; the answer No brings the dialog back, and the second script gives a free name.
  OnDialog("GrabaArchivo", [&](DialogDriver& d) {
    ++shown;
    d.SetText(102, "ocupado.txt");
    d.Click(1);
  });
  OnDialog("GrabaArchivo", [&](DialogDriver& d) {
    ++shown;
    EXPECT_EQ(d.Text(102), "ocupado.txt");  // the typed name is proposed again
    d.SetText(102, "nuevo.xyz");
    d.Click(1);
  });
  platform::driver::ScriptMessageBoxAnswers({platform::kAnswerNo});
  Command(1825);
  EXPECT_EQ(shown, 2);
  EXPECT_TRUE(fs::exists(folder_ / "nuevo.tod"));
  // Still the 5 bytes of "antes": the refused save did not touch the file.
  EXPECT_EQ(fs::file_size(folder_ / "ocupado.tod"), 5u);
  // The typed extension ".xyz" was replaced by ".tod" on disk, and the saved file is now the open
  // timetable, kept without extension.
  EXPECT_EQ(services::ShellState().currentFilePath, (folder_ / "nuevo").string());
  const std::vector<std::string> names = Shown();
  EXPECT_NE(std::find(names.begin(), names.end(), "nuevo.tod"), names.end());
}

// "Elegir directorio...": a missing folder is refused and the dialog stays;
// "Actual" gives the folder shown, the browser another one, and the window
// then lists that folder with the same mask.
TEST_F(FileManagerTest, ChoosesTheFolderToShowAmongExistingOnes) {
  Write("a.tod");
  std::ofstream(folder_ / "sub" / "c.tod") << "x";
  ASSERT_NE(Open(), platform::kNoWindow);
  const std::string missing = (folder_ / "falta").string();
  // Used up in order by the two clicks on the browser button 140: the first is cancelled, the
  // second returns "sub".
  platform::driver::ScriptChooserAnswers({platform::driver::AnswerCancel(), platform::driver::AnswerPath(folder_ / "sub")});
  OnDialog("EligeDirectorio", [&](DialogDriver& d) {
    EXPECT_EQ(d.Text(102), folder_.string() + "/");
    d.SetText(102, missing);
    // The dialog stays open after the refusal, which is why the script can go on using it.
    d.Click(1);
    EXPECT_EQ(ShownMessageBoxes().back().text, "El directorio introducido no es válido");
    d.Click(139);
    // "Actual" gives the folder without the final slash that the dialog first proposed.
    EXPECT_EQ(d.Text(102), folder_.string());
    d.Click(140);  // the browser cancelled: the text stays
    EXPECT_EQ(d.Text(102), folder_.string());
    d.Click(140);
    EXPECT_EQ(d.Text(102), (folder_ / "sub").string());
    d.Click(1);
  });
  Command(1826);
  EXPECT_EQ(app::FileManager().maskPath, (folder_ / "sub" / "*.tod").string());
  EXPECT_EQ(Shown(), std::vector<std::string>{"c.tod"});
}

TEST_F(FileManagerTest, ARecentFileIsSelectedInItsFolderAndAMissingOneSelectsTheFirstFile) {
  for (const char* name : {"a.tod", "b.tod", "c.tod"}) Write(name);
  // Two entries of 265 bytes each, at 0 and 265. The array starts as zeros, so each text ends in
  // zeros provided it is shorter than its entry. An entry is its menu label, "&0) " and the path
  // without extension.
  std::array<std::uint8_t, 2 * 265> list{};
  const std::string entries[2] = {"&0) " + (folder_ / "b").string(), "&1) " + (folder_ / "gone").string()};
  for (int n = 0; n < 2; ++n) std::copy(entries[n].begin(), entries[n].end(), list.begin() + 265 * n);
  ASSERT_TRUE(files::WriteSettings(files::kRecentFilesOffset, list));
  ASSERT_NE(Open(), platform::kNoWindow);
  // Turning the order round sets the first row, "c.tod", apart from the first name, "a.tod", so
  // the last check shows that it is the row that counts.
  Command(1816);  // descending: c, b, a
  const WindowHandle files = Child(app::kFileManagerFiles);
  Command(2200);
  EXPECT_EQ(app::FileDisplayName(platform::ListCurrent(files)), "b.tod");
  Command(2201);
  // The selection moves from "b.tod" to the first row; it does not stay where the earlier command
  // left it.
  EXPECT_EQ(platform::ListCurrent(files), 0);
  EXPECT_EQ(app::FileDisplayName(0), "c.tod");
}

TEST_F(FileManagerTest, TabCyclesThroughTheControls) {
  Write("a.tod");
  ASSERT_NE(Open(), platform::kNoWindow);
  platform::GiveFocus(Child(app::kFileManagerFiles));
  PressAccelerator(platform::key::kTab, 0);
  EXPECT_EQ(platform::FocusedWindow(), Child(app::kFileManagerDrives));
  PressAccelerator(platform::key::kTab, platform::mod::kShift);
  EXPECT_EQ(platform::FocusedWindow(), Child(app::kFileManagerFiles));
}

TEST_F(FileManagerTest, ReturnAndEscapeActOnTheControlThatHasTheFocus) {
  Write("sub/dentro.tod");
  Write("sub/nota.txt");
  ASSERT_NE(Open(), platform::kNoWindow);
  platform::ActivateWindow(Window());
  const WindowHandle mask = Child(app::kFileManagerMask);
  const WindowHandle folders = Child(app::kFileManagerFolders);
  const int levels = app::FileManager().folderLevels;

  // Escape in the mask box puts the mask back.
  platform::GiveFocus(mask);
  // Changes only the text in the box; the mask in force stays "*.tod" until Return accepts the new
  // one.
  platform::SetWindowTitle(mask, "*.txt");
  PressAccelerator(platform::key::kEscape, 0);
  EXPECT_EQ(Text(app::kFileManagerMask), "*.tod");
  EXPECT_EQ(app::FileManager().maskPath, (folder_ / "*.tod").string());
  // Return in the folder list opens the folder chosen; Escape there goes back
  // to the current folder's item.
  platform::GiveFocus(folders);
  platform::SetListCurrent(folders, levels);
  ASSERT_EQ(platform::ListItemText(folders, levels), "sub");
  PressAccelerator(platform::key::kEnter, 0);
  EXPECT_EQ(app::FileManager().maskPath, (folder_ / "sub" / "*.tod").string());
  EXPECT_EQ(Shown(), std::vector<std::string>{"dentro.tod"});
  platform::GiveFocus(Child(app::kFileManagerFolders));
  // Item 0 is the top of the path, away from the current folder, so that Escape has something to
  // put back.
  platform::SetListCurrent(Child(app::kFileManagerFolders), 0);
  PressAccelerator(platform::key::kEscape, 0);
  EXPECT_EQ(platform::ListCurrent(Child(app::kFileManagerFolders)), app::FileManager().folderLevels - 1);
  // Return in the mask box takes the mask typed.
  platform::GiveFocus(mask);
  platform::SetWindowTitle(mask, "*.txt");
  PressAccelerator(platform::key::kEnter, 0);
  // Only the mask changes; the folder opened before stays, which is why the file listed is the one
  // in "sub".
  EXPECT_EQ(app::FileManager().maskPath, (folder_ / "sub" / "*.txt").string());
  EXPECT_EQ(Shown(), std::vector<std::string>{"nota.txt"});
}

TEST_F(FileManagerTest, F12ShowsTheNotesEditorAndASecondF12KeepsItShown) {
  ASSERT_NE(Open(), platform::kNoWindow);
  const WindowHandle notes = services::ShellState().notesEditor;
  ASSERT_NE(notes, platform::kNoWindow);
  // The second press must not act as a switch that hides the editor again. The focus goes back to
  // the file list each time, so both presses start from the same control.
  for (int press = 0; press < 2; ++press) {
    platform::GiveFocus(Child(app::kFileManagerFiles));
    PressAccelerator(platform::key::kF12, 0);
    EXPECT_TRUE(platform::WindowVisible(notes)) << press;
  }
  // Hides the editor again, so that the window shown here is not left open when the test ends.
  platform::ShowWindowAs(notes, platform::ShowMode::Hide);
}

}  // namespace
