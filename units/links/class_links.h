#pragma once
// The links that follow a new link between two classes: the incompatible
// units of one side given to the other, and the incompatible units of two
// classes made incompatible all with all; and the classes of a set of units
// made incompatible with one another.
#include <vector>

namespace units {

// The first unit of each class among the units: a valid unit that no
// earlier valid one shares a chain or a split with; the walk stops once
// there are more than stopAbove.
std::vector<int> IndependentClasses(const std::vector<int>& units, int stopAbove);
// Whether every unit can take `more` relation words more (255 at most);
// else "Demasiadas incompatibilidades".
bool RelationWordsFit(const std::vector<int>& units, int more);
// Every two of the units made incompatible; false when a link failed for
// want of memory or was cancelled.
bool LinkMutually(const std::vector<int>& units);

// After a and b were split: b becomes incompatible with the incompatible
// partners of every member of a's chain, then a with those of b's chain.
// A link that fails (no memory or cancelled) stops it; the links made stay.
void CopyIncompatibilities(int a, int b);

constexpr int kCountClusterUnits = 0;
constexpr int kLinkClusterUnits = 1;
constexpr int kCrossLinkFailed = 8;

// The side of each unit: the incompatible partners of each member of its
// chain, then the member. kCountClusterUnits: the distinct chains of both
// sides (units in one chain or split count once), stopping as soon as they
// exceed the days of the week. kLinkClusterUnits: every unit of a's side
// made incompatible with every unit of b's side; 0, or kCrossLinkFailed
// when a link failed.
int CrossLinkIncompatibleClusters(int a, int b, int mode);

}  // namespace units
