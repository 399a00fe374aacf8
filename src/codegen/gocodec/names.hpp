#pragma once
// The names of the Go codec file: every one derived from a name of the
// definitions by one rule, and checked before the first byte is written.
//
// - Types (enums, structs, messages) keep their names as written, as the
//   `-goout` file writes them.
// - Fields and struct members are capitalised as the `-goout` file does
//   (go::Capitalise: winding_celsius is Winding_celsius).
// - Constants and functions that belong to a type are the type's name, an
//   underscore and a fixed suffix: DriveMode_Forward (an enumerator as
//   written), MotorStatus_ID, MotorStatus_IDFor, MotorStatus_PayloadLength,
//   MotorStatus_FrameLength.
// - Methods of messages: MessageName, MessageID, MarshalFrame, AppendFrame,
//   UnmarshalFrame; of enums: String. Package names: Message, Decode,
//   UnknownIDError, ShortFrameError, NodeError.
// - The nodes of a network file, when given: Node_ and the node's name as
//   written (Node_motor), an untyped constant of its number, as an
//   enumerator is its enum's name, an underscore and its own name.
//
// Definition names may take any of these shapes, so the rule alone cannot
// rule out a clash (an enum A with the enumerator B_ID beside a message
// A_B, a field named message_name). CheckNames finds every clash, and every
// name Go would not take, as an error on the definition: the file is then
// not written rather than written so that it fails to compile.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ast/tavrel.hpp"
#include "diag/diagnostic.hpp"

namespace tavrel::codegen::gocodec {

// A node of the network file: its name (a C name) and number, 0 to 15.
struct Node {
  std::string_view name;
  int number;
};

std::string FieldName(std::string_view name);
std::string EnumeratorName(std::string_view enumName, std::string_view enumerator);
// `suffix` is one of ID, IDFor, PayloadLength, FrameLength.
std::string HelperName(std::string_view typeName, std::string_view suffix);
std::string NodeConstantName(std::string_view node);

// The errors that keep the file from being written, in input order.
std::vector<diag::Diagnostic> CheckNames(const ast::Tavrel& schema, std::span<const Node> nodes = {});

}  // namespace tavrel::codegen::gocodec
