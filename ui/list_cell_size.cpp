/*
 * Checks, steps and refits a list's column width and row height. The struct carries only
 * preference offsets, so results are written straight to the preferences and a const reference
 * suffices. Limits are worked out from the current list font at each call; after a font change a
 * stored size can lie outside them until NormaliseListCellSize runs.
 */
#include "ui/list_cell_size.h"

#include <algorithm>

#include "services/program_preferences.h"
#include "ui/element_list.h"

namespace ui {

constexpr int kWiderCommand = 1532;
constexpr int kNarrowerCommand = 1533;
constexpr int kTallerCommand = 1534;
constexpr int kLowerCommand = 1535;

int ListFontCharWidth() { return std::max(ElementLists().charWidth, 1); }
int ListFontCharHeight() { return std::max(ElementLists().textHeight, 1); }

int StoredCellWidth(const ListCellSizePreferences& p) { return services::pref::Int16(p.widthOffset); }
int StoredCellHeight(const ListCellSizePreferences& p) { return services::pref::Int16(p.heightOffset); }

void NormaliseListCellSize(const ListCellSizePreferences& p) {
  const int c = ListFontCharWidth();
  const int f = ListFontCharHeight();
  const int width = StoredCellWidth(p);
  // Division drops the half: c = 7 accepts widths 38 to 84, and others become 42.
  if (width < c * 11 / 2 || width > 12 * c) services::pref::SetInt16(p.widthOffset, 6 * c);
  const int height = StoredCellHeight(p);
  if (height < f + 1 || height > 2 * (f + 1)) services::pref::SetInt16(p.heightOffset, (f + 1) * 3 / 2);
}

bool StepListCellSize(const ListCellSizePreferences& p, int command) {
  const int c = ListFontCharWidth();
  const int f = ListFontCharHeight();
  const int width = StoredCellWidth(p);
  const int height = StoredCellHeight(p);
  switch (command) {
    case kWiderCommand:
      if (width < 12 * c) services::pref::SetInt16(p.widthOffset, width + 1);
      return true;
    case kNarrowerCommand:
      // Doubling avoids the fraction: with c = 7, 39 still shrinks (78 > 77) and 38 stays.
      if (2 * width > 11 * c) services::pref::SetInt16(p.widthOffset, width - 1);
      return true;
    case kTallerCommand:
      if (height < 2 * f) services::pref::SetInt16(p.heightOffset, height + 1);
      return true;
    case kLowerCommand:
      if (height > f + 1) services::pref::SetInt16(p.heightOffset, height - 1);
      return true;
    // A known command returns true even at its limit, where nothing changes.
    default: return false;
  }
}

void FitCellWidthToLevels(const ListCellSizePreferences& p, bool levels, int narrowing) {
  const int c = ListFontCharWidth();
  const int width = StoredCellWidth(p);
  // With c = 8 and narrowing 44, a width of 50 rises to 88 when turned on and falls to 44 when
  // turned off, so the earlier width isn't restored.
  services::pref::SetInt16(p.widthOffset, levels ? std::max(width, 11 * c) : std::max(width - narrowing, narrowing));
}

}  // namespace ui
