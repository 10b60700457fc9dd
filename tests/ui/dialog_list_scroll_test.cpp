// The column offset of list dialogs moved by their scroll bar 224.
#include "ui/dialog_list_scroll.h"

#include <gtest/gtest.h>

namespace {

using platform::ScrollCode;

// Sends a series of scroll codes to the dialog scroll handler and checks the offset after each
// one. The offset is shared state, so each step starts from the result of the step before.
TEST(DialogListScroll, PagesAndEndsMoveFiveColumnsWithinTheRange) {
  ui::DialogListOffset() = {0, 12};
  ui::ResetDialogScroll(platform::kNoWindow);
  struct Step {
    ScrollCode code;
    int thumb;
    int offset;
  } steps[] = {
      {ScrollCode::PageDown, 0, 5}, {ScrollCode::Bottom, 0, 10},  {ScrollCode::PageDown, 0, 12},
      {ScrollCode::LineDown, 0, 12}, {ScrollCode::PageUp, 0, 7},  {ScrollCode::Top, 0, 2},
      {ScrollCode::LineUp, 0, 1},    {ScrollCode::PageUp, 0, 0},  {ScrollCode::ThumbTrack, 9, 9},
      {ScrollCode::EndScroll, 3, 9}, {ScrollCode::ThumbPosition, 40, 12},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(ui::HandleDialogScroll(platform::kNoWindow, s.code, s.thumb), s.offset) << static_cast<int>(s.code);
  }
  ui::ResetDialogScroll(platform::kNoWindow);
  EXPECT_EQ(ui::DialogListOffset().offset, 0);
}

}  // namespace
