// Writes the whole-run benchmark's workload for N messages into a directory:
//   defs.tavrel      structs, enums and N messages using every field kind
//   frontend.tavrel  the same text with a syntax error at its very end
//   receive.txt      a -receive value naming about half the messages
// The output depends on N alone (a fixed pseudo-random sequence), so runs
// on different days and machines measure the same input.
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

bool WriteFile(const std::string& path, std::string_view text) {
  std::ofstream file(path, std::ios::binary);
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  file.close();
  if (!file) std::cerr << "workload: cannot write " << path << "\n";
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: tavrel_workload N DIR\n";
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
  Workload(n).Write(defs, receive);
  // A closing brace where a definition must start: the parser reads and
  // checks the whole text, then fails on the last line.
  std::string frontend = defs + "}\n";
  bool ok = WriteFile(dir + "/defs.tavrel", defs) && WriteFile(dir + "/frontend.tavrel", frontend) &&
            WriteFile(dir + "/receive.txt", receive);
  return ok ? 0 : 1;
}
