#pragma once
// Evaluations computed aside from the run's shared scratch, so that several
// can be computed side by side: while a scope holds an AsideScratch on a
// thread, the evaluations there read the run's state from the scratch's copy
// (whose current unit is the one the evaluation is asked for), write the
// units to displace, their weights, the teachers' preference counts, the
// global conditions found broken and the gap lists of their gap counts into
// the scratch, draw random numbers of their own and leave the count of
// evaluations alone. Everything else they only read: the thread that hands
// out a batch of them changes nothing until the batch is done.
#include <array>
#include <cstdint>
#include <vector>

#include "generator/run_state.h"
#include "model/working/working_timetable.h"
#include "services/random.h"

namespace generator {

struct AsideScratch {
  RunState run;
  std::vector<std::uint16_t> displacementList;
  std::vector<std::int32_t> displacementWeight;
  model::ByteTable preferenceCounts;
  std::array<std::uint32_t, 2> violatedConditionWords{};
  model::ByteTable gapList;
  services::PrivateDraws draws;
};

// Takes the run's state and the sizes of its tables as they stand, on the
// run's thread before a batch.
void PrepareAside(AsideScratch& scratch);

class AsideScope {
 public:
  explicit AsideScope(AsideScratch& scratch);
  ~AsideScope();
  AsideScope(const AsideScope&) = delete;
  AsideScope& operator=(const AsideScope&) = delete;

 private:
  AsideScratch* previous_;
  services::PrivateDrawsScope draws_;
};

// The scratch of the evaluations on this thread, null on the shared path.
AsideScratch* Aside();

// The tables an evaluation writes: the scratch's aside, else the working
// timetable's.
std::vector<std::uint16_t>& DisplacementList();
std::vector<std::int32_t>& DisplacementWeight();
model::ByteTable& PreferenceCounts();
std::array<std::uint32_t, 2>& ViolatedConditionWords();
// The list of a teacher's gaps a gap count writes.
model::ByteTable& TeacherGapList();

// Counts an evaluation computed aside once the run takes its answer.
void CountTakenEvaluation();

}  // namespace generator
