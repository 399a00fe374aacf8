/*
 * Builds the JSON text by hand in one string, with the keys in a fixed order and the line breaks
 * inside the literals. Generate opens the document and runs each section through List, which
 * places brackets, commas and indents while a callback writes one item. The callbacks append to
 * the same string as List, so lists nest: a message holds its fields and its scalars. After each
 * message, struct and enum the string is offered to the sink through util::Spill, and the rest is
 * written at the end.
 */
#include "codegen/json/generator.hpp"

#include <string_view>
#include <type_traits>
#include <variant>

#include "codegen/json/string.hpp"
#include "util/append.hpp"
#include "wire/enumvalue.hpp"
#include "wire/message.hpp"
#include "wire/scalars.hpp"

namespace tavrel::codegen::json {

namespace {

using util::Append;

std::string Num(int64_t v) { return std::to_string(v); }
std::string Bool(bool v) { return v ? "true" : "false"; }

// Items of a list, one a line at the given indent, comma-separated.
template <class Items, class Fn>
void List(std::string& out, const Items& items, std::string_view indent, Fn write) {
  if (items.empty()) {
    out += "[]";
    return;
  }
  out += "[\n";
  bool first = true;
  for (const auto& item : items) {
    // The comma goes before every item but the first, so none trails the last. `first` is kept
    // apart from `out` because a callback may let util::Spill take text out of the string, whose
    // content then no longer tells the position in the list.
    if (!first) out += ",\n";
    first = false;
    out += indent;
    write(item);
  }
  // The bracket stands two columns left of the items: 8 blanks before an item, 6 before the
  // bracket. The indent must have at least two characters, or substr throws.
  Append(out, "\n", indent.substr(2), "]");
}

// What a field is and what it refers to: its kind, the type name, and for
// an array the length and the kind of its entries.
void FieldType(std::string& out, const ast::Element& field) {
  // Adds bare key pairs without braces: the caller has opened the object with the name and closes
  // it after the offset and size.
  std::visit(
      [&](const auto& f) {
        using F = std::decay_t<decltype(f)>;
        if constexpr (std::is_same_v<F, ast::BaseType>) {
          Append(out, "\"kind\": \"base\", \"type\": ", Quoted(f.Kind()));
        } else if constexpr (std::is_same_v<F, ast::EnumElement>) {
          Append(out, "\"kind\": \"enum\", \"type\": ", Quoted(f.Kind()));
        } else if constexpr (std::is_same_v<F, ast::StructElement>) {
          Append(out, "\"kind\": \"struct\", \"type\": ", Quoted(f.Kind()));
        } else {
          // A new alternative of ast::Element stops the build here instead of being written as an
          // array.
          static_assert(std::is_same_v<F, ast::ArrayType>);
          // An array of four uint8 gives "kind": "array", "entry": "base", "type": "uint8",
          // "length": 4.
          if (const auto* base = std::get_if<wire::BaseKind>(&f.MyContentKind)) {
            Append(out, "\"kind\": \"array\", \"entry\": \"base\", \"type\": ", Quoted(wire::Row(*base).word));
          } else {
            Append(out, "\"kind\": \"array\", \"entry\": \"struct\", \"type\": ",
                   Quoted(std::get<ast::StructRef>(f.MyContentKind)->Name()));
          }
          Append(out, ", \"length\": ", Num(f.Length));
        }
      },
      field);
}

void WriteMessage(std::string& out, const ast::Message& m) {
  const wire::MessageWire w = wire::WireOf(m);
  // List has already indented the opening brace, so only the later lines carry their own blanks.
  // The route is a bare null for every bus, otherwise a quoted tag.
  Append(out, "{\n      \"name\": ", Quoted(m.Name), ",\n      \"identifier\": ", Num(w.ids.first),
         ",\n      \"sourced\": ", Bool(w.ids.sourced), ",\n      \"extended\": ", Bool(w.ids.extended()),
         ",\n      \"route\": ", w.route == wire::Route::kEveryBus ? "null" : Quoted(wire::Row(w.route).tag),
         ",\n      \"size\": ", Num(w.frame.payload), ",\n      \"frameLength\": ", Num(w.frame.length),
         ",\n      \"dlc\": ", Num(w.frame.dlc), ",\n      \"fields\": ");
  List(out, wire::EndToEnd(m.Elements, [](const ast::Element& e) { return ast::Size(e); }), "        ",
       [&](const wire::Placed<ast::Element>& f) {
         Append(out, "{\"name\": ", Quoted(ast::Name(*f.item)), ", ");
         FieldType(out, *f.item);
         Append(out, ", \"offset\": ", Num(f.offset), ", \"size\": ", Num(ast::Size(*f.item)), "}");
       });
  out += ",\n      \"scalars\": ";
  List(out, wire::Scalars(m), "        ", [&](const wire::Scalar& s) {
    const wire::BaseTypeRow& row = wire::Row(s.kind);
    Append(out, "{\"path\": ", Quoted(s.path), ", \"type\": ", Quoted(row.word), ", \"signed\": ", Bool(row.isSigned()),
           ", \"offset\": ", Num(s.offset), ", \"size\": ", Num(s.size()), ", \"field\": ", Num(static_cast<int64_t>(s.field)));
    // Present only for a scalar of an enum type; a reader tests for the key, not for null.
    if (s.enumType != nullptr) Append(out, ", \"enum\": ", Quoted(s.enumType->Name()));
    out += "}";
  });
  out += "\n    }";
}

void WriteStruct(std::string& out, const ast::StructType& s) {
  Append(out, "{\n      \"name\": ", Quoted(s.Name()), ",\n      \"size\": ", Num(s.Size()), ",\n      \"members\": ");
  List(out, wire::Members(s), "        ",
       [&](const wire::Placed<ast::BaseType>& m) {
         Append(out, "{\"name\": ", Quoted(m.item->Name()), ", \"type\": ", Quoted(m.item->Kind()),
                ", \"offset\": ", Num(m.offset), ", \"size\": ", Num(m.item->Size()), "}");
       });
  out += "\n    }";
}

void WriteEnum(std::string& out, const ast::EnumType& e) {
  Append(out, "{\n      \"name\": ", Quoted(e.Name()), ",\n      \"type\": ", Quoted(e.Kind()),
         ",\n      \"size\": ", Num(e.Size()), ",\n      \"enumerators\": ");
  List(out, e.Elements, "        ", [&](const ast::EnumValue& v) {
    const auto onWire = wire::WireValue(v.Value, e.ValidType);
    // "value" is a string, the text as the definition has it; "wire" is a bare number, or null
    // when WireValue finds none.
    Append(out, "{\"name\": ", Quoted(v.Name), ", \"value\": ", Quoted(v.Value), ", \"wire\": ",
           onWire ? onWire->Decimal() : "null", "}");
  });
  out += "\n    }";
}

}  // namespace

Findings Generate(const ast::Tavrel& schema, const Options& options, util::Sink& sink) {
  std::string out = "{\n  \"formatVersion\": " + Num(kFormatVersion) + ",\n  \"generator\": \"tavrel\",\n  \"sources\": ";
  List(out, options.sources, "    ", [&](const std::string& s) { out += Quoted(s); });
  out += ",\n  \"messages\": ";
  List(out, schema.Messages, "    ", [&](const ast::Message& m) {
    WriteMessage(out, m);
    util::Spill(out, sink);
  });
  out += ",\n  \"structs\": ";
  List(out, schema.Structs.InOrder(), "    ", [&](const auto& s) {
    WriteStruct(out, *s);
    util::Spill(out, sink);
  });
  out += ",\n  \"enums\": ";
  List(out, schema.Enums.InOrder(), "    ", [&](const auto& e) {
    WriteEnum(out, *e);
    util::Spill(out, sink);
  });
  // Each section brings its own leading comma, so this one can be absent and the JSON stays valid.
  if (options.nodes.declared()) {
    out += ",\n  \"nodes\": ";
    // In message order, whatever order the file lists them in.
    auto names = [&](std::size_t node, bool (wire::NodeMap::*has)(std::size_t, std::size_t) const) {
      std::vector<std::string_view> list;
      for (std::size_t m = 0; m < schema.Messages.size(); ++m) {
        if ((options.nodes.*has)(node, m)) list.push_back(schema.Messages[m].Name);
      }
      return list;
    };
    std::vector<std::size_t> indexes;
    // The callback needs the position of a node, not just the node, since Receives and Sends are
    // asked by index.
    for (std::size_t n = 0; n < options.nodes.nodes().size(); ++n) indexes.push_back(n);
    List(out, indexes, "    ", [&](std::size_t n) {
      const wire::Node& node = options.nodes.nodes()[n];
      Append(out, "{\n      \"name\": ", Quoted(node.name), ",\n      \"number\": ", Num(node.number.value_or(0)),
             ",\n      \"receives\": ");
      List(out, names(n, &wire::NodeMap::Receives), "        ", [&](std::string_view m) { out += Quoted(m); });
      out += ",\n      \"sends\": ";
      List(out, names(n, &wire::NodeMap::Sends), "        ", [&](std::string_view m) { out += Quoted(m); });
      out += "\n    }";
    });
  }
  out += "\n}\n";
  sink.Write(out);
  return {};
}

}  // namespace tavrel::codegen::json
