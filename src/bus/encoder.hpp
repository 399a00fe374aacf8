#pragma once
// One message made into the frame the generated C would send: fields by
// path (corners[1].x=5, mode=Fault or mode=16, ok=true), the rest and the
// padding zero, in a CAN FD frame of the message's frame length with the
// identifier of its sending node.
#include <optional>
#include <string>
#include <vector>

#include "ast/tavrel.hpp"
#include "bus/canline.hpp"

namespace tavrel::bus {

struct EncodeRequest {
  std::string message;
  std::vector<std::string> assignments;  // PATH=VALUE
  std::optional<int> node;               // 0 to 15, for a sourced message
  bool brs = false;                      // set the bit rate switch flag
  bool namedNodes = false;               // a network names the nodes: -node takes a name too
};

struct EncodeResult {
  CanFrame frame;
  // Why there is no frame, one text per mistake, with a suggestion where
  // a name is near one that exists ("... did you mean 'rpm'?").
  std::vector<std::string> errors;
};

EncodeResult Encode(const ast::Tavrel& schema, const EncodeRequest& request);

}  // namespace tavrel::bus
