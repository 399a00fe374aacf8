// Writes the whole-run benchmark's workload for N messages into a directory:
//   defs.tavrel      structs, enums and N messages using every field kind
//   frontend.tavrel  the same text with a syntax error at its very end
//   receive.txt      a -receive value naming about half the messages
// The output depends on N and the shape alone (a fixed pseudo-random
// sequence), so runs on different days and machines measure the same input.
//   tavrel_workload N DIR [grouped|interleaved]
// grouped (the default): all structs, then all enums, then the messages,
// short names. interleaved: a struct for every ten messages and an enum for
// every twenty, each defined in a block just before the messages that first
// use it, longer names, most payloads 8 bytes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

// splitmix64: small, and the same on every platform (unlike the standard
// library's distributions).
class Rng {
 public:
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // A number in [0, n).
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }

 private:
  uint64_t state_ = 20240611;
};

struct BaseWord {
  std::string_view word;
  int size;
};
constexpr BaseWord kBase[] = {{"bool", 1},   {"int8", 1},   {"uint8", 1}, {"int16", 2},
                              {"uint16", 2}, {"int32", 4},  {"uint32", 4}};
constexpr int kNumBase = sizeof kBase / sizeof kBase[0];

constexpr std::string_view kDevices[] = {"Motor", "Battery", "Sensor", "Brake", "Door",
                                         "Light", "Pump",    "Valve",  "Fan",   "Heater"};
constexpr std::string_view kTopics[] = {"Status", "Command", "Config", "Fault",
                                        "Report", "Request", "Limits", "Counters"};
constexpr std::string_view kFields[] = {"speed",    "temperature", "voltage",  "current", "flags",
                                        "mode",     "counter",     "target",   "position", "error_code",
                                        "setpoint", "state",       "level",    "pressure", "uptime",
                                        "checksum"};
constexpr std::string_view kMembers[] = {"x", "y", "z", "lo", "hi", "raw"};

struct Named {
  std::string name;
  int size;
};

// The pieces joined. (GCC 12 at -O3 warns falsely on "text" + string.)
template <class... Parts>
std::string Cat(const Parts&... parts) {
  std::string out;
  (out.append(std::string_view(parts)), ...);
  return out;
}

std::string Hex(uint64_t v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "0x%llx", static_cast<unsigned long long>(v));
  return buf;
}

// Field kinds, in the order the first five messages start with them.
enum Kind { kBaseField, kEnumField, kStructField, kBaseArray, kStructArray, kNumKinds };

class Workload {
 public:
  explicit Workload(int64_t n) : n_(n) {}

  void Write(std::string& defs, std::string& receive) {
    const int64_t definitions = 8 + n_ / 100;
    for (int64_t i = 0; i < definitions; ++i) Struct(defs, i);
    for (int64_t i = 0; i < definitions; ++i) Enum(defs, i);
    for (int64_t i = 0; i < n_; ++i) Message(defs, receive, i);
  }

 private:
  void Struct(std::string& out, int64_t i) {
    std::string name = Cat("Vec", std::to_string(i));
    out += Cat("struct ", name, " {\n");
    const int members = 2 + rng_.Below(3);
    int size = 0;
    for (int m = 0; m < members; ++m) {
      const BaseWord& b = kBase[(i + m) % kNumBase];
      out += Cat("  ", kMembers[m], " ", b.word, "\n");
      size += b.size;
    }
    out += "}\n\n";
    structs_.push_back({name, size});
  }

  void Enum(std::string& out, int64_t i) {
    std::string name = Cat("Mode", std::to_string(i));
    const BaseWord& carrier = kBase[i % kNumBase];
    out += Cat("enum ", name, " ", carrier.word, " {\n");
    const int values = carrier.word == "bool" ? 2 : 2 + rng_.Below(5);
    for (int v = 0; v < values; ++v) {
      // Enumerators are global in C: prefix them with the enum's name.
      out += Cat("  ", name, "_V", std::to_string(v), " ", v % 2 ? Hex(v) : std::to_string(v), "\n");
    }
    out += "}\n\n";
    enums_.push_back({name, carrier.size});
  }

  // The type text of a field of `kind`; `size` receives its wire size.
  std::string Field(Kind kind, int& size) {
    switch (kind) {
      case kBaseField: {
        const BaseWord& b = kBase[rng_.Below(kNumBase)];
        size = b.size;
        return std::string(b.word);
      }
      case kEnumField: {
        const Named& e = enums_[rng_.Below(static_cast<int>(enums_.size()))];
        size = e.size;
        return Cat("enum ", e.name);
      }
      case kStructField: {
        const Named& s = structs_[rng_.Below(static_cast<int>(structs_.size()))];
        size = s.size;
        return Cat("struct ", s.name);
      }
      case kBaseArray: {
        const BaseWord& b = kBase[rng_.Below(kNumBase)];
        const int length = 1 + rng_.Below(8);
        size = length * b.size;
        return Cat("[", std::to_string(length), "] ", b.word);
      }
      case kStructArray: {
        const Named& s = structs_[rng_.Below(static_cast<int>(structs_.size()))];
        const int length = 1 + rng_.Below(3);
        size = length * s.size;
        return Cat("[", std::to_string(length), "] struct ", s.name);
      }
      case kNumKinds:
        break;
    }
    size = 1;
    return "uint8";
  }

