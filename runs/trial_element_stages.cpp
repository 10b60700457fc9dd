// Stages "Horarios: Grupos", "Horarios: Aulas" and "Horarios: Profesores" of
// "Probar horario": each element's units against what its week offers
// (its day formats, its capacity, its usable free cells, the positions of
// its subjects), and, when asked, the element's units placed alone on the
// start state.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "generator/generator.h"
#include "generator/teacher_chain_units.h"
#include "model/lists/placing_selection.h"
#include "model/lists/unit_queries_walk.h"
#include "model/lists/unit_cell_mask.h"
#include "model/model.h"
#include "model/records/trial_settings.h"
#include "runs/element_findings.h"
#include "runs/format_feasibility.h"
#include "runs/format_records.h"
#include "runs/group_trial_cells.h"
#include "runs/run_shorthands.h"
#include "runs/trial_panel.h"
#include "runs/trial_placement.h"
#include "runs/teacher_day_room.h"
#include "runs/trial_stages.h"
#include "runs/unit_marking.h"
#include "setup/setup.h"

namespace runs {
namespace {

constexpr int kFindingTooManyClasses = 1;
constexpr int kFindingUnplaceable = 2;
constexpr int kFindingTooManyCells = 3;
constexpr int kFindingFewDayMaxima = 4;
constexpr int kFindingManyDayMinima = 5;
constexpr int kAnalysisDayMinima = 23;
constexpr int kFindingLongClasses = 7;
constexpr int kFindingOddClasses = 8;
constexpr int kFindingUsableCells = 9;
constexpr int kFindingSeemsTooManyCells = 10;
constexpr int kFindingFewMaxima = 11;
constexpr int kFindingManyMinima = 12;
constexpr int kFindingFirstPosition = 15;
constexpr int kFindingExtremes = 17;
constexpr int kFindingAnyExtreme = 18;
constexpr int kFindingCentral = 19;
constexpr int kOptionPlaceElements = 1 << 18;
constexpr std::uint8_t kCellBusy = 3;
constexpr int kHighHalf = 65536;
constexpr std::uint8_t kUnplaceableElement = 0x80;  // record byte 144
// The positions of a subject in its teacher's day: 1 first periods, 2 last,
// 3 either end, 4 central.
constexpr int kPositionKinds = 5;
constexpr int kPositionCentral = 4;
constexpr int kFormatBitOfKind[] = {0, 0x20, 0x40, 0x80};
// Options of the initial conditions: incompatible hours and half days.
constexpr int kFreeCellOptions = 0x03;
constexpr int kRoomFreeCellOption = 0x02;

bool IsPlainGroup(int group) { return model::IsMultipleGroup(group) == 0; }
bool IsLoneRoom(int room) { return NextRoomOfRing(room) == room && model::GetRoomMaxClasses(room) == 0; }

// Per element: bit 0x20 (groups), 0x40 (rooms), 0x80 (teachers) the element's
// classes of more than one period and odd classes are counted.
int ElementFormatFlags(int element) {
  const model::ByteTable& flags = model::Working().placement.elementFlags;
  return element >= 0 && static_cast<std::size_t>(element) < flags.size() ? flags[static_cast<std::size_t>(element)] : 0;
}

// A class in the room counts for room r: r is the room, a room of its ring
// of equivalent rooms, the multiple room it belongs to, or a room of the
// chain of rooms that encloses that multiple room (or the room itself when
// it is a multiple room).
bool RoomCountsFor(int room, int r) {
  bool met = false;
  ForEachRoomOfRoom(room, [&](int q) { met = met || q == r; });
  const int parent = model::GetAssociatedMultipleRoom(room);
  if (met || parent <= 0 || model::GetRoomMaxClasses(room) != 0) return met;
  ForEachRoomOfRoom(parent, [&](int q) { met = met || q == r; });
  return met;
}

bool UnitNamesElement(int unit, int kind, int element) {
  bool named = false;
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
    if (kind == model::kTeachers) named = named || e.teacher == element;
    if (kind == model::kRooms && e.room > 0) named = named || RoomCountsFor(e.room, element);
    if (kind == model::kGroups) {
      model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) { named = named || g == element; });
    }
  });
  return named;
}

class ElementTrial {
 public:
  ElementTrial(TrialRun& run, int kind, int element)
      : run_(run), kind_(kind), e_(element), cells_(model::CellsPerWeek()),
        cellMap_(static_cast<std::size_t>(cells_), kCellBusy),
        set_(static_cast<std::size_t>(model::UnitCount() + 1), 0) {}

