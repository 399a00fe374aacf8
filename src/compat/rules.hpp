#pragma once
// The rules of `tavrel compat`, one row of data each: its name (what
// -Wno-NAME and the output's [NAME] or [-WNAME] call it), whether a finding
// breaks the wire (an error) or only warns, its group (the -W options take
// a group for all its warnings), and a one-line summary for the usage text
// and the documents. The code that finds a rule's cases names
// its row; nothing else knows the names.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace tavrel::compat {

enum class RuleId : unsigned char {
  // The wire breaks: old and new firmware misread each other's frames.
  kMessageRemoved,
  kIdentifierChanged,
  kSourcedChanged,
  kIdentifierReused,
  kRouteChanged,
  kFieldMoved,
  kFieldResized,
  kFieldSignedness,
  kFieldKind,
  kEnumCarrier,
  kFieldRemoved,
  kPayloadShrank,
  kEnumeratorValue,
  kEnumeratorRemoved,
  // Compatible, with a warning: what old firmware cannot see or know.
  kFieldAppended,
  kFrameGrew,
  kEnumeratorAdded,
  // The frames are the same; firmware built on the old names no longer compiles.
  kMessageRenamed,
  kFieldRenamed,
  kMemberRenamed,
  kStructRenamed,
  kEnumRenamed,
  kEnumeratorRenamed,
};

enum class Severity : unsigned char { kError, kWarning };

struct Rule {
  RuleId id;
  std::string_view name;
  Severity severity;
  std::string_view group;  // "wire" for the errors; "compatible" or "renamed" for the warnings
  std::string_view summary;
};

inline constexpr std::array<Rule, 23> kRules{{
    {RuleId::kMessageRemoved, "message-removed", Severity::kError, "wire", "a message of the old definitions is gone"},
    {RuleId::kIdentifierChanged, "identifier-changed", Severity::kError, "wire", "a message's identifier changed"},
    {RuleId::kSourcedChanged, "sourced-changed", Severity::kError, "wire",
     "a message became sourced, or is no longer sourced"},
    {RuleId::kIdentifierReused, "identifier-reused", Severity::kError, "wire",
     "an old message's identifier is dispatched to another message now"},
    {RuleId::kRouteChanged, "route-changed", Severity::kError, "wire", "a message goes to another bus"},
    {RuleId::kFieldMoved, "field-moved", Severity::kError, "wire", "a scalar travels at another offset"},
    {RuleId::kFieldResized, "field-resized", Severity::kError, "wire", "a scalar travels in another number of bytes"},
    {RuleId::kFieldSignedness, "field-signedness", Severity::kError, "wire", "a scalar changed between signed and unsigned"},
    {RuleId::kFieldKind, "field-kind", Severity::kError, "wire", "a scalar changed its base type (bool and uint8 included)"},
    {RuleId::kEnumCarrier, "enum-carrier", Severity::kError, "wire", "an enum field travels in another base type"},
    {RuleId::kFieldRemoved, "field-removed", Severity::kError, "wire",
     "a scalar is gone and new receivers read its bytes as another one"},
    {RuleId::kPayloadShrank, "payload-shrank", Severity::kError, "wire", "a message's payload is shorter"},
    {RuleId::kEnumeratorValue, "enumerator-value", Severity::kError, "wire", "an enumerator stands for another number"},
    {RuleId::kEnumeratorRemoved, "enumerator-removed", Severity::kError, "wire",
     "an enumerator is gone from an enum a message carries"},
    {RuleId::kFieldAppended, "field-appended", Severity::kWarning, "compatible",
     "fields appended after the old payload"},
    {RuleId::kFrameGrew, "frame-grew", Severity::kWarning, "compatible", "a message needs a longer frame (a larger DLC)"},
    {RuleId::kEnumeratorAdded, "enumerator-added", Severity::kWarning, "compatible",
     "an enumerator added to an enum a message carries"},
    {RuleId::kMessageRenamed, "message-renamed", Severity::kWarning, "renamed", "a message renamed, same identifier"},
    {RuleId::kFieldRenamed, "field-renamed", Severity::kWarning, "renamed", "a field renamed at the same place and type"},
    {RuleId::kMemberRenamed, "member-renamed", Severity::kWarning, "renamed",
     "a struct member renamed at the same place and type"},
    {RuleId::kStructRenamed, "struct-renamed", Severity::kWarning, "renamed", "a struct renamed, same members"},
    {RuleId::kEnumRenamed, "enum-renamed", Severity::kWarning, "renamed", "an enum renamed, same carrier"},
    {RuleId::kEnumeratorRenamed, "enumerator-renamed", Severity::kWarning, "renamed",
     "an enumerator renamed, same number"},
}};

constexpr const Rule& RuleOf(RuleId id) { return kRules[static_cast<std::size_t>(id)]; }

// The rule of a name, if it is one.
const Rule* FindRule(std::string_view name);

}  // namespace tavrel::compat
