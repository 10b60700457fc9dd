#pragma once
// "Totales preferencias...": the work window that shows the totals of
// preferences per cell with the lines under the grid, chooses the groups and
// teachers considered and the class source, lists the teachers per share,
// and prints; and the same figures as the check before a trial.
#include "platform/canvas.h"
#include "platform/types.h"

namespace reports {

constexpr int kPreferenceTotalsCommand = 1105;
constexpr int kPreferenceTotalsPlacementRecord = 5;
// Commands of the window.
constexpr int kChooseTotalsGroupsCommand = 3621;
constexpr int kFirstShareListCommand = 3622;  // 3622 + view
constexpr int kTotalsSourceCommand = 3625;
constexpr int kPrintPreferenceTotalsCommand = 1510;

// check 0 opens the window (0); check 1 computes the figures, frees them and
// answers 1 when some class cell has fewer teachers blank than groups blank.
int OpenPreferenceTotalsWindow(int check);
// Whether a command of the window's menu or keys reaches an action.
bool PreferenceTotalsCommandBuilt(int id);

// Paints the open window's figures on the canvas of the given width.
void DrawPreferenceTotalsWindow(platform::Canvas& canvas, int width);

// "Imprimir..." of the window: the grid on pages of adjacent columns and the
// lines under it on the last page.
void PrintPreferenceTotals(platform::WindowHandle owner);

// The teachers of a view (0 afternoons, 1 extremes of the morning, 2 of the
// afternoon) with their classes, share and available cells (ProfTotPre).
void ShowTeacherShareList(platform::WindowHandle owner, int view);

}  // namespace reports
