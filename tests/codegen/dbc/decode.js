// Reads a DBC file with candied and decodes captured frames with it, signal
// by signal: node decode.js NODE_MODULES FILE.dbc FRAMES
//
// FRAMES holds one frame a line as the host driver stand-in prints them
// (examples/host/fd_can.h): "ID MASK DLC BYTE...", all hexadecimal but the
// mask and the code. For each frame it prints the DBC message that carries
// its identifier and every signal's decoded value, with the value table's
// name after it in parentheses where the signal has one:
//
//     Status_3 mode=16(Fault) temperature=-1234 ...
//
// candied 2.2.0 finds no message for an extended identifier through
// decode() and refuses payloads over 8 bytes in createFrame(), so the
// message is looked up here by its DBC identifier (bit 31 set above
// 0x7FF) and each signal goes through Can.decodeSignal on its own.
'use strict';
const fs = require('fs');
const path = require('path');

const [modules, dbcFile, framesFile] = process.argv.slice(2);
const { Dbc, Can } = require(path.resolve(modules, 'candied'));

const dbc = new Dbc();
const data = dbc.load(fs.readFileSync(dbcFile, 'utf8'), true);
if (dbc.errors.size !== 0) {
  for (const [line, errors] of dbc.errors) console.error(`${dbcFile}:${line}: ${errors.map(String).join('; ')}`);
  process.exit(1);
}
const can = new Can();
can.database = data;

const byId = new Map();
for (const message of data.messages.values()) byId.set(message.id, message);

for (const line of fs.readFileSync(framesFile, 'utf8').split('\n')) {
  if (line === '') continue;
  const [id, , , ...bytes] = line.split(' ');
  const raw = parseInt(id, 16);
  const dbcId = raw > 0x7ff ? (raw | 0x80000000) >>> 0 : raw;
  const message = byId.get(dbcId);
  if (message === undefined) {
    console.error(`no message for identifier ${id}`);
    process.exit(1);
  }
  const payload = bytes.map((b) => parseInt(b, 16));
  let out = message.name;
  for (const signal of message.signals.values()) {
    const bound = can.decodeSignal(payload, signal);
    out += ` ${signal.name}=${bound.value}`;
    if (signal.valueTable !== null) out += `(${bound.physValue})`;
  }
  console.log(out);
}
