/*
 * Answers two questions about a name: whether it is already taken in the generated C or its
 * includes, and whether it has the form of a name derived from a message. The first is a lookup in
 * an index built once from the fixed rows and the bus names. The second compares the name with a
 * short list of prefixes and splits it after the one that fits. Neither consults a schema, so
 * whether a derived name really clashes is left to the caller.
 */
#include "codegen/c/names.hpp"

#include "codegen/c/buses.hpp"

#include <array>
#include <bitset>
#include <unordered_map>

namespace tavrel::codegen::c {
namespace {

// One fixed name, what sort of thing it is in C, and where it comes from.
struct Row {
  std::string_view name;
  NameKind kind;
  std::string_view origin;
};

// One-letter aliases that keep the tables below compact.
constexpr NameKind K = NameKind::kKeyword;
constexpr NameKind M = NameKind::kMacro;
constexpr NameKind F = NameKind::kFileScope;

// Keywords a name (a letter first) can spell: C17's, C23's (the default
// of recent compilers), and GNU C's asm. bool, true and false are macros
// of stdbool.h before C23 and keywords since; either way they fail.
constexpr std::array kRows = std::to_array<Row>({
    {"alignas", K, "C"}, {"alignof", K, "C"}, {"asm", K, "C"}, {"auto", K, "C"}, {"break", K, "C"},
    {"case", K, "C"}, {"char", K, "C"}, {"const", K, "C"}, {"constexpr", K, "C"}, {"continue", K, "C"},
    {"default", K, "C"}, {"do", K, "C"}, {"double", K, "C"}, {"else", K, "C"}, {"enum", K, "C"},
    {"extern", K, "C"}, {"float", K, "C"}, {"for", K, "C"}, {"goto", K, "C"}, {"if", K, "C"},
    {"inline", K, "C"}, {"int", K, "C"}, {"long", K, "C"}, {"nullptr", K, "C"}, {"register", K, "C"},
    {"restrict", K, "C"}, {"return", K, "C"}, {"short", K, "C"}, {"signed", K, "C"}, {"sizeof", K, "C"},
    {"static", K, "C"}, {"static_assert", K, "C"}, {"struct", K, "C"}, {"switch", K, "C"},
    {"thread_local", K, "C"}, {"typedef", K, "C"}, {"typeof", K, "C"}, {"typeof_unqual", K, "C"},
    {"union", K, "C"}, {"unsigned", K, "C"}, {"void", K, "C"}, {"volatile", K, "C"}, {"while", K, "C"},

    {"bool", M, "stdbool.h"}, {"true", M, "stdbool.h"}, {"false", M, "stdbool.h"},

    {"int8_t", F, "stdint.h"}, {"int16_t", F, "stdint.h"}, {"int32_t", F, "stdint.h"},
    {"int64_t", F, "stdint.h"}, {"uint8_t", F, "stdint.h"}, {"uint16_t", F, "stdint.h"},
    {"uint32_t", F, "stdint.h"}, {"uint64_t", F, "stdint.h"}, {"int_least8_t", F, "stdint.h"},
    {"int_least16_t", F, "stdint.h"}, {"int_least32_t", F, "stdint.h"}, {"int_least64_t", F, "stdint.h"},
    {"uint_least8_t", F, "stdint.h"}, {"uint_least16_t", F, "stdint.h"}, {"uint_least32_t", F, "stdint.h"},
    {"uint_least64_t", F, "stdint.h"}, {"int_fast8_t", F, "stdint.h"}, {"int_fast16_t", F, "stdint.h"},
    {"int_fast32_t", F, "stdint.h"}, {"int_fast64_t", F, "stdint.h"}, {"uint_fast8_t", F, "stdint.h"},
    {"uint_fast16_t", F, "stdint.h"}, {"uint_fast32_t", F, "stdint.h"}, {"uint_fast64_t", F, "stdint.h"},
    {"intptr_t", F, "stdint.h"}, {"uintptr_t", F, "stdint.h"}, {"intmax_t", F, "stdint.h"},
    {"uintmax_t", F, "stdint.h"},
    {"INT8_MIN", M, "stdint.h"}, {"INT16_MIN", M, "stdint.h"}, {"INT32_MIN", M, "stdint.h"},
    {"INT64_MIN", M, "stdint.h"}, {"INT8_MAX", M, "stdint.h"}, {"INT16_MAX", M, "stdint.h"},
    {"INT32_MAX", M, "stdint.h"}, {"INT64_MAX", M, "stdint.h"}, {"UINT8_MAX", M, "stdint.h"},
    {"UINT16_MAX", M, "stdint.h"}, {"UINT32_MAX", M, "stdint.h"}, {"UINT64_MAX", M, "stdint.h"},
    {"INTPTR_MIN", M, "stdint.h"}, {"INTPTR_MAX", M, "stdint.h"}, {"UINTPTR_MAX", M, "stdint.h"},
    {"INTMAX_MIN", M, "stdint.h"}, {"INTMAX_MAX", M, "stdint.h"}, {"UINTMAX_MAX", M, "stdint.h"},
    {"PTRDIFF_MIN", M, "stdint.h"}, {"PTRDIFF_MAX", M, "stdint.h"}, {"SIZE_MAX", M, "stdint.h"},
    {"SIG_ATOMIC_MIN", M, "stdint.h"}, {"SIG_ATOMIC_MAX", M, "stdint.h"}, {"WCHAR_MIN", M, "stdint.h"},
    {"WCHAR_MAX", M, "stdint.h"}, {"WINT_MIN", M, "stdint.h"}, {"WINT_MAX", M, "stdint.h"},

    {"NULL", M, "stddef.h"}, {"size_t", F, "stddef.h"}, {"ptrdiff_t", F, "stddef.h"},
    {"wchar_t", F, "stddef.h"}, {"max_align_t", F, "stddef.h"},

    {"memcpy", F, "string.h"}, {"memmove", F, "string.h"}, {"memset", F, "string.h"},
    {"memcmp", F, "string.h"}, {"memchr", F, "string.h"}, {"strcpy", F, "string.h"},
    {"strncpy", F, "string.h"}, {"strcat", F, "string.h"}, {"strncat", F, "string.h"},
    {"strcmp", F, "string.h"}, {"strncmp", F, "string.h"}, {"strcoll", F, "string.h"},
    {"strxfrm", F, "string.h"}, {"strchr", F, "string.h"}, {"strrchr", F, "string.h"},
    {"strspn", F, "string.h"}, {"strcspn", F, "string.h"}, {"strpbrk", F, "string.h"},
    {"strstr", F, "string.h"}, {"strtok", F, "string.h"}, {"strlen", F, "string.h"},
    {"strerror", F, "string.h"},

    {"fd_can_q_msg_t", F, "fd_can.h"}, {"fd_can_alloc_tx_msg", F, "fd_can.h"}, {"fd_can_write", F, "fd_can.h"},
    {"FDCAN_DLC_BYTES_0", M, "fd_can.h"}, {"FDCAN_DLC_BYTES_1", M, "fd_can.h"},
    {"FDCAN_DLC_BYTES_2", M, "fd_can.h"}, {"FDCAN_DLC_BYTES_3", M, "fd_can.h"},
    {"FDCAN_DLC_BYTES_4", M, "fd_can.h"}, {"FDCAN_DLC_BYTES_5", M, "fd_can.h"},
    {"FDCAN_DLC_BYTES_6", M, "fd_can.h"}, {"FDCAN_DLC_BYTES_7", M, "fd_can.h"},
    {"FDCAN_DLC_BYTES_8", M, "fd_can.h"}, {"FDCAN_DLC_BYTES_12", M, "fd_can.h"},
    {"FDCAN_DLC_BYTES_16", M, "fd_can.h"}, {"FDCAN_DLC_BYTES_20", M, "fd_can.h"},
    {"FDCAN_DLC_BYTES_24", M, "fd_can.h"}, {"FDCAN_DLC_BYTES_32", M, "fd_can.h"},
    {"FDCAN_DLC_BYTES_48", M, "fd_can.h"}, {"FDCAN_DLC_BYTES_64", M, "fd_can.h"},

    // Enumerators of STM32Cube's device headers, which its main.h brings in.
    {"SUCCESS", F, "the vendor HAL"}, {"ERROR", F, "the vendor HAL"}, {"ENABLE", F, "the vendor HAL"},
    {"DISABLE", F, "the vendor HAL"}, {"SET", F, "the vendor HAL"}, {"RESET", F, "the vendor HAL"},

    {"nodeId", F, "the generated C"}, {"work_buffer", F, "the generated C"},
    {"dispatch_message", F, "the generated C"}, {"init_tavrel", F, "the generated C"},
    {"my_node_id", F, "the generated C"}, {"tavrel_get_routing_target", F, "the generated C"},
});

// A prefix put before a message's name to form a generated one. sourcedOnly and plainOnly narrow
// it to messages with or without the sender in their identifier, as the dispatcher calls a
// different handler for each; with both false the prefix applies to either sort.
struct Prefix {
  std::string_view text;
  NameKind kind;
  bool sourcedOnly;
  bool plainOnly;
};

// Longest first where one prefix begins another.
constexpr std::array kPrefixes = std::to_array<Prefix>({
    {"handle_sourced_message_", F, true, false},
    {"handle_message_", F, false, true},
    {"unmarshal_message_", F, false, false},
    {"marshal_message_", F, false, false},
    {"send_message_", F, false, false},
    {"messageID_", M, false, false},
    {"message_", F, false, false},
});

}  // namespace

// Returns the kind and origin of a name that is taken, or nothing. The match is exact and
// case-sensitive.
std::optional<KnownName> FindKnownName(std::string_view name) {
  // Nearly every name asked about is none of these: a bit per length, first
  // and last letter turns most of them away before they are hashed.
  struct Index {
    // The keys are views and own no text. They point at string literals or at the strings held by
    // Buses(), whose static table is finished before this index is and therefore outlives it.
    std::unordered_map<std::string_view, KnownName> byName;
    // A clear bit proves that no known name has this shape. A set bit proves nothing, since
    // different names can share one, so the map still decides.
    std::bitset<4096> shapes;
    // Reads the first and last letter, so n must not be empty. Add and the lookup must use the
    // same formula, or known names would be turned away.
    static std::size_t Shape(std::string_view n) {
      // For "int" this is 3 * 977 + 105 * 31 + 116 = 6302, and modulo 4096 that is bit 2206. The
      // modulus has to equal the size of the bitset.
      return (n.size() * 977 + static_cast<unsigned char>(n.front()) * 31 + static_cast<unsigned char>(n.back())) % 4096;
    }
    void Add(std::string_view n, KnownName known) {
      // emplace keeps the first entry when a name is added twice, so the fixed rows win over a bus
      // name spelled the same.
      byName.emplace(n, known);
      shapes.set(Shape(n));
    }
  };
  static const Index index = [] {
    Index built;
    for (const Row& row : kRows) built.Add(row.name, KnownName{row.kind, row.origin});
    // Each bus is a mask macro and a routing table of the generated C.
    for (const BusNames& bus : Buses()) {
      built.Add(bus.mask, KnownName{M, "the generated C"});
      built.Add(bus.table, KnownName{F, "the generated C"});
    }
    return built;
  }();
  // The empty test must stand first, because Shape would otherwise call front() on an empty view.
  if (name.empty() || !index.shapes.test(Index::Shape(name))) return std::nullopt;
  auto it = index.byName.find(name);
  if (it == index.byName.end()) return std::nullopt;
  return it->second;
}

// Splits a name such as messageID_Rpm into the prefix messageID_ and the rest, Rpm, and passes on
// the prefix's kind and restrictions. The first prefix that fits is taken, and whether a message
// called Rpm exists is not checked here.
std::optional<DerivedName> SplitDerivedName(std::string_view name) {
  for (const Prefix& p : kPrefixes) {
    // The name must be longer than the prefix, so the rest is at least one character; a bare
    // "message_" is not a derived name.
    if (name.size() > p.text.size() && name.substr(0, p.text.size()) == p.text) {
      return DerivedName{p.text, name.substr(p.text.size()), p.kind, p.sourcedOnly, p.plainOnly};
    }
  }
  return std::nullopt;
}

}  // namespace tavrel::codegen::c
