#include "ast/tavrel.hpp"

#include <algorithm>
#include <limits>
#include <string>

#include "ast/fault.hpp"

namespace tavrel::ast {

namespace {

// A sourced message is dispatched on these bits only, so it owns the 16
// identifiers that agree with it here.
constexpr uint32_t kGroupMask = 0x1FFFFFF0;
constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

template <class Map, class Key>
std::size_t FirstOf(const Map& map, const Key& key) {
  auto it = map.find(key);
  return it == map.end() ? kNone : it->second;
}

}  // namespace

// For every identifier, identifier group and name: the position (among the
// messages) of the first message that has it. The first earlier message a
// walk would find clashing is then the smaller of two positions.
struct ObjectList::Index {
  std::unordered_map<uint32_t, std::size_t> firstPlainById;
  std::unordered_map<uint32_t, std::size_t> firstSourcedByGroup;
  std::unordered_map<uint32_t, std::size_t> firstAnyByGroup;
  std::unordered_map<std::string, std::size_t> firstByName;
  std::unordered_map<std::string, Span> enumNames;

  // Position of the first earlier message whose identifier clashes with m's.
  std::size_t FirstIdClash(const Message& m) const {
    uint32_t group = m.MessageID & kGroupMask;
    if (m.NodeIDinMessageID) return FirstOf(firstAnyByGroup, group);
    return std::min(FirstOf(firstPlainById, m.MessageID), FirstOf(firstSourcedByGroup, group));
  }

  void Add(const Message& m, std::size_t at) {
    uint32_t group = m.MessageID & kGroupMask;
    firstAnyByGroup.try_emplace(group, at);
    if (m.NodeIDinMessageID) {
      firstSourcedByGroup.try_emplace(group, at);
    } else {
      firstPlainById.try_emplace(m.MessageID, at);
    }
    firstByName.try_emplace(m.Name, at);
  }
};

namespace {

// The index to update. Lists are passed by value; a list that was copied
// rather than moved gets its own index before it changes.
ObjectList::Index& Writable(ObjectList& list) {
  if (!list.index) {
    list.index = std::make_shared<ObjectList::Index>();
  } else if (list.index.use_count() > 1) {
    list.index = std::make_shared<ObjectList::Index>(*list.index);
  }
  return *list.index;
}

}  // namespace

ObjectList NewStructList(StructRef s) { return AppendStructToObjectList(ObjectList{}, std::move(s)); }

ObjectList NewMessageList(Message m) { return AppendMessageToObjectList(ObjectList{}, std::move(m)); }

ObjectList NewEnumList(Registries& reg, EnumRef e) { return AppendEnumToObjectList(reg, ObjectList{}, std::move(e)); }

ObjectList AppendStructToObjectList(ObjectList list, StructRef s) {
  list.structs.push_back(std::move(s));
  return list;
}

ObjectList AppendMessageToObjectList(ObjectList list, Message m) {
  ObjectList::Index& index = Writable(list);
  std::size_t idClash = index.FirstIdClash(m);
  std::size_t nameClash = FirstOf(index.firstByName, m.Name);
  // Each earlier message is compared by identifier first, then by name.
  if (idClash != kNone && idClash <= nameClash) {
    const Message& other = list.messages[idClash];
    throw CheckFailure("messageid " + std::to_string(m.MessageID) + " is not unique",
                       {FaultKind::kIdNotUnique, m.IdAt, other.IdAt, other.NameAt, 0});
  }
  if (nameClash != kNone) {
    const Message& other = list.messages[nameClash];
    throw CheckFailure("message name " + m.Name + " is not unique",
                       {FaultKind::kMessageNotUnique, m.NameAt, other.NameAt, other.NameAt, 0});
  }
  index.Add(m, list.messages.size());
  list.messages.push_back(std::move(m));
  return list;
}

ObjectList AppendEnumToObjectList(Registries& reg, ObjectList list, EnumRef e) {
  ObjectList::Index& index = Writable(list);
  std::string name(e->Name());
  if (auto earlier = index.enumNames.find(name); earlier != index.enumNames.end()) {
    throw CheckFailure("name of enum " + name + " is not unique",
                       {FaultKind::kEnumNotUnique, e->NameAt, earlier->second, earlier->second, 0});
  }
  index.enumNames.emplace(std::move(name), e->NameAt);
  reg.definedEnums.Put(e);
  list.enums.push_back(std::move(e));
  return list;
}

Tavrel NewTavrel(ObjectList list) {
  list.index.reset();
  Tavrel root;
  for (StructRef& s : list.structs) root.Structs.Put(std::move(s));
  for (EnumRef& e : list.enums) root.Enums.Put(std::move(e));
  root.Messages = std::move(list.messages);
  for (const Message& m : root.Messages) {
    int64_t size = m.Size();
    if (size > 64) {
      throw CheckFailure("size of message " + m.Name + " is " + std::to_string(size) + " (> 64)",
                         {FaultKind::kMessageTooLarge, m.NameAt, {}, {}, size});
    }
  }
  return root;
}

}  // namespace tavrel::ast
