// Reads a DBC file with candied and prints who is on the bus and, for each
// message, its identifier and the receivers its signals name:
// node network.js NODE_MODULES FILE.dbc
//
//     nodes motor battery dashboard
//     MotorStatus_1 0x201 -> dashboard
//
// The transmitter is left out: candied 2.2.0 reads a two-digit frame length
// as its first digit and the second as the transmitter.
'use strict';
const fs = require('fs');
const path = require('path');

const [modules, dbcFile] = process.argv.slice(2);
const { Dbc } = require(path.resolve(modules, 'candied'));

const dbc = new Dbc();
const data = dbc.load(fs.readFileSync(dbcFile, 'utf8'), true);
if (dbc.errors.size !== 0) {
  for (const [line, errors] of dbc.errors) console.error(`${dbcFile}:${line}: ${errors.map(String).join('; ')}`);
  process.exit(1);
}
console.log(['nodes', ...data.nodes.keys()].join(' '));
for (const message of data.messages.values()) {
  const receivers = new Set();
  for (const signal of message.signals.values()) for (const node of signal.receivingNodes) receivers.add(node);
  const id = (message.id & 0x7fffffff) >>> 0;
  console.log(`${message.name} 0x${id.toString(16)} -> ${[...receivers].join(',')}`);
}
