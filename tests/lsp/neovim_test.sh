#!/usr/bin/env bash
# Neovim's built-in language client (neovim_client.lua) against the built
# tavrel lsp on a copy of the example network (its network file beside the
# definitions); what Neovim received is compared with neovim_expected.txt.
#   neovim_test.sh SOURCE_DIR WORK_DIR TAVREL
set -euo pipefail
src=$1 work=$2 tavrel=$3
command -v nvim >/dev/null || { echo "SKIPPED: nvim is not installed (make deps installs it)" >&2; exit 77; }
rm -rf "$work" && mkdir -p "$work/network"
cp "$src"/examples/network/*.tavrel "$src"/examples/network.tavnet "$work/network/"
TAVREL=$tavrel WORK=$work/network OUT=$work/received.txt HOME=$work XDG_CONFIG_HOME=$work XDG_DATA_HOME=$work \
  XDG_STATE_HOME=$work timeout 60 nvim --headless --clean -i NONE -n \
  -c "luafile $src/tests/lsp/neovim_client.lua" >"$work/nvim.log" 2>&1 || true
[ -f "$work/received.txt" ] || { echo "Neovim wrote nothing; its output:" >&2; cat "$work/nvim.log" >&2; exit 1; }
diff -u "$src/tests/lsp/neovim_expected.txt" "$work/received.txt"
