#pragma once
// The schema root, the object list the grammar builds it from, and the
// registries of the structs and enums defined so far.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "ast/ast.hpp"
#include "ast/enum.hpp"
#include "ast/messages.hpp"
#include "ast/structs.hpp"

namespace tavrel::ast {

// A table by name that also remembers definition order, so that every
// walk over it (and so every generated file) is reproducible.
template <class T>
class NamedTable {
 public:
  using Ref = std::shared_ptr<const T>;

  // A new name goes last; a known name is replaced in place.
  void Put(Ref def) {
    std::string name(def->Name());
    auto [it, fresh] = index_.try_emplace(std::move(name), order_.size());
    if (fresh) {
      order_.push_back(std::move(def));
    } else {
      order_[it->second] = std::move(def);
    }
  }
  // The definition of a name, or null.
  Ref Find(std::string_view name) const {
    auto it = index_.find(name);
    return it == index_.end() ? nullptr : order_[it->second];
  }
  const std::vector<Ref>& InOrder() const { return order_; }

 private:
  // Looked up by a view, without building a string per look-up.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };

  std::vector<Ref> order_;
  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> index_;
};

// Structs and enums defined so far in the parse; a field can only name a
// definition that completed before it.
class Registries {
 public:
  void Reset() {
    definedStructs = {};
    definedEnums = {};
  }
  NamedTable<StructType> definedStructs;
  NamedTable<EnumType> definedEnums;
};

struct Tavrel {
  std::vector<Message> Messages;  // input order
  NamedTable<StructType> Structs;
  NamedTable<EnumType> Enums;
};

// The top-level definitions read so far, in input order, with the indexes
// that make each uniqueness check constant time while reporting exactly
// the first clash a walk over the list would find.
class ObjectList {
 public:
  // Each kind in input order. The root takes the messages over whole, so a
  // schema's messages are never held twice.
  std::vector<StructRef> structs;
  std::vector<Message> messages;
  std::vector<EnumRef> enums;

  // Index state of the uniqueness checks; owned by the operations below.
  struct Index;
  std::shared_ptr<Index> index;
};

ObjectList NewStructList(StructRef s);
ObjectList NewMessageList(Message m);
ObjectList NewEnumList(Registries& reg, EnumRef e);
ObjectList AppendStructToObjectList(ObjectList list, StructRef s);
// Fails with "messageid %v is not unique" or "message name %v is not unique".
ObjectList AppendMessageToObjectList(ObjectList list, Message m);
// Fails with "name of enum %v is not unique"; registers the enum otherwise.
ObjectList AppendEnumToObjectList(Registries& reg, ObjectList list, EnumRef e);
// Fails with "size of message %v is %v (> 64)".
Tavrel NewTavrel(ObjectList list);

}  // namespace tavrel::ast
