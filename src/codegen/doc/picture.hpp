#pragma once
// The drawn byte layout of a message: eight bytes a row, each scalar a
// span over its bytes labelled with its whole path (split where it runs
// into the next row, each piece labelled), the bytes between the payload
// and the frame's length hatched.
#include <string>

#include "codegen/doc/facts.hpp"

namespace tavrel::codegen::doc {

void WritePicture(std::string& out, const MessageFacts& f);

}  // namespace tavrel::codegen::doc
