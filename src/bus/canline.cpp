#include "bus/canline.hpp"

#include <cstdio>
#include <ctime>

#include "wire/identifier.hpp"

namespace tavrel::bus {
namespace {

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool Digit(char c) { return c >= '0' && c <= '9'; }
bool Space(char c) { return c == ' ' || c == '\t'; }

// The words of a line, one after the other.
struct Words {
  std::string_view text;
  std::size_t at = 0;

  void SkipSpaces() {
    while (at < text.size() && Space(text[at])) ++at;
  }
  std::string_view Next() {
    SkipSpaces();
    const std::size_t start = at;
    while (at < text.size() && !Space(text[at])) ++at;
    return text.substr(start, at - start);
  }
  std::string_view Rest() {
    SkipSpaces();
    return text.substr(at);
  }
};

// Seconds and fractions: 1613656104.501098, 000.000123.
bool SecondsStamp(std::string_view t) {
  const std::size_t dot = t.find('.');
  if (dot == 0 || dot == std::string_view::npos || dot + 1 == t.size()) return false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (i != dot && !Digit(t[i])) return false;
  }
  return true;
}

// 2021-02-18 14:48:24.501098: digits where the pattern has 'd'.
bool DateStamp(std::string_view t) {
  constexpr std::string_view kPattern = "dddd-dd-dd dd:dd:dd.";
  if (t.size() <= kPattern.size()) return false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char want = i < kPattern.size() ? kPattern[i] : 'd';
    if (want == 'd' ? !Digit(t[i]) : t[i] != want) return false;
  }
  return true;
}

// Hexadecimal digits, all of them.
bool ReadHex(std::string_view t, uint32_t& value) {
  value = 0;
  for (char c : t) {
    const int d = Hex(c);
    if (d < 0) return false;
    value = value << 4 | static_cast<uint32_t>(d);
  }
  return true;
}

// The identifier of 3 or 8 digits into `frame`; the fault, or "".
const char* ReadId(std::string_view t, CanFrame& frame) {
  if (t.size() != 3 && t.size() != 8) return "an identifier has 3 or 8 hexadecimal digits";
  uint32_t value = 0;
  if (!ReadHex(t, value)) return "the identifier is no hexadecimal number";
  frame.extended = t.size() == 8;
  if (!frame.extended) {
    if (value > wire::kMaxStandardId) return "a standard identifier is at most 7FF";
  } else if (value & kErrorFlag) {
    if (value > (kErrorFlag | wire::kMaxExtendedId)) return "an error frame's identifier is at most 3FFFFFFF";
    frame.error = true;
    value &= ~kErrorFlag;
  } else if (value > wire::kMaxExtendedId) {
    return "an extended identifier is at most 1FFFFFFF";
  }
  frame.id = value;
  return "";
}

// Data bytes as pairs of hexadecimal digits, cansend's dots between them
// allowed; the fault, or "".
const char* ReadData(std::string_view t, std::size_t most, CanFrame& frame) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < t.size();) {
    if (t[i] == '.') {
      ++i;
      continue;
    }
    if (i + 1 >= t.size()) return "odd number of hexadecimal digits in the data";
    const int hi = Hex(t[i]), lo = Hex(t[i + 1]);
    if (hi < 0 || lo < 0) return "the data is no hexadecimal bytes";
    if (n == most) return most == 8 ? "more than 8 data bytes in a classic frame" : "more than 64 data bytes";
    frame.data[n++] = static_cast<uint8_t>(hi << 4 | lo);
    i += 2;
  }
  frame.length = static_cast<uint8_t>(n);
  return "";
}

