#pragma once
// The schema root, the object list the grammar builds it from, and the
// registries of the structs and enums defined so far.
#include <algorithm>
#include <cstddef>
#include <cstdint>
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
    if (2 * (order_.size() + 1) > slots_.size()) Grow();
    const std::size_t i = Probe(def->Name());
    if (slots_[i] != 0) {
      order_[slots_[i] - 1] = std::move(def);
      return;
    }
    order_.push_back(std::move(def));
    slots_[i] = static_cast<uint32_t>(order_.size());
  }
  // The definition of a name, or null.
  Ref Find(std::string_view name) const {
    if (slots_.empty()) return nullptr;
    const uint32_t at = slots_[Probe(name)];
    return at == 0 ? nullptr : order_[at - 1];
  }
  const std::vector<Ref>& InOrder() const { return order_; }

 private:
  // Every field of a struct or enum type looks its definition up by name:
  // an open-addressing table of positions in order_ (1 + the index, 0 for
  // a free slot), at most half full, with a hash cheap for short names.
  static std::size_t Hash(std::string_view name) {
    uint64_t h = 14695981039346656037u;  // FNV-1a
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211u;
    return static_cast<std::size_t>(h ^ (h >> 29));
  }
  // The slot of name, or the free slot where it would go.
  std::size_t Probe(std::string_view name) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Hash(name) & mask;; i = (i + 1) & mask) {
      const uint32_t at = slots_[i];
      if (at == 0 || order_[at - 1]->Name() == name) return i;
    }
  }
  void Grow() {
    slots_.assign(std::max<std::size_t>(16, 2 * slots_.size()), 0);
    for (std::size_t k = 0; k < order_.size(); ++k) slots_[Probe(order_[k]->Name())] = static_cast<uint32_t>(k + 1);
  }

  std::vector<Ref> order_;
  std::vector<uint32_t> slots_;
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
  // The definition text the names of fields and struct members are views
  // of: a large schema holds them by the hundred thousand, and copying
  // each (and moving the copies along as the lists grow) took a tenth of
  // the parse. Set by whatever parse owns the text; a parse over a text
  // the caller keeps leaves it empty.
  std::shared_ptr<const std::string> Text;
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
