// The language client: starts `tavrel lsp` for .tavrel and .tavnet files
// and hands it the settings "tavrel.definitions", "tavrel.network" and
// "tavrel.go" (at start, and again whenever they change). The server does
// the rest.
const vscode = require('vscode');
const { LanguageClient } = require('vscode-languageclient/node');

let client;

function activate(context) {
  const settings = vscode.workspace.getConfiguration('tavrel');
  const command = settings.get('server.path') || 'tavrel';
  client = new LanguageClient(
    'tavrel',
    'tavrel lsp',
    { command, args: ['lsp'] },
    {
      documentSelector: [{ scheme: 'file', language: 'tavrel' }, { scheme: 'file', language: 'tavnet' }],
      initializationOptions: {
        definitions: settings.get('definitions'),
        network: settings.get('network'),
        go: settings.get('go'),
      },
      synchronize: { configurationSection: 'tavrel' },
    },
  );
  context.subscriptions.push(client.start());
}

function deactivate() {
  return client ? client.stop() : undefined;
}

module.exports = { activate, deactivate };
