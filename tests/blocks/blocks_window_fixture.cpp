/*
 * Puts a blocks window over a small school built in the global model, and drives it through
 * commands, menu states and scripted dialogs. A test fills the model with BuildSchool, which also
 * leaves the element numbers in s_ for later calls, then opens the window and moves about with
 * CursorAt or Command. Results are read back from the list, the status line or the raw block
 * words. The model and the window's state are global, so set-up and tear-down have to clear what
 * one test leaves for the next.
 */
#include "blocks_window_fixture.h"

#include <algorithm>

#include "blocks/block_list.h"
#include "blocks/blocks.h"
#include "blocks/window/blocks_window.h"
#include "model/lists/entry_walk.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/testing/dialog_script.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "services/window_positions.h"

namespace blockstest {
namespace {

constexpr int kChooserRows = 200;  // the element selection dialog's list

constexpr const char* kMainClass = "PruebaVentanaPrincipalBloques";
constexpr int kBlocksRecord = 6;

}  // namespace

BlocksWindowTest::BlocksWindowTest() : WindowTest({kMainClass, 1000, 700, "vako_blocks_window", {}}) {}

void BlocksWindowTest::SetUp() {
  WindowTest::SetUp();
  // A fatal assertion in the base set-up only leaves that function, so it is asked for here before
  // going on.
  if (HasFatalFailure()) return;
  // A fixed placement, stored before any opening, keeps the sizes that tests measure the same from
  // run to run.
  services::WriteWindowPlacement(kBlocksRecord, {0, 0, 1000, 700, 0});
  blocks::BlocksWindow() = blocks::BlocksWindowState();
}

void BlocksWindowTest::TearDown() {
  WindowTest::TearDown();
  // Freed last, once the base tear-down has finished with the window and the model.
  model::FreeUndoBuffers();
}

void BlocksWindowTest::BuildSchool() {
  fixtures::NewSchool(5, 6, 7);
  // The lists give the sessions of a subject: five for MAT, three for LEN and two for MUS.
  s_.mat = fixtures::AddSubject("MAT", {1, 1, 1, 1, 1});
  s_.len = fixtures::AddSubject("LEN", {1, 1, 1});
  s_.mus = fixtures::AddSubject("MUS", {1, 1});
  s_.g1a = fixtures::AddGroup("1A");
  s_.g1b = fixtures::AddGroup("1B");
  s_.g2a = fixtures::AddGroup("2A");
  // The "none" room is added before the real ones, and likewise the "none" teacher below, so that
  // each takes number 0.
  fixtures::AddElement(model::kRooms, "-", "Sin aula");
  s_.a1 = fixtures::AddElement(model::kRooms, "A1", "Aula 1");
  s_.a2 = fixtures::AddElement(model::kRooms, "A2", "Aula 2");
  fixtures::AddElement(model::kTeachers, "-", "Sin profesor");
  s_.ana = fixtures::AddElement(model::kTeachers, "ANA", "Ana");
  s_.lui = fixtures::AddElement(model::kTeachers, "LUI", "Luis");
  // Each block gives its sessions, its entries as room, subject, teacher and groups, and for block
  // 2 a last list with the blocks it is incompatible with.
  SetBlocks({{5, {{s_.a1, s_.mat, s_.ana, {s_.g1a, s_.g1b}}}},
             {3, {{s_.a2, s_.len, s_.lui, {s_.g2a}}, {s_.a1, s_.mus, s_.ana, {s_.g1a}}}, 0, {1}},
             {2, {{s_.a1, s_.mus, s_.lui, {s_.g1b}}}},
             {5, {{s_.a2, s_.mat, s_.ana, {s_.g2a}}}}});
}

void BlocksWindowTest::SetBlocks(const std::vector<fixtures::BlockSpec>& blocks) {
  fixtures::SetBlocks(blocks);
  // Building counts as a change; clearing the flags lets a test see only its own edits.
  model::Model().modifiedFlags = 0;
}

// Makes one unplaced unit per maker, all with the same entry, and records which block generated
// each. Needs BuildSchool first, since the entry uses its element numbers.
void BlocksWindowTest::SetGeneratedUnits(const std::vector<int>& makers) {
  const fixtures::EntryWords entry{s_.a1, s_.mus, s_.lui, {s_.g1b}};
  fixtures::SetUnits(std::vector<fixtures::UnitSpec>(makers.size(), fixtures::UnitSpec(model::kNotPlaced, {entry})));
  // Two bytes per unit, with slot 0 unused because units count from 1. Makers {3, 1} give 6 bytes,
  // with 3 at offset 2 and 1 at offset 4.
  model::Model().generatingBlockMap.assign(2 * (makers.size() + 1), 0);
  for (std::size_t u = 1; u <= makers.size(); ++u) {
    services::WriteU16(model::Model().generatingBlockMap.data() + 2 * u, makers[u - 1]);
  }
}

bool BlocksWindowTest::Open() {
  const int opened = blocks::OpenBlocksWindow(0);
  platform::DispatchPending();
  return opened == 1 && blocks::BlocksWindowHandle() != platform::kNoWindow;
}

void BlocksWindowTest::Close() {
  if (blocks::BlocksWindowHandle() == platform::kNoWindow) return;
  // Turned off so that the closing command does not stop for the check; without an open window the
  // call does nothing.
  blocks::BlocksWindow().checkOnClose = false;
  Command(1256);
}

void BlocksWindowTest::Command(int id) { fixtures::SendCommand(blocks::BlocksWindowHandle(), id); }

std::vector<int> BlocksWindowTest::Listed() const {
  std::vector<int> blocks;
  for (int p = 0; p < blocks::BlockSelectionList().count; ++p) blocks.push_back(blocks::SelectedBlockAt(p));
  return blocks;
}

bool BlocksWindowTest::Greyed(int id) const {
  // Grey states are worked out on request, so they are refreshed before being read. Checked reads
  // the menu as it stands.
  blocks::UpdateBlockMenuState();
  return fixtures::WorkMenuItemHas(id, platform::menuflag::kGrey);
}

bool BlocksWindowTest::Checked(int id) const { return fixtures::WorkMenuItemHas(id, platform::menuflag::kChecked); }

std::string BlocksWindowTest::StatusText() const { return platform::StatusText(blocks::BlocksWindow().statusBar, 0); }

bool BlocksWindowTest::Shown(const std::string& text) const {
  const std::vector<std::string> texts = Texts();
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Puts the cursor on the cell of the given kind and entry, counting nth from 0 among equal cells:
// in block 1, whose entry has groups 1A and 1B, nth 1 is 1B. Fails when the block is not listed or
// has no such cell.
void BlocksWindowTest::CursorAt(int block, int kind, int entry, int nth) {
  const int row = blocks::FindBlockInSelection(block);
  ASSERT_GE(row, 0) << "block " << block << " is not listed";
  const std::vector<blocks::BlockField> cells = blocks::BlockRowFields(block, blocks::CurrentRowOptions());
  for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
    // nth only goes down on a cell that matches, because the earlier conditions cut the evaluation
    // short.
    if (cells[column].kind != kind || cells[column].entry != entry || nth-- > 0) continue;
    blocks::BlocksWindow().view.firstColumn = 0;
    blocks::MoveBlockCursorToCell(column, row);
    return;
  }
  FAIL() << "no such cell in block " << block;
}

std::vector<fixtures::EntryWords> BlocksWindowTest::BlockEntries(int block) {
  return fixtures::ReadEntries(model::BlockRecordAt(block) + model::kWordBytes);
}

// Flattens the blocks into one list of words, entries and second records alike, so that two calls
// can be compared to show that an edit changed nothing else.
std::vector<int> BlocksWindowTest::AllBlockWords() {
  std::vector<int> words;
  for (int block = 1; block <= model::BlockCount(); ++block) {
    const std::uint8_t* record = model::BlockRecordAt(block);
    const std::uint8_t* end = model::SkipEntries(record + model::kWordBytes, model::ListTableEnd(record));
    for (const std::uint8_t* w = record; w < end; w += model::kWordBytes) words.push_back(model::WordAt(w, 0));
    const std::uint8_t* second = model::BlockSecondRecordAt(block);
    // Without a second record the count is -1 and the loop below does not run. Otherwise word 0,
    // which holds the count, is taken too: a count of 1 gives two words.
    const int count = second == nullptr ? -1 : model::SecondRecordCount(model::WordAt(second, 0));
    for (int i = 0; i <= count; ++i) words.push_back(model::WordAt(second, i));
  }
  return words;
}

void BlockEditingTest::SetUp() {
  BlocksWindowTest::SetUp();
  if (HasFatalFailure()) return;
  BuildSchool();
}

void ChooseRows(std::vector<int> rows) {
  // The rows are captured by value, since the dialog opens after this function has returned.
  platform::driver::OnDialog("HazSelImpresion", [rows](platform::driver::DialogDriver& d) {
    for (int row : rows) d.ClickRow(kChooserRows, row);
    d.Click(1);
  });
}

void AnswerKind(int button) {
  platform::driver::OnDialog("PideTipoSel", [button](platform::driver::DialogDriver& d) { d.Click(button); });
}

}  // namespace blockstest
