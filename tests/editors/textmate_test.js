// Checks the VS Code extension in editors/vscode: the JSON files parse, the
// manifest points at files that exist, every regex compiles in JavaScript
// and avoids syntax only Oniguruma (VS Code's engine) reads, and the
// grammar marks sample.tavrel exactly as textmate_expected.txt says.
//
// The grammar is flat (a list of match rules), so tokenizing needs no
// TextMate library: like VS Code, at each position take the rule whose
// match starts first, the earlier rule on a tie, then go on after it.
//
// Usage: node textmate_test.js SOURCE_DIR
'use strict';
const fs = require('fs');
const path = require('path');

const src = process.argv[2];
const ext = path.join(src, 'editors', 'vscode');
const here = path.join(src, 'tests', 'editors');
const failures = [];
const check = (ok, what) => { if (!ok) failures.push(what); };
const readJSON = (file) => JSON.parse(fs.readFileSync(path.join(ext, file), 'utf8'));

const manifest = readJSON('package.json');
const [language] = manifest.contributes.languages;
const [grammarEntry] = manifest.contributes.grammars;
check(language.id === 'tavrel' && language.extensions.includes('.tavrel'),
      'package.json: language tavrel for .tavrel files');
check(grammarEntry.language === language.id && grammarEntry.scopeName === 'source.tavrel',
      'package.json: grammar source.tavrel for the language');
for (const file of [language.configuration, grammarEntry.path]) {
  check(fs.existsSync(path.join(ext, file)), `package.json: ${file} exists`);
}
const config = readJSON(language.configuration);
check(config.comments.lineComment === '#', 'language configuration: # starts a comment');
check(JSON.stringify(config.brackets) === '[["{","}"],["[","]"]]',
      'language configuration: brace and bracket pairs');
const grammar = readJSON(grammarEntry.path);
check(grammar.scopeName === grammarEntry.scopeName, 'grammar: scope name as in package.json');

// Syntax that Oniguruma reads and JavaScript reads differently or not at
// all: \h \A \z \Z \G \K, atomic groups, inline options, possessive
// quantifiers, \p{...} property names.
const onigurumaOnly = /\\[hHAzZGK]|\(\?>|\(\?[imx-]+[:)]|[*+?}]\+|\\p\{/;
function compile(where, source) {
  check(!onigurumaOnly.test(source), `${where}: regex outside the common subset: ${source}`);
  try {
    new RegExp(source);
    return new RegExp(source, 'dgu');
  } catch (e) {
    check(false, `${where}: ${e.message}`);
    return null;
  }
}
compile('wordPattern', config.wordPattern);

const rules = grammar.patterns.map(({include}) => {
  const name = include.replace(/^#/, '');
  const rule = grammar.repository[name];
  if (!rule || !rule.match) {
    check(false, `grammar: ${include} is not a match rule of the repository`);
    return null;
  }
  return {name: rule.name, captures: rule.captures || {}, re: compile(name, rule.match)};
}).filter((r) => r && r.re);
check(rules.length === Object.keys(grammar.repository).length,
      'grammar: every repository rule is used once');

// The scope of every character of a line (the innermost one: a capture's
// over its rule's), printed as runs: LINE:COL "TEXT" SCOPE.
function tokenize(line, lineNo, out) {
  const scopes = new Array(line.length).fill(null);
  for (let pos = 0; pos < line.length;) {
    let best = null;
    for (const rule of rules) {
      rule.re.lastIndex = pos;
      const m = rule.re.exec(line);
      if (m && (!best || m.index < best.m.index)) best = {rule, m};
    }
    if (!best) break;
    const {rule, m} = best;
    const end = m.index + m[0].length;
    if (rule.name) scopes.fill(rule.name, m.index, end);
    for (const [group, {name}] of Object.entries(rule.captures)) {
      if (m.indices[group]) scopes.fill(name, ...m.indices[group]);
    }
    pos = end > pos ? end : pos + 1;
  }
  for (let i = 0; i < line.length;) {
    let j = i;
    while (j < line.length && scopes[j] === scopes[i]) j++;
    if (scopes[i]) out.push(`${lineNo}:${i + 1} "${line.slice(i, j)}" ${scopes[i]}`);
    i = j;
  }
}

const out = [];
fs.readFileSync(path.join(here, 'sample.tavrel'), 'utf8').replace(/\n$/, '').split('\n')
  .forEach((line, i) => tokenize(line, i + 1, out));
const got = out.join('\n') + '\n';
const want = fs.readFileSync(path.join(here, 'textmate_expected.txt'), 'utf8');
if (got !== want) {
  const a = want.split('\n'), b = got.split('\n');
  const i = a.findIndex((l, k) => l !== b[k]);
  failures.push(`sample.tavrel: first difference at line ${i + 1} of textmate_expected.txt\n` +
                `  want: ${a[i]}\n  got:  ${b[i]}\nwhole output:\n${got}`);
}

for (const f of failures) console.error(`FAIL: ${f}`);
process.exit(failures.length ? 1 : 0);
