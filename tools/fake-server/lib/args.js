'use strict';

// --port N (0 picks a free one), --scenario NAME, --log FILE, --tls-cert FILE, --tls-key FILE,
// --salt TEXT (the uid-proof salt shared with the client), --seed N (deals and bots).
function parseArgs(argv) {
  const out = { port: 0, scenario: 'default', log: '', tlsCert: '', tlsKey: '',
    salt: 'localdevsalt000000000', seed: 1 };
  const names = { '--port': 'port', '--scenario': 'scenario', '--log': 'log',
    '--tls-cert': 'tlsCert', '--tls-key': 'tlsKey', '--salt': 'salt', '--seed': 'seed' };
  for (let i = 0; i < argv.length; i++) {
    const key = names[argv[i]];
    if (!key || i + 1 >= argv.length) {
      throw new Error(`unknown or incomplete argument: ${argv[i]}`);
    }
    out[key] = argv[++i];
  }
  out.port = Number(out.port) || 0;
  out.seed = Number(out.seed) || 1;
  return out;
}

module.exports = { parseArgs };
