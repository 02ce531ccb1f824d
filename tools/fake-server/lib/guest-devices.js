'use strict';

const fs = require('fs');
const path = require('path');

// The guest accounts bound to devices (device network string -> {uid, name}). With a file they
// outlive the server, as a real web host's do: a player whose client remembers its guest logs in
// again after a restart instead of meeting "Unknown device". The file is rewritten whole at every
// new registration (a temporary file renamed over it, so a crash never leaves half a file). A
// missing file starts empty with a line in the log; an unreadable one also warns on stderr.
//   createGuestDevices({ file, log, warn }) -> { get(device), add(device, uid, name), maxUid() }
function createGuestDevices({ file, log = () => {}, warn = () => {} } = {}) {
  const devices = new Map();

  if (file) {
    let text = null;
    try {
      text = fs.readFileSync(file, 'utf8');
    } catch (e) {
      // The first run of a server: its log says so, the terminal is spared.
      log('guest devices', { file, devices: 0, warning: `not read (${e.code || e.message}), starting empty` });
    }
    if (text !== null) {
      try {
        const stored = JSON.parse(text);
        if (!stored || typeof stored.devices !== 'object' || stored.devices === null) {
          throw new Error('no "devices" object');
        }
        for (const [device, g] of Object.entries(stored.devices)) {
          if (g && typeof g.uid === 'string' && /^\d+$/.test(g.uid) && typeof g.name === 'string') {
            devices.set(device, { uid: g.uid, name: g.name });
          }
        }
        log('guest devices', { file, devices: devices.size });
      } catch (e) {
        devices.clear();
        const warning = `unreadable (${e.message}), starting empty`;
        warn(`fake-server: guest devices file ${file}: ${warning}`);
        log('guest devices', { file, devices: 0, warning });
      }
    }
  }

  function save() {
    if (!file) return;
    const tmp = `${file}.${process.pid}.tmp`;
    try {
      fs.writeFileSync(tmp, `${JSON.stringify({ devices: Object.fromEntries(devices) }, null, 1)}\n`);
      fs.renameSync(tmp, file);
    } catch (e) {
      // A registration that cannot be kept still holds for this run.
      warn(`fake-server: cannot write guest devices file ${file}: ${e.message}`);
      try { fs.unlinkSync(tmp); } catch (ignored) { /* never written */ }
    }
  }

  return {
    get: (device) => devices.get(device) || null,
    add(device, uid, name) {
      devices.set(device, { uid: String(uid), name });
      save();
      return devices.get(device);
    },
    // The highest uid handed out, so that a restarted server never gives one twice.
    maxUid: () => Math.max(0, ...[...devices.values()].map((g) => Number(g.uid))),
  };
}

// Where a server logging to `logFile` keeps its guests: beside the log, named after it
// ("run/fake-server.log" -> "run/fake-server-devices.json"), so two servers with their own logs
// never share guests. No log, no file: the guests live as long as the server.
function devicesFileFor(logFile) {
  if (!logFile) return '';
  const dir = path.dirname(logFile);
  const base = path.basename(logFile).replace(/\.log$/, '');
  return path.join(dir, `${base}-devices.json`);
}

module.exports = { createGuestDevices, devicesFileFor };
