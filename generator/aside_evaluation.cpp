/*
 * Routes an evaluation's writes either to a private scratch or to the shared tables. PrepareAside
 * fills the scratch, an AsideScope makes it current, and the accessors then choose by that pointer
 * at each call.
 */
#include "generator/aside_evaluation.h"

#include "generator/engine_tables.h"

namespace generator {
namespace {

// Each thread has its own pointer, which does not own the scratch: the scratch must outlive its
// scope.
thread_local AsideScratch* aside = nullptr;

}  // namespace

AsideScratch* Aside() { return aside; }

void PrepareAside(AsideScratch& scratch) {
  scratch.run = Run();
  scratch.displacementList.assign(Placement().cellDisplacementList.size(), 0);
  scratch.displacementWeight.assign(Placement().cellDisplacementWeight.size(), 0);
  // Copied with its present values, while the lists around it only take the size and start at
  // zero.
  scratch.preferenceCounts = Base().teacherWork11;
  scratch.violatedConditionWords = {};
  scratch.gapList.assign(Base().teacherGapList.size(), 0);
}

AsideScope::AsideScope(AsideScratch& scratch) : previous_(aside), draws_(scratch.draws) { aside = &scratch; }

// Putting back the earlier pointer lets scopes nest, provided they end in reverse order.
AsideScope::~AsideScope() { aside = previous_; }

std::vector<std::uint16_t>& DisplacementList() { return aside != nullptr ? aside->displacementList : Placement().cellDisplacementList; }

std::vector<std::int32_t>& DisplacementWeight() {
  return aside != nullptr ? aside->displacementWeight : Placement().cellDisplacementWeight;
}

model::ByteTable& PreferenceCounts() { return aside != nullptr ? aside->preferenceCounts : Base().teacherWork11; }

model::ByteTable& TeacherGapList() { return aside != nullptr ? aside->gapList : Base().teacherGapList; }

std::array<std::uint32_t, 2>& ViolatedConditionWords() {
  return aside != nullptr ? aside->violatedConditionWords : Base().violatedConditionWords;
}

}  // namespace generator
