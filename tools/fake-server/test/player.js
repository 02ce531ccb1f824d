'use strict';

// A scripted player for the server's tests: joins a table and answers every question it is
// asked with a legal move, from the records alone.
const { spawn } = require('child_process');
const path = require('path');
const { amfCall, connectSocket } = require('./client');

function startServer(args) {
  return new Promise((resolve, reject) => {
    const proc = spawn(process.execPath, [path.join(__dirname, '..', 'server.js'), '--port', '0', ...args],
      { stdio: ['pipe', 'pipe', 'inherit'] });
    let out = '';
    proc.stdout.on('data', (d) => {
      out += d;
      const m = /listening (\d+)/.exec(out);
      if (m) resolve({ proc, port: Number(m[1]), stop: () => proc.kill() });
    });
    proc.on('exit', (code) => reject(new Error(`server exited ${code}`)));
  });
}

class Player {
  constructor(port, uid, game) {
    this.port = port;
    this.uid = String(uid);
    this.path = game === 'kesta' ? '/amf/kesta' : '/amf/vomp';
    this.game = game;
    this.records = [];
    this.events = [];
    this.tableInfo = null;
    this.gameId = null;
    this.sent = [];
    this.answers = [];
    this.hands = 0;
    this.results = 0;
    this.lastSeq = 0;
    this.policy = {};
    this.errors = [];
  }
  call(target, arg) { return amfCall(this.port, this.path, this.uid, target, Object.assign({ uid: this.uid }, arg)); }

  open() {
    this.socket = connectSocket(this.port, this.uid);
    return new Promise((resolve, reject) => {
      this.socket.on('connect', resolve);
      this.socket.on('connect_error', reject);
      this.socket.on('public_message', (...recs) => recs.forEach((r) => this.onRecord('public', r)));
      this.socket.on('private_message', (...recs) => recs.forEach((r) => this.onRecord('private', r)));
      for (const name of ['success_connect', 'tables_data', 'auto_update', 'success_reconnect']) {
        this.socket.on(name, (a) => this.events.push({ name, a }));
      }
    });
  }

  waitFor(pred, ms = 30000) {
    return new Promise((resolve, reject) => {
      const t0 = Date.now();
      const tick = () => {
        let v;
        try { v = pred(); } catch (e) { return reject(e); }
        if (v) return resolve(v);
        if (Date.now() - t0 > ms) return reject(new Error('timed out waiting'));
        setTimeout(tick, 10);
      };
      tick();
    });
  }

  async join(gameId) {
    const ans = gameId === undefined ? await this.call('GamesService/quickConnectToGame', { type: 0 })
      : await this.call('GamesService/connectToGame', { game_id: gameId });
    if (ans.status !== 1) return ans;
    this.gameId = gameId === undefined ? ans.game_id : gameId;
    const before = this.events.length;
    this.socket.emit('connectToGame', { uid: this.uid, game_id: this.gameId, invite: '' });
    await this.waitFor(() => this.events.slice(before).some((e) => e.name === 'success_connect'));
    this.setup = await this.call('GamesService/connectedToGame', { game_id: this.gameId });
    return ans;
  }

  move(action) {
    this.sent.push(action);
    return this.call('GamesService/gamerAction', Object.assign({ game_id: this.gameId }, action))
      .then((a) => { this.answers.push({ action, a }); return a; })
      .catch((e) => { this.errors.push(String(e)); return { status: -1, error: String(e) }; });
  }

  onRecord(kind, r) {
    this.records.push({ kind, r });
    if (r.sequence) this.lastSeq = r.sequence;
    if (r.table_info) this.tableInfo = r.table_info;
    if (r.new_game) this.hands++;
    if (r.show_winers) this.results++;
    if (r.changetable && (r.users || []).includes(this.uid)) {
      // As the client does: leave the old table and enter the new one on the channel.
      this.changed = r.changetable;
      this.socket.emit('game_exit', { game_id: this.gameId });
      this.gameId = r.changetable;
      this.socket.emit('connectToGame', { uid: this.uid, game_id: this.gameId, invite: '' });
      return undefined;
    }
    if (r.EXIT_LOBBY) this.exitLobby = r.EXIT_LOBBY;
    if (r.blockscreen) {
      this.blocked = true;
      this.socket.close();
      return undefined;
    }
    if (r.type === 'failping') {
      this.call('GamesService/failping', Object.assign({}, r, { msg: `lfc:${this.gameId}:${this.uid}` }))
        .catch((e) => this.errors.push(String(e)));
      return undefined;
    }
    if (this.policy.paused) return;
    const me = this.uid;
    const kesta = this.game === 'kesta';
    if (kind === 'public' && r.nextStepper === me) {
      switch (r.step) {
        case 'first_answer': return this.move(kesta ? { action: 'help', selected: null } : { action: 'vomp' });
        case 'vomp_step': return this.move(kesta ? { action: 'help', selected: null } : { action: 'help', selected: null });
        case 'change_step':
          return this.move(kesta ? { action: 'help', selected: String(this.tableInfo.stavka) } : { action: 'change', selected: [0] });
        case 'pyatok_step':
          return this.move(r.etype === 2 ? { action: 'shestok' } : { action: 'pyatok' });
        case 'vomptuz_step':
          this.vomptuzSeq = r.sequence;
          return this.move({ action: 'vomptuz' });
        default: break;
      }
    }
    if (kind === 'private') {
      const acts = r.action || [];
      if (acts.includes('show_available_cards')) {
        const idx = (r.available_indexes || []).length ? r.available_indexes[0] : 0;
        return this.move({ action: 'gamer_step', selected: [idx] });
      }
      if (acts.includes('set_pyatok_cards')) return this.move({ action: 'pyatok_end', selected: [4] });
      if (acts.includes('set_shestok_cards')) return this.move({ action: 'shestok_end', selected: [5, 0] });
      if (acts.includes('vertolet_answer')) return this.move({ action: 'vertolet' });
      // The hand set of a later step than the trump question is the one to pick from.
      if (acts.includes('set_cards') && this.lastSent() === 'vomptuz' && r.sequence > this.vomptuzSeq) {
        return this.move({ action: 'vomptuz_end', selected: [1] });
      }
      if (r.step === 'continue_answer' && r.nextStepper === me) {
        return this.move({ action: 'continue_step', selected: this.policy.stop ? 0 : 1 });
      }
    }
    return undefined;
  }
  lastSent() { return this.sent.length ? this.sent[this.sent.length - 1].action : null; }
  close() { if (this.socket) this.socket.close(); }
}

module.exports = { startServer, Player };
