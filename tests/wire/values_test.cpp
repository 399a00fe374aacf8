// Values of the base types: ranges, conversions, enumerator numbers as C
// reads them, and scalars to and from payload bytes. The codec is also
// checked against frames the generated C writes (tests/codegen/dbc).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "wire/enumvalue.hpp"
#include "wire/value.hpp"

namespace {

namespace wire = tavrel::wire;
using K = wire::BaseKind;

std::string Text(const std::optional<wire::Value>& v) { return v ? v->Decimal() : "none"; }

TEST(Values, RangesOfTheIntegerKinds) {
  const struct {
    K kind;
    const char* min;
    const char* max;
  } cases[] = {
      {K::kBool, "0", "1"},
      {K::kUint8, "0", "255"},
      {K::kInt8, "-128", "127"},
      {K::kInt16, "-32768", "32767"},
      {K::kUint16, "0", "65535"},
      {K::kInt32, "-2147483648", "2147483647"},
      {K::kUint32, "0", "4294967295"},
      {K::kInt64, "-9223372036854775808", "9223372036854775807"},
      {K::kUint64, "0", "18446744073709551615"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(wire::Min(c.kind).Decimal(), c.min) << wire::Row(c.kind).word;
    EXPECT_EQ(wire::Max(c.kind).Decimal(), c.max) << wire::Row(c.kind).word;
  }
}

TEST(Values, WhichKindHoldsWhich) {
  EXPECT_TRUE(wire::Holds(K::kInt16, K::kInt8));
  EXPECT_TRUE(wire::Holds(K::kInt16, K::kUint8));
  EXPECT_TRUE(wire::Holds(K::kUint8, K::kBool));
  EXPECT_TRUE(wire::Holds(K::kInt64, K::kUint32));
  EXPECT_FALSE(wire::Holds(K::kUint16, K::kInt8));  // the negative ones
  EXPECT_FALSE(wire::Holds(K::kInt16, K::kUint16));
  EXPECT_FALSE(wire::Holds(K::kInt64, K::kUint64));
  EXPECT_FALSE(wire::Holds(K::kFloat32, K::kInt8));  // integers and floats are not compared
  EXPECT_FALSE(wire::Fits(wire::Max(K::kUint64), K::kInt64));
  EXPECT_TRUE(wire::Fits(wire::Min(K::kInt8), K::kInt16));
}

TEST(Values, DecimalTexts) {
  const struct {
    const char* text;
    K kind;
    const char* want;
  } cases[] = {
      {"0", K::kUint8, "0"},           {"255", K::kUint8, "255"},     {"256", K::kUint8, "none"},
      {"-1", K::kUint8, "none"},       {"-128", K::kInt8, "-128"},    {"-129", K::kInt8, "none"},
      {"-0", K::kInt8, "0"},           {"1", K::kBool, "1"},          {"2", K::kBool, "none"},
      {"+1", K::kInt8, "none"},        {"0x10", K::kUint8, "none"},   {"", K::kUint8, "none"},
      {"-", K::kInt8, "none"},         {"1 ", K::kUint8, "none"},
      {"-9223372036854775808", K::kInt64, "-9223372036854775808"},
      {"9223372036854775808", K::kInt64, "none"},
      {"18446744073709551615", K::kUint64, "18446744073709551615"},
      {"18446744073709551616", K::kUint64, "none"},
      {"1.5", K::kFloat32, "1.5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Text(wire::ParseDecimal(c.text, c.kind)), c.want) << "'" << c.text << "' as " << wire::Row(c.kind).word;
  }
}

// Scalars at their offsets in little-endian order, and read back as the
// generated unmarshal function reads them.
TEST(Values, ScalarsInPayloadBytes) {
  std::vector<uint8_t> payload(12, 0xEE);
  wire::Store(payload, 0, *wire::ParseDecimal("-2", K::kInt16));
  wire::Store(payload, 2, *wire::ParseDecimal("305419896", K::kUint32));  // 0x12345678
  wire::Store(payload, 6, *wire::ParseDecimal("1", K::kBool));
  wire::Store(payload, 7, *wire::ParseDecimal("-128", K::kInt8));
  EXPECT_EQ(payload, (std::vector<uint8_t>{0xFE, 0xFF, 0x78, 0x56, 0x34, 0x12, 0x01, 0x80, 0xEE, 0xEE, 0xEE, 0xEE}));
  EXPECT_EQ(Text(wire::Load(payload, 0, K::kInt16)), "-2");
  EXPECT_EQ(Text(wire::Load(payload, 0, K::kUint16)), "65534");
  EXPECT_EQ(Text(wire::Load(payload, 2, K::kUint32)), "305419896");
  EXPECT_EQ(Text(wire::Load(payload, 7, K::kInt8)), "-128");
  EXPECT_EQ(Text(wire::Load(payload, 8, K::kBool)), "1");  // any byte but 0 is true
  EXPECT_EQ(Text(wire::Load(payload, 8, K::kInt32)), "-286331154");
  EXPECT_EQ(Text(wire::Load(payload, 9, K::kInt32)), "none");  // past the end: a short frame
  EXPECT_EQ(Text(wire::Load(payload, -1, K::kUint8)), "none");
  EXPECT_EQ(Text(wire::Load(payload, 12, K::kUint8)), "none");
  EXPECT_DEATH(wire::Store(payload, 10, wire::Max(K::kUint32)), "a scalar stored past the end of its payload");
}

// What the marshal function puts on the wire for an enumerator written as
// `text`: C's reading of the literal, converted to the carrier; and why C
// reads no number where it does not.
TEST(Values, EnumeratorsAsCReadsThem) {
  const struct {
    const char* text;
    K carrier;
    const char* want;  // the value on the wire, or the fault
  } cases[] = {
      {"0", K::kUint8, "0"},
      {"255", K::kUint8, "255"},
      {"0x10", K::kUint8, "16"},
      {"0xFF", K::kInt8, "-1"},
      {"0x7F", K::kInt8, "127"},
      {"0x1ff", K::kUint8, "255"},  // truncated to the carrier
      {"010", K::kUint16, "8"},     // octal, as C reads it
      {"0", K::kUint16, "0"},       // one 0 is no octal prefix
      {"0x8000", K::kInt16, "-32768"},
      {"65535", K::kInt16, "-1"},
      {"0x80000001", K::kUint32, "2147483649"},
      {"0x80000001", K::kInt32, "-2147483647"},
      {"2", K::kBool, "1"},  // any value but 0 is true
      {"0", K::kBool, "0"},
      {"0xFFFFFFFFFFFFFFFF", K::kUint32, "4294967295"},
      {"0xFFFFFFFFFFFFFFFF", K::kUint64, "18446744073709551615"},
      {"08", K::kUint8, "a leading 0 makes it octal, and 8 and 9 are no octal digits"},
      {"0x", K::kUint8, "0x without digits"},
      {"18446744073709551616", K::kUint32, "wrapped"},  // past 64 bits
  };
  for (const auto& c : cases) {
    const wire::CNumber n = wire::ReadCNumber(c.text);
    const std::optional<wire::Value> v = wire::WireValue(c.text, c.carrier);
    const std::string got = !n.ok() ? std::string(n.fault) : n.wrapped ? "wrapped" : Text(v);
    EXPECT_EQ(got, c.want) << c.text << " as " << wire::Row(c.carrier).word;
    EXPECT_EQ(v.has_value(), n.ok() && !n.wrapped) << c.text;
  }
  // The value modulo 2^64, as compilers wrap it.
  EXPECT_EQ(wire::ReadCNumber("18446744073709551617").value, 1u);
}

}  // namespace
