#pragma once
// The warnings of tavrel, as data: each has a name and a group, by which
// the -W options select it, and a one-line summary for `tavrel help
// warnings`. The group `c-compile` holds every warning whose definition
// the generated C does not compile with, so a build can make exactly those
// errors (-Werror=c-compile).
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "diag/diagnostic.hpp"

namespace tavrel::cli {

enum class WarningId {
  kInvalidName,
  kCKeyword,
  kCMacro,
  kCDeclared,
  kVendorHal,
  kDuplicateField,
  kDuplicateEnumerator,
  kSharedEnumerator,
  kDuplicateName,
  kEnumValueSyntax,
  kEnumValueInt,
  kEnumValueCut,
  kIdentifierRange,
  kGoFieldCase,
  kGoTypeClash,
  kGoKeyword,
  kRunOnComment,
  kRepeatedReceive,
  kRepeatedNodeMessage,
  kDbcLongName,
  kUnsentMessage,
  kUnreceivedMessage,
  kRepeatedEntry,
};

struct WarningKind {
  WarningId id;
  std::string_view name;
  std::string_view group;
  std::string_view summary;
};

// In the order of `tavrel help warnings`: by group, then as above.
std::span<const WarningKind> WarningKinds();
const WarningKind& Kind(WarningId id);

// A warning of that kind.
diag::Diagnostic Warning(WarningId id, std::optional<util::Span> at, std::string text,
                         std::vector<diag::Diagnostic> notes = {});

// The text of `tavrel help warnings`.
std::string WarningsHelp();

}  // namespace tavrel::cli
