// The VS Code extension (editors/vscode/extension.js) as VS Code runs it,
// and the server it starts driven by vscode-jsonrpc, the JSON-RPC library
// of VS Code's language client. The extension is loaded with `vscode` and
// its client class stood in for, which records what it was given; the
// program it names is then started with those arguments and settings and
// must, on the example network: publish the error of an unsaved change
// in place, hover a field with its offset and size, and exit with status 0
// after shutdown.
//   node vscode_client_test.js SOURCE_DIR TAVREL NODE_MODULES
const Module = require('module');
const path = require('path');
const fs = require('fs');
const { spawn } = require('child_process');

const [src, tavrel, modules] = process.argv.slice(2);
const rpc = require(path.join(modules, 'vscode-jsonrpc', 'node'));
const failures = [];
const check = (ok, what) => { if (!ok) failures.push(what); };

const network = path.join(src, 'examples', 'network');
const settings = {
  'server.path': tavrel,
  definitions: ['common.tavrel', 'drive.tavrel', 'power.tavrel'],
  go: true,
};
let made;
const stubs = {
  vscode: {
    workspace: { getConfiguration: (section) => (section === 'tavrel' ? { get: (key) => settings[key] } : undefined) },
  },
  'vscode-languageclient/node': {
    LanguageClient: class {
      constructor(id, name, server, client) {
        made = { id, name, server, client };
      }
      start() { return { dispose() {} }; }
      stop() { return Promise.resolve(); }
    },
  },
};
const load = Module._load;
Module._load = function (request, ...rest) {
  return request in stubs ? stubs[request] : load.call(this, request, ...rest);
};
const extension = require(path.join(src, 'editors', 'vscode', 'extension.js'));
const subscriptions = [];
extension.activate({ subscriptions });
check(made && made.server.command === tavrel && JSON.stringify(made.server.args) === '["lsp"]',
      'the extension starts tavrel.server.path with the argument lsp');
check(made && made.client.documentSelector[0].language === 'tavrel', 'it serves the language tavrel');
check(made && made.client.documentSelector.some((s) => s.language === 'tavnet'), 'and network files');
check(made && made.client.synchronize.configurationSection === 'tavrel', 'it passes on changes of the tavrel settings');
check(subscriptions.length === 1, 'the client is disposed with the extension');

async function converse() {
  const child = spawn(made.server.command, made.server.args, { stdio: ['pipe', 'pipe', 'inherit'] });
  const exited = new Promise((resolve) => child.on('exit', (code) => resolve(code)));
  const connection = rpc.createMessageConnection(new rpc.StreamMessageReader(child.stdout),
                                                  new rpc.StreamMessageWriter(child.stdin));
  const published = {};
  let notify;
  connection.onNotification('textDocument/publishDiagnostics', (p) => {
    published[path.basename(p.uri)] = p.diagnostics;
    if (notify) notify();
  });
  connection.listen();
  const init = await connection.sendRequest('initialize', {
    processId: process.pid,
    rootUri: 'file://' + network,
    capabilities: {},
    initializationOptions: made.client.initializationOptions,
  });
  check(init.capabilities.hoverProvider === true, 'initialize: hover');
  connection.sendNotification('initialized', {});
  const uri = 'file://' + path.join(network, 'drive.tavrel');
  const text = fs.readFileSync(path.join(network, 'drive.tavrel'), 'utf8')
    .replace('currents struct PhaseCurrents', 'currents struct PhaseCurent');
  const diagnostics = new Promise((resolve) => { notify = () => { if (Object.keys(published).length === 3) resolve(); }; });
  connection.sendNotification('textDocument/didOpen', { textDocument: { uri, languageId: 'tavrel', version: 1, text } });
  await diagnostics;
  const [d] = published['drive.tavrel'];
  check(published['drive.tavrel'].length === 1 && d.range.start.line === 16 && d.range.start.character === 18 &&
        d.message === "struct 'PhaseCurent' is not defined; did you mean 'PhaseCurrents'?",
        'the misspelt struct is an error in place: ' + JSON.stringify(published['drive.tavrel']));
  check(published['common.tavrel'].length === 0 && published['power.tavrel'].length === 0, 'the other files are clean');
  const fixed = new Promise((resolve) => { notify = () => { if (published['drive.tavrel'].length === 0) resolve(); }; });
  connection.sendNotification('textDocument/didChange', {
    textDocument: { uri, version: 2 },
    contentChanges: [{ text: text.replace('PhaseCurent', 'PhaseCurrents') }],
  });
  await fixed;
  const hover = await connection.sendRequest('textDocument/hover', { textDocument: { uri }, position: { line: 16, character: 4 } });
  check(hover && hover.contents.value.includes('- offset 5, size 6 bytes'), 'hover on a field: ' + JSON.stringify(hover));
  await connection.sendRequest('shutdown');
  connection.sendNotification('exit');
  check(await exited === 0, 'exit after shutdown: status 0');
  connection.dispose();
}

const timeout = setTimeout(() => { console.error('FAIL: no answer within 20 s'); process.exit(1); }, 20000);
converse().then(() => {
  clearTimeout(timeout);
  for (const f of failures) console.error('FAIL: ' + f);
  process.exit(failures.length ? 1 : 0);
}, (e) => { console.error('FAIL: ' + e.stack); process.exit(1); });