  int Run(const std::vector<std::uint8_t>& groupClasses) {
    if (FormatChecked() && CheckElementFormats(kind_, e_, groupClasses, kFormatCheckInRun) == 1) {
      run_.state = kTrialElementCounted;
      return kTrialStop;
    }
    if (kind_ == model::kTeachers) CountPositions();
    generator::RestoreTimetableSnapshot(kStartSnapshot);
    capacity_ = Capacity();
    if (CountAndCheck() == kTrialStop) return kTrialStop;
    if ((model::TrialOptionWord() & kOptionPlaceElements) == 0) return kTrialGoOn;
    return PlaceAlone();
  }

 private:
  bool FormatChecked() const {
    if (kind_ == model::kGroups) return IsPlainGroup(e_);
    if (kind_ == model::kRooms) return IsLoneRoom(e_);
    return true;
  }
  // Rings of rooms, rooms of several classes and multiple groups are
  // counted by class slots, not by cells.
  bool BySlots() const {
    if (kind_ == model::kGroups) return !IsPlainGroup(e_);
    if (kind_ == model::kRooms) return !IsLoneRoom(e_);
    return false;
  }
  const std::int16_t* Row(int kind, int element) const { return model::GetElementTimetableRow(kind, element); }

  int Capacity() const {
    int c = 0;
    if (kind_ == model::kGroups) {
      const std::int16_t* row = Row(model::kGroups, e_);
      const int classes = std::max(model::IsMultipleGroup(e_), 1);
      int toOpen = model::MultipleGroupFirstFreeCount(e_);
      for (int cell = 0; cell < cells_; ++cell) {
        const int v = row[cell];
        if (IsPlainGroup(e_)) {
          c += v == 0 ? 1 : 0;
        } else if (toOpen < 0) {
          c += v >= 0 ? std::max(classes - v, 0) : 0;
        } else if (v > 0) {
          c += std::max(classes - v, 0);
        } else if (v == 0 && toOpen > 0) {
          c += classes;
          --toOpen;
        }
      }
      return c;
    }
    if (kind_ == model::kRooms) {
      ForEachRoomOfRoom(e_, [&](int q) {
        if (model::GetRoomMaxClasses(q) != 0 && q != e_) return;
        const std::int16_t* row = Row(model::kRooms, q);
        const int available = static_cast<int>(std::count_if(row, row + cells_, [](std::int16_t v) { return v >= 0; }));
        const std::uint8_t* grid = model::AvailabilityGrid(model::ElementRecordAt(model::kRooms, q));
        const int free = (model::DayTables().periodSetFlags & kRoomFreeCellOption) == 0
                             ? model::CountFreeCells(grid, nullptr)
                             : model::CountGridFreeCellsWithOptions(grid, model::kRooms, q, nullptr);
        c += std::min(available, free);
      });
      const int most = model::GetRoomMaxClasses(e_);
      return most != 0 ? c * most : c;
    }
    const std::int16_t* row = Row(model::kTeachers, e_);
    return static_cast<int>(std::count(row, row + cells_, 0));
  }

  // The teacher's chains by the position of their subject in the day.
  void CountPositions() {
    std::vector<bool> visited(set_.size(), false);
    for (int u = 1; u < static_cast<int>(set_.size()); ++u) {
      if (visited[static_cast<std::size_t>(u)] || model::IsUnitInvalid(u) != 0) continue;
      int position = -1;
      int member = u;
      for (int step = 0; step < model::kMaxChainUnits; ++step) {
        visited[static_cast<std::size_t>(member)] = true;
        if (position < 0 && UnitNamesElement(member, model::kTeachers, e_)) {
          model::ForEachUnitEntry(member, [&](model::ConstWords, const model::UnpackedUnitEntry& x) {
            if (position < 0 && x.teacher == e_) position = model::GetSubjectField156Low(x.subject) & 7;
          });
        }
        member = model::NextUnitInChainUnchecked(member);
        if (member == u || !model::IsValidUnit(member)) break;
      }
      if (position < 0 || position >= kPositionKinds) continue;
      ++positions_[static_cast<std::size_t>(position)];
      if (position >= 1 && position <= 3) ++positions_[0];
    }
  }

  // A finding the element's own data may explain.
  int Report(int code, int number) {
    return ReportElementFinding(run_, kind_, e_, code, setup::kAnalysePlain, code, number);
  }
  // A finding shown as it stands.
  int Show(int code, int number = 0) { return ShowElementFinding(run_, kind_, e_, code, number); }

