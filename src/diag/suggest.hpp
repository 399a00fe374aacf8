#pragma once
// "did you mean 'X'?": the nearest of some known names to what was typed.
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace tavrel::diag {

// Edits that turn one text into the other: inserting, deleting or
// replacing a character, or swapping two neighbours, with the case of
// letters ignored; texts that differ only in case are one edit apart.
std::size_t EditDistance(std::string_view a, std::string_view b);

// The candidate nearest to `typed`, if it is at most two edits away and
// fewer edits than `typed` has characters (so that "x" does not suggest
// "y"); of several equally near, the first. A candidate equal to `typed`
// is never suggested.
std::optional<std::string_view> Nearest(std::string_view typed, std::span<const std::string_view> candidates);

}  // namespace tavrel::diag
