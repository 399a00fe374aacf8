/*
 * Scores how far apart two spellings are and picks the closest known name. EditDistance fills a
 * table of edit counts row by row, keeping three rows at a time. Nearest runs it just for
 * candidates whose length could still beat the best score so far.
 */
#include "diag/suggest.hpp"

#include <algorithm>
#include <vector>

namespace tavrel::diag {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }


constexpr std::size_t kMaxEdits = 2;

}  // namespace

std::size_t EditDistance(std::string_view a, std::string_view b) {
  if (a == b) return 0;
  // Optimal string alignment over the lower-case texts, three rows.
  std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
  // Building j characters of b from an empty prefix of a takes j insertions.
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t replace = previous[j - 1] + (Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1);
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, replace});
      // A swap costs one edit on top of the row two back: "ab" to "ba" gives before[0] + 1 = 1,
      // where replacing both letters gives 2.
      if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) && Lower(a[i - 2]) == Lower(b[j - 1])) {
        current[j] = std::min(current[j], before[j - 2] + 1);
      }
    }
    // After both swaps previous is the row just filled and before the one above it; current gets
    // the oldest row, to be overwritten.
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return std::max<std::size_t>(previous[b.size()], 1);  // a != b
}

std::optional<std::string_view> Nearest(std::string_view typed, std::span<const std::string_view> candidates) {
  std::optional<std::string_view> best;
  std::size_t bestEdits = kMaxEdits + 1;
  for (std::string_view candidate : candidates) {
    // Lengths alone rule most candidates out.
    const std::size_t gap = candidate.size() > typed.size() ? candidate.size() - typed.size() : typed.size() - candidate.size();
    // The gap is a lower bound on the edits, so a candidate skipped here could not pass the strict
    // comparison below.
    if (candidate == typed || gap >= bestEdits) continue;
    const std::size_t edits = EditDistance(typed, candidate);
    if (edits < bestEdits && edits < typed.size()) {
      best = candidate;
      bestEdits = edits;
    }
  }
  return best;
}

}  // namespace tavrel::diag
