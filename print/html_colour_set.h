#pragma once
// The colours of an HTML output: 48 bytes of one colour table of the
// settings file (0-3 for the tables 1-4, 4 for none), loaded for one output
// and freed after it.
#include <array>
#include <cstdint>

namespace print {

constexpr int kHtmlColourSetSize = 48;
using HtmlColourSet = std::array<std::uint8_t, kHtmlColourSetSize>;

// Loads the set of the table; null (after the file layer's message) when
// the settings file cannot give it.
const HtmlColourSet* LoadHtmlColourSet(int table);
// The set loaded for the running output, or null.
const HtmlColourSet* CurrentHtmlColourSet();
void FreeHtmlColourSet();

}  // namespace print
