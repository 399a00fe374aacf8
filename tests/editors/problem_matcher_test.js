// VS Code's problem matcher of editors/vscode (package.json, "$tavrel")
// applied, as VS Code applies a one-line pattern, to what the built tavrel
// check prints for check_sample.tavrel: every finding with a file becomes
// a problem at its file, line and column with its severity; the source
// and caret lines do not.
//
// Usage: node problem_matcher_test.js SOURCE_DIR TAVREL
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {spawnSync} = require('child_process');

const [src, tavrel] = process.argv.slice(2);
const failures = [];
const manifest = JSON.parse(fs.readFileSync(path.join(src, 'editors', 'vscode', 'package.json'), 'utf8'));
const matcher = manifest.contributes.problemMatchers.find((m) => m.name === 'tavrel');
if (!matcher) {
  console.error('FAIL: package.json has no problem matcher named tavrel');
  process.exit(1);
}

// VS Code takes error, warning and info by name (and a note as info), else
// the matcher's own severity.
function severity(value) {
  const v = (value || '').toLowerCase();
  if (v === 'error' || v === 'warning' || v === 'info') return v;
  if (v === 'note' || v === 'hint') return 'info';
  return matcher.severity || 'error';
}

const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tavrel-matcher-'));
fs.copyFileSync(path.join(src, 'tests', 'editors', 'check_sample.tavrel'), path.join(dir, 'check_sample.tavrel'));
const run = spawnSync(tavrel, ['check', '-receive', 'Nope', 'check_sample.tavrel'], {cwd: dir, encoding: 'utf8'});
fs.rmSync(dir, {recursive: true});

const p = matcher.pattern;
const re = new RegExp(p.regexp);
const problems = [];
for (const line of run.stderr.split('\n')) {
  const m = re.exec(line);
  if (m) problems.push(`${m[p.file]}:${m[p.line]}:${m[p.column]} ${severity(m[p.severity])} ${m[p.message]}`);
}
const want = [
  "check_sample.tavrel:4:2 warning struct 'P' already has a member 'x': the generated C does not compile (a duplicate member); rename one [-Wduplicate-field]",
  "check_sample.tavrel:3:2 info the first 'x' is here",
  "check_sample.tavrel:6:18 warning value '300' of enumerator 'A' does not fit uint8, the base type of enum 'E' (at most 255): it is sent as 44; choose a wider base type or a smaller value [-Wenum-value-cut]",
  "check_sample.tavrel:6:8 info enum 'E' is sent as uint8 here",
];
if (run.status !== 1) failures.push(`tavrel check: status ${run.status}\n${run.stderr}`);
if (JSON.stringify(problems) !== JSON.stringify(want)) {
  failures.push(`problems:\n  ${problems.join('\n  ')}\nwant:\n  ${want.join('\n  ')}`);
}
if (!(Array.isArray(matcher.fileLocation) && matcher.fileLocation[0] === 'autoDetect')) {
  failures.push('the matcher takes absolute paths and paths relative to the workspace (autoDetect)');
}
// A build log holds the C compiler's diagnostics of the generated code too,
// which other matchers own; and fileLocation autoDetect came with VS Code 1.58.
for (const line of ['node_tavrel.c:12:5: error: unknown type name \'x\'', 'a.tavrel.h:1:1: warning: w']) {
  if (re.test(line)) failures.push(`the matcher takes a line that is not about a .tavrel file: ${line}`);
}
const engine = /^\^1\.(\d+)\./.exec(manifest.engines.vscode);
if (!engine || Number(engine[1]) < 58) failures.push(`engines.vscode ${manifest.engines.vscode}: autoDetect needs ^1.58.0`);
for (const f of failures) console.error(`FAIL: ${f}`);
process.exit(failures.length ? 1 : 0);
