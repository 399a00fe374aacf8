// The fields of a pair of matched messages: each old scalar looked up in the
// new message by its path below its field (fields matched by name, or by
// place when the name is gone), so that a struct member added, removed or
// reordered shows as the first scalar that moved.
#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "compat/context.hpp"
#include "wire/frame.hpp"
#include "wire/scalars.hpp"

namespace tavrel::compat {
namespace {

std::string Bytes(int64_t n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

// The scalars of each field: [begin, end) of the wire-order list.
struct Range {
  // Equal ends mean a field without scalars.
  std::size_t begin = 0, end = 0;
};
// The backward pass leaves begin at a field's first scalar and the forward pass leaves end just
// past its last, so the scalars of one field must lie together. Scalars of fields 0, 0, 2 among
// three fields give [0, 2), [0, 0) and [2, 3).
std::vector<Range> ByField(const std::vector<wire::Scalar>& scalars, std::size_t fields) {
  std::vector<Range> out(fields);
  for (std::size_t k = scalars.size(); k-- > 0;) out[scalars[k].field].begin = k;
  for (std::size_t k = 0; k < scalars.size(); ++k) out[scalars[k].field].end = k + 1;
  for (Range& r : out) r.end = std::max(r.end, r.begin);
  return out;
}

// The struct a field's scalars are members of, if any.
const ast::StructType* StructOf(const ast::Element& e) {
  // Covers a struct field and an array of structs; for other elements the result is null, which
  // callers must check.
  if (const auto* s = std::get_if<ast::StructElement>(&e)) return &s->Struct();
  if (const auto* a = std::get_if<ast::ArrayType>(&e)) {
    if (const auto* ref = std::get_if<ast::StructRef>(&a->MyContentKind)) return ref->get();
  }
  return nullptr;
}

// How a struct of the same name changed, in words, when it did.
std::optional<std::string> StructChange(const ast::StructType& o, const ast::StructType& n) {
  // Tells only the first difference, in the order added, removed, reordered, retyped. A renamed
  // member is therefore worded as added, because its new name is looked at first.
  std::unordered_set<std::string_view> oldNames, newNames;
  for (const ast::BaseType& m : o.Elements) oldNames.insert(m.Name());
  for (const ast::BaseType& m : n.Elements) newNames.insert(m.Name());
  const std::string s = Q(n.Name());
  for (const ast::BaseType& m : n.Elements) {
    if (!oldNames.contains(m.Name())) return "member " + Q(m.Name()) + " was added to struct " + s + " here";
  }
  for (const ast::BaseType& m : o.Elements) {
    if (!newNames.contains(m.Name())) return "member " + Q(m.Name()) + " was removed from struct " + s + " here";
  }
  // Both structs have the same member names here, so a different name at one place can only be a
  // change of order.
  for (std::size_t i = 0; i < o.Elements.size() && i < n.Elements.size(); ++i) {
    if (o.Elements[i].Name() != n.Elements[i].Name()) return "the members of struct " + s + " were reordered here";
    if (o.Elements[i].Type() != n.Elements[i].Type()) {
      return "member " + Q(n.Elements[i].Name()) + " of struct " + s + " changed type here";
    }
  }
  return std::nullopt;
}

// Compares one pair of messages and is used for a single Run. Run pairs the fields, Field and Gone
// compare their scalars and mark in newSeen_ the new ones already explained, and Ends reads those
// marks to find what was appended. Ends must therefore come last.
class Pair {
 public:
  Pair(Context& cx, const ast::Message& o, const ast::Message& n)
      : cx_(cx), o_(o), n_(n), os_(wire::Scalars(o)), ns_(wire::Scalars(n)),
        oRanges_(ByField(os_, o.Elements.size())), nRanges_(ByField(ns_, n.Elements.size())),
        newSeen_(ns_.size(), false) {}

  // Pairs each old field with at most one new field, by name first and by place second, and hands
  // it to Field or, without a partner, to Gone. The order of the old fields is the order of the
  // findings.
  void Run() {
    if (Unchanged()) return;
    std::unordered_map<std::string_view, std::size_t> newByName;
    std::unordered_set<std::string_view> oldNames;
    for (std::size_t j = 0; j < n_.Elements.size(); ++j) newByName.try_emplace(ast::Name(n_.Elements[j]), j);
    for (const ast::Element& e : o_.Elements) oldNames.insert(ast::Name(e));
    // Where each new field starts; zero-length fields are not there.
    std::unordered_map<int64_t, std::size_t> newAt;
    for (std::size_t j = 0; j < n_.Elements.size(); ++j) {
      if (nRanges_[j].begin < nRanges_[j].end) newAt.try_emplace(ns_[nRanges_[j].begin].offset, j);
    }
    std::vector<bool> taken(n_.Elements.size(), false);
    for (std::size_t i = 0; i < o_.Elements.size(); ++i) {
      std::optional<std::size_t> j;
      if (auto it = newByName.find(ast::Name(o_.Elements[i])); it != newByName.end()) {
        j = it->second;
      } else if (oRanges_[i].begin < oRanges_[i].end) {
        auto at = newAt.find(os_[oRanges_[i].begin].offset);
        if (at != newAt.end() && !oldNames.contains(ast::Name(n_.Elements[at->second])) && !taken[at->second]) {
          j = at->second;
        }
      }
      if (j && !taken[*j]) {
        taken[*j] = true;
        Field(i, *j);
      } else {
        // The result is not needed: where no new scalar reads the bytes, nothing is reported here,
        // and a shorter payload is left to Ends.
        Gone(i, oRanges_[i].begin, oRanges_[i].end);
      }
    }
    Ends();
  }

 private:
  // Most messages of a new version are those of the old one: the same
  // fields, of the same structs, giving the same scalars. Then only their
  // enums can differ, and no table is built for them.
  bool Unchanged() {
    // Equal sizes are checked first because the loops below index both sides with one counter.
    if (os_.size() != ns_.size() || o_.Elements.size() != n_.Elements.size()) return false;
    for (std::size_t i = 0; i < o_.Elements.size(); ++i) {
      if (ast::Name(o_.Elements[i]) != ast::Name(n_.Elements[i])) return false;
      const ast::StructType *os = StructOf(o_.Elements[i]), *ns = StructOf(n_.Elements[i]);
      // A renamed struct can give the very same scalars, yet it has to be reported, so it sends
      // the pair down the full comparison.
      if ((os == nullptr) != (ns == nullptr) || (os != nullptr && os->Name() != ns->Name())) return false;
    }
    for (std::size_t k = 0; k < os_.size(); ++k) {
      const wire::Scalar &a = os_[k], &b = ns_[k];
      if (a.path != b.path || a.kind != b.kind || a.offset != b.offset ||
          (a.enumType == nullptr) != (b.enumType == nullptr)) {
        return false;
      }
    }
    // A loop of its own, after all tests have passed: CompareEnums appends findings at once, and a
    // later mismatch would put them ahead of those of the full comparison.
    for (std::size_t k = 0; k < os_.size(); ++k) {
      if (os_[k].enumType != nullptr) CompareEnums(cx_, *os_[k].enumType, *ns_[k].enumType, n_.Name);
    }
    return true;
  }

  // Which rule tells two scalars of one path apart, if any.
  static std::optional<RuleId> Differ(const wire::Scalar& a, const wire::Scalar& b) {
    // The order of the tests picks the one rule reported. A scalar that moved and also changed
    // size counts as moved, and an enum whose carrier changed size counts as a carrier change, not
    // as resized.
    if (a.offset != b.offset) return RuleId::kFieldMoved;
    // A plain scalar that became an enum of the same carrier, or the reverse, is no difference on
    // the wire.
    if (a.kind == b.kind) return std::nullopt;
    if (a.enumType != nullptr && b.enumType != nullptr) return RuleId::kEnumCarrier;
    if (a.size() != b.size()) return RuleId::kFieldResized;
    const wire::BaseTypeRow &ra = wire::Row(a.kind), &rb = wire::Row(b.kind);
    // Bool is kept out of the signedness rule: from bool to a signed type of the same size is a
    // change of kind.
    if (ra.encoding != wire::Encoding::kBool && rb.encoding != wire::Encoding::kBool && ra.isSigned() != rb.isSigned()) {
      return RuleId::kFieldSignedness;
    }
    return RuleId::kFieldKind;
  }

  std::string TypeWord(const wire::Scalar& s) const {
    std::string w(wire::Row(s.kind).word);
    return s.enumType != nullptr ? "enum " + std::string(s.enumType->Name()) + " (" + w + ")" : w;
  }

  // Words the rule that Differ chose for the old scalar a of field i and the new scalar b of field
  // j. The default case is the change of kind.
  void Report(RuleId rule, const wire::Scalar& a, const wire::Scalar& b, std::size_t i, std::size_t j) {
    const std::string path = Q(b.path) + " of message " + Q(n_.Name);
    std::string text;
    switch (rule) {
      case RuleId::kFieldMoved:
        text = path + " moved from offset " + std::to_string(a.offset) + " to offset " + std::to_string(b.offset) +
               ": old and new firmware read each other's values from the wrong bytes";
        break;
      case RuleId::kFieldResized:
        text = path + " changed size from " + std::to_string(a.size()) + " to " + std::to_string(b.size()) +
               " bytes (" + TypeWord(a) + " to " + TypeWord(b) + ")";
        break;
      case RuleId::kFieldSignedness:
        text = path + " changed from " + TypeWord(a) + " to " + TypeWord(b) +
               ": values with the top bit set arrive with the other sign";
        break;
      case RuleId::kEnumCarrier:
        text = "enum field " + path + " changed its carrier from " + std::string(wire::Row(a.kind).word) + " to " +
               std::string(wire::Row(b.kind).word);
        break;
      default:
        text = path + " changed from " + TypeWord(a) + " to " + TypeWord(b);
        break;
    }
    Finding f{rule, n_.Name, std::move(text), ast::NameAt(n_.Elements[j]), ast::NameAt(o_.Elements[i]),
              "the old " + Q(a.path) + " is here, at offset " + std::to_string(a.offset)};
    const ast::StructType* os = StructOf(o_.Elements[i]);
    const ast::StructType* ns = StructOf(n_.Elements[j]);
    // A struct that kept its name but changed inside may explain the finding, so its change is
    // added as a second note. StructChange gives nothing when the struct is the same, for example
    // when an earlier field pushed this one along.
    if (os != nullptr && ns != nullptr && os->Name() == ns->Name()) {
      if (std::optional<std::string> change = StructChange(*os, *ns)) {
        f.causeAt = ns->NameAt;
        f.causeNote = std::move(*change);
      }
    }
    cx_.findings.push_back(std::move(f));
  }

  // Looks up each old scalar of field i in new field j and stops at the first difference, so that
  // one inserted member does not produce a finding for each scalar behind it. Stopping also skips
  // the rename findings at the end, which thus appear only for fields that still agree on the
  // wire.
  void Field(std::size_t i, std::size_t j) {
    const std::string_view oName = ast::Name(o_.Elements[i]), nName = ast::Name(n_.Elements[j]);
    const Range orng = oRanges_[i], nrng = nRanges_[j];
    std::unordered_map<std::string_view, std::size_t> newRel;
    std::unordered_set<std::string_view> oldRel;
    // Paths are compared without the field's name, so the scalars of a renamed field still meet.
    // If pos became place, both prefixes fall away and the members below match. Every path must
    // begin with its field's name: substr throws when the name is longer than the path. The keys
    // are views into the paths of ns_, which do not change while the table lives.
    for (std::size_t k = nrng.begin; k < nrng.end; ++k) newRel.try_emplace(std::string_view(ns_[k].path).substr(nName.size()), k);
    for (std::size_t k = orng.begin; k < orng.end; ++k) oldRel.insert(std::string_view(os_[k].path).substr(oName.size()));
    for (std::size_t k = orng.begin; k < orng.end; ++k) {
      const wire::Scalar& a = os_[k];
      const std::string_view rel = std::string_view(a.path).substr(oName.size());
      std::optional<std::size_t> match;
      if (auto it = newRel.find(rel); it != newRel.end()) {
        match = it->second;
      } else {
        // A member renamed: a new path of this field at the same offset.
        for (std::size_t m = nrng.begin; m < nrng.end; ++m) {
          // A new path that the old field also had belongs to its own old scalar, so two swapped
          // members are not taken for renames.
          if (ns_[m].offset == a.offset && !oldRel.contains(std::string_view(ns_[m].path).substr(nName.size()))) {
            match = m;
            break;
          }
        }
        // The rename is told only when the scalars agree otherwise; if they differ, Report below
        // speaks for them. Without a struct member on both sides there is no member to name.
        if (match && !Differ(a, ns_[*match]) && a.member != nullptr && ns_[*match].member != nullptr) {
          MemberRenamed(a, ns_[*match], i, j);
        }
      }
      if (!match) {
        // The path is gone from the field. Its bytes beyond the new payload
        // are the shrink's; inside, another scalar reads them.
        if (Gone(i, k, k + 1)) return;
        continue;
      }
      newSeen_[*match] = true;
      const wire::Scalar& b = ns_[*match];
      if (std::optional<RuleId> rule = Differ(a, b)) {
        Report(*rule, a, b, i, j);
        // The finding stands for the whole field. Unmarked, scalars of it that now lie past the
        // old payload would be reported again by Ends as appended.
        for (std::size_t m = nrng.begin; m < nrng.end; ++m) newSeen_[m] = true;
        return;
      }
      if (a.enumType != nullptr && b.enumType != nullptr) CompareEnums(cx_, *a.enumType, *b.enumType, n_.Name);
    }
    if (oName != nName) {
      cx_.findings.push_back({RuleId::kFieldRenamed, n_.Name,
                              "field " + Q(oName) + " of message " + Q(n_.Name) + " renamed to " + Q(nName) +
                                  ": firmware that sets or reads it by the old name no longer compiles",
                              ast::NameAt(n_.Elements[j]), ast::NameAt(o_.Elements[i]), "the old name is here"});
    }
    const ast::StructType* os = StructOf(o_.Elements[i]);
    const ast::StructType* ns = StructOf(n_.Elements[j]);
    // If the new definitions still have the old struct, the field merely uses another one. First
    // comes last in the condition, so a pair is marked as done only when it is reported.
    if (os != nullptr && ns != nullptr && os->Name() != ns->Name() && !cx_.neu.Structs.Find(os->Name()) &&
        cx_.First(os, ns)) {
      cx_.findings.push_back({RuleId::kStructRenamed, n_.Name,
                              "struct " + Q(os->Name()) + " renamed to " + Q(ns->Name()) +
                                  ": firmware that declares it by the old name no longer compiles",
                              ns->NameAt, os->NameAt, "the old name is here"});
    }
  }

  void MemberRenamed(const wire::Scalar& a, const wire::Scalar& b, std::size_t i, std::size_t j) {
    const ast::StructType* os = StructOf(o_.Elements[i]);
    const ast::StructType* ns = StructOf(n_.Elements[j]);
    // The pair of member records is the key, so a member reached through several array elements,
    // fields or messages is reported once. The null checks come first and leave such a pair
    // unmarked.
    if (os == nullptr || ns == nullptr || !cx_.First(a.member, b.member)) return;
    cx_.findings.push_back({RuleId::kMemberRenamed, n_.Name,
                            "member " + Q(a.member->Name()) + " of struct " + Q(ns->Name()) + " renamed to " +
                                Q(b.member->Name()) + ": firmware that sets or reads it by the old name no longer compiles",
                            b.member->NameAt, a.member->NameAt, "the old name is here"});
  }

  // Old scalars [from, to) of field i that the new message has no path for:
  // an error when a new scalar reads their bytes. True when reported.
  bool Gone(std::size_t i, std::size_t from, std::size_t to) {
    // Stops at the first overlap, so a call adds at most one finding. It stands at the new field
    // that reads the bytes, since the old one has no place there.
    for (std::size_t k = from; k < to; ++k) {
      const wire::Scalar& a = os_[k];
      for (std::size_t m = 0; m < ns_.size(); ++m) {
        const wire::Scalar& b = ns_[m];
        // Two half-open byte ranges overlap when each starts before the other ends. Four old bytes
        // at offset 4 meet a new scalar at 6, as 6 < 8, but not one at 8.
        if (b.offset < a.offset + a.size() && a.offset < b.offset + b.size()) {
          cx_.findings.push_back({RuleId::kFieldRemoved, n_.Name,
                                  Q(a.path) + " of message " + Q(n_.Name) + " is gone: new receivers read its bytes as " +
                                      Q(b.path),
                                  ast::NameAt(n_.Elements[b.field]), ast::NameAt(o_.Elements[i]),
                                  "the old " + Q(a.path) + " is here, at offset " + std::to_string(a.offset)});
          newSeen_[m] = true;
          return true;
        }
      }
    }
    return false;
  }

  // The payload's end: shrunk, or grown by appended fields.
  void Ends() {
    const int64_t oSize = o_.Size(), nSize = n_.Size();
    // A shorter payload rules out appended fields, so the search below is skipped.
    if (nSize < oSize) {
      cx_.findings.push_back({RuleId::kPayloadShrank, n_.Name,
                              "message " + Q(n_.Name) + " shrank from " + std::to_string(oSize) + " to " +
                                  std::to_string(nSize) + " bytes: old receivers read bytes that new senders no longer write",
                              n_.NameAt, o_.NameAt, "the old message is here"});
      return;
    }
    for (std::size_t m = 0; m < ns_.size(); ++m) {
      // Only unexplained scalars that start at or past the old end count. A field that moved there
      // is already marked and was reported as moved.
      if (newSeen_[m] || ns_[m].offset < oSize) continue;
      cx_.findings.push_back({RuleId::kFieldAppended, n_.Name,
                              Q(ns_[m].path) + " of message " + Q(n_.Name) + " is appended after the old payload of " +
                                  Bytes(oSize) +
                                  ": old receivers ignore it; new receivers of an old sender read the frame's "
                                  "padding, which the marshal functions do not write",
                              ast::NameAt(n_.Elements[ns_[m].field]), o_.NameAt, "the old message is here"});
      // Only the first appended scalar is reported, and the frame is checked once with it.
      Grown(oSize, nSize);
      return;
    }
  }

  // The frame the appended fields need, when longer: old receivers of a new
  // sender get more bytes than they read.
  void Grown(int64_t oSize, int64_t nSize) {
    const wire::Frame of = wire::FrameFor(oSize), nf = wire::FrameFor(nSize);
    // Growth that still fits the old frame length changes nothing for the frame and gives no
    // finding.
    if (nf.length > of.length) {
      cx_.findings.push_back({RuleId::kFrameGrew, n_.Name,
                              "message " + Q(n_.Name) + " needs a longer frame: " + std::to_string(of.length) + " to " +
                                  std::to_string(nf.length) + " bytes (DLC " + std::to_string(of.dlc) + " to " +
                                  std::to_string(nf.dlc) + ")",
                              n_.NameAt, o_.NameAt, "the old message is here"});
    }
  }

  Context& cx_;
  const ast::Message& o_;
  const ast::Message& n_;
  // Members are initialised in the order of declaration, not of the constructor's list. The
  // scalars must stay declared ahead of the ranges and newSeen_, which are computed from them.
  std::vector<wire::Scalar> os_, ns_;
  std::vector<Range> oRanges_, nRanges_;
  std::vector<bool> newSeen_;  // new scalars an old one accounts for
};

}  // namespace

void CompareLayout(Context& cx, const ast::Message& old, const ast::Message& neu) { Pair(cx, old, neu).Run(); }

}  // namespace tavrel::compat