  void Message(std::string& out, std::string& receive, int64_t i) {
    std::string name = std::string(kDevices[i % 10]) + std::string(kTopics[(i / 10) % 8]) + std::to_string(i);
    // Every message owns the 16 identifiers of block 0x100 + i, so the
    // blocks of sourced messages (a tenth) are free of other identifiers.
    const uint64_t block = 0x100 + static_cast<uint64_t>(i);
    const bool sourced = i % 10 == 0;
    const std::string id = sourced ? Cat(Hex(block), "s") : Hex(block * 16 + 1 + i % 15);
    out += Cat("message ", name, " ", id, " {\n");

    // An eighth of the messages fill all 64 bytes, the others stop after
    // one to ten fields.
    const bool full = i % 8 == 5;
    const int wanted = 1 + rng_.Below(10);
    int used = 0;
    std::unordered_set<std::string> names;
    for (int f = 0; used < 64 && (full || f < wanted); ++f) {
      Kind kind = f == 0 ? static_cast<Kind>(i % kNumKinds) : static_cast<Kind>(rng_.Below(kNumKinds));
      int size = 0;
      std::string type = Field(kind, size);
      if (used + size > 64) {
        // Too big for what is left: a single byte always fits.
        type = kBase[rng_.Below(3)].word;
        size = 1;
      }
      std::string field(kFields[rng_.Below(16)]);
      if (!names.insert(field).second) field += Cat("_", std::to_string(f));
      names.insert(field);
      out += Cat("  ", field, " ", type, "\n");
      used += size;
    }
    out += "}";
    if (!sourced && i % 10 == 3) out += " LEFT";
    if (!sourced && i % 10 == 7) out += " RIGHT";
    out += "\n\n";

    // Half the messages are received, as long as the list stays within
    // 100 KB (one argument may hold at most 128 KiB on Linux).
    if (i % 2 == 0 && receive.size() + name.size() + 1 <= kReceiveCap) {
      if (!receive.empty()) receive += ",";
      receive += name;
    }
  }

  static constexpr std::size_t kReceiveCap = 100'000;

  int64_t n_;
  Rng rng_;
  std::vector<Named> structs_;
  std::vector<Named> enums_;
};

// The second shape: definitions interleaved with the messages, about 7.6
// fields a message (62 % base-type scalars, 15 % enums, 9 % structs, 10 %
// base-type arrays, 4 % arrays of structs), payloads of 1 to 64 bytes, a
// tenth sourced, about 7 % with a route tag.
class Interleaved {
 public:
  explicit Interleaved(int64_t n) : n_(n) {}

  void Write(std::string& defs, std::string& receive) {
    // Every block of 100 messages is preceded by the 10 structs and 5
    // enums it is the first to use; a field picks among everything
    // defined so far, leaning to the newest.
    constexpr int64_t kBlock = 100;
    for (int64_t first = 0; first < n_; first += kBlock) {
      const int64_t count = std::min<int64_t>(kBlock, n_ - first);
      for (int64_t s = 0; s < (count + 9) / 10; ++s) Struct(defs);
      for (int64_t e = 0; e < (count + 19) / 20; ++e) Enum(defs);
      for (int64_t i = first; i < first + count; ++i) Message(defs, receive, i);
    }
  }

 private:
  static constexpr std::string_view kSystems[] = {"Engine", "Brake", "Body", "Media",
                                                  "Battery", "Thermal", "Steer", "Lamp"};
  static constexpr std::string_view kSignals[] = {
      "speed", "torque", "cell_volt", "current", "coolant", "door",    "lamps",   "errors",  "counter", "crc",
      "target", "angle", "soc",       "soh",     "pressure", "status", "time_lo", "time_hi", "gear",    "throttle"};

  // A struct or enum among those defined so far: half the time one of the
  // newest ten, so first uses follow the definitions closely.
  const Named& Pick(const std::vector<Named>& from) {
    const int size = static_cast<int>(from.size());
    if (rng_.Below(2) == 0) return from[size - 1 - rng_.Below(std::min(size, 10))];
    return from[rng_.Below(size)];
  }

  void Struct(std::string& out) {
    std::string name = Cat("Sample", std::to_string(structs_.size()));
    out += Cat("struct ", name, " {\n");
    const int members = 1 + rng_.Below(3);
    int size = 0;
    for (int m = 0; m < members; ++m) {
      const BaseWord& b = kBase[rng_.Below(kNumBase)];
      out += Cat("  ", kMembers[m], " ", b.word, "\n");
      size += b.size;
    }
    out += "}\n\n";
    structs_.push_back({name, size});
  }

