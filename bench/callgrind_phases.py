#!/usr/bin/env python3
"""Summarise a callgrind profile of one tavrelgen run by phase.

    python3 bench/callgrind_phases.py callgrind.out [TOP]

Costs are merged per function symbol (callgrind_annotate splits a function
by the file of its inlined code, which scatters one function over many
lines). Prints the inclusive instruction count of each phase of a run, the
functions with the most instructions of their own, and who calls the
allocator how often.
"""
import collections
import re
import sys

# Phase, and a pattern for the function that does it. A phase whose
# function is not in the profile (renamed, inlined) prints as "-".
PHASES = [
    ("whole run (driver)", r"^tavrel::driver::Main\("),
    ("read the inputs", r"^tavrel::io::ReadInputs\("),
    ("front end: lex, parse, checks", r"^tavrel::parser::ParseDefinitions\("),
    ("  lexer out of the engine's loop", r"^tavrel::parser::Lexer::(Scan|nextByAutomaton)\("),
    ("receive list check", r"^tavrel::driver::CheckReceiveList\("),
    ("C header", r"^tavrel::codegen::c::GenerateHeaderFile\("),
    ("C source", r"^tavrel::codegen::c::GenerateSourceFile\("),
    ("  of which marshal", r"^tavrel::codegen::c::WriteMarshal\("),
    ("  of which unmarshal", r"^tavrel::codegen::c::WriteUnmarshal\("),
    ("Go file, notes included", r"^tavrel::codegen::go::Generate\("),
    ("  of which the notes", r"^tavrel::codegen::go::WriteNotes\("),
    ("  of which the name checks", r"^tavrel::codegen::go::Formattable\("),
    ("  raw text (after a name fault)", r"^tavrel::codegen::go::RawText"),
    ("  layout (after a name fault)", r"^tavrel::codegen::go::Layout"),
    ("schema destruction", r"^tavrel::ast::Tavrel::~Tavrel\("),
]
ALLOCATOR = re.compile(r"^(operator new\(unsigned long\)|malloc)$")


def read(path):
    names = {}
    self_cost = collections.Counter()
    callees = collections.defaultdict(collections.Counter)
    calls = collections.defaultdict(collections.Counter)
    fn = cfn = None
    pending = 0

    def name(token):
        m = re.match(r"\((\d+)\)(?: (.*))?", token)
        if not m:
            return token
        if m.group(2) is not None:
            names[m.group(1)] = m.group(2)
        return names[m.group(1)]

    with open(path, errors="replace") as f:
        for line in f:
            if line.startswith("fn="):
                fn = name(line[3:].rstrip("\n"))
            elif line.startswith("cfn="):
                cfn = name(line[4:].rstrip("\n"))
            elif line.startswith("calls="):
                pending = int(line[6:].split()[0])
            elif line[:1].isdigit() or line[:1] in "+-*":
                parts = line.split()
                if len(parts) < 2:
                    continue
                cost = int(parts[1])
                if pending:
                    if cfn != fn:  # recursion would count twice
                        callees[fn][cfn] += cost
                        calls[fn][cfn] += pending
                    pending = 0
                else:
                    self_cost[fn] += cost
    inclusive = {f: self_cost[f] + sum(callees[f].values()) for f in set(self_cost) | set(callees)}
    return self_cost, inclusive, calls


def short(name, width=100):
    name = name.replace("std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >", "string")
    name = name.replace("std::basic_string_view<char, std::char_traits<char> >", "string_view")
    name = name.replace("(anonymous namespace)", "{anon}")
    return name if len(name) <= width else re.sub(r"\(.*", "", name)[:width]


def main():
    path = sys.argv[1]
    top = int(sys.argv[2]) if len(sys.argv) > 2 else 25
    self_cost, inclusive, calls = read(path)
    total = sum(self_cost.values())
    print(f"instructions: {total:,}\n")
    print(f"{'phase':32} {'instructions':>15} {'share':>7}")
    for label, pattern in PHASES:
        found = [f for f in inclusive if re.search(pattern, f)]
        if not found:
            print(f"{label:32} {'-':>15}")
            continue
        cost = max(inclusive[f] for f in found)
        print(f"{label:32} {cost:>15,} {100 * cost / total:6.1f}%")
    print(f"\n{'own instructions':>15} {'share':>6}  function")
    for f, cost in self_cost.most_common(top):
        print(f"{cost:>15,} {100 * cost / total:5.1f}%  {short(f)}")
    callers = collections.Counter()
    for f, targets in calls.items():
        if ALLOCATOR.match(f):
            continue  # operator new calls malloc: count each allocation once
        for g, n in targets.items():
            if ALLOCATOR.match(g):
                callers[f] += n
    print(f"\nallocations: {sum(callers.values()):,}")
    for f, n in callers.most_common(12):
        print(f"{n:>15,} {100 * n / max(1, sum(callers.values())):5.1f}%  {short(f)}")


if __name__ == "__main__":
    main()