  // Pass 0: what the element's units need against what its week offers.
  int CountAndCheck() {
    const std::vector<std::int16_t>& order = model::Working().base.unitPlacementOrder;
    const int firstPending = generator::Run().firstPending;
    const int from = kind_ == model::kTeachers ? firstPending : 1;
    int n = 0;
    int before = 0;
    int placed = 0;
    for (int i = from; i < static_cast<int>(order.size()); ++i) {
      const int u = order[static_cast<std::size_t>(i)];
      if (u < 1 || model::IsUnitInvalid(u) != 0 || !UnitNamesElement(u, kind_, e_)) continue;
      const int cell = model::UnitCellInWorkingTimetable(u);
      if (cell == model::kNoCell) {
        if (kind_ == model::kGroups && i < firstPending) {
          ++before;
        } else {
          set_[static_cast<std::size_t>(model::LeadingUnitOfChain(u))] = kTrialSetMember;
          ++n;
          if (kind_ == model::kTeachers && model::TeacherEntryWithFlag04(e_, u) == 0) {
            ++nonMeeting_;
            coverable_ += generator::CappedTeacherUnitsInChain(u, e_);
          }
        }
        if (!BySlots()) {
          const std::vector<std::uint8_t> free = model::CombineUnitElementCells(u);
          for (int c = 0; c < cells_; ++c) {
            if (free[static_cast<std::size_t>(c)] == 0) cellMap_[static_cast<std::size_t>(c)] = 0;
          }
        }
      } else {
        if (!BySlots() && cell < cells_) cellMap_[static_cast<std::size_t>(cell)] = 0;
        if (kind_ == model::kGroups) ++placed;
      }
    }
    const int usable = BySlots() ? 0 : model::CountFreeCellsWithOptions(cellMap_.data(), kind_, e_, nullptr);
    run_.state = kTrialElementCounted;
    const bool multiple = kind_ == model::kGroups && !IsPlainGroup(e_);
    if (capacity_ < n) {
      if (Report(multiple ? kFindingFewMaxima : kFindingTooManyClasses, n + capacity_ * kHighHalf) == kTrialStop) {
        return kTrialStop;
      }
    } else if (!BySlots() && usable < n) {
      if (Report(kFindingUsableCells, n + usable * kHighHalf) == kTrialStop) return kTrialStop;
    }
    if (kind_ == model::kGroups && !multiple && CheckSpareCells(n + before, placed, usable) == kTrialStop) {
      return kTrialStop;
    }
    if (multiple && CheckMinima(before) == kTrialStop) return kTrialStop;
    if (kind_ == model::kTeachers) return CheckTeacher();
    const int mode = kind_ == model::kGroups ? setup::kAnalyseGroupSessions : setup::kAnalysePlain;
    return OfferUnitPreferences(run_, kind_, e_, mode);
  }

  // An ordinary group with more usable cells than classes.
  int CheckSpareCells(int toPlace, int placed, int usable) {
    if (toPlace <= 0 || toPlace >= capacity_ || toPlace + placed >= usable) return kTrialGoOn;
    if (model::IsFictitiousElement(model::kGroups, e_) != 0) return kTrialGoOn;
    const bool withOptions = (model::DayTables().periodSetFlags & kFreeCellOptions) != 0;
    const int code = withOptions ? kFindingSeemsTooManyCells : kFindingTooManyCells;
    if (setup::AnalyseElementUnitPreferences(kind_, e_, nullptr, nullptr, setup::kAnalysePlain, code) != 0) {
      return ShowUnitPreferencesOnce(run_, kind_);
    }
    if (model::MultipleGroupHoursMismatch(e_, usable, toPlace + placed, nullptr, 6) == 0) return kTrialGoOn;
    return Show(code, usable + (toPlace + placed) * kHighHalf);
  }

  // A multiple group whose classes still to place, with those before the
  // first pending position, cannot give its cells the classes its minimums
  // ask for (the counts the engine keeps for the placements).
  int CheckMinima(int before) {
    const model::BaseTables& b = model::Working().base;
    const std::size_t g = static_cast<std::size_t>(e_);
    if (g >= b.groupUnitCounts.size() || g >= b.multipleGroupExcess.size()) return kTrialGoOn;
    const int pending = b.groupUnitCounts[g];
    if (pending <= 0 || pending + before >= b.multipleGroupExcess[g]) return kTrialGoOn;
    return Report(kFindingManyMinima, 0);
  }

