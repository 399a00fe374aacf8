#pragma once
// The pieces of the two generated C files. Each Write... function appends
// its complete text to `out`; the callers decide when a block is handed on.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "ast/tavrel.hpp"
#include "codegen/c/generator.hpp"
#include "util/blocktext.hpp"
#include "util/sink.hpp"
#include "wire/route.hpp"

namespace tavrel::codegen::c {

// The messages this node receives, matched by exact name. The source asks
// about every message several times (unmarshal, buffer, dispatcher,
// transmit): each name is looked up once, here, and the answer kept by the
// message's place in `messages`, the list every later question comes from.
class ReceiveSet {
 public:
  ReceiveSet(const std::vector<std::string>& names, const std::vector<ast::Message>& messages)
      : messages_(messages.data()), received_(messages.size()) {
    std::unordered_set<std::string_view> set;
    set.reserve(names.size());
    set.insert(names.begin(), names.end());
    for (std::size_t i = 0; i < messages.size(); ++i) {
      received_[i] = set.count(messages[i].Name) != 0;
    }
  }
  // `m` is one of the messages the set was built for.
  bool Has(const ast::Message& m) const { return received_[static_cast<std::size_t>(&m - messages_)]; }

 private:
  const ast::Message* messages_;
  std::vector<bool> received_;
};

// header.cpp: the whole header.
void GenerateHeaderFile(const ast::Tavrel& schema, std::string_view version, util::Sink& header);
// source.cpp: the whole source, section by section.
void GenerateSourceFile(const ast::Tavrel& schema, const Options& options, util::Sink& source);

// marshal.cpp: marshal and unmarshal functions of one message. `path` is
// the buffer the scalar paths are built in, kept by the caller across
// messages.
void WriteMarshal(util::BlockText& out, const ast::Message& m, std::string& path);
void WriteUnmarshal(util::BlockText& out, const ast::Message& m, std::string& path);

// identity.cpp: the node's number and its getter.
void WriteNodeIdentity(util::BlockText& out);
// dispatcher.cpp: the receive buffer and the dispatcher.
void WriteReceiveBuffer(util::BlockText& out, const std::vector<ast::Message>& messages, const ReceiveSet& receive);
void WriteDispatcher(util::BlockText& out, const std::vector<ast::Message>& messages, const ReceiveSet& receive);
// transmit.cpp: the transmit function of one message.
void WriteTransmit(util::BlockText& out, const ast::Message& m);
// routing.cpp: the routing tables and their lookup; the buses of a route
// as the driver's mask ("CAN_LEFT", "CAN_LEFT | CAN_RIGHT").
void WriteRouting(util::BlockText& out, const std::vector<ast::Message>& messages);
std::string_view RoutingMask(wire::Route route);

}  // namespace tavrel::codegen::c
