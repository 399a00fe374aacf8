#pragma once
// The commands that read and write the bus, each run with the arguments
// after its name:
//   tavrel decode [-network FILE] [-format text|json] [-log FILE] FILE...
//   tavrel encode [-network FILE] [-node NAME|N] [-format cansend|log] [-brs] FILE... MESSAGE [PATH=VALUE]...
#include <span>
#include <string>

#include "tavrel/io.hpp"

namespace tavrel::cli {

int RunDecode(std::span<const std::string> args, Io& io);
std::string DecodeUsage();
int RunEncode(std::span<const std::string> args, Io& io);
std::string EncodeUsage();

}  // namespace tavrel::cli
