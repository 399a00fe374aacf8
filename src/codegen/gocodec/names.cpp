#include "codegen/gocodec/names.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <unordered_map>
#include <variant>

#include "codegen/go/gonames.hpp"
#include "codegen/go/rawtext.hpp"
#include "wire/enumvalue.hpp"

namespace tavrel::codegen::gocodec {

std::string FieldName(std::string_view name) { return go::Capitalise(name); }

std::string EnumeratorName(std::string_view enumName, std::string_view enumerator) {
  std::string out(enumName);
  return out.append("_").append(enumerator);
}

std::string HelperName(std::string_view typeName, std::string_view suffix) { return EnumeratorName(typeName, suffix); }

std::string NodeConstantName(std::string_view node) { return EnumeratorName("Node", node); }

namespace {

// Names of the package scope that the file declares or uses itself: its
// own declarations, the imported packages, the predeclared identifiers it
// writes, and the parameters and locals of its functions (a type of that
// name would be shadowed where the file converts to it).
constexpr std::array<std::string_view, 5> kOwnNames = {"Message", "Decode", "UnknownIDError", "ShortFrameError",
                                                       "NodeError"};
constexpr std::array<std::string_view, 30> kUsedNames = {
    "binary", "math",   "strconv", "bool",   "byte",   "error",  "int",    "int8",  "int16", "int32",
    "int64",  "uint8",  "uint16",  "uint32", "uint64", "float32", "string", "len",  "append", "make",
    "nil",    "true",   "false",   "m",      "data",   "dst",    "b",      "node", "e", "id"};
constexpr std::array<std::string_view, 5> kMessageMethods = {"MessageName", "MessageID", "MarshalFrame",
                                                             "AppendFrame", "UnmarshalFrame"};
constexpr std::array<std::string_view, 4> kHelpers = {"ID", "IDFor", "PayloadLength", "FrameLength"};

struct Owner {
  std::string what;  // "message MotorStatus"
  std::optional<util::Span> at;
};

class Scope {
 public:
  // Declares `name` for `owner`; a second owner of a name is an error.
  void Declare(const std::string& name, Owner owner, std::vector<diag::Diagnostic>& out) {
    auto [it, fresh] = owners_.try_emplace(name, owner);
    if (fresh) return;
    diag::Diagnostic d{diag::Severity::kError, owner.at,
                       "the Go name '" + name + "' of " + owner.what + " is also the name of " + it->second.what,
                       {}};
    if (it->second.at) d.notes.push_back(diag::Note(*it->second.at, it->second.what + " is here"));
    out.push_back(std::move(d));
  }

