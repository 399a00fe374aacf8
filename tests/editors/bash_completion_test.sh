#!/usr/bin/env bash
# Runs editors/bash-completion/tavrelgen (through editors/bash-completion/
# tavrel, as bash-completion loads it for tavrel) in bash as the shell's
# completion does (COMP_WORDS and COMP_CWORD set, the program's function
# called) over a table of command lines, in a directory of sample files,
# and compares the completions, sorted and joined by blanks.
# Usage: bash_completion_test.sh SOURCE_DIR WORK_DIR
set -uo pipefail
src=$1 work=$2

rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
mkdir sub plain spaced
cat >a.tavrel <<'DEF'
# message Hidden 0x1 { a bool }   (a comment, not a message)
struct message-ish { a bool }
message Status 0x120s { a bool }
message Heartbeat 0x130s{b bool}
messages NotOne
message
  Split 0x140 { c bool } LEFT
message some/name-x 0x150 { d [2] bool }
DEF
printf 'message Command 0x200 { speed uint16 } RIGHT\n' >b.tavrel
printf 'message Spaced 0x1 { a bool }\n' >"spaced/my defs.tavrel"
# Names that a shell would expand or run are no names; completing must
# neither offer nor run them.
cat >'evil$(touch ran3).tavrel' <<'DEF'
message $(>ran1) 0x1 { a bool }
message `>ran2` 0x2 { a bool }
message Fine 0x3 { a bool }
DEF
touch notes.txt out.c sub/c.tavrel plain/x.txt
cat >sub/net.tavnet <<'NET'
# node commented 9 { }
node motor 1 { receive Command }
node	dash 2{send Status}
node rear-left 3 { }
NET

# shellcheck source=/dev/null
source "$src/editors/bash-completion/tavrel" || exit 1

