// The notes of a printed timetable: the references in the cells, numbered
// after the general notes, and the note texts wrapped under the grid.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/testing/recording_canvas.h"
#include "print/element_notes.h"

namespace {

TEST(TimetableNotesTest, CellsReferToTheirNotesByNumberAfterTheGeneralOnes) {
  std::vector<int> counts(36, 0);
  counts[35] = 1;  // a general note
  counts[3] = 2;
  counts[7] = 1;
  EXPECT_EQ(print::CellNoteReferences(counts, 7, 8), (std::vector<std::string>{"N4"}));
  EXPECT_EQ(print::CellNoteReferences(counts, 3, 9), (std::vector<std::string>{"Nota 2", "Nota 3"}));
  EXPECT_TRUE(print::CellNoteReferences(counts, 4, 9).empty());
}

TEST(TimetableNotesTest, NoteTextsWrapAtBlanksAndKeepTheirLineBreaks) {
  platform::driver::RecordingCanvas page(400, 100);
  page.canvas().SelectFont(platform::FontFromRecord(platform::StockFontRecord(platform::StockFont::Fixed)));
  const int w = page.canvas().TextExtent("x").width;
  EXPECT_EQ(print::WrapNoteText("Lengua castellana y literatura\r\nSegundo\n\ntexto", page.canvas(), 10 * w),
            (std::vector<std::string>{"Lengua", "castellana", "y", "literatura", "Segundo", "", "texto"}));
  EXPECT_TRUE(print::WrapNoteText("", page.canvas(), 10 * w).empty());
}

}  // namespace
