/*
 * Walks a parsed schema and collects warnings about definitions whose generated C or Go would not
 * compile or would lose data. Warnings makes a Checker run all its checks, IdentifierWarnings only
 * the identifier check. The full run looks at every name by itself, then at names that clash with
 * one another, then at enumerator values, Go type names and identifiers. The checks report through
 * Add, which records the offset of the text in warned_; DeclaredTwice, EnumValues and OneGoType
 * skip a text recorded there, so the single-name pass has to come first. Since the checks go kind
 * by kind, the result is sorted by offset at the end.
 */
#include "tavrel/warnings.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "codegen/c/names.hpp"
#include "codegen/go/gonames.hpp"
#include "codegen/go/rawtext.hpp"
#include "tavrel/phrases.hpp"
#include "tavrel/warning_kinds.hpp"
#include "wire/enumvalue.hpp"
#include "wire/message.hpp"
#include "wire/value.hpp"

namespace tavrel::cli {
namespace {

using diag::Diagnostic;
using diag::Note;
using diag::Severity;
using util::Span;
namespace cnames = codegen::c;

// Where a name of the definitions ends up in the generated files.
enum class Role {
  kStruct,      // a C type (file scope) and a Go type
  kEnum,        // a C type (file scope)
  kEnumerator,  // a C enumerator (file scope)
  kMessage,     // a member of the receive buffer; part of the message's C names; a Go type
  kField,       // a member of the message's C record; a Go field when of a base type or struct
  kMember,      // a member of the struct's C record and of its Go struct
};

// Only views into the schema's strings, so copying a Name is cheap but the schema must outlive it.
// The owner is empty for every role but kEnumerator.
struct Name {
  Role role;
  std::string_view text;
  Span at;
  std::string_view owner;  // the enum of an enumerator
  bool inGo;               // written into the Go file
};

// ISO C's enumerators are ints, 32 bits on every target of the generated C.
constexpr wire::BaseKind kCInt = wire::BaseKind::kInt32;

// The roles whose names share C's file scope and so can clash with each other or with a
// declaration of an included header. Messages are left out because their bare name is only a
// record member; the names derived from it are handled in DerivedNameWarning.
bool FileScope(Role role) { return role == Role::kStruct || role == Role::kEnum || role == Role::kEnumerator; }

// These overloads let the SameNames and SameName templates treat struct members (BaseType) and
// message fields (the Element variant) alike.
std::string_view EntryName(const ast::BaseType& e) { return e.Name(); }
std::string_view EntryName(const ast::Element& e) { return ast::Name(e); }
Span EntryAt(const ast::BaseType& e) { return e.NameAt; }
Span EntryAt(const ast::Element& e) { return ast::NameAt(e); }
bool InGo(const ast::BaseType&) { return true; }  // struct members always are
bool InGo(const ast::Element& e) {  // enum and array fields are left out
  return std::holds_alternative<ast::BaseType>(e) || std::holds_alternative<ast::StructElement>(e);
}

class Checker {
 public:
  Checker(const ast::Tavrel& schema, bool go) : schema_(schema), go_(go) {}

  // Run it once per Checker: the collected warnings are moved out at the end.
  std::vector<Diagnostic> Run() {
    std::vector<Name> declared;  // the names the header declares at file scope
    EachName([&](const Name& n) {
      if (std::optional<Diagnostic> d = NameWarning(n)) Add(std::move(*d));
      // A name is kept even if it was just warned about, since a later one may clash with it. With
      // Go output, a struct named "type" gets the Go keyword warning, and an enum "type" further
      // down is still reported as declared twice, with a note at the struct.
      if (FileScope(n.role)) declared.push_back(n);
    });
    DeclaredTwice(std::move(declared));
    for (const auto& s : schema_.Structs.InOrder()) SameNames(s->Name(), "struct", "member", s->Elements);
    for (const ast::Message& m : schema_.Messages) SameNames(m.Name, "message", "field", m.Elements);
    for (const auto& e : schema_.Enums.InOrder()) EnumValues(*e);
    if (go_) OneGoType();
    for (const ast::Message& m : schema_.Messages) Identifier(m);
    // Every warning made here has a position, so at can be dereferenced. The stable sort keeps
    // warnings about the same text in the order of the checks.
    std::stable_sort(out_.begin(), out_.end(),
                     [](const Diagnostic& a, const Diagnostic& b) { return a.at->offset < b.at->offset; });
    return std::move(out_);
  }

