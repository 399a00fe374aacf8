/*
 * Maps plain Def values onto schema-building calls, so a test can state a schema as data and
 * compare one string. Outcome owns a single Registries and passes the growing ObjectList through
 * Join, which consumes it and returns the longer one; Join leaves a message's fields to
 * BuildFields. Field lookups go through the registries, so a struct or enum has to come before the
 * messages that refer to it. Summary renders the finished root, while FailureText serves tests
 * that make the calls themselves.
 */
#pragma once
// Builds a schema from a list of definitions by calling the operations in
// the order the grammar's reductions would, and reports the outcome as one
// text: a summary of the root, or "N: error" naming the definition at
// which the first check failed ("end" for the root itself).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ast/tavrel.hpp"
#include "util/failure.hpp"

namespace tavrel::ast::testing {

// The form selects the operation in BuildFields and so decides how type is read. Length is passed
// on as text and is used by the two array forms; the other helpers leave it empty.
struct FieldDef {
  enum Form { Base, Struct, Enum, Array, StructArray } form;
  std::string name;
  std::string type;  // base-type word, struct or enum name
  std::string length;
};

inline FieldDef Base(std::string name, std::string word) { return {FieldDef::Base, name, word, ""}; }
inline FieldDef StructField(std::string name, std::string def) { return {FieldDef::Struct, name, def, ""}; }
inline FieldDef EnumField(std::string name, std::string def) { return {FieldDef::Enum, name, def, ""}; }
inline FieldDef Array(std::string name, std::string length, std::string word) {
  return {FieldDef::Array, name, word, length};
}
inline FieldDef StructArray(std::string name, std::string length, std::string def) {
  return {FieldDef::StructArray, name, def, length};
}

// One record serves the three kinds of definition; Join reads just the members that belong to the
// kind in what.
struct Def {
  enum What { Struct, Enum, Message } what;
  std::string name;
  std::string id;                         // message
  std::vector<FieldDef> fields;           // message
  // Presence matters, not content: an engaged but empty tag still selects NewMessageWithRouteTag
  // in Join.
  std::optional<std::string> tag;         // message
  std::vector<std::string> words;         // struct member words, or the enum's carrier
};

// The default field makes a valid message of one byte, so tests about names or identifiers need no
// fields of their own.
inline Def Msg(std::string name, std::string id, std::vector<FieldDef> fields = {Base("a", "uint8")},
               std::optional<std::string> tag = std::nullopt) {
  return {Def::Message, name, id, fields, tag, {}};
}
inline Def Tagged(std::string name, std::string id, std::string tag) {
  return Msg(name, id, {Base("a", "uint8")}, tag);
}
// Members are named m0, m1, ...
inline Def Struct(std::string name, std::vector<std::string> words) {
  return {Def::Struct, name, "", {}, std::nullopt, words};
}
inline Def Enum(std::string name, std::string carrier = "uint8") {
  return {Def::Enum, name, "", {}, std::nullopt, {carrier}};
}

// The first field starts the list with a New operation and later ones extend it with the Append
// twin, whatever mix of forms they have. With no fields no operation runs and the default
// FieldList is returned.
inline FieldList BuildFields(const Registries& reg, const std::vector<FieldDef>& fields) {
  FieldList list;
  bool first = true;
  for (const FieldDef& f : fields) {
    switch (f.form) {
      case FieldDef::Base:
        list = first ? MessageNewElementList(f.name, f.type)
                     : MessageAppendElementList(std::move(list), f.name, f.type);
        break;
      case FieldDef::Struct:
        list = first ? MessageNewStructList(reg, f.name, f.type)
                     : MessageAppendStructList(reg, std::move(list), f.name, f.type);
        break;
      case FieldDef::Enum:
        list = first ? MessageNewEnumList(reg, f.name, f.type)
                     : MessageAppendEnumList(reg, std::move(list), f.name, f.type);
        break;
      case FieldDef::Array:
        list = first ? MessageNewArrayOfBaseType(f.name, f.length, f.type)
                     : MessageAppendArrayOfBaseType(std::move(list), f.name, f.length, f.type);
        break;
      case FieldDef::StructArray:
        list = first ? MessageNewArrayOfStruct(reg, f.name, f.length, f.type)
                     : MessageAppendArrayOfStruct(reg, std::move(list), f.name, f.length, f.type);
        break;
    }
    first = false;
  }
  return list;
}

// Reduces one top-level definition and joins it to the object list.
inline ObjectList Join(Registries& reg, std::optional<ObjectList> list, const Def& d) {
  switch (d.what) {
    case Def::Struct: {
      MemberList members;
      for (std::size_t i = 0; i < d.words.size(); ++i) {
        std::string name = "m" + std::to_string(i);
        members = i == 0 ? StructNewElementList(name, d.words[i])
                         : StructAppendElementList(std::move(members), name, d.words[i]);
      }
      // NewStruct already registers the struct, so joining it to the list needs no registries; an
      // enum is registered by the joining step, which therefore takes reg.
      StructRef s = NewStruct(reg, d.name, std::move(members));
      return list ? AppendStructToObjectList(std::move(*list), std::move(s)) : NewStructList(std::move(s));
    }
    case Def::Enum: {
      EnumRef e = NewEnum(d.name, d.words.at(0), NewEnumValueList("A", "0"));
      return list ? AppendEnumToObjectList(reg, std::move(*list), std::move(e)) : NewEnumList(reg, std::move(e));
    }
    case Def::Message: {
      FieldList fields = BuildFields(reg, d.fields);
      Message m = d.tag ? NewMessageWithRouteTag(d.name, d.id, std::move(fields), std::string_view(*d.tag))
                        : NewMessage(d.name, d.id, std::move(fields));
      return list ? AppendMessageToObjectList(std::move(*list), std::move(m)) : NewMessageList(std::move(m));
    }
  }
  return {};
}

// One line per struct, enum and message of the root, in that order.
inline std::string Summary(const Tavrel& root) {
  std::string out;
  for (const auto& s : root.Structs.InOrder()) {
    out += "struct " + std::string(s->Name()) + " " + std::to_string(s->Size()) + "\n";
  }
  for (const auto& e : root.Enums.InOrder()) {
    out += "enum " + std::string(e->Name()) + " " + std::string(e->Kind()) + "\n";
  }
  for (const Message& m : root.Messages) {
    // The identifier is printed in decimal after any source suffix is resolved: 0x3s appears as 48
    // sourced. An empty route tag prints nothing, just like a missing one.
    out += "message " + m.Name + " " + std::to_string(m.MessageID);
    if (m.NodeIDinMessageID) out += " sourced";
    if (!m.RouteTag.empty()) out += " " + m.RouteTag;
    out += " " + std::to_string(m.Size()) + "\n";
  }
  return out;
}

// The text of the Failure that f throws, or "no failure".
template <class F>
std::string FailureText(F f) {
  try {
    f();
  } catch (const util::Failure& failure) {
    return failure.what();
  }
  return "no failure";
}

inline std::string Outcome(const std::vector<Def>& defs) {
  Registries reg;
  std::optional<ObjectList> list;
  std::size_t at = 0;
  try {
    // The index lives outside the try block so that the handler can read it: a failure while
    // joining defs[2] is reported as "3: ...", and one from NewTavrel finds the index equal to the
    // size.
    for (; at < defs.size(); ++at) list = Join(reg, std::move(list), defs[at]);
    // At least one definition is required: with none, value() throws std::bad_optional_access,
    // which the handler below does not catch.
    return Summary(NewTavrel(std::move(list).value()));
  } catch (const util::Failure& f) {
    return (at < defs.size() ? std::to_string(at + 1) : std::string("end")) + ": " + f.what();
  }
}

}  // namespace tavrel::ast::testing
