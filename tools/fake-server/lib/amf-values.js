'use strict';

// The table of values that the client's codec and the npm codecs exchange in the tests.
// toServer: the client sends it and the server compares; toClient: the server sends it.
const { Stream } = require('amf3-ts');

function bytes(list) {
  const s = new Stream();
  for (const b of list) s.writeUnsignedByte(b);
  s.position = 0;
  return s;
}

function cases() {
  const shared = { x: 1, name: 'shared' };
  const mixed = Object.assign([], [1, 2], { key: 'v' });
  const lobby = [];
  for (let i = 0; i < 5; i++) lobby.push({ id: i, name: `table ${i}`, game: 'vomp', bet: i * 100 });
  return {
    int_zero: { value: 0, toServer: true, toClient: true },
    int_one: { value: 1, toServer: true, toClient: true },
    int_max29: { value: 268435455, toServer: true, toClient: true },
    int_min29: { value: -268435456, toServer: true, toClient: true },
    int_over29: { value: 268435456, toServer: true, toClient: true },
    int_under29: { value: -268435457, toServer: true, toClient: true },
    int_minus_one: { value: -1, toServer: true, toClient: true },
    int_u7_edge: { value: 128, toServer: true, toClient: true },
    int_u14_edge: { value: 16384, toServer: true, toClient: true },
    int_u21_edge: { value: 2097152, toServer: true, toClient: true },
    double_pi: { value: 3.141592653589793, toServer: true, toClient: true },
    double_neg: { value: -0.5, toServer: true, toClient: true },
    double_big: { value: 1e300, toServer: true, toClient: true },
    string_ascii: { value: 'hello', toServer: true, toClient: true },
    string_utf8: { value: 'Привет, мир ✓ 😀', toServer: true, toClient: true },
    string_empty: { value: '', toServer: true, toClient: true },
    bool_true: { value: true, toServer: true, toClient: true },
    null_value: { value: null, toServer: true, toClient: true },
    references: { value: { a: shared, b: shared, s1: 'again', s2: 'again' }, toServer: true,
      toClient: true, sameAB: true },
    nested: { value: { lobby: { tables: lobby, meta: { count: 5, title: 'Лобби' } } },
      toServer: true, toClient: true },
    date: { value: new Date(1767225600000), toServer: true, toClient: true },
    byte_array: { value: bytes([0, 1, 2, 127, 128, 255]), toServer: true, toClient: true },
    mixed_array: { value: mixed, toServer: false, toClient: true },
    dense_array: { value: [1, 'two', 3.5, true, { k: 'v' }], toServer: true, toClient: true },
  };
}

function isStream(v) { return v instanceof Stream; }

// Deep equality that knows dates, byte arrays and mixed arrays; reports the first difference.
function diff(a, b, path = '$') {
  if (a instanceof Date || b instanceof Date) {
    return (a instanceof Date && b instanceof Date && a.getTime() === b.getTime()) ? null
      : `${path}: date ${a} vs ${b}`;
  }
  if (isStream(a) || isStream(b)) {
    if (!(isStream(a) && isStream(b))) return `${path}: byte array vs other`;
    return JSON.stringify(a.data) === JSON.stringify(b.data) ? null
      : `${path}: bytes ${a.data} vs ${b.data}`;
  }
  if (typeof a !== 'object' || a === null || typeof b !== 'object' || b === null) {
    return Object.is(a, b) || a === b ? null
      : `${path}: ${JSON.stringify(a)} vs ${JSON.stringify(b)}`;
  }
  if (Array.isArray(a) !== Array.isArray(b)) return `${path}: array vs object`;
  const ka = Object.keys(a).sort();
  const kb = Object.keys(b).sort();
  if (JSON.stringify(ka) !== JSON.stringify(kb)) return `${path}: keys ${ka} vs ${kb}`;
  for (const k of ka) {
    const d = diff(a[k], b[k], `${path}.${k}`);
    if (d) return d;
  }
  return null;
}

module.exports = { cases, diff };