  // The teacher's classes to place (meetings aside) against the daily
  // minimum they must cover and the daily maximum they must stay under.
  int CheckTeacherDays() {
    const TeacherDayRoom room = TeacherDayRoomOf(e_);
    if (coverable_ < room.shortfall) {
      run_.state = kTrialDayMinimaShort;
      return ReportElementFinding(run_, kind_, e_, kAnalysisDayMinima, setup::kAnalyseTeacherDayMinimum,
                                  kFindingManyDayMinima, 0);
    }
    if (room.underMaximum < nonMeeting_) {
      run_.state = kTrialDayMaximaShort;
      return ReportElementFinding(run_, kind_, e_, kFindingFewDayMaxima, setup::kAnalyseTeacherDayMinimum,
                                  kFindingFewDayMaxima, 0);
    }
    return kTrialGoOn;
  }

  // The teacher's subjects with a position in the day against the days.
  int CheckTeacher() {
    if (CheckTeacherDays() == kTrialStop) return kTrialStop;
    const int days = model::DayCount();
    const int halves = model::DayTables().dayHalfCount;
    for (int k = 1; k <= 2; ++k) {
      const int count = positions_[static_cast<std::size_t>(k)];
      if (days * halves < count && Report(kFindingFirstPosition + k - 1, count) == kTrialStop) return kTrialStop;
    }
    const int ends = positions_[3];
    const int anyEnd = ends + positions_[1] + positions_[2];
    if (2 * days * halves < ends) {
      if (Report(kFindingExtremes, ends) == kTrialStop) return kTrialStop;
    } else if (2 * days * halves < anyEnd) {
      if (Report(kFindingAnyExtreme, anyEnd) == kTrialStop) return kTrialStop;
    }
    const int central = positions_[kPositionCentral];
    if (central >= days && positions_[0] < 2 * days && Report(kFindingCentral, central) == kTrialStop) {
      return kTrialStop;
    }
    return kTrialGoOn;
  }

  // Pass 1: the element's units placed alone on the start state.
  int PlaceAlone() {
    if (FormatChecked() && (ElementFormatFlags(e_) & kFormatBitOfKind[kind_]) != 0) {
      if (model::Working().base.elementRunBalance[static_cast<std::size_t>(kind_)][static_cast<std::size_t>(e_)] < 0 &&
          Show(kFindingLongClasses) == kTrialStop) {
        return kTrialStop;
      }
      if (model::Working().base.elementOddRuns[static_cast<std::size_t>(kind_)][static_cast<std::size_t>(e_)] < 0 &&
          Show(kFindingOddClasses) == kTrialStop) {
        return kTrialStop;
      }
    }
    if (TrialPlaceMarkedUnits(set_.data()) == 0) return kTrialGoOn;
    run_.state = kTrialPlacing;
    model::Model().modifiedFlags |= kSelectionModified;
    model::ElementRecordAt(kind_, e_)[model::kLevelByteOffset] |= kUnplaceableElement;
    return Show(kFindingUnplaceable);
  }

  TrialRun& run_;
  const int kind_;
  const int e_;
  const int cells_;
  std::vector<std::uint8_t> cellMap_;
  std::vector<std::uint8_t> set_;
  int capacity_ = 0;
  // Teachers: the units to place without a meeting of the teacher, and how
  // much of the daily minimum their chains can cover.
  int nonMeeting_ = 0;
  int coverable_ = 0;
  std::array<int, kPositionKinds> positions_{};
};

int TryElements(TrialRun& run, int kind) {
  std::vector<std::uint8_t> groupClasses;
  ClassifyGroupsByHalfDay(groupClasses);
  const int first = kind == model::kGroups ? 0 : 1;
  run.listKind = kind;
  for (int p = std::max(first, run.resumeStep); p < model::ElementCountOfKind(kind); ++p) {
    const int e = model::ElementAtOrderPosition(kind, p);
    if (run.onlySelection && !model::IsElementInPlacingSelection(kind, e)) continue;
    ShowTrialStep(run, p);
    if (ElementTrial(run, kind, e).Run(groupClasses) == kTrialStop) return kTrialStop;
  }
  return kTrialGoOn;
}

}  // namespace

int TryGroupTimetables(TrialRun& run) { return TryElements(run, model::kGroups); }
int TryRoomTimetables(TrialRun& run) { return TryElements(run, model::kRooms); }
int TryTeacherTimetables(TrialRun& run) { return TryElements(run, model::kTeachers); }

}  // namespace runs