// A frame written as cansend takes it: ID#DATA, ID##FDATA, ID#R[LEN].
const char* ReadFrameWord(std::string_view word, CanFrame& frame) {
  const std::size_t hash = word.find('#');
  if (const char* fault = ReadId(word.substr(0, hash), frame); *fault) return fault;
  std::string_view rest = word.substr(hash + 1);
  if (!rest.empty() && rest[0] == '#') {
    frame.fd = true;
    if (rest.size() < 2 || Hex(rest[1]) < 0) return "a CAN FD frame needs its flags digit after ##";
    frame.flags = static_cast<uint8_t>(Hex(rest[1]));
    const char* fault = ReadData(rest.substr(2), 64, frame);
    // Whole bytes after ## are most often bytes written without the flags
    // digit (123##DEADBEEF, 123##DE.AD): their first digit was taken for it.
    if (CanFrame bytes; *fault && !*ReadData(rest.substr(1), 64, bytes)) {
      return "an even number of hexadecimal digits after ##: a CAN FD frame has its flags digit (0 for none, 1 for "
             "bit rate switch) and then two digits a byte, so the flags digit or half a byte is missing";
    }
    return fault;
  }
  if (!rest.empty() && (rest[0] == 'R' || rest[0] == 'r')) {
    frame.remote = true;
    if (rest.size() == 1) return "";
    if (rest.size() == 2 && rest[1] >= '0' && rest[1] <= '8') {
      frame.length = static_cast<uint8_t>(rest[1] - '0');
      return "";
    }
    return "a remote frame's length is one digit 0 to 8";
  }
  // A classic frame of 8 bytes may tell its DLC past 8: _9 to _F.
  if (const std::size_t under = rest.find('_'); under != std::string_view::npos) {
    if (under + 2 != rest.size() || Hex(rest[under + 1]) < 9) return "a classic frame's DLC after _ is 9 to F";
    rest = rest.substr(0, under);
  }
  return ReadData(rest, 8, frame);
}

CanLine Malformed(CanLine line, const char* fault) {
  line.kind = LineKind::kMalformed;
  line.fault = fault;
  return line;
}

// candump's screen format after the interface: [TX|RX [B|-] [E|-]] ID [LEN] BYTES | remote request.
CanLine ReadScreen(CanLine line, std::string_view first, Words& words) {
  // candump -x: the direction, then B for bit rate switch, E for error
  // state indicator, - for neither.
  std::string_view id = first;
  uint8_t flags = 0;
  while (id == "TX" || id == "RX" || id == "B" || id == "E" || id == "-") {
    if (id == "B") flags |= kFlagBrs;
    if (id == "E") flags |= kFlagEsi;
    id = words.Next();
  }
  const std::string_view length = words.Next();
  // A hexadecimal identifier and the bracketed length make the shape: [4]
  // classic, [04] or [64] CAN FD. Words of text in their place do not.
  uint32_t ignored = 0;
  if ((id.size() != 3 && id.size() != 8) || !ReadHex(id, ignored)) return line;
  if (length.size() < 3 || length.size() > 4 || length.front() != '[' || length.back() != ']') return line;
  for (char c : length.substr(1, length.size() - 2)) {
    if (!Digit(c)) return line;
  }
  line.kind = LineKind::kFrame;
  CanFrame& frame = line.frame;
  frame.fd = length.size() == 4;
  frame.flags = frame.fd ? flags : 0;
  const int n = std::stoi(std::string(length.substr(1, length.size() - 2)));
  if (const char* fault = ReadId(id, frame); *fault) return Malformed(line, fault);
  if (n > (frame.fd ? 64 : 8)) return Malformed(line, "the length is more than the frame carries");
  frame.length = static_cast<uint8_t>(n);
  Words after = words;
  if (after.Next() == "remote" && after.Next() == "request") {
    frame.remote = true;
    return line;
  }
  for (int i = 0; i < n; ++i) {
    const std::string_view byte = words.Next();
    if (byte.empty() || byte == "ERRORFRAME" || byte[0] == '\'') {
      return Malformed(line, "fewer data bytes than the length in brackets");
    }
    const int hi = byte.size() == 2 ? Hex(byte[0]) : -1, lo = byte.size() == 2 ? Hex(byte[1]) : -1;
    if (hi < 0 || lo < 0) return Malformed(line, "the data is no hexadecimal bytes");
    frame.data[static_cast<std::size_t>(i)] = static_cast<uint8_t>(hi << 4 | lo);
  }
  // What may follow: candump -a's 'ASCII', -e's ERRORFRAME and its words.
  return line;
}

}  // namespace

