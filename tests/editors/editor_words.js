// Prints the word lists of the editor files, a word a line:
//   FILE<TAB>PLACE<TAB>LIST<TAB>WORD
// PLACE names the list within the file (a syntax group, a grammar rule);
// LIST says what it holds: keywords, base-types or route-tags (each
// complete), or some-keywords (a few keywords). vocabulary_test.cpp checks
// them against the lexer.
// Usage: node editor_words.js SOURCE_DIR
'use strict';
const fs = require('fs');
const path = require('path');

const src = process.argv[2];
const read = (file) => fs.readFileSync(path.join(src, file), 'utf8');
const out = [];
// A list that is not where it is looked for is an error, not an empty list.
const emit = (file, place, list, words) => {
  if (words.length === 0) {
    console.error(`${file}: no word list found in ${place}`);
    process.exitCode = 1;
  }
  words.forEach((w) => out.push(`${file}\t${place}\t${list}\t${w}`));
};

// Vim: ":syntax keyword GROUP [contained] WORD...".
{
  const file = 'editors/vim/syntax/tavrel.vim';
  const lists = {tavrelKeyword: 'keywords', tavrelType: 'base-types', tavrelRouteTag: 'route-tags'};
  const text = read(file);
  for (const [group, list] of Object.entries(lists)) {
    const words = [];
    for (const m of text.matchAll(/^\s*syn(?:tax)?\s+keyword\s+(\w+)\s+(.*)$/gm)) {
      if (m[1] === group) words.push(...m[2].split(/\s+/).filter((w) => w && w !== 'contained'));
    }
    emit(file, group, list, words);
  }
}

// TextMate: the alternation of plain words in a rule's match, such as
// (struct|message|enum).
{
  const file = 'editors/vscode/syntaxes/tavrel.tmLanguage.json';
  const repository = JSON.parse(read(file)).repository;
  const lists = {
    'keywords': 'keywords', 'bad-route-tag': 'keywords',
    'base-types': 'base-types', 'route-tag': 'route-tags',
  };
  for (const [rule, list] of Object.entries(lists)) {
    const m = /\((?:\?:)?(\w+(?:\|\w+)+)\)/.exec(repository[rule].match);
    emit(file, rule, list, m ? m[1].split('|') : []);
  }
}

// Bash completion: the keyword that its reader of definition files looks
// for ($i == "message"), read from that function's body alone (the reader
// of network files looks for "node", a word of the network file).
{
  const file = 'editors/bash-completion/tavrelgen';
  const body = read(file).match(/^_tavrel_message_names\(\)\n\{\n[\s\S]*?^\}/m);
  emit(file, '_tavrel_message_names', 'some-keywords',
       body ? [...body[0].matchAll(/\$i == "(\w+)"/g)].map((m) => m[1]) : []);
}

process.stdout.write(out.join('\n') + '\n');
