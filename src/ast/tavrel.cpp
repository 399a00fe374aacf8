#include "ast/tavrel.hpp"

#include <algorithm>
#include <limits>
#include <functional>
#include <string>
#include <string_view>

#include "ast/fault.hpp"
#include "util/panic.hpp"
#include "wire/frame.hpp"
#include "wire/identifier.hpp"

namespace tavrel::ast {

namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

// The first message having each key, as an open-addressing table of
// 32-bit keys (an identifier, a group, or a name's hash) and positions
// among the messages: eight bytes a message and no node to allocate, where
// a node-based map took four times that. A name's hash can be shared by
// two names, so a look-up confirms it with `same`.
class FirstByKey {
 public:
  template <class Same>
  std::size_t Find(uint32_t key, Same same) const {
    if (slots_.empty()) return kNone;
    for (std::size_t i = Home(key);; i = (i + 1) & Mask()) {
      const Slot& slot = slots_[i];
      if (slot.pos == kFree) return kNone;
      if (slot.key == key && same(slot.pos)) return slot.pos;
    }
  }

  // Keeps `pos` under `key` unless an earlier message has that key.
  template <class Same>
  void Add(uint32_t key, std::size_t pos, Same same) {
    if (pos >= kFree) util::Panic("more messages than an index can hold");
    if (2 * (count_ + 1) > slots_.size()) Grow();
    for (std::size_t i = Home(key);; i = (i + 1) & Mask()) {
      Slot& slot = slots_[i];
      if (slot.pos == kFree) {
        slot = {key, static_cast<uint32_t>(pos)};
        ++count_;
        return;
      }
      if (slot.key == key && same(slot.pos)) return;
    }
  }

 private:
  static constexpr uint32_t kFree = std::numeric_limits<uint32_t>::max();
  struct Slot {
    uint32_t key = 0;
    uint32_t pos = kFree;
  };

  std::size_t Mask() const { return slots_.size() - 1; }
  std::size_t Home(uint32_t key) const {
    uint32_t h = key * 0x9E3779B1u;  // identifiers in a row spread over the table
    return (h ^ (h >> 15)) & Mask();
  }
  void Grow() {
    std::vector<Slot> old(std::max<std::size_t>(16, 2 * slots_.size()));
    old.swap(slots_);
    for (const Slot& slot : old) {
      if (slot.pos == kFree) continue;
      std::size_t i = Home(slot.key);
      while (slots_[i].pos != kFree) i = (i + 1) & Mask();
      slots_[i] = slot;
    }
  }

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

uint32_t NameKey(std::string_view name) { return static_cast<uint32_t>(std::hash<std::string_view>{}(name)); }

constexpr auto kAny = [](std::size_t) { return true; };

}  // namespace

// For every identifier, identifier block (wire::BlockOf) and name: the position (among the
// messages) of the first message that has it. The first earlier message a
// walk would find clashing is then the smaller of two positions.
struct ObjectList::Index {
  FirstByKey firstPlainById;
  FirstByKey firstSourcedByGroup;
  FirstByKey firstAnyByGroup;
  FirstByKey firstByName;
  std::unordered_map<std::string, Span> enumNames;

  // Position of the first earlier message whose identifier clashes with m's.
  std::size_t FirstIdClash(const Message& m) const {
    const uint32_t group = wire::BlockOf(m.MessageID);
    if (m.NodeIDinMessageID) return firstAnyByGroup.Find(group, kAny);
    return std::min(firstPlainById.Find(m.MessageID, kAny), firstSourcedByGroup.Find(group, kAny));
  }

  // Position of the first earlier message named like m.
  // nameKey is NameKey(m.Name), computed once for this and Add.
  std::size_t FirstNameClash(const std::vector<Message>& messages, const Message& m, uint32_t nameKey) const {
    return firstByName.Find(nameKey, [&](std::size_t pos) { return messages[pos].Name == m.Name; });
  }

  // m is about to join `messages` at their end.
  void Add(const std::vector<Message>& messages, const Message& m, uint32_t nameKey) {
    const std::size_t at = messages.size();
    const uint32_t group = wire::BlockOf(m.MessageID);
    firstAnyByGroup.Add(group, at, kAny);
    if (m.NodeIDinMessageID) {
      firstSourcedByGroup.Add(group, at, kAny);
    } else {
      firstPlainById.Add(m.MessageID, at, kAny);
    }
    firstByName.Add(nameKey, at, [&](std::size_t pos) { return messages[pos].Name == m.Name; });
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
  const uint32_t nameKey = NameKey(m.Name);
  std::size_t nameClash = index.FirstNameClash(list.messages, m, nameKey);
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
  index.Add(list.messages, m, nameKey);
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
    if (size > wire::kMaxPayload) {
      Fault fault{FaultKind::kMessageTooLarge, m.NameAt, {}, {}, size};
      int64_t offset = 0;  // sizes saturate, so compare by what is left
      for (const Element& e : m.Elements) {
        if (Size(e) > wire::kMaxPayload - offset) {
          fault.other = NameAt(e);
          fault.offset = offset;
          break;
        }
        offset += Size(e);
      }
      throw CheckFailure("size of message " + m.Name + " is " + std::to_string(size) + " (> " +
                             std::to_string(wire::kMaxPayload) + ")",
                         fault);
    }
  }
  return root;
}

}  // namespace tavrel::ast
