#include "ast/tavrel.hpp"

#include <algorithm>
#include <limits>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "ast/fault.hpp"
#include "util/panic.hpp"
#include "wire/frame.hpp"
#include "wire/identifier.hpp"

namespace tavrel::ast {

namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
constexpr uint32_t kFree = std::numeric_limits<uint32_t>::max();

// Positions among the messages by a 32-bit key (an identifier, a block, or
// a name's hash), as an open-addressing table at most half full: a few
// bytes a key and no node to allocate, where a node-based map took four
// times that. `Entry` holds the key and the positions kept under it, its
// first position kFree in a free slot. A name's hash can be shared by two
// names, so a look-up confirms a match with `same`.
template <class Entry>
class KeyTable {
 public:
  // The entry of key, or a new one (marked added) with `at` as its first
  // position.
  // Finding and adding are one probe: every message is added under each of
  // its keys right after the look-up, and these probes missing the cache
  // were most of the time it took to add a message.
  template <class Same>
  Entry& FindOrAdd(uint32_t key, uint32_t at, Same same, bool& added) {
    if (2 * (count_ + 1) > slots_.size()) Grow();
    for (std::size_t i = Home(key);; i = (i + 1) & Mask()) {
      Entry& slot = slots_[i];
      if (slot.first == kFree) {
        slot.key = key;
        slot.first = at;
        ++count_;
        added = true;
        return slot;
      }
      if (slot.key == key && same(slot.first)) {
        added = false;
        return slot;
      }
    }
  }

 private:
  std::size_t Mask() const { return slots_.size() - 1; }
  std::size_t Home(uint32_t key) const {
    uint32_t h = key * 0x9E3779B1u;  // identifiers in a row spread over the table
    return (h ^ (h >> 15)) & Mask();
  }
  void Grow() {
    std::vector<Entry> old(std::max<std::size_t>(16, 2 * slots_.size()));
    old.swap(slots_);
    for (const Entry& slot : old) {
      if (slot.first == kFree) continue;
      std::size_t i = Home(slot.key);
      while (slots_[i].first != kFree) i = (i + 1) & Mask();
      slots_[i] = slot;
    }
  }

  std::vector<Entry> slots_;
  std::size_t count_ = 0;
};

// The first message with a key.
struct First {
  uint32_t key = 0;
  uint32_t first = kFree;
};

// The first message of an identifier block, and its first sourced one.
struct BlockFirsts {
  uint32_t key = 0;
  uint32_t first = kFree;
  uint32_t sourced = kFree;
};

std::size_t Position(uint32_t pos) { return pos == kFree ? kNone : pos; }

uint32_t NameKey(std::string_view name) { return static_cast<uint32_t>(std::hash<std::string_view>{}(name)); }

constexpr auto kAny = [](uint32_t) { return true; };

}  // namespace

// For every identifier, identifier block (wire::BlockOf) and name: the
// position (among the messages) of the first message that has it. The
// first earlier message a walk would find clashing is then the smaller of
// two positions.
struct ObjectList::Index {
  KeyTable<BlockFirsts> byBlock;
  KeyTable<First> firstPlainById;
  KeyTable<First> firstByName;
  std::unordered_map<std::string, Span> enumNames;

  // Files m, about to join `messages` at their end, under its keys.
  // Returns the position of the first earlier message whose identifier
  // clashes with m's, and of the first earlier one named like m (kNone for
  // none). On a clash the list is not used again, so m stays filed.
  std::pair<std::size_t, std::size_t> Add(const std::vector<Message>& messages, const Message& m) {
    if (messages.size() >= kFree) util::Panic("more messages than an index can hold");
    const auto at = static_cast<uint32_t>(messages.size());
    std::size_t idClash = kNone;
    bool added = false;
    BlockFirsts& block = byBlock.FindOrAdd(wire::BlockOf(m.MessageID), at, kAny, added);
    if (m.NodeIDinMessageID) {
      // A sourced identifier stands for its whole block.
      if (!added) idClash = block.first;
      if (block.sourced == kFree) block.sourced = at;
    } else {
      const First& plain = firstPlainById.FindOrAdd(m.MessageID, at, kAny, added);
      idClash = std::min(added ? kNone : plain.first, Position(block.sourced));
    }
    const First& named = firstByName.FindOrAdd(
        NameKey(m.Name), at, [&](uint32_t pos) { return messages[pos].Name == m.Name; }, added);
    return {idClash, added ? kNone : named.first};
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
  const auto [idClash, nameClash] = Writable(list).Add(list.messages, m);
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
