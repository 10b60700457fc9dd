#pragma once
// The links that follow a new link between two classes: the incompatible
// units of one side given to the other, and the incompatible units of two
// classes made incompatible all with all.
namespace units {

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
