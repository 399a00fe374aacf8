/*
 * Turns a test's list of definitions into the model along two paths. SummaryOrError feeds the
 * definitions one by one through Join, which calls the grammar's operations against one shared set
 * of registries, and renders the finished root or the first Failure as text. Records skips those
 * operations and fills the root's records directly, resolving struct and enum names through its
 * own maps. Names are views in the model, so each path depends on the storage behind them: Join's
 * views point into the caller's definitions, while Records copies names into a text that the root
 * co-owns.
 */
#include "support/schema.hpp"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <stdexcept>

namespace tavrel::testing {

namespace {

// A member's name, "m<i>" for one left empty: a view, as the model holds
// names, of the definition or of names made once for the whole test.
std::string_view MemberName(const Def& d, std::size_t i) {
  if (!d.members[i].name.empty()) return d.members[i].name;
  // Short strings usually keep their characters inside the string object, so a container that
  // relocates its elements would leave views handed out earlier dangling. A first call with i = 2
  // makes m0, m1 and m2; a later one with i = 1 adds nothing.
  static std::deque<std::string> made;  // grows without moving its strings
  while (made.size() <= i) made.push_back("m" + std::to_string(made.size()));
  return made[i];
}

// Field and member names are views in the model (of the definition text,
// for a parse): a schema built here keeps copies of them in one text of
// its own, reserved whole up front so that no view moves.
class NameText {
 public:
  // The sum must cover every name later passed to Keep; one left out could make the text
  // reallocate and invalidate the views already given. Two unnamed members and a field "a" need 2
  // + 2 + 1 = 5 bytes.
  explicit NameText(const Schema& defs) {
    std::size_t size = 0;
    for (const Def& d : defs) {
      for (std::size_t i = 0; i < d.members.size(); ++i) size += MemberName(d, i).size();
      for (const Field& f : d.fields) size += f.name.size();
    }
    text_->reserve(size);
  }
  // The view is cut from a string_view, since substr on the string itself would return a
  // temporary. With "m0m1" already held, keeping "a" gives the one byte at offset 4.
  std::string_view Keep(std::string_view name) {
    const std::size_t at = text_->size();
    text_->append(name);
    return std::string_view(*text_).substr(at, name.size());
  }
  std::shared_ptr<const std::string> Text() const { return text_; }