  // Nothing is sorted here: one pass over schema_.Messages gives the order of the result.
  std::vector<Diagnostic> RunIdentifiers() {
    for (const ast::Message& m : schema_.Messages) Identifier(m);
    return std::move(out_);
  }

 private:
  // The warning must carry a position. Its offset is read before the move, which empties d.
  void Add(Diagnostic d) {
    warned_.insert(d.at->offset);
    out_.push_back(std::move(d));
  }

  // Calls f with every name of the definitions.
  template <class F>
  void EachName(F f) const {
    // Goes through structs, then enums, then messages, which need not be the order of the input; a
    // caller that cares about position has to sort, as DeclaredTwice does.
    for (const auto& s : schema_.Structs.InOrder()) {
      f(Name{Role::kStruct, s->Name(), s->NameAt, {}, true});
      for (const ast::BaseType& m : s->Elements) f(Name{Role::kMember, m.Name(), m.NameAt, {}, true});
    }
    for (const auto& e : schema_.Enums.InOrder()) {
      f(Name{Role::kEnum, e->Name(), e->NameAt, {}, false});
      for (const ast::EnumValue& v : e->Elements) f(Name{Role::kEnumerator, v.Name, v.NameAt, e->Name(), false});
    }
    for (const ast::Message& m : schema_.Messages) {
      f(Name{Role::kMessage, m.Name, m.NameAt, {}, true});
      for (const ast::Element& field : m.Elements) f(Name{Role::kField, ast::Name(field), ast::NameAt(field), {}, InGo(field)});
    }
  }

  // What a name clash breaks.
  static std::string Breaks(Role role) {
    return role == Role::kMessage ? "the C of every node that receives this message does not compile"
                                  : "the generated C does not compile";
  }

  // find_first_of("-/"), without a memchr call for every letter.
  static std::size_t FindDashOrSlash(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '-' || text[i] == '/') return i;
    }
    return std::string_view::npos;
  }

  // Gives at most one warning per name, the first that applies: a bad character, a known C name, a
  // name derived from a message, a Go keyword. A name that is a keyword of both languages is thus
  // reported as the C one.
  std::optional<Diagnostic> NameWarning(const Name& n) {
    if (std::size_t bad = FindDashOrSlash(n.text); bad != std::string_view::npos) {
      // Only the first bad character is quoted: "a-b/c" is reported for its '-'.
      const std::string c = Quoted(n.text.substr(bad, 1));
      if (n.inGo && go_) {
        return Warning(WarningId::kInvalidName, n.at, Quoted(n.text) + " holds " + c +
                                 ", which neither a C nor a Go name can: the generated C does not compile and "
                                 "tavrelgen -goout fails; use '_' instead");
      }
      return Warning(WarningId::kInvalidName, n.at, Quoted(n.text) + " holds " + c + ", which a C name cannot: " + Breaks(n.role) +
                               "; use '_' instead");
    }
    if (std::optional<cnames::KnownName> known = cnames::FindKnownName(n.text)) {
      // A known name may be harmless in this role, in which case the remaining checks still have
      // to look at it.
      if (std::optional<Diagnostic> d = KnownNameWarning(n, *known)) return d;
    }
    if (std::optional<cnames::DerivedName> derived = cnames::SplitDerivedName(n.text)) {
      if (std::optional<Diagnostic> d = DerivedNameWarning(n, *derived)) return d;
    }
    // Only structs and messages become Go types under their own name; fields and members are
    // written capitalised, which no Go keyword is.
    if (go_ && (n.role == Role::kStruct || n.role == Role::kMessage) && codegen::go::IsGoKeyword(n.text)) {
      return Warning(WarningId::kGoKeyword, n.at, Quoted(n.text) + " is a Go keyword: tavrelgen -goout fails, since the Go file cannot declare " +
                               "a type of this name; rename it");
    }
    return std::nullopt;
  }

