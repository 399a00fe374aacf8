"""Checks on `tavrel json` output with Python's json module and the
jsonschema package (Debian's python3-jsonschema).

    check.py validate SCHEMA FILE...   each FILE is valid JSON and valid
                                       against SCHEMA; prints every fault
    check.py bytes FILE                FILE's sources are the 256 one-byte
                                       strings 0x00..0xFF in order: bytes
                                       below 0x80 read back as themselves,
                                       every other one as U+FFFD
Exits 1 when a check fails.
"""
import json
import sys

import jsonschema


def validate(schema_file, files):
    with open(schema_file, encoding="utf-8") as f:
        schema = json.load(f)
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)
    ok = True
    for name in files:
        with open(name, encoding="utf-8") as f:
            doc = json.load(f)
        for error in sorted(validator.iter_errors(doc), key=lambda e: list(e.absolute_path)):
            path = "/".join(str(p) for p in error.absolute_path)
            print(f"{name}: /{path}: {error.message}")
            ok = False
    return ok


def one_byte_strings(name):
    with open(name, "rb") as f:
        doc = json.loads(f.read().decode("utf-8", errors="strict"))
    want = [chr(b) if b < 0x80 else "\ufffd" for b in range(256)]
    ok = True
    for b, (got, expected) in enumerate(zip(doc["sources"], want)):
        if got != expected:
            print(f"byte {b:#04x}: read back as {got!r}, not {expected!r}")
            ok = False
    if len(doc["sources"]) != 256:
        print(f"{len(doc['sources'])} sources, not 256")
        ok = False
    return ok


def main(argv):
    if len(argv) >= 3 and argv[0] == "validate":
        return validate(argv[1], argv[2:])
    if len(argv) == 2 and argv[0] == "bytes":
        return one_byte_strings(argv[1])
    print(__doc__, file=sys.stderr)
    return False


if __name__ == "__main__":
    sys.exit(0 if main(sys.argv[1:]) else 1)
