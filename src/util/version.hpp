#pragma once
// The version both programs print and write into the generated code.

namespace tavrel::util {

constexpr const char* kVersion = "v2.2.0";

}  // namespace tavrel::util
