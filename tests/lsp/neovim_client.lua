-- Neovim's own language client against tavrel lsp on the example network:
-- open a file, break it and fix it, hover a field and a message (its
-- senders and receivers from the network file), jump to a struct. What
-- Neovim made of the server's answers goes to $OUT, one finding a line.
local tavrel, work, out = os.getenv("TAVREL"), os.getenv("WORK"), os.getenv("OUT")
local lines = {}
local function log(s) table.insert(lines, s) end
local function finish()
  vim.fn.writefile(lines, out)
  vim.cmd("qall!")
end

local published = 0
local client = vim.lsp.start_client({
  cmd = { tavrel, "lsp" },
  root_dir = work,
  handlers = {
    ["textDocument/publishDiagnostics"] = function(err, result, ctx, config)
      published = published + 1
      return vim.lsp.handlers["textDocument/publishDiagnostics"](err, result, ctx, config)
    end,
  },
})
local function wait(what, pred)
  if not vim.wait(10000, pred, 10) then
    log("timed out waiting for " .. what)
    finish()
  end
end

vim.cmd("edit " .. work .. "/drive.tavrel")
local buf = vim.api.nvim_get_current_buf()
vim.lsp.buf_attach_client(buf, client)
wait("the first diagnostics", function() return published >= 3 end)
log("opened: " .. #vim.diagnostic.get(buf) .. " diagnostics")

local function diagnostics()
  for _, d in ipairs(vim.diagnostic.get(buf)) do
    log(string.format("  %d:%d-%d:%d %s", d.lnum + 1, d.col + 1, d.end_lnum + 1, d.end_col + 1, d.message))
  end
end

-- Line 17 is "  currents struct PhaseCurrents": first a misspelt struct,
-- then a character beyond U+FFFF, whose two UTF-16 code units Neovim
-- turns into four bytes, then the line as it was.
local original = vim.api.nvim_buf_get_lines(buf, 16, 17, false)[1]
vim.api.nvim_buf_set_lines(buf, 16, 17, false, { "  currents struct PhaseCurent" })
wait("the error", function() return #vim.diagnostic.get(buf) == 1 end)
log("misspelt:")
diagnostics()
vim.api.nvim_buf_set_lines(buf, 16, 17, false, { "  curr😀ents struct PhaseCurrents" })
wait("the next error", function()
  local d = vim.diagnostic.get(buf)
  return #d == 1 and d[1].message:match("U%+1F600") ~= nil
end)
log("a wide character:")
diagnostics()
vim.api.nvim_buf_set_lines(buf, 16, 17, false, { original })
wait("the fix", function() return #vim.diagnostic.get(buf) == 0 end)
log("fixed: " .. #vim.diagnostic.get(buf) .. " diagnostics")

local c = vim.lsp.get_client_by_id(client)
local hover = c.request_sync("textDocument/hover", {
  textDocument = { uri = vim.uri_from_bufnr(buf) },
  position = { line = 16, character = 4 },
}, 10000, buf)
log("hover:")
for _, l in ipairs(vim.split(hover.result.contents.value, "\n", { trimempty = true })) do log("  " .. l) end

-- The network file beside the definitions names who sends and receives.
local message = c.request_sync("textDocument/hover", {
  textDocument = { uri = vim.uri_from_bufnr(buf) },
  position = { line = 13, character = 10 },
}, 10000, buf)
log("hover on a message, from the network file:")
for _, l in ipairs(vim.split(message.result.contents.value, "\n", { trimempty = true })) do
  if l:match(" by: ") then log("  " .. l) end
end

vim.api.nvim_win_set_cursor(0, { 17, 22 })
vim.lsp.buf.definition()
wait("the jump", function() return vim.api.nvim_buf_get_name(0):match("common%.tavrel$") ~= nil end)
local cursor = vim.api.nvim_win_get_cursor(0)
log(string.format("definition: %s:%d:%d %s", vim.fn.fnamemodify(vim.api.nvim_buf_get_name(0), ":t"), cursor[1],
  cursor[2] + 1, vim.api.nvim_get_current_line()))
finish()
