#pragma once
// The document commands, each run with the arguments after its name:
//   tavrel dbc  [-o FILE] [-node NAME=MSG,MSG,...]... FILE...
//   tavrel doc  [-format md|html] [-node NAME=MSG,MSG,...]... [-o FILE] FILE...
//   tavrel json [-o FILE] FILE...
//   tavrel go   [-package NAME] [-o FILE] FILE...
// See documents.hpp for what they share.
#include <span>
#include <string>

#include "tavrel/io.hpp"

namespace tavrel::cli {

int RunDbc(std::span<const std::string> args, Io& io);
std::string DbcUsage();
int RunDoc(std::span<const std::string> args, Io& io);
std::string DocUsage();
int RunJson(std::span<const std::string> args, Io& io);
std::string JsonUsage();
int RunGo(std::span<const std::string> args, Io& io);
std::string GoUsage();

}  // namespace tavrel::cli