 private:
  std::unordered_map<std::string, Owner> owners_;
};

// A definition name that Go would not take as written (`capitalised`: as a
// field, its first letter upper-cased).
bool Valid(std::string_view name, bool capitalised, std::optional<util::Span> at, std::string_view what,
           std::vector<diag::Diagnostic>& out) {
  const std::string goName = capitalised ? go::Capitalise(name) : std::string(name);
  const auto fault = go::CheckName(goName);
  if (!fault) return true;
  out.push_back({diag::Severity::kError, at,
                 "the " + std::string(what) + " '" + std::string(name) + "' cannot be a Go name: " + fault->what,
                 {}});
  return false;
}

// Unplaced names (the file's own) come first.
int64_t OffsetOf(const std::optional<util::Span>& at) { return at ? at->offset : -1; }

std::optional<util::Span> Placed(util::Span32 at) {
  if (at == util::Span32{}) return std::nullopt;  // a schema built without places
  return util::Span(at);
}

// The fields of a message or the members of a struct, with the methods of
// the type, in one scope.
template <class Fields>
void CheckFields(std::string_view owner, const Fields& fields, std::span<const std::string_view> methods,
                 std::vector<diag::Diagnostic>& out) {
  Scope scope;
  for (std::string_view method : methods) {
    scope.Declare(std::string(method), {"the method " + std::string(method) + " of " + std::string(owner), {}}, out);
  }
  for (const auto& [name, at] : fields) {
    const std::string what = "field " + std::string(name) + " of " + std::string(owner);
    if (Valid(name, true, at, "field", out)) scope.Declare(FieldName(name), {what, at}, out);
  }
}

}  // namespace

std::vector<diag::Diagnostic> CheckNames(const ast::Tavrel& schema, std::span<const Node> nodes) {
  std::vector<diag::Diagnostic> out;
  // The package scope's names, declared in input order once all are known,
  // so that a clash is reported on the later definition.
  std::vector<std::pair<std::string, Owner>> package;
  for (std::string_view name : kOwnNames) package.push_back({std::string(name), {"a declaration of the Go file", {}}});
  for (std::string_view name : kUsedNames) package.push_back({std::string(name), {"a name the Go file uses", {}}});
  // The network file's nodes have no place among the definitions: a clash
  // is the definition's.
  for (const Node& node : nodes) {
    package.push_back({NodeConstantName(node.name), {"the constant of node " + std::string(node.name) + " of the network", {}}});
  }

  using Fields = std::vector<std::pair<std::string_view, std::optional<util::Span>>>;
  for (const auto& e : schema.Enums.InOrder()) {
    const std::string owner = "enum " + std::string(e->Name());
    const auto at = Placed(e->NameAt);
    if (!Valid(e->Name(), false, at, "enum", out)) continue;
    package.push_back({std::string(e->Name()), {owner, at}});
    for (const ast::EnumValue& v : e->Elements) {
      const auto vat = Placed(v.NameAt);
      if (!wire::WireValue(v.Value, e->ValidType)) {
        out.push_back({diag::Severity::kError, Placed(v.ValueAt),
                       "the value '" + v.Value + "' of enumerator " + v.Name + " is no number C reads within 64 bits", {}});
      }
      if (Valid(v.Name, true, vat, "enumerator", out)) {
        package.push_back({EnumeratorName(e->Name(), v.Name), {"enumerator " + v.Name + " of " + owner, vat}});
      }
    }
    std::array<std::string_view, 1> methods{"String"};
    CheckFields(owner, Fields{}, methods, out);
  }
  for (const auto& s : schema.Structs.InOrder()) {
    const std::string owner = "struct " + std::string(s->Name());
    const auto at = Placed(s->NameAt);
    if (!Valid(s->Name(), false, at, "struct", out)) continue;
    package.push_back({std::string(s->Name()), {owner, at}});
    Fields fields;
    for (const ast::BaseType& member : s->Elements) fields.emplace_back(member.Name(), Placed(member.NameAt));
    CheckFields(owner, fields, {}, out);
  }
  for (const ast::Message& m : schema.Messages) {
    const std::string owner = "message " + m.Name;
    const auto at = Placed(m.NameAt);
    if (!Valid(m.Name, false, at, "message", out)) continue;
    package.push_back({m.Name, {owner, at}});
    for (std::string_view suffix : kHelpers) {
      if (suffix == "IDFor" && !m.NodeIDinMessageID) continue;
      package.push_back({HelperName(m.Name, suffix), {"the helper " + HelperName(m.Name, suffix) + " of " + owner, at}});
    }
    Fields fields;
    for (const ast::Element& field : m.Elements) {
      fields.emplace_back(ast::Name(field), Placed(util::Span32(ast::NameAt(field))));
    }
    CheckFields(owner, fields, kMessageMethods, out);
  }
  std::stable_sort(package.begin(), package.end(), [](const auto& a, const auto& b) {
    return OffsetOf(a.second.at) < OffsetOf(b.second.at);
  });
  Scope scope;
  for (const auto& [name, owner] : package) scope.Declare(name, owner, out);
  std::stable_sort(out.begin(), out.end(),
                   [](const diag::Diagnostic& a, const diag::Diagnostic& b) { return OffsetOf(a.at) < OffsetOf(b.at); });
  return out;
}

}  // namespace tavrel::codegen::gocodec
