#pragma once
// Groups that share pupils: a group record names up to four related groups
// (bytes 152-155, group + 1), and two groups are related through the units
// when groups that always accompany each of them declare such a relation.

namespace model {

// 1 when one of a's four related-group bytes holds b + 1.
int GroupDeclaresLink(int a, int b);
// 1 when a declares b, or when no valid unit holds both and a group present in
// every valid unit of a declares one present in every valid unit of b (a group
// in no valid unit is accompanied by every group); 0 for a == b.
int GroupsLinkedByUnits(int a, int b);

}  // namespace model
