/*
 * Draws message definitions from a seeded generator, alters a copy of each by at most one random
 * step and prints both sets as definition text for the proof to compile and compare. RandomMessage
 * fills a Msg, the proof copies it and passes the copy to Mutate, and Text renders either list.
 * Both of the first two measure the packed size with SizeOf to keep messages within bounds. The
 * generator and the name counter are shared by all calls, so adding or reordering draws changes
 * every later message of a run.
 */
#include "mutate.hpp"

#include <algorithm>
#include <utility>

namespace compat_proof {
namespace {

const std::vector<std::string> kBases = {"bool", "int8", "uint8", "int16", "uint16", "int32", "uint32"};
const std::vector<std::string> kCarriers = {"int8", "uint8", "int16", "uint16", "int32", "uint32"};

// Needs n of at least 1: the range is 0 to n - 1, and an empty one is not allowed. Callers
// therefore pick only from lists that keep an element.
int Pick(std::mt19937& rng, int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
template <class T>
const T& PickOf(std::mt19937& rng, const std::vector<T>& v) {
  return v[static_cast<std::size_t>(Pick(rng, static_cast<int>(v.size())))];
}

// Members are summed without padding, so int8 followed by int32 counts as 5 bytes.
int StructSize(const Msg& m) {
  int n = 0;
  for (const Member& x : m.members) n += SizeOf(x.base);
  return n;
}

int FieldSize(const Msg& m, const Field& f) {
  switch (f.what) {
    case Field::kBase: return SizeOf(f.base);
    case Field::kEnum: return SizeOf(m.carrier);
    case Field::kStruct: return StructSize(m);
    case Field::kBaseArray: return f.length * SizeOf(f.base);
    case Field::kStructArray: return f.length * StructSize(m);
  }
  return 0;
}

// Out of ten draws, 0-4 give a scalar, 5-6 an enum, 7 a struct, 8 a scalar array and 9 a struct
// array. Base and length (1 to 3) are drawn for every kind and ignored where the kind has no use
// for them.
Field RandomField(std::mt19937& rng, const std::string& name) {
  Field f;
  f.name = name;
  const int what = Pick(rng, 10);
  f.what = what < 5 ? Field::kBase : what < 7 ? Field::kEnum : what < 8 ? Field::kStruct : what < 9 ? Field::kBaseArray : Field::kStructArray;
  f.base = PickOf(rng, kBases);
  f.length = 1 + Pick(rng, 3);
  return f;
}

// Never reset, so a new or renamed field cannot take a name already used in any message of the
// run.
int counter = 0;
std::string Fresh(const std::string& stem) { return stem + std::to_string(++counter); }

}  // namespace

int SizeOf(const std::string& base) {
  if (base == "bool" || base == "int8" || base == "uint8") return 1;
  if (base == "int16" || base == "uint16") return 2;
  return 4;
}

int SizeOf(const Msg& m) {
  int n = 0;
  for (const Field& f : m.fields) n += FieldSize(m, f);
  return n;
}

Msg RandomMessage(std::mt19937& rng, const std::string& name, uint32_t id) {
  Msg m;
  m.name = name;
  m.id = id;
  m.sourced = Pick(rng, 3) == 0;
  // Members and carrier come before the fields, because SizeOf needs them to measure struct and
  // enum fields in the loop below.
  for (int i = 0, n = 1 + Pick(rng, 3); i < n; ++i) m.members.push_back({Fresh("k"), PickOf(rng, kBases)});
  m.carrier = PickOf(rng, kCarriers);
  for (int i = 0, n = 1 + Pick(rng, 3); i < n; ++i) m.enumerators.push_back({name + "_" + Fresh("v"), i});
  for (int i = 0, n = 1 + Pick(rng, 5); i < n; ++i) {
    Field f = RandomField(rng, Fresh("f"));
    m.fields.push_back(f);
    // A field that takes the total past 40 bytes is dropped again, which leaves Mutate up to 24
    // bytes to grow into before its limit of 64.
    if (SizeOf(m) > 40) m.fields.pop_back();
  }
  if (m.fields.empty()) m.fields.push_back({Field::kBase, Fresh("f"), "uint8", 0});
  return m;
}

std::string Mutate(std::mt19937& rng, Msg& m) {
  const Msg before = m;
  std::string what;
  const auto field = static_cast<std::size_t>(Pick(rng, static_cast<int>(m.fields.size())));
  switch (Pick(rng, 15)) {
    case 0:
      return "unchanged";
    case 1: {
      m.fields.insert(m.fields.begin() + static_cast<std::ptrdiff_t>(field), RandomField(rng, Fresh("f")));
      what = "field inserted";
      break;
    }
    case 2:
      m.fields.push_back(RandomField(rng, Fresh("f")));
      what = "field appended";
      break;
    case 3:
      // The last field stays, so that a later pick from the list still has something to choose.
      if (m.fields.size() < 2) return "unchanged";
      m.fields.erase(m.fields.begin() + static_cast<std::ptrdiff_t>(field));
      what = "field removed";
      break;
    case 4:
      m.fields[field].what = Field::kBase;
      m.fields[field].base = PickOf(rng, kBases);
      what = "field type changed";
      break;
    case 5:
      m.fields[field].name = Fresh("r");
      what = "field renamed";
      break;
    case 6:
      if (field + 1 >= m.fields.size()) return "unchanged";
      std::swap(m.fields[field], m.fields[field + 1]);
      what = "fields swapped";
      break;
    case 7:
      // One more than the size is allowed, so the member can also land at the end. Every field of
      // this struct type grows with it.
      m.members.insert(m.members.begin() + Pick(rng, static_cast<int>(m.members.size()) + 1),
                       {Fresh("k"), PickOf(rng, kBases)});
      what = "member added";
      break;
    case 8:
      if (m.members.size() < 2) return "unchanged";
      m.members.erase(m.members.begin() + Pick(rng, static_cast<int>(m.members.size())));
      what = "member removed";
      break;
    case 9:
      if (m.members.size() < 2) return "unchanged";
      std::swap(m.members[0], m.members[1]);
      what = "members swapped";
      break;
    case 10:
      m.members[static_cast<std::size_t>(Pick(rng, static_cast<int>(m.members.size())))].base = PickOf(rng, kBases);
      what = "member type changed";
      break;
    case 11: {
      Field& f = m.fields[field];
      if (f.what != Field::kBaseArray && f.what != Field::kStructArray) return "unchanged";
      // Length 1 stays 1 when the draw is to shrink, so no array becomes empty.
      f.length = std::max(1, f.length + (Pick(rng, 2) == 0 ? -1 : 1));
      what = "array length changed";
      break;
    }
    case 12:
      if (Pick(rng, 2) == 0) {
        // Adding 0x10 keeps the low hexadecimal digit 0, which Text drops for a sourced message.
        m.id += 0x10;
        what = "identifier changed";
      } else {
        m.sourced = !m.sourced;
        what = "sourced toggled";
      }
      break;
    case 13:
      m.carrier = PickOf(rng, kCarriers);
      what = "enum carrier changed";
      break;
    default:
      if (Pick(rng, 2) == 0) {
        // In a message fresh from RandomMessage the values run from 0 to at most 2, so the first
        // becomes 7 and an added one gets 9, both without a duplicate.
        m.enumerators[0].value += 7;
        what = "enumerator value changed";
      } else {
        m.enumerators.push_back({m.name + "_" + Fresh("v"), 9});
        what = "enumerator added";
      }
      break;
  }
  // The harness payload holds 64 bytes. A 40-byte message given another 36-byte struct array would
  // reach 76, so the whole message is put back and reported as unchanged.
  if (SizeOf(m) > 64) {
    m = before;
    return "unchanged";
  }
  return what;
}

std::string Text(const std::vector<Msg>& messages) {
  std::string t;
  for (const Msg& m : messages) {
    t += "struct S" + m.name + " {";
    for (const Member& x : m.members) t += " " + x.name + " " + x.base;
    t += " }\nenum E" + m.name + " " + m.carrier + " {";
    for (const Enumerator& e : m.enumerators) t += " " + e.name + " " + std::to_string(e.value);
    char id[16];
    // A sourced identifier is written without its last digit: 0x1000 prints as 0x100s, or as
    // 0x1000 when not sourced.
    std::snprintf(id, sizeof id, "0x%x", m.sourced ? m.id >> 4 : m.id);
    t += " }\nmessage " + m.name + " " + id + (m.sourced ? "s" : "") + " {\n";
    for (const Field& f : m.fields) {
      t += "  " + f.name + " ";
      switch (f.what) {
        case Field::kBase: t += f.base; break;
        case Field::kEnum: t += "enum E" + m.name; break;
        case Field::kStruct: t += "struct S" + m.name; break;
        case Field::kBaseArray: t += "[" + std::to_string(f.length) + "] " + f.base; break;
        case Field::kStructArray: t += "[" + std::to_string(f.length) + "] struct S" + m.name; break;
      }
      t += "\n";
    }
    t += "}\n";
  }
  return t;
}

}  // namespace compat_proof