# The words of a command line are separated by "|"; the word being
# completed is marked with a leading "@". Bash splits "-cout=x" at the "="
# into three words, and so do these lines.
cases=(
  'options|tavrelgen|@-                        => -cout -goout -h -help -hout -receive -version'
  'two dashes|tavrelgen|@--re                  => --receive'
  'after a switch|tavrelgen|-version|@-h       => -h -help -hout'
  'output file|tavrelgen|-cout|@               => a.tavrel b.tavrel evil$(touch ran3).tavrel notes.txt out.c plain spaced sub'
  'output after =|tavrelgen|-hout|=|@o         => out.c'
  'cursor on =|tavrelgen|-goout|@=             => a.tavrel b.tavrel evil$(touch ran3).tavrel notes.txt out.c plain spaced sub'
  'inputs prefer .tavrel|tavrelgen|@           => a.tavrel b.tavrel evil$(touch ran3).tavrel plain spaced sub'
  'no .tavrel: any file|tavrelgen|@plain/      => plain/x.txt'
  'input after options|tavrelgen|-cout|x.c|@s  => spaced sub'
  'options end at an input|tavrelgen|a.tavrel|@- => '
  'options end at --|tavrelgen|--|@-           => '
  'names of the files on the line|tavrelgen|-receive|@|a.tavrel => Heartbeat Split Status some/name-x'
  'names of ./*.tavrel|tavrelgen|-receive|@    => Command Fine Heartbeat Split Status some/name-x'
  'last name of a list|tavrelgen|-receive|@Status,H|a.tavrel => Status,Heartbeat'
  'names after =|tavrelgen|-receive|=|@S|b.tavrel|a.tavrel => Split Status'
  'names after other options|tavrelgen|-cout|out.c|-receive|@C|b.tavrel => Command'
  'quoted file name|tavrelgen|-receive|@|spaced/my\ defs.tavrel => Spaced'
  'nothing run|tavrelgen|-receive|@|evil$(touch ran3).tavrel => Fine'
  'tavrel: commands|tavrel|@               => check compat dbc decode doc encode go help json lsp'
  'tavrel: options|tavrel|@-               => --help -h -help -version'
  'tavrel: help for a command|tavrel|help|@c => check compat'
  'tavrel: help takes one command|tavrel|help|check|@ => '
  'tavrel: unknown command|tavrel|chek|@   => '
  'check: options|tavrel|check|@-          => -W -Werror -Werror= -Wno-error= -go -h -help -network -receive -w'
  'check: warnings|tavrel|check|@-Wno-c-k  => -Wno-c-keyword'
  'check: warnings after -Werror=|tavrel|check|-Werror|=|@c-c => c-compile'
  'check: warnings after -Wno-error=|tavrel|doc|-Wno-error|=|@go-k => go-keyword'
  'check: a switch takes its value after =|tavrel|check|-go|=|@f => false'
  'check: a switch alone takes no value|tavrel|check|-go|@   => a.tavrel b.tavrel evil$(touch ran3).tavrel plain spaced sub'
  'check: inputs|tavrel|check|-Werror|@    => a.tavrel b.tavrel evil$(touch ran3).tavrel plain spaced sub'
  'check: names of the files on the line|tavrel|check|-receive|@S|a.tavrel => Split Status'
  'check: names after =|tavrel|check|--receive|=|@C|b.tavrel => Command'
  'check: options end at an input|tavrel|check|a.tavrel|@- => '
  'dbc: options|tavrel|dbc|@-           => -W -Werror -Werror= -Wno-error= -h -help -network -node -o -w'
  'doc: options|tavrel|doc|@-              => -W -Werror -Werror= -Wno-error= -format -h -help -network -node -o -w'
  'json: options|tavrel|json|@-            => -W -Werror -Werror= -Wno-error= -h -help -network -o -w'
  'go: options|tavrel|go|@-                => -W -Werror -Werror= -Wno-error= -h -help -network -o -package -w'
  'go: no package name offered|tavrel|go|-package|@ => '
  'lsp: options|tavrel|lsp|@-              => -h -help'
  'doc: formats|tavrel|doc|-format|@       => html md'
  'doc: format after =|tavrel|doc|-format|=|@h => html'
  'dbc: no node name offered|tavrel|dbc|-node|@ => '
  'dbc: messages after NAME=|tavrel|dbc|-node|ecu|=|@S|a.tavrel => Split Status'
  'dbc: cursor on NAME=|tavrel|dbc|-node|ecu|@=|b.tavrel => Command'
  'dbc: the last of a list|tavrel|dbc|-node|ecu|=|@Command,S|a.tavrel => Command,Split Command,Status'
  'dbc: inputs after a -node|tavrel|dbc|-node|ecu|=|Status|@s => spaced sub'
  'json: output file|tavrel|json|-o|@o     => out.c'
  'decode: options|tavrel|decode|@-        => -format -h -help -log -network'
  'decode: a network file|tavrel|decode|-network|@sub/n => sub/net.tavnet'
  'decode: formats|tavrel|decode|-format|@ => json text'
  'encode: options|tavrel|encode|@-        => -brs -format -h -help -network -node'
  'encode: node names of the -network file|tavrel|encode|-network|sub/net.tavnet|-node|@ => dash motor'
  'encode: after -network=|tavrel|encode|--network|=|sub/net.tavnet|-node|@m => motor'
  'encode: a network after -node|tavrel|encode|-node|@d|-network|sub/net.tavnet|a.tavrel => dash'
  'encode: formats|tavrel|encode|-format|@ => cansend log'
  'encode: no node number offered|tavrel|encode|-node|@ => '
  'compat: options|tavrel|compat|@-        => -W -Werror -Werror= -Wno-error= -format -git -h -help -old -w'
  'compat: its own warnings|tavrel|compat|@-Wno-f => -Wno-field-appended -Wno-field-renamed -Wno-frame-grew'
  'compat: a group after -Werror=|tavrel|compat|-Werror|=|@ren => renamed'
  'compat: formats|tavrel|compat|-format|@  => json text'
  'compat: an old file|tavrel|compat|-old|@o => out.c'
)

status=0
for c in "${cases[@]}"; do
  want=${c##*=> }
  line=${c%%=>*}
  line=${line%"${line##*[! ]}"}
  IFS='|' read -r -a parts <<<"$line"
  name=${parts[0]}
  COMP_WORDS=()
  COMP_CWORD=-1
  for w in "${parts[@]:1}"; do
    if [[ $w == @* ]]; then
      COMP_CWORD=${#COMP_WORDS[@]}
      w=${w#@}
    fi
    COMP_WORDS+=("$w")
  done
  COMPREPLY=()
  "_${COMP_WORDS[0]}" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  got=$(printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | tr '\n' ' ')
  got=${got% }
  if [[ $got != "$want" ]]; then
    printf 'FAIL %s: %s\n  want: %s\n  got:  %s\n' "$name" "${COMP_WORDS[*]}" "$want" "$got" >&2
    status=1
  fi
done

for f in ran1 ran2 ran3; do
  if [[ -e $f ]]; then
    echo "FAIL: completing ran a command from a definition file ($f exists)" >&2
    status=1
  fi
done
exit $status