 private:
  std::shared_ptr<std::string> text_ = std::make_shared<std::string>();
};

// The first field starts the list with a New operation and later ones append, as a left-recursive
// rule reduces. With no fields, no operation runs and an empty list comes back.
ast::FieldList ReduceFields(const ast::Registries& reg, const std::vector<Field>& fields) {
  ast::FieldList list;
  bool first = true;
  for (const Field& f : fields) {
    switch (f.form) {
      case Field::Base:
        list = first ? ast::MessageNewElementList(f.name, f.type)
                     : ast::MessageAppendElementList(std::move(list), f.name, f.type);
        break;
      case Field::Struct:
        list = first ? ast::MessageNewStructList(reg, f.name, f.type)
                     : ast::MessageAppendStructList(reg, std::move(list), f.name, f.type);
        break;
      case Field::Enum:
        list = first ? ast::MessageNewEnumList(reg, f.name, f.type)
                     : ast::MessageAppendEnumList(reg, std::move(list), f.name, f.type);
        break;
      case Field::Array:
        list = first ? ast::MessageNewArrayOfBaseType(f.name, f.length, f.type)
                     : ast::MessageAppendArrayOfBaseType(std::move(list), f.name, f.length, f.type);
        break;
      case Field::StructArray:
        list = first ? ast::MessageNewArrayOfStruct(reg, f.name, f.length, f.type)
                     : ast::MessageAppendArrayOfStruct(reg, std::move(list), f.name, f.length, f.type);
        break;
    }
    first = false;
  }
  return list;
}

// The definition of `name` in `defined`, or the test's own mistake.
template <class Ref>
Ref Lookup(const std::map<std::string, Ref>& defined, const std::string& name) {
  auto it = defined.find(name);
  // Searching with find keeps an unknown name from being inserted as a null reference, as
  // operator[] would do.
  if (it == defined.end()) {
    throw std::invalid_argument("the schema defines no " + name);
  }
  return it->second;
}

}  // namespace

// An empty `list` means this definition starts the object list; otherwise the list is consumed and
// the extended one returned. Calls that build one root must share `reg`, and `d` must outlive the
// result, whose member and field names may view its strings.
ast::ObjectList Join(ast::Registries& reg, std::optional<ast::ObjectList> list, const Def& d) {
  switch (d.what) {
    case Def::Struct: {
      ast::MemberList members;
      for (std::size_t i = 0; i < d.members.size(); ++i) {
        members = i == 0 ? ast::StructNewElementList(MemberName(d, i), d.members[i].word)
                         : ast::StructAppendElementList(std::move(members), MemberName(d, i), d.members[i].word);
      }
      ast::StructRef s = ast::NewStruct(reg, d.name, std::move(members));
      return list ? ast::AppendStructToObjectList(std::move(*list), std::move(s)) : ast::NewStructList(std::move(s));
    }
    case Def::Enum: {
      ast::EnumRef e = ast::NewEnum(d.name, d.carrier, ast::NewEnumValueList("A", "0"));
      // NewEnum gets no registries, so they are passed when the enum is joined; for a struct,
      // NewStruct has already had them.
      return list ? ast::AppendEnumToObjectList(reg, std::move(*list), std::move(e))
                  : ast::NewEnumList(reg, std::move(e));
    }
    case Def::Message: {
      ast::FieldList fields = ReduceFields(reg, d.fields);
      ast::Message m = d.tag ? ast::NewMessageWithRouteTag(d.name, d.id, std::move(fields), std::string_view(*d.tag))
                             : ast::NewMessage(d.name, d.id, std::move(fields));
      return list ? ast::AppendMessageToObjectList(std::move(*list), std::move(m))
                  : ast::NewMessageList(std::move(m));
    }
  }
  return {};
}

// Identifiers come out in decimal whatever their spelling: 0x100 with tag LEFT and size 1 reads
// "message M 256 LEFT 1".
std::string Summary(const ast::Tavrel& root) {
  std::string out;
  for (const auto& s : root.Structs.InOrder()) {
    out += "struct " + std::string(s->Name()) + " " + std::to_string(s->Size()) + "\n";
  }
  for (const auto& e : root.Enums.InOrder()) {
    out += "enum " + std::string(e->Name()) + " " + std::string(e->Kind()) + "\n";
  }
  for (const ast::Message& m : root.Messages) {
    out += "message " + m.Name + " " + std::to_string(m.MessageID);
    if (m.NodeIDinMessageID) out += " sourced";
    if (!m.RouteTag.empty()) out += " " + m.RouteTag;
    out += " " + std::to_string(m.Size()) + "\n";
  }
  return out;
}

std::string SummaryOrError(const Schema& defs) {
  ast::Registries reg;
  std::optional<ast::ObjectList> list;
  // Declared outside the try so that the handler can see how far the loop got. A Failure in the
  // second of three definitions leaves it at 1 and gives "2: ..."; one from NewTavrel finds it at
  // 3 and gives "end: ...".
  std::size_t at = 0;
  try {
    for (; at < defs.size(); ++at) list = Join(reg, std::move(list), defs[at]);
    // Needs at least one definition: for an empty schema value() throws std::bad_optional_access,
    // which is not turned into text.
    return Summary(ast::NewTavrel(std::move(list).value()));
  } catch (const util::Failure& f) {
    return (at < defs.size() ? std::to_string(at + 1) : std::string("end")) + ": " + f.what();
  }
}

ast::Tavrel Records(const Schema& defs) {
  ast::Tavrel root;
  NameText names(defs);
  // Shares the string that Keep goes on appending to, so the views made below stay valid after
  // `names` is gone.
  root.Text = names.Text();
  // A field refers to the latest definition of its name before it.
  std::map<std::string, ast::StructRef> structs;
  std::map<std::string, ast::EnumRef> enums;
  for (const Def& d : defs) {
    switch (d.what) {
      case Def::Struct: {
        std::vector<ast::BaseType> members;
        for (std::size_t i = 0; i < d.members.size(); ++i) {
          members.emplace_back(names.Keep(MemberName(d, i)), wire::BaseKindOf(d.members[i].word));
        }
        auto def = std::make_shared<const ast::StructType>(d.name, std::move(members));
        root.Structs.Put(def);
        // A repeated name replaces the entry here, while fields already built keep the earlier
        // definition they hold.
        structs[d.name] = def;
        break;
      }
      case Def::Enum: {
        auto def = std::make_shared<const ast::EnumType>(d.name, wire::BaseKindOf(d.carrier),
                                                         std::vector<ast::EnumValue>{{"A", "0"}});
        root.Enums.Put(def);
        enums[d.name] = def;
        break;
      }
      case Def::Message: {
        ast::Message m;
        m.Name = d.name;
        // Base 0 lets the prefix decide: "0x100" is 256, "010" is 8 and "10" is 10.
        m.MessageID = static_cast<uint32_t>(std::stoul(d.id, nullptr, 0));
        m.RouteTag = d.tag.value_or("");
        for (const Field& f : d.fields) {
          switch (f.form) {
            case Field::Base:
              m.Elements.emplace_back(ast::BaseType(names.Keep(f.name), wire::BaseKindOf(f.type)));
              break;
            case Field::Struct:
              m.Elements.emplace_back(ast::StructElement(names.Keep(f.name), Lookup(structs, f.type)));
              break;
            case Field::Enum:
              m.Elements.emplace_back(ast::EnumElement(names.Keep(f.name), Lookup(enums, f.type)));
              break;
            case Field::Array:
              // Lengths are read in base 10, unlike the message identifier, so "010" means ten
              // elements here.
              m.Elements.emplace_back(
                  ast::ArrayType(names.Keep(f.name), wire::BaseKindOf(f.type), std::stoll(f.length)));
              break;
            case Field::StructArray:
              m.Elements.emplace_back(ast::ArrayType(names.Keep(f.name), Lookup(structs, f.type), std::stoll(f.length)));
              break;
          }
        }
        root.Messages.push_back(std::move(m));
        break;
      }
    }
  }
  return root;
}

}  // namespace tavrel::testing
