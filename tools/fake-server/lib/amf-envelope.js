'use strict';

// The AMF remoting envelope, framed here; the values inside are read and written by the
// independent npm codecs (amf3-ts behind the 0x11 switch, amf0-ts for plain AMF0 values).
// The length fields of headers and bodies are not trusted: each value is parsed for itself.
const { AMF0 } = require('amf0-ts');
const { Stream } = require('amf3-ts');
const { Deserializer } = require('amf3-ts/dist/core/deserializer');
const { Serializer } = require('amf3-ts/dist/core/serializer');
const { Mapping } = require('amf3-ts/dist/utils/mapping');

const mapping = new Mapping();

class Reader {
  constructor(buf) {
    this.buf = buf;
    this.stream = new Stream(Array.from(buf));
  }
  get pos() { return this.stream.position; }
  set pos(p) { this.stream.position = p; }
  need(n) {
    if (this.pos + n > this.buf.length) throw new RangeError('AMF envelope truncated');
  }
  u8() { this.need(1); return this.buf[this.pos++]; }
  u16() { this.need(2); const v = this.buf.readUInt16BE(this.pos); this.pos += 2; return v; }
  u32() { this.need(4); const v = this.buf.readUInt32BE(this.pos); this.pos += 4; return v; }
  utf() {
    const n = this.u16();
    this.need(n);
    const s = this.buf.toString('utf8', this.pos, this.pos + n);
    this.pos += n;
    return s;
  }
}

// One AMF0 value; every 0x11 value of one header or body shares the AMF3 tables of `amf3`.
function readValue(r, amf3) {
  const marker = r.buf[r.pos];
  if (marker === 0x11) {
    r.pos += 1;
    return amf3.deserialize();
  }
  if (marker === 0x0a) {  // strict array: amf0-ts has none
    r.pos += 1;
    const n = r.u32();
    const out = [];
    for (let i = 0; i < n; i++) out.push(readValue(r, amf3));
    return out;
  }
  const [used, value] = AMF0.parse(Uint8Array.from(r.buf), r.pos);
  r.pos += used;
  return value;
}

function decodeMessage(buf) {
  const r = new Reader(buf);
  const msg = { version: r.u16(), headers: [], bodies: [] };
  const nh = r.u16();
  for (let i = 0; i < nh; i++) {
    const name = r.utf();
    const mustUnderstand = r.u8() !== 0;
    r.u32();
    const amf3 = new Deserializer({ stream: r.stream, mapping });
    msg.headers.push({ name, mustUnderstand, value: readValue(r, amf3) });
  }
  const nb = r.u16();
  for (let i = 0; i < nb; i++) {
    const target = r.utf();
    const response = r.utf();
    r.u32();
    const amf3 = new Deserializer({ stream: r.stream, mapping });
    msg.bodies.push({ target, response, value: readValue(r, amf3) });
  }
  return msg;
}

function utf(s) {
  const b = Buffer.from(s, 'utf8');
  const len = Buffer.alloc(2);
  len.writeUInt16BE(b.length);
  return Buffer.concat([len, b]);
}

// bodies: [{ target, response, value }] or [{ target, response, raw: Buffer }] (raw AMF0 bytes).
// lengthField: what to write in the length fields (real servers write 0xFFFFFFFF or 1).
function encodeMessage(bodies, lengthField) {
  const parts = [Buffer.from([0x00, 0x03, 0x00, 0x00])];
  const count = Buffer.alloc(2);
  count.writeUInt16BE(bodies.length);
  parts.push(count);
  for (const b of bodies) {
    let value;
    if (b.raw) {
      value = b.raw;
    } else {
      const ser = new Serializer({ stream: new Stream(), mapping });
      value = Buffer.concat([Buffer.from([0x11]), Buffer.from(ser.serialize(b.value))]);
    }
    const len = Buffer.alloc(4);
    len.writeUInt32BE(lengthField === undefined ? value.length : lengthField);
    parts.push(utf(b.target), utf(b.response || 'null'), len, value);
  }
  return Buffer.concat(parts);
}

module.exports = { decodeMessage, encodeMessage, mapping };