  // Returns nothing when the name is known but does no harm in its role. Keywords and macros clash
  // in every role, because a keyword is no identifier and the preprocessor replaces a macro
  // wherever it stands, record members included.
  static std::optional<Diagnostic> KnownNameWarning(const Name& n, const cnames::KnownName& known) {
    const std::string name = Quoted(n.text);
    switch (known.kind) {
      case cnames::NameKind::kKeyword:
        return Warning(WarningId::kCKeyword, n.at, name + " is a C keyword: " + Breaks(n.role) + "; rename it");
      case cnames::NameKind::kMacro:
        // The origin is matched by its exact text, here and below. If the table of known names
        // words it differently, the name falls through to the general message, which speaks of an
        // included header.
        if (known.origin == "the generated C") {
          return Warning(WarningId::kCMacro, n.at, name + " is a macro of the generated header: " + Breaks(n.role) + "; rename it");
        }
        return Warning(WarningId::kCMacro, n.at, name + " is a macro of " + std::string(known.origin) +
                                 ", which the generated C includes: " + Breaks(n.role) + "; rename it");
      case cnames::NameKind::kFileScope:
        break;
    }
    if (!FileScope(n.role)) return std::nullopt;  // a record member may share it
    // The HAL's names clash only in projects that include it, so they have a warning kind of their
    // own, which the -W options can select apart from kCDeclared.
    if (known.origin == "the vendor HAL") {
      return Warning(WarningId::kVendorHal, n.at, name +
                               " is also an enumerator of the vendor HAL that main.h includes (STM32Cube, for one): "
                               "the generated C does not compile in such a project; give your names a prefix of "
                               "their own");
    }
    if (known.origin == "the generated C") {
      return Warning(WarningId::kCDeclared, n.at, name + " is a name the generated C declares itself: " + Breaks(n.role) + "; rename it");
    }
    return Warning(WarningId::kCDeclared, n.at, name + " is declared by " + std::string(known.origin) + ", which the generated C includes: " +
                             Breaks(n.role) + "; rename it");
  }

  // Warns when a name equals one the generator builds from a message's name. With a message Speed,
  // a struct called message_Speed clashes with that message's record type; without such a message
  // the name is free.
  std::optional<Diagnostic> DerivedNameWarning(const Name& n, const cnames::DerivedName& derived) {
    if (messages_.empty()) {  // few names look like a message's: index the messages when one does
      messages_.reserve(schema_.Messages.size());
      // The keys are views into the schema's strings. Of messages with the same name, emplace
      // keeps the first.
      for (const ast::Message& m : schema_.Messages) messages_.emplace(m.Name, &m);
    }
    auto it = messages_.find(derived.messageName);
    if (it == messages_.end()) return std::nullopt;
    const ast::Message& m = *it->second;
    // Some derived names exist only for sourced messages and others only for plain ones; a name of
    // the other sort is not generated for this message, so it cannot clash.
    if ((derived.sourcedOnly && !m.NodeIDinMessageID) || (derived.plainOnly && m.NodeIDinMessageID)) {
      return std::nullopt;
    }
    // As with known names, a macro clashes in any role, a function or type only at file scope.
    if (derived.kind != cnames::NameKind::kMacro && !FileScope(n.role)) return std::nullopt;
    // Has to cover every prefix that SplitDerivedName can return: at() below throws
    // std::out_of_range for one that is not listed.
    static const std::unordered_map<std::string_view, std::string_view> kWhat = {
        {"message_", "record type"},          {"messageID_", "identifier macro"},
        {"marshal_message_", "marshal function"}, {"unmarshal_message_", "unmarshal function"},
        {"send_message_", "transmit function"},   {"handle_message_", "handler"},
        {"handle_sourced_message_", "handler"},
    };
    return Warning(derived.kind == cnames::NameKind::kMacro ? WarningId::kCMacro : WarningId::kCDeclared, n.at,
                   Quoted(n.text) + " is the " + std::string(kWhat.at(derived.prefix)) +
                       " that the generated C declares for message " + Quoted(m.Name) + ": " + Breaks(n.role) +
                       "; rename it",
                   {Note(m.NameAt, "message " + Quoted(m.Name) + " is defined here")});
  }

