'use strict';

// The game web host's web-service requests:
//   POST /avatarupload/setnickname  form (URL-encoded): nickname + the log-in's credential fields
//        -> {"nickname": "..."}; a name of 2..24 characters is taken
//   POST /avatarupload/setavatar    multipart: the picture file + the credential fields
//        -> {"status": 1, "avatar_url": "..."}; the picture is then served at that address
//   GET  /avatars/NAME              an uploaded picture
// The credential fields are copied from the log-in answer's scc; its "sid" ("s" + uid), or a
// field "uid" (or "u"), names the user whose name or avatar changes. Scenario flags: nickname=fail|empty|null|garbage and
// avatar=fail|noerror|null|garbage give the failing answers.
const MAX_AVATAR = 2 * 1024 * 1024;

function parseMultipart(body, contentType) {
  const m = /boundary=(?:"([^"]+)"|([^;]+))/i.exec(contentType || '');
  if (!m) return null;
  const boundary = Buffer.from(`--${m[1] || m[2]}`);
  const parts = [];
  let pos = body.indexOf(boundary);
  while (pos >= 0) {
    const start = pos + boundary.length;
    if (body.slice(start, start + 2).toString() === '--') break;
    const next = body.indexOf(boundary, start);
    if (next < 0) break;
    const chunk = body.slice(start + 2, next - 2);  // without the CRLF on both sides
    const sep = chunk.indexOf('\r\n\r\n');
    if (sep >= 0) {
      const head = chunk.slice(0, sep).toString('utf8');
      const name = /name="([^"]*)"/i.exec(head);
      const file = /filename="([^"]*)"/i.exec(head);
      parts.push({ name: name ? name[1] : '', filename: file ? file[1] : null, data: chunk.slice(sep + 4) });
    }
    pos = next;
  }
  return parts;
}

function createWebServices(context) {
  const { flags, lobby, log } = context;
  const avatars = new Map();
  let avatarNo = 0;
  const json = (res, obj, raw) => {
    res.writeHead(200, { 'Content-Type': 'application/json' });
    res.end(raw !== undefined ? raw : JSON.stringify(obj));
  };
  // The log-in pages put {sid: "s" + uid, key} into scc; a plain uid or u field works as well.
  const userOf = (fields) => {
    if (fields.uid || fields.u) return fields.uid || fields.u;
    const m = /^s(.+)$/.exec(fields.sid || '');
    return m ? m[1] : null;
  };

  function nickname(req, res) {
    const fields = Object.fromEntries(new URLSearchParams(req.body.toString('utf8')));
    const uid = userOf(fields);
    const nick = String(fields.nickname || '').trim();
    log('setnickname', { uid, nickname: nick, fields: Object.keys(fields) });
    switch (flags.get('nickname')) {
      case 'fail': return json(res, { error: 'Этот ник уже занят' });
      case 'empty': return json(res, {});
      case 'null': return json(res, null, 'null');
      case 'garbage': return json(res, null, '<html>oops</html>');
      default: break;
    }
    if (nick.length < 2 || nick.length > 24) return json(res, { error: 'Ник должен быть от 2 до 24 символов' });
    if (uid) lobby.user(uid).name = nick;
    return json(res, { nickname: nick });
  }

  function avatar(req, res, base) {
    const parts = parseMultipart(req.body, req.headers['content-type']);
    const fields = {};
    let file = null;
    for (const p of parts || []) {
      if (p.filename !== null) file = p;
      else fields[p.name] = p.data.toString('utf8');
    }
    const uid = userOf(fields);
    log('setavatar', { uid, filename: file && file.filename, bytes: file ? file.data.length : 0,
      fields: Object.keys(fields) });
    switch (flags.get('avatar')) {
      case 'fail': return json(res, { status: 0, error: 'Картинка не подходит' });
      case 'noerror': return json(res, { status: 0 });
      case 'null': return json(res, null, 'null');
      case 'garbage': return json(res, null, '<html>oops</html>');
      default: break;
    }
    if (!parts) return json(res, { status: 0, error: 'not a multipart body' });
    if (!file || !file.data.length) return json(res, { status: 0, error: 'no picture' });
    if (file.data.length > MAX_AVATAR) return json(res, { status: 0, error: 'the picture is too big' });
    const name = `${uid || 'anon'}-${++avatarNo}.jpg`;
    avatars.set(name, file.data);
    const url = `${base}/avatars/${name}`;
    if (uid) lobby.user(uid).photo = url;
    return json(res, { status: 1, avatar_url: url });
  }

  return (req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const base = `${context.tls ? 'https' : 'http'}://${req.headers.host || `127.0.0.1:${context.port()}`}`;
    if (url.pathname.replace(/\/$/, '') === '/avatarupload/setnickname' && req.method === 'POST') {
      nickname(req, res);
      return true;
    }
    if (url.pathname.replace(/\/$/, '') === '/avatarupload/setavatar' && req.method === 'POST') {
      avatar(req, res, base);
      return true;
    }
    if (url.pathname.startsWith('/avatars/')) {
      const data = avatars.get(url.pathname.slice('/avatars/'.length));
      res.writeHead(data ? 200 : 404, { 'Content-Type': data ? 'image/jpeg' : 'text/plain' });
      res.end(data || 'no such picture');
      return true;
    }
    return false;
  };
}

module.exports = { createWebServices, parseMultipart };
