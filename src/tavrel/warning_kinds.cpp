/*
 * Holds the table of all warning kinds and answers from it: the lookup by id, the building of a
 * warning and the help text read the same rows, so a name or summary is changed in one place. A
 * row's position is its id, which a compile-time check enforces and the lookup relies on. The help
 * follows the order of the rows as well.
 */
#include "tavrel/warning_kinds.hpp"

#include <algorithm>
#include <array>

#include "network/checks.hpp"

namespace tavrel::cli {
namespace {

// A new row goes where its id stands in WarningId, and the rows of one group stay next to each
// other, because the help starts a new heading whenever the group changes. The array takes its
// length from the rows, so there is no count to update.
constexpr std::array kKinds = std::to_array<WarningKind>({
    {WarningId::kInvalidName, "invalid-name", "c-compile", "a name holds '-' or '/', which no C (nor Go) name can"},
    {WarningId::kCKeyword, "c-keyword", "c-compile", "a name is a C keyword"},
    {WarningId::kCMacro, "c-macro", "c-compile", "a name is a macro of a header the generated C includes, or of its own"},
    {WarningId::kCDeclared, "c-declared", "c-compile",
     "a name is declared by a header the generated C includes, or by the generated C itself"},
    {WarningId::kVendorHal, "vendor-hal", "c-compile",
     "an enumerator is named like one of the vendor HAL (SUCCESS, ERROR, ...), which main.h includes"},
    {WarningId::kDuplicateField, "duplicate-field", "c-compile", "a message or struct has two fields of one name"},
    {WarningId::kDuplicateEnumerator, "duplicate-enumerator", "c-compile", "an enum has two enumerators of one name"},
    {WarningId::kSharedEnumerator, "shared-enumerator", "c-compile", "two enums have an enumerator of one name"},
    {WarningId::kDuplicateName, "duplicate-name", "c-compile",
     "a struct, an enum or an enumerator is named like another of them"},
    {WarningId::kEnumValueSyntax, "enum-value-syntax", "c-compile", "an enumerator value is no C number"},
    {WarningId::kEnumValueInt, "enum-value-int", "c-strict",
     "an enumerator value is above 2147483647, which ISO C does not allow"},
    {WarningId::kEnumValueCut, "enum-value-cut", "bus", "an enumerator value does not fit the enum's base type"},
    {WarningId::kIdentifierRange, "identifier-range", "bus", "an identifier is beyond the 29 bits of CAN identifiers"},
    {WarningId::kGoFieldCase, "go-field-case", "go",
     "two fields of a message or struct differ only in the case of the first letter"},
    {WarningId::kGoTypeClash, "go-type-clash", "go", "a struct and a message have one name"},
    {WarningId::kGoKeyword, "go-keyword", "go", "a struct or message is named like a Go keyword"},
    {WarningId::kRunOnComment, "run-on-comment", "files",
     "a file ends in a '#' comment without a line feed, which runs on into the next file"},
    {WarningId::kRepeatedReceive, "repeated-receive", "command-line",
     "-receive is given more than once: tavrelgen keeps only the last list"},
    {WarningId::kRepeatedNodeMessage, "repeated-node-message", "command-line", "a -node list names a message twice"},
    {WarningId::kDbcLongName, "dbc-long-name", "dbc", "a DBC name is longer than 32 characters"},
    {WarningId::kUnsentMessage, network::kUnsentWarning, "network", "no node of the network file sends a message"},
    {WarningId::kUnreceivedMessage, network::kUnreceivedWarning, "network",
     "no node of the network file receives a message"},
    {WarningId::kRepeatedEntry, network::kRepeatedWarning, "network",
     "a node of the network file receives or sends a message twice"},
});

// Kind() finds a row by its id.
constexpr bool InIdOrder() {
  // Compares each id with its index: with the first two rows swapped, index 0 would hold
  // kCKeyword, the result would be false and the build would stop at the assertion below.
  for (std::size_t i = 0; i < kKinds.size(); ++i) {
    if (static_cast<std::size_t>(kKinds[i].id) != i) return false;
  }
  return true;
}
static_assert(InIdOrder());

}  // namespace

// The span refers to the static table, so it stays valid for the whole run.
std::span<const WarningKind> WarningKinds() { return kKinds; }

// Indexes without a bounds check, so every id passed in must have its row in the table.
const WarningKind& Kind(WarningId id) { return kKinds[static_cast<std::size_t>(id)]; }

// `at` may be empty for a warning that has no place in the input. The severity is always kWarning
// here, and the name of the kind travels in its own field instead of being added to `text`.
diag::Diagnostic Warning(WarningId id, std::optional<util::Span> at, std::string text,
                         std::vector<diag::Diagnostic> notes) {
  return {diag::Severity::kWarning, at, std::move(text), std::move(notes), Kind(id).name};
}

std::string WarningsHelp() {
  std::string text =
      "The warnings of tavrel, by group. Options of check, dbc, doc and json:\n"
      "  -Wno-NAME         leave out a warning, or a group of them\n"
      "  -Werror           make every warning an error\n"
      "  -Werror=NAME      make a warning, or a group, an error\n"
      "  -Wno-error=NAME   keep a warning, or a group, a warning under -Werror\n"
      "  -WNAME            report a warning, or a group, again after -Wno-NAME\n"
      "  -w                leave out every warning\n"
      "Each warning ends in [-WNAME], or [-Werror=NAME] when it is an error.\n";
  // The longest name sets the column where the summaries start, so a longer new name moves them
  // all without a change here.
  std::size_t width = 0;
  for (const WarningKind& k : kKinds) width = std::max(width, k.name.size());
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) at -O2 and
  // -O3 about "\n" + std::string(...).
  std::string_view group;
  for (const WarningKind& k : kKinds) {
    // `group` starts out empty, so the first row also gets its heading. The line feed before a
    // heading leaves an empty line after the text above it.
    if (k.group != group) {
      group = k.group;
      text += '\n';
      text += group;
      text += ":\n";
    }
    text += "  ";
    text += k.name;
    // Pads to the longest name plus two spaces: with a width of 21, "c-macro" (7 characters) is
    // followed by 16. The unsigned subtraction cannot wrap, because `width` is the maximum over
    // these same names.
    text.append(width - k.name.size() + 2, ' ');
    text += k.summary;
    text += '\n';
  }
  return text;
}

}  // namespace tavrel::cli