  // The header declares struct types, enum types and enumerators in one
  // name space.
  void DeclaredTwice(std::vector<Name> names) {
    // Sorting by position makes the first entry of a name the one that stands earlier in the
    // input, so the warning lands on the later one. The map below points into names, which must
    // not change after this.
    std::stable_sort(names.begin(), names.end(), [](const Name& a, const Name& b) { return a.at.offset < b.at.offset; });
    std::unordered_map<std::string_view, const Name*> first;
    for (const Name& name : names) {
      const Name* n = &name;
      // The name is entered before warned_ is consulted, so a name already warned about can still
      // serve as the first one. With three equal names, the second and the third both refer to the
      // first, as emplace does not replace an entry.
      auto [it, fresh] = first.emplace(n->text, n);
      if (fresh || warned_.count(n->at.offset)) continue;
      const Name& earlier = *it->second;
      if (n->role == Role::kEnumerator && earlier.role == Role::kEnumerator) {
        // Both within one enum and across enums the C breaks, but the advice differs: rename one,
        // or give the enumerators a prefix.
        if (n->owner == earlier.owner) {
          Add(Warning(WarningId::kDuplicateEnumerator, n->at, "enumerator " + Quoted(n->text) + " appears twice in enum " + Quoted(n->owner) +
                                 ": the generated C does not compile; rename one",
                      {Note(earlier.at, "the first " + Quoted(n->text) + " is here")}));
        } else {
          Add(Warning(WarningId::kSharedEnumerator, n->at, "enumerator " + Quoted(n->text) + " is also an enumerator of enum " + Quoted(earlier.owner) +
                                 ": C enumerators share one name space, so the generated C does not compile; "
                                 "give them a prefix, such as their enum's name",
                      {Note(earlier.at, Quoted(n->text) + " of enum " + Quoted(earlier.owner) + " is here")}));
        }
        continue;
      }
      Add(Warning(WarningId::kDuplicateName, n->at, Quoted(n->text) + " is both " + Describe(earlier) + " and " + Describe(*n) +
                             " in the generated header: the generated C does not compile; rename one",
                  {Note(earlier.at, "the first " + Quoted(n->text) + " is here")}));
    }
  }

  static std::string Describe(const Name& n) {
    switch (n.role) {
      case Role::kStruct:
        return "a struct";
      case Role::kEnum:
        return "an enum";
      // Only enumerators get here, because the names compared all passed FileScope.
      default:
        return "an enumerator of enum " + Quoted(n.owner);
    }
  }

