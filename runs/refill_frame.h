#pragma once
// What the two runs that refill with the Poner/Cambiar search share around
// their work ("Quitar huecos con reponer" and the reduction of unmet
// preferences): the state they clear on entry and put back on every path
// out, and their area's copy of the first fields of the run parameter set
// standing in for those fields while they run.
namespace runs {

// The placement-table flags of the runs that refill.
constexpr int kRefillBuildFlags = 0;

// On entry: the block elements stripped, the phases, requests and selected
// cells cleared, gap counting in minutes off. On every path out: the run
// mode 0, all of that and the run's copy of "Considerar huecos de forma
// estricta:" back, the run flag cleared, failed writes no longer silent.
class RefillFrame {
 public:
  RefillFrame();
  ~RefillFrame();
  RefillFrame(const RefillFrame&) = delete;
  RefillFrame& operator=(const RefillFrame&) = delete;

 private:
  bool minutes_;
  int strictGaps_;
};

// The first fields of the set, from "Mover horario seg.:" to "Unid. casillas
// posibles:", swapped with the area's copy of them for the object's life, so
// that keys changing them change the copy.
class SwappedRunSet {
 public:
  explicit SwappedRunSet(int areaOffset);
  ~SwappedRunSet();
  SwappedRunSet(const SwappedRunSet&) = delete;
  SwappedRunSet& operator=(const SwappedRunSet&) = delete;

 private:
  void Swap() const;
  int areaOffset_;
};

// The run's copy of "Considerar huecos de forma estricta:".
void SetStrictGapsCopy(int value);

}  // namespace runs
