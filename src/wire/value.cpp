/*
 * Converts, compares, parses and prints Values and moves them to and from payload bytes, working
 * on the 64-bit pattern in Value::bits. The kind's encoding picks the path. Integer patterns stay
 * extended to 64 bits, which lets Fits and Decimal work without masking. ParseDecimal passes its
 * integers through Fits, Holds asks Fits about both ends of a range, and Load and Store put bounds
 * checks around the little-endian byte loops.
 */
#include "wire/value.hpp"

#include <bit>
#include <charconv>
#include <limits>

#include "util/panic.hpp"

namespace tavrel::wire {

namespace {

// The low `bits` bits of `v`, sign-extended when `sign`.
uint64_t Narrow(uint64_t v, int bits, bool sign) {
  // Shifting a 64-bit number by 64 is undefined, so the full width returns before the mask is
  // built.
  if (bits >= 64) return v;
  v &= (uint64_t{1} << bits) - 1;
  // With 8 bits, 0x80 has its top bit set and becomes 0xFFFFFFFFFFFFFF80 (-128), while 0x7F stays
  // as it is.
  if (sign && (v >> (bits - 1)) != 0) v |= ~uint64_t{0} << bits;
  return v;
}

uint64_t FloatBits(float f) { return std::bit_cast<uint32_t>(f); }
float FloatOf(uint64_t bits) { return std::bit_cast<float>(static_cast<uint32_t>(bits)); }

}  // namespace

std::string Value::Decimal() const {
  switch (Row(kind).encoding) {
    case Encoding::kSigned:
      return std::to_string(static_cast<int64_t>(bits));
    case Encoding::kFloat: {
      char out[32];
      return std::string(out, std::to_chars(out, out + sizeof out, FloatOf(bits)).ptr);
    }
    case Encoding::kBool:
    case Encoding::kUnsigned:
      break;
  }
  return std::to_string(bits);
}

Value Convert(uint64_t number, BaseKind kind) {
  const BaseTypeRow& row = Row(kind);
  switch (row.encoding) {
    case Encoding::kBool:
      return {kind, number != 0 ? uint64_t{1} : 0};
    case Encoding::kFloat:
      return {kind, FloatBits(static_cast<float>(number))};
    case Encoding::kSigned:
    case Encoding::kUnsigned:
      break;
  }
  return {kind, Narrow(number, row.bits(), row.encoding == Encoding::kSigned)};
}

Value Min(BaseKind kind) {
  const BaseTypeRow& row = Row(kind);
  if (row.encoding == Encoding::kFloat) return {kind, FloatBits(std::numeric_limits<float>::lowest())};
  if (row.encoding != Encoding::kSigned) return {kind, 0};
  // For 8 bits, all ones shifted left by 7 end in 0x80: -128, already sign-extended.
  return {kind, ~uint64_t{0} << (row.bits() - 1)};
}

Value Max(BaseKind kind) {
  const BaseTypeRow& row = Row(kind);
  switch (row.encoding) {
    case Encoding::kBool:
      return {kind, 1};
    case Encoding::kFloat:
      return {kind, FloatBits(std::numeric_limits<float>::max())};
    case Encoding::kSigned:
      // For 8 bits this is (1 << 7) - 1 = 127.
      return {kind, (uint64_t{1} << (row.bits() - 1)) - 1};
    case Encoding::kUnsigned:
      break;
  }
  return {kind, Narrow(~uint64_t{0}, row.bits(), false)};
}

bool Fits(const Value& value, BaseKind kind) {
  const bool valueFloat = Row(value.kind).encoding == Encoding::kFloat;
  const bool kindFloat = Row(kind).encoding == Encoding::kFloat;
  // Floats and integers are not compared: conservative for a check that
  // asks whether a change keeps every value.
  if (valueFloat || kindFloat) return valueFloat && kindFloat;
  // A negative pattern is huge when read as unsigned, so it takes a signed comparison, and only a
  // signed kind can hold it. The rest compare unsigned, which covers uint64's upper half: 200
  // exceeds int8's 127 and is refused.
  if (value.negative()) {
    return Row(kind).encoding == Encoding::kSigned &&
           static_cast<int64_t>(value.bits) >= static_cast<int64_t>(Min(kind).bits);
  }
  return value.bits <= Max(kind).bits;
}

// An integer kind's values form one unbroken range, so its two ends decide. An int16 holds uint8
// (0 and 255 both fit); uint8 does not hold int8, because -128 fails.
bool Holds(BaseKind outer, BaseKind inner) { return Fits(Min(inner), outer) && Fits(Max(inner), outer); }

std::optional<Value> ParseDecimal(std::string_view text, BaseKind kind) {
  const char* end = text.data() + text.size();
  if (Row(kind).encoding == Encoding::kFloat) {
    float f = 0;
    auto [ptr, ec] = std::from_chars(text.data(), end, f);
    // Text left over after the number is refused as well, so "1.5x" gives none.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return Value{kind, FloatBits(f)};
  }
  // from_chars takes no minus sign for an unsigned type, so it is stripped here; a second one, as
  // in "--5", then fails to parse.
  const bool minus = !text.empty() && text[0] == '-';
  const std::string_view digits = text.substr(minus ? 1 : 0);
  uint64_t magnitude = 0;
  auto [ptr, ec] = std::from_chars(digits.data(), end, magnitude);
  if (digits.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  if (!minus) {
    // As the unsigned number it is, so that uint64's upper half reads.
    Value v{kind, magnitude};
    // From 2^63 up the pattern would read as negative, and Fits would accept 2^63 as int64's
    // minimum.
    if (Row(kind).encoding == Encoding::kSigned && static_cast<int64_t>(magnitude) < 0) return std::nullopt;
    return Fits(v, kind) ? std::optional<Value>(v) : std::nullopt;
  }
  // "-0" is zero for unsigned kinds too, so it is settled before they are refused.
  if (magnitude == 0) return Value{kind, 0};
  // A magnitude of exactly 2^63 passes: it is int64's minimum.
  if (Row(kind).encoding != Encoding::kSigned || magnitude > uint64_t{1} << 63) return std::nullopt;
  // Two's complement negation in unsigned arithmetic: 5 becomes 0xFFFFFFFFFFFFFFFB, which is -5.
  Value v{kind, ~magnitude + 1};
  return Fits(v, kind) ? std::optional<Value>(v) : std::nullopt;
}

uint64_t LoadLittleEndian(const uint8_t* at, int64_t size) {
  uint64_t v = 0;
  // Starts at the highest byte: bytes 34 12 give 0x12, then 0x1234. Size 0 reads nothing and gives
  // 0.
  for (int64_t i = size; i-- > 0;) v = v << 8 | at[i];
  return v;
}

void StoreLittleEndian(uint8_t* at, int64_t size, uint64_t bits) {
  for (int64_t i = 0; i < size; ++i) {
    at[i] = static_cast<uint8_t>(bits);
    bits >>= 8;
  }
}

std::optional<Value> Load(std::span<const uint8_t> payload, int64_t offset, BaseKind kind) {
  const BaseTypeRow& row = Row(kind);
  // The size is subtracted from the signed payload length, so a short payload gives a negative
  // limit instead of wrapping: 2 bytes less a 4-byte scalar is -2, and offset 0 is refused.
  if (offset < 0 || offset > static_cast<int64_t>(payload.size()) - row.size) return std::nullopt;
  const uint64_t bits = LoadLittleEndian(payload.data() + offset, row.size);
  switch (row.encoding) {
    case Encoding::kBool:
      return Value{kind, bits != 0 ? uint64_t{1} : 0};
    case Encoding::kSigned:
      return Value{kind, Narrow(bits, row.bits(), true)};
    case Encoding::kUnsigned:
    case Encoding::kFloat:
      break;
  }
  return Value{kind, bits};
}

void Store(std::span<uint8_t> payload, int64_t offset, const Value& value) {
  const int64_t size = Row(value.kind).size;
  if (offset < 0 || offset > static_cast<int64_t>(payload.size()) - size) {
    util::Panic("a scalar stored past the end of its payload");
  }
  // Only the low `size` bytes are written, so the sign extension of a narrow value is dropped here
  // and rebuilt by Load.
  StoreLittleEndian(payload.data() + offset, size, value.bits);
}

}  // namespace tavrel::wire