  // Fields of a message or members of a struct: one C record, one Go
  // struct (where the name is written capitalised).
  template <class Entry>
  void SameNames(std::string_view owner, std::string_view kind, std::string_view what,
                 const std::vector<Entry>& entries) {
    // Both ways find, for each entry, the earliest entry with the same C name and the earliest
    // with the same Go name; an index equal to i means there is none. They must agree, or the
    // warnings would depend on the number of entries.
    if (entries.size() <= kFewEntries) {
      // Pairwise, without allocating: the common case, done for every message.
      // The names once, not once per pair (a field's is behind a variant).
      std::array<std::string_view, kFewEntries> names;
      // Only the first entries.size() places of the two arrays are filled, and the loops below
      // read no others.
      std::array<bool, kFewEntries> inGo;
      for (std::size_t i = 0; i < entries.size(); ++i) {
        names[i] = EntryName(entries[i]);
        inGo[i] = InGo(entries[i]);
      }
      for (std::size_t i = 1; i < entries.size(); ++i) {
        std::size_t firstC = i, firstGo = i;
        // Runs downwards from i - 1 to 0, so the last match stored is the earliest entry, just as
        // emplace keeps it in the longer case.
        for (std::size_t j = i; j-- > 0;) {
          // Capitalising does not change a name's length, so different lengths rule out both kinds
          // of clash.
          if (names[j].size() != names[i].size()) continue;  // neither the same C nor the same Go name
          if (names[j] == names[i]) firstC = j;
          if (inGo[j] && SameGoName(names[j], names[i])) firstGo = j;
        }
        // The strings are built only once a clash is found. Whether entry i itself is written to
        // the Go file is not tested here; SameName does that.
        if (firstC != i || firstGo != i) SameName(std::string(kind) + " " + Quoted(owner), std::string(what), entries, i, firstC, firstGo);
      }
      return;
    }
    std::unordered_map<std::string_view, std::size_t> c;
    std::unordered_map<std::string, std::size_t> go;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      // If the name is already there, emplace leaves it alone and returns the existing entry,
      // whose second is the index of the earlier one.
      const std::size_t firstC = c.emplace(EntryName(entries[i]), i).first->second;
      const std::size_t firstGo = InGo(entries[i]) ? go.emplace(GoName(EntryName(entries[i])), i).first->second : i;
      if (firstC != i || firstGo != i) SameName(std::string(kind) + " " + Quoted(owner), std::string(what), entries, i, firstC, firstGo);
    }
  }

  // Entry i has the C name of entry firstC, or (in Go) the name of firstGo.
  template <class Entry>
  void SameName(const std::string& owner, const std::string& what, const std::vector<Entry>& entries, std::size_t i,
                std::size_t firstC, std::size_t firstGo) {
    const std::string_view name = EntryName(entries[i]);
    const Span at = EntryAt(entries[i]);
    // A shared C name is reported in preference to a shared Go name, since equal names also
    // capitalise alike. For the fields speed, Speed, speed, the second gets the Go warning and the
    // third the C one, both with a note at the first.
    if (firstC != i) {
      Add(Warning(WarningId::kDuplicateField, at, owner + " already has " + WithArticle(what) + " " + Quoted(name) +
                          ": the generated C does not compile (a duplicate member); rename one",
                  {Note(EntryAt(entries[firstC]), "the first " + Quoted(name) + " is here")}));
    } else if (go_ && InGo(entries[i])) {
      const std::string_view first = EntryName(entries[firstGo]);
      Add(Warning(WarningId::kGoFieldCase, at, what + "s " + Quoted(first) + " and " + Quoted(name) + " of " + owner + " are both " +
                          Quoted(GoName(name)) + " in the Go file: it does not compile; rename one",
                  {Note(EntryAt(entries[firstGo]), Quoted(first) + " is here")}));
    }
  }
  static constexpr std::size_t kFewEntries = 16;  // compared pairwise, without allocating
  static std::string GoName(std::string_view name) { return codegen::go::Capitalise(name); }
  // GoName(a) == GoName(b), without building them.
  static bool SameGoName(std::string_view a, std::string_view b) {
    // Changes ASCII letters only, whatever the locale. It has to agree with
    // codegen::go::Capitalise, which the longer lists use.
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    // The test for an empty name guards a[0] and substr(1), which throws on an empty view; as the
    // sizes are equal, b is then empty too.
    return a.size() == b.size() && (a.empty() || (upper(a[0]) == upper(b[0]) && a.substr(1) == b.substr(1)));
  }

  // Tests each value from the gravest problem down and reports only the first: no C number, too
  // large for the base type, too large for a C int. In an enum with a 32-bit unsigned base type,
  // 2147483648 fits the base type but is one above the largest int, so it gets the last warning;
  // with a signed 32-bit one it gets the second.
  void EnumValues(const ast::EnumType& e) {
    const std::string_view carrier = wire::Row(e.ValidType).word;
    const wire::Value max = wire::Max(e.ValidType);
    for (const ast::EnumValue& v : e.Elements) {
      if (warned_.count(v.ValueAt.offset)) continue;
      const std::string value = "value " + Quoted(v.Value) + " of enumerator " + Quoted(v.Name);
      const wire::CNumber n = wire::ReadCNumber(v.Value);
      if (!n.ok()) {
        Add(Warning(WarningId::kEnumValueSyntax, v.ValueAt, value + " is no C number (" + std::string(n.fault) + "): the generated C does not compile"));
      } else if (n.wrapped || !wire::Fits({wire::BaseKind::kUint64, n.value}, e.ValidType)) {
        Add(Warning(WarningId::kEnumValueCut, v.ValueAt,
                    value + " does not fit " + std::string(carrier) + ", the base type of enum " + Quoted(e.Name()) +
                        " (at most " + max.Decimal() + "): it is sent as " +
                        wire::Convert(n.value, e.ValidType).Decimal() + "; choose a wider base type or a smaller value",
                    {Note(e.ValidTypeAt, "enum " + Quoted(e.Name()) + " is sent as " + std::string(carrier) + " here")}));
      } else if (!wire::Fits({wire::BaseKind::kUint64, n.value}, kCInt)) {
        Add(Warning(WarningId::kEnumValueInt, v.ValueAt, value + " is above " + wire::Max(kCInt).Decimal() +
                                   ", the largest enumerator ISO C allows: strict compilers "
                                   "(-pedantic-errors) refuse the generated header; choose a smaller value"));
      }
    }
  }

  // The Go file declares structs and messages as types of one name space.
  void OneGoType() {
    // Few messages are named like a struct: a set of the structs' name
    // lengths and end bytes spares most messages the look-up by name.
    if (schema_.Structs.InOrder().empty()) return;
    // Equal names have equal keys, so the filter misses no clash; different names may share a key,
    // which costs only a look-up. "Ab" gives 2 * 31 + 65 * 7 + 98 = 615. The mask keeps the key
    // inside the table of 0x10000 bits, and the test for an empty name is needed because front()
    // and back() require a character.
    const auto key = [](std::string_view name) {
      return name.empty() ? 0
                          : (name.size() * 31 + static_cast<unsigned char>(name.front()) * 7 +
                             static_cast<unsigned char>(name.back())) & 0xFFFF;
    };
    std::vector<bool> structKeys(0x10000);
    for (const auto& s : schema_.Structs.InOrder()) structKeys[key(s->Name())] = true;
    for (const ast::Message& m : schema_.Messages) {
      if (!structKeys[key(m.Name)]) continue;
      const ast::StructRef s = schema_.Structs.Find(m.Name);
      // The key matched but the name did not.
      if (!s) continue;
      const bool structFirst = s->NameAt.offset < m.NameAt.offset;
      // The warning goes to whichever of the two stands later in the input, the note to the other.
      const Span later = structFirst ? m.NameAt : s->NameAt;
      const Span earlier = structFirst ? s->NameAt : m.NameAt;
      if (warned_.count(later.offset)) continue;
      Add(Warning(WarningId::kGoTypeClash, later,
                  "struct " + Quoted(m.Name) + " and message " + Quoted(m.Name) + " are both the Go type " + Quoted(m.Name) +
                      ": the Go file does not compile; rename one",
                  {Note(earlier, std::string(structFirst ? "struct " : "message ") + Quoted(m.Name) + " is here")}));
    }
  }

  // A sourced message takes up a range of identifiers, from first to last(), and a plain one a
  // single identifier, hence the two wordings. The limit of 29 bits is 0x1fffffff.
  void Identifier(const ast::Message& m) {
    const wire::Identifiers ids = wire::IdentifiersOf(m);
    if (ids.fits29()) return;
    const std::string largest = wire::LowerHexId(wire::kMaxExtendedId);
    if (ids.sourced) {
      Add(Warning(WarningId::kIdentifierRange, m.IdAt, "the identifiers " + wire::LowerHexId(ids.first) + " to " + wire::LowerHexId(ids.last()) +
                              " of this sourced message exceed " + largest +
                              ", the largest CAN identifier (29 bits): no bus carries them, and the dispatcher never "
                              "recognises the message; choose a smaller identifier"));
    } else {
      Add(Warning(WarningId::kIdentifierRange, m.IdAt, "identifier " + wire::LowerHexId(ids.first) + " exceeds " + largest +
                              ", the largest CAN identifier (29 bits): no bus carries it; choose a smaller identifier"));
    }
  }

  const ast::Tavrel& schema_;
  const bool go_;  // a Go file is written: warn about what breaks it too
  // Filled by DerivedNameWarning at its first use; empty until then.
  std::unordered_map<std::string_view, const ast::Message*> messages_;
  std::vector<Diagnostic> out_;
  // An offset identifies a text because all positions count from the start of the same input.
  std::unordered_set<int64_t> warned_;  // offsets of the texts warned about
};

}  // namespace

std::vector<diag::Diagnostic> Warnings(const ast::Tavrel& schema, bool go) { return Checker(schema, go).Run(); }

std::vector<diag::Diagnostic> IdentifierWarnings(const ast::Tavrel& schema) {
  // The identifier check does not look at go_, so the value passed here makes no difference.
  return Checker(schema, false).RunIdentifiers();
}

}  // namespace tavrel::cli
