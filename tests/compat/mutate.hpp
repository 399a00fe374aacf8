#pragma once
// The proof's own small model of definitions: random messages, each with a
// struct and an enum of its own so that one message's change shows in that
// message alone, written out as definition text; and one random change of a
// message, of the kinds that the compat rules are about.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace compat_proof {

struct Field {
  enum What { kBase, kEnum, kStruct, kBaseArray, kStructArray } what = kBase;
  std::string name;
  std::string base;  // kBase, kBaseArray
  int length = 0;    // arrays
};

struct Member {
  std::string name;
  std::string base;
};

struct Enumerator {
  std::string name;
  int value;
};

struct Msg {
  std::string name;
  uint32_t id = 0;  // low hexadecimal digit 0, so that it can be sourced
  bool sourced = false;
  std::vector<Field> fields;
  std::vector<Member> members;  // of struct S<name>
  std::string carrier;          // of enum E<name>
  std::vector<Enumerator> enumerators;
};

int SizeOf(const std::string& base);
int SizeOf(const Msg& m);

// A message of about `room` bytes at most, named `name`, with identifier `id`.
Msg RandomMessage(std::mt19937& rng, const std::string& name, uint32_t id);

// One random change (or none); what it did, for the report of a disagreement.
std::string Mutate(std::mt19937& rng, Msg& m);

// The definitions of the messages, their structs and enums.
std::string Text(const std::vector<Msg>& messages);

}  // namespace compat_proof
