/*
 * Pairs each old message with at most one new message, then walks the old messages in order and
 * appends what it finds to one Context, which the layout and enum comparisons share. Match has to
 * run first: its partners decide what counts as removed, and which new owner of an old identifier
 * is no news. One index over the new messages' identifiers serves both Match and the check for
 * reused identifiers. A message found only in the new definitions yields nothing unless it takes
 * over an identifier of an old one.
 */
#include "compat/compare.hpp"

#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "compat/context.hpp"
#include "wire/identifier.hpp"
#include "wire/message.hpp"
#include "wire/route.hpp"

namespace tavrel::compat {
namespace {


std::string IdText(const wire::Identifiers& ids) {
  return wire::LowerHexId(ids.first) + (ids.sourced ? " (sourced)" : "");
}

std::string BusWords(wire::Route r) {
  return r == wire::Route::kEveryBus ? "every bus" : "the " + std::string(wire::Row(r).bus) + " bus";
}

// The partner of each old message among the new ones: by name, or, when the
// name is gone, the new message of exactly the same identifiers whose name
// is new.
std::vector<std::optional<std::size_t>> Match(const ast::Tavrel& old, const ast::Tavrel& neu,
                                              const wire::IdentifierIndex& newIds) {
  // With duplicate names the first message wins, since try_emplace leaves an existing entry alone.
  std::unordered_map<std::string_view, std::size_t> newByName;
  for (std::size_t i = 0; i < neu.Messages.size(); ++i) newByName.try_emplace(neu.Messages[i].Name, i);
  std::unordered_set<std::string_view> oldNames;
  for (const ast::Message& m : old.Messages) oldNames.insert(m.Name);

  std::vector<std::optional<std::size_t>> partner(old.Messages.size());
  for (std::size_t i = 0; i < old.Messages.size(); ++i) {
    const ast::Message& o = old.Messages[i];
    if (auto it = newByName.find(o.Name); it != newByName.end()) {
      partner[i] = it->second;
      continue;
    }
    const wire::Identifiers ids = wire::IdentifiersOf(o);
    // The hit may start at another identifier, so first and sourced are compared again. A
    // candidate whose name the old definitions also have belongs to its namesake: with old A at
    // 0x10 and B at 0x20, and new B at 0x10, A is removed and B changed its identifier; A was not
    // renamed to B.
    if (std::optional<std::size_t> n = newIds.Find(ids.first)) {
      const ast::Message& candidate = neu.Messages[*n];
      const wire::Identifiers nids = wire::IdentifiersOf(candidate);
      if (nids.first == ids.first && nids.sourced == ids.sourced && !oldNames.contains(candidate.Name)) {
        partner[i] = *n;
      }
    }
  }
  return partner;
}

void CompareMessage(Context& cx, const ast::Message& o, const ast::Message& n) {
  const wire::Identifiers oi = wire::IdentifiersOf(o), ni = wire::IdentifiersOf(n);
  // Differing names mean that Match paired the two by identifier, so first and sourced agree and
  // neither of the next two findings can join this one.
  if (o.Name != n.Name) {
    cx.findings.push_back({RuleId::kMessageRenamed, n.Name,
                           "message " + Q(o.Name) + " renamed to " + Q(n.Name) + " (same identifier " + IdText(ni) +
                               "): firmware that uses its handler, functions or identifier constant no longer compiles",
                           n.NameAt, o.NameAt, "the old name is here"});
  }
  if (oi.first != ni.first) {
    cx.findings.push_back({RuleId::kIdentifierChanged, n.Name,
                           "message " + Q(n.Name) + " changed identifier from " + wire::LowerHexId(oi.first) + " to " +
                               wire::LowerHexId(ni.first) + ": old and new firmware do not recognise each other's frames",
                           n.IdAt, o.IdAt, "the old identifier is here"});
  }
  if (oi.sourced != ni.sourced) {
    cx.findings.push_back(
        {RuleId::kSourcedChanged, n.Name,
         ni.sourced ? "message " + Q(n.Name) + " is sourced now: new receivers take the low four bits of the identifier for the sender's node number"
                    : "message " + Q(n.Name) + " is no longer sourced: old senders put their node number in the identifier's low four bits",
         n.IdAt, o.IdAt, "the old identifier is here"});
  }
  const wire::Route orr = wire::RouteOf(o), nr = wire::RouteOf(n);
  if (orr != nr) {
    // A tag of length zero gives no place to point at, so the finding stands at the message's name
    // instead.
    util::Span at = n.RouteTagAt.length > 0 ? util::Span(n.RouteTagAt) : util::Span(n.NameAt);
    util::Span oldAt = o.RouteTagAt.length > 0 ? util::Span(o.RouteTagAt) : util::Span(o.NameAt);
    cx.findings.push_back({RuleId::kRouteChanged, n.Name,
                           "message " + Q(n.Name) + " goes to " + BusWords(nr) + " now, it went to " + BusWords(orr),
                           at, oldAt, "the old route is here"});
  }
  CompareLayout(cx, o, n);
}

}  // namespace

std::vector<Finding> Compare(const ast::Tavrel& old, const ast::Tavrel& neu) {
  Context cx{old, neu, {}, {}};
  const wire::IdentifierIndex newIds(neu.Messages);
  const std::vector<std::optional<std::size_t>> partner = Match(old, neu, newIds);
  for (std::size_t i = 0; i < old.Messages.size(); ++i) {
    const ast::Message& o = old.Messages[i];
    // The new definitions have no place for a removed message, so the finding carries only the old
    // one.
    if (!partner[i]) {
      cx.findings.push_back({RuleId::kMessageRemoved, o.Name,
                             "message " + Q(o.Name) + " (" + IdText(wire::IdentifiersOf(o)) +
                                 ") is gone: old receivers wait for frames that new firmware no longer sends, and new "
                                 "firmware drops the old senders' frames",
                             std::nullopt, o.NameAt, ""});
    } else {
      CompareMessage(cx, o, neu.Messages[*partner[i]]);
    }
    // Every identifier the old message was dispatched by, in the new dispatcher.
    const wire::Identifiers ids = wire::IdentifiersOf(o);
    // This runs for removed messages too. Their empty partner never equals an owner that was
    // found, so whichever message owns the identifier now is reported.
    for (int s = 0; s < ids.count(); ++s) {
      std::optional<std::size_t> owner = newIds.Find(ids.ForSource(s));
      if (!owner || owner == partner[i]) continue;
      const ast::Message& n = neu.Messages[*owner];
      cx.findings.push_back({RuleId::kIdentifierReused, n.Name,
                             "identifier " + wire::LowerHexId(ids.ForSource(s)) + " of old message " + Q(o.Name) +
                                 " belongs to message " + Q(n.Name) + " now: new receivers decode old " + Q(o.Name) +
                                 " frames as " + Q(n.Name),
                             n.IdAt, o.IdAt, "old message " + Q(o.Name) + " is here"});
      // One finding per old message is enough: a sourced message whose whole range was taken over
      // would otherwise repeat it for each source number.
      break;
    }
  }
  // A member of a local is not moved implicitly on return; without std::move the whole list would
  // be copied.
  return std::move(cx.findings);
}

}  // namespace tavrel::compat
