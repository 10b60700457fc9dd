#pragma once
// The choice of the elements that stand in for one element in the copies of
// "Duplicar selección sustituyendo..." (blocks and units) and "Duplicar
// bloques grupo...": the element selection dialog over the element's kind,
// every element offered but the one replaced.
#include <string>
#include <vector>

#include "platform/types.h"

namespace ui {

// The title's lead followed by the element's abbreviation and level or type
// (11 characters).
std::string SubstituteChoiceTitle(int leadId, int kind, int element);
constexpr int kPurposeDuplicateSubstituting = 108;
constexpr int kPurposeDuplicateGroupBlocks = 102;
// The chosen elements in element order; empty when cancelled or none.
std::vector<int> ChooseSubstitutes(platform::WindowHandle owner, const std::string& title, int kind, int element,
                                   int purpose = kPurposeDuplicateSubstituting);

}  // namespace ui
