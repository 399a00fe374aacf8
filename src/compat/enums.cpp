// The enum of a matched enum field: its enumerators by name, the number
// each travels as in its carrier (as C reads the text), renames by number.
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "compat/context.hpp"
#include "wire/enumvalue.hpp"

namespace tavrel::compat {
namespace {


// The number an enumerator travels as, in words; its text when C reads none.
std::string Number(const ast::EnumValue& v, wire::BaseKind carrier) {
  // Comparing numbers and not their text means that a value merely respelled, such as 0x10 for 16,
  // is no change.
  if (std::optional<wire::Value> w = wire::WireValue(v.Value, carrier)) return w->Decimal();
  return v.Value;
}

}  // namespace

// Findings go under the message that reaches this pair of enums first. First knows the pair by the
// addresses of its two records, so both schemas must stay in place during the comparison, and
// later fields with the same pair return at once.
void CompareEnums(Context& cx, const ast::EnumType& old, const ast::EnumType& neu, const std::string& message) {
  if (!cx.First(&old, &neu)) return;
  const std::string e = Q(neu.Name());
  // When the new definitions still have the old name, the field switched to another enum and
  // nothing was renamed. The enumerators are compared either way.
  if (old.Name() != neu.Name() && !cx.neu.Enums.Find(old.Name())) {
    cx.findings.push_back({RuleId::kEnumRenamed, message,
                           "enum " + Q(old.Name()) + " renamed to " + Q(neu.Name()) +
                               ": firmware that declares it by the old name no longer compiles",
                           neu.NameAt, old.NameAt, "the old name is here"});
  }
  std::unordered_map<std::string_view, const ast::EnumValue*> newByName;
  // Several enumerators may share a number; the first one in the new enum stands for it.
  std::unordered_map<std::string, const ast::EnumValue*> newByNumber;
  std::unordered_set<std::string_view> oldNames;
  for (const ast::EnumValue& v : neu.Elements) {
    newByName.try_emplace(v.Name, &v);
    newByNumber.try_emplace(Number(v, neu.ValidType), &v);
  }
  for (const ast::EnumValue& v : old.Elements) oldNames.insert(v.Name);
  // New enumerators that an old one was paired with, by name or by number, so that the last loop
  // does not report them as added.
  std::unordered_set<const ast::EnumValue*> accounted;
  for (const ast::EnumValue& v : old.Elements) {
    const std::string number = Number(v, old.ValidType);
    if (auto it = newByName.find(v.Name); it != newByName.end()) {
      accounted.insert(it->second);
      const std::string now = Number(*it->second, neu.ValidType);
      if (now != number) {
        cx.findings.push_back({RuleId::kEnumeratorValue, message,
                               "enumerator " + Q(v.Name) + " of enum " + e + " changed from " + number + " to " + now +
                                   ": old and new firmware take each other's values for other enumerators",
                               it->second->ValueAt, v.ValueAt, "the old value is here"});
      }
      continue;
    }
    // The name is gone, so the number decides. It is a rename only if the new name is unknown to
    // the old enum: from A = 1, B = 2 to B = 1, B changed its value and A is removed, not renamed
    // to B.
    auto same = newByNumber.find(number);
    if (same != newByNumber.end() && !oldNames.contains(same->second->Name)) {
      accounted.insert(same->second);
      cx.findings.push_back({RuleId::kEnumeratorRenamed, message,
                             "enumerator " + Q(v.Name) + " of enum " + e + " renamed to " + Q(same->second->Name) +
                                 " (same number " + number + "): firmware that uses the old name no longer compiles",
                             same->second->NameAt, v.NameAt, "the old name is here"});
      continue;
    }
    // No place is left for the enumerator in the new definitions, so the finding stands at the new
    // enum's name.
    cx.findings.push_back({RuleId::kEnumeratorRemoved, message,
                           "enumerator " + Q(v.Name) + " (" + number + ") of enum " + e +
                               " is gone: old senders still send it, and new firmware has no name for it",
                           neu.NameAt, v.NameAt, "the old enumerator is here"});
  }
  // Runs last because accounted is complete only after all old enumerators were looked up. A
  // renamed enumerator is skipped through accounted, as its name is not an old one.
  for (const ast::EnumValue& v : neu.Elements) {
    if (accounted.contains(&v) || oldNames.contains(v.Name)) continue;
    cx.findings.push_back({RuleId::kEnumeratorAdded, message,
                           "enumerator " + Q(v.Name) + " (" + Number(v, neu.ValidType) + ") added to enum " + e +
                               ": old receivers see a value they do not know",
                           v.NameAt, old.NameAt, "the old enum is here"});
  }
}

}  // namespace tavrel::compat