CanLine ParseLine(std::string_view text) {
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  CanLine line;
  Words words{text};
  words.SkipSpaces();
  if (words.at < text.size() && text[words.at] == '(') {
    const std::size_t close = text.find(')', words.at);
    if (close == std::string_view::npos) return line;
    line.timestamp = text.substr(words.at + 1, close - words.at - 1);
    if (!SecondsStamp(line.timestamp)) {
      if (!DateStamp(line.timestamp)) return CanLine{};
      line.dated = true;
    }
    words.at = close + 1;
  }
  const std::string_view first = words.Next();
  if (first.empty()) return CanLine{};
  if (first.find('#') != std::string_view::npos) {
    // A bare frame: alone on its line, and only a valid identifier makes
    // a word with a '#' one.
    if (!line.timestamp.empty() || !words.Rest().empty()) return CanLine{};
    CanFrame probe;
    const std::size_t hash = first.find('#');
    if (*ReadId(first.substr(0, hash), probe)) return CanLine{};
    line.kind = LineKind::kFrame;
    if (const char* fault = ReadFrameWord(first, line.frame); *fault) return Malformed(line, fault);
    return line;
  }
  line.interface = first;
  const std::string_view second = words.Next();
  if (second.empty()) return CanLine{};
  if (second.find('#') == std::string_view::npos) return ReadScreen(line, second, words);
  // The log format: a frame, then nothing or the direction R or T. Without
  // a timestamp, only a valid identifier makes a word with a '#' a frame.
  const std::string_view direction = words.Next();
  if (!(direction.empty() || direction == "R" || direction == "T") || !words.Rest().empty()) return CanLine{};
  if (CanFrame probe; line.timestamp.empty() && *ReadId(second.substr(0, second.find('#')), probe)) return CanLine{};
  line.kind = LineKind::kFrame;
  if (const char* fault = ReadFrameWord(second, line.frame); *fault) return Malformed(line, fault);
  return line;
}

std::string TimestampNumber(const CanLine& line) {
  std::string_view t = line.timestamp;
  if (t.empty()) return "";
  if (!line.dated) {
    while (t.size() > 1 && t[0] == '0' && t[1] != '.') t.remove_prefix(1);
    return std::string(t);
  }
  std::tm tm{};
  auto number = [&](std::size_t at, std::size_t n) { return std::stoi(std::string(t.substr(at, n))); };
  tm.tm_year = number(0, 4) - 1900;
  tm.tm_mon = number(5, 2) - 1;
  tm.tm_mday = number(8, 2);
  tm.tm_hour = number(11, 2);
  tm.tm_min = number(14, 2);
  tm.tm_sec = number(17, 2);
  tm.tm_isdst = -1;
  const std::time_t seconds = std::mktime(&tm);
  if (seconds == static_cast<std::time_t>(-1)) return "";
  return std::to_string(static_cast<long long>(seconds)) + std::string(t.substr(19));
}

std::string FrameText(const CanFrame& frame) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  char id[16];
  if (frame.error || frame.extended) {
    std::snprintf(id, sizeof id, "%08X", static_cast<unsigned>(frame.id | (frame.error ? kErrorFlag : 0)));
  } else {
    std::snprintf(id, sizeof id, "%03X", static_cast<unsigned>(frame.id));
  }
  std::string text = id;
  text += '#';
  if (frame.remote) {
    text += 'R';
    if (frame.length > 0 && frame.length <= 8) text += kDigits[frame.length];
    return text;
  }
  if (frame.fd) {
    text += '#';
    text += kDigits[frame.flags & 0xF];
  }
  for (uint8_t byte : frame.bytes()) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
  }
  return text;
}

std::string LogLine(const CanFrame& frame, std::string_view timestamp, std::string_view interface) {
  std::string out = "(";
  out.append(timestamp).append(") ").append(interface).append(" ").append(FrameText(frame));
  return out;
}

}  // namespace tavrel::bus
