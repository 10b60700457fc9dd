#pragma once
// Results and reports: the report grid, its layout and scrolling in the
// grid pane, its condition columns and its print, the grid of unmet
// preferences that the timetable editor searches and the window that shows
// it, the marks not respected cell by cell; the figures of the preferences
// report; the mixed-classes window; the totals of classes and gaps and of
// preference marks per cell; the possibilities of each group; the cross
// totals of one kind of element by another; the values of each teacher's
// timetable against its conditions; the comparison of the open timetable
// with another timetable file; the occupation of the teachers cell by cell;
// the room totals of the teachers grouped by department; the rooms still
// needed per cell and the bulk room assignments by room
// lists of subjects and groups and by teacher requests.
#include "reports/class_position_shares.h"
#include "reports/cell_occupation.h"
#include "reports/condition_counters.h"
#include "reports/cross_totals.h"
#include "reports/department_rooms.h"
#include "reports/gap_totals.h"
#include "reports/group_possibilities.h"
#include "reports/group_week_window.h"
#include "reports/marks_statistics.h"
#include "reports/marks_window.h"
#include "reports/mixed_classes.h"
#include "reports/preference_totals.h"
#include "reports/preference_totals_window.h"
#include "reports/preferences_report.h"
#include "reports/preferences_report_window.h"
#include "reports/report_columns.h"
#include "reports/report_grid.h"
#include "reports/report_grid_layout.h"
#include "reports/report_grid_print.h"
#include "reports/report_grid_scroll.h"
#include "reports/report_grid_window.h"
#include "reports/grid_print_setup.h"
#include "reports/report_window_frame.h"
#include "reports/room_assignment_lists.h"
#include "reports/room_requests.h"
#include "reports/rooms_needed.h"
#include "reports/teacher_values.h"
#include "reports/teacher_values_settings.h"
#include "reports/teacher_values_window.h"
#include "reports/teacher_group_auto.h"
#include "reports/teacher_group_cells.h"
#include "reports/teacher_group_subjects.h"
#include "reports/teacher_group_window.h"
#include "reports/timetable_comparison.h"
#include "reports/unmet_preference_grid.h"
#include "reports/unmet_preference_columns.h"
#include "reports/unmet_report_settings.h"
#include "reports/unmet_report_window.h"
