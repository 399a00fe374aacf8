#pragma once
// The pieces of the two generated C files. Each Write... function appends
// its complete text to `out`; the callers decide when text reaches a sink.
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "ast/tavrel.hpp"
#include "codegen/c/generator.hpp"
#include "util/sink.hpp"

namespace tavrel::codegen::c {

// The messages this node receives, matched by exact name.
class ReceiveSet {
 public:
  explicit ReceiveSet(const std::vector<std::string>& names) : names_(names.begin(), names.end()) {}
  bool Has(const ast::Message& m) const { return names_.count(m.Name) != 0; }

 private:
  std::unordered_set<std::string_view> names_;
};

void GenerateHeaderFile(const ast::Tavrel& schema, std::string_view version, util::Sink& header);
void GenerateSourceFile(const ast::Tavrel& schema, const Options& options, util::Sink& source);

// Marshal and unmarshal functions of one message.
void WriteMarshal(std::string& out, const ast::Message& m);
void WriteUnmarshal(std::string& out, const ast::Message& m);

// Node identity, receive buffer, dispatcher, transmit function, routing.
void WriteNodeIdentity(std::string& out);
void WriteReceiveBuffer(std::string& out, const std::vector<ast::Message>& messages, const ReceiveSet& receive);
void WriteDispatcher(std::string& out, const std::vector<ast::Message>& messages, const ReceiveSet& receive);
void WriteTransmit(std::string& out, const ast::Message& m);
void WriteRouting(std::string& out, const std::vector<ast::Message>& messages);

}  // namespace tavrel::codegen::c