  void Enum(std::string& out) {
    std::string name = Cat("OpMode", std::to_string(enums_.size()));
    const BaseWord& carrier = kBase[1 + rng_.Below(2)];  // int8 or uint8
    out += Cat("enum ", name, " ", carrier.word, " {\n");
    const int values = 2 + rng_.Below(6);
    for (int v = 0; v < values; ++v) out += Cat("  ", name, "_S", std::to_string(v), " ", std::to_string(v), "\n");
    out += "}\n\n";
    enums_.push_back({name, carrier.size});
  }

  // A field's type text by the mix above; `size` receives its wire size.
  std::string Field(int& size) {
    const int roll = rng_.Below(100);
    if (roll < 62) {
      const BaseWord& b = kBase[rng_.Below(kNumBase)];
      size = b.size;
      return std::string(b.word);
    }
    if (roll < 77) {
      const Named& e = Pick(enums_);
      size = e.size;
      return Cat("enum ", e.name);
    }
    if (roll < 86) {
      const Named& s = Pick(structs_);
      size = s.size;
      return Cat("struct ", s.name);
    }
    if (roll < 96) {
      const BaseWord& b = kBase[rng_.Below(3)];
      const int length = 2 + rng_.Below(7);
      size = length * b.size;
      return Cat("[", std::to_string(length), "] ", b.word);
    }
    const Named& s = Pick(structs_);
    const int length = 2 + rng_.Below(2);
    size = length * s.size;
    return Cat("[", std::to_string(length), "] struct ", s.name);
  }

  void Message(std::string& out, std::string& receive, int64_t i) {
    std::string name = Cat(kSystems[i % 8], "Msg", std::to_string(i));
    const uint64_t block = 0x100 + static_cast<uint64_t>(i);
    const bool sourced = i % 10 == 4;
    const std::string id = sourced ? Cat(Hex(block), "s") : Hex(block * 16 + 1 + i % 15);
    out += Cat("message ", name, " ", id, " {\n");

    // Two to fourteen fields (7.6 on average with the few cut short),
    // within the 64 bytes of a frame.
    constexpr int payload = 64;
    const int wanted = 2 + rng_.Below(12) + (rng_.Below(5) == 0 ? 1 : 0);
    int used = 0;
    std::unordered_set<std::string> names;
    for (int f = 0; used < payload && f < wanted; ++f) {
      int size = 0;
      std::string type = Field(size);
      if (used + size > payload) {
        type = kBase[rng_.Below(3)].word;
        size = 1;
      }
      std::string field(kSignals[rng_.Below(20)]);
      if (!names.insert(field).second) field += Cat("_", std::to_string(f));
      names.insert(field);
      out += Cat("  ", field, " ", type, "\n");
      used += size;
    }
    out += "}";
    const int route = rng_.Below(100);
    if (!sourced && route < 4) out += " LEFT";
    if (!sourced && route >= 4 && route < 7) out += " RIGHT";
    out += "\n\n";

    if (i % 2 == 0 && receive.size() + name.size() + 1 <= kReceiveCap) {
      if (!receive.empty()) receive += ",";
      receive += name;
    }
  }

  static constexpr std::size_t kReceiveCap = 100'000;

  int64_t n_;
  Rng rng_;
  std::vector<Named> structs_;
  std::vector<Named> enums_;
};

bool WriteFile(const std::string& path, std::string_view text) {
  std::ofstream file(path, std::ios::binary);
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  file.close();
  if (!file) std::cerr << "workload: cannot write " << path << "\n";
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view shape = argc == 4 ? argv[3] : "grouped";
  if ((argc != 3 && argc != 4) || (shape != "grouped" && shape != "interleaved")) {
    std::cerr << "usage: tavrel_workload N DIR [grouped|interleaved]\n";
    return 2;
  }
  char* end = nullptr;
  const long long n = std::strtoll(argv[1], &end, 10);
  if (*end != '\0' || n < 1) {
    std::cerr << "workload: N must be a positive number\n";
    return 2;
  }
  const std::string dir = argv[2];
  std::string defs;
  std::string receive;
  if (shape == "grouped") {
    Workload(n).Write(defs, receive);
  } else {
    Interleaved(n).Write(defs, receive);
  }
  // A closing brace where a definition must start: the parser reads and
  // checks the whole text, then fails on the last line.
  std::string frontend = defs + "}\n";
  bool ok = WriteFile(dir + "/defs.tavrel", defs) && WriteFile(dir + "/frontend.tavrel", frontend) &&
            WriteFile(dir + "/receive.txt", receive);
  return ok ? 0 : 1;
}
