#!/usr/bin/env node
// Decodes and encodes one AMF3 value with amf3-ts for a fixed time each and prints
// {"decodeMBps": .., "encodeMBps": .., "bytes": ..} on stdout.
//   node amf3-bench.js FILE [SECONDS]
'use strict';

const fs = require('fs');
const { AMF3 } = require('amf3-ts');

const file = process.argv[2];
const seconds = Number(process.argv[3] || 1);
const bytes = Array.from(fs.readFileSync(file));

function rate(fn, sizeOf) {
  let total = 0;
  let n = 0;
  const start = process.hrtime.bigint();
  const limit = BigInt(Math.round(seconds * 1e9));
  let elapsed = 0n;
  do {
    total += sizeOf(fn());
    n++;
    elapsed = process.hrtime.bigint() - start;
  } while (elapsed < limit);
  return { mbps: total / (Number(elapsed) / 1e9) / 1e6, iterations: n };
}

const value = AMF3.parse(bytes);
const encoded = AMF3.stringify(value);
const decode = rate(() => AMF3.parse(bytes), () => bytes.length);
const encode = rate(() => AMF3.stringify(value), (out) => out.length);
process.stdout.write(JSON.stringify({
  bytes: bytes.length,
  encodedBytes: encoded.length,
  decodeMBps: decode.mbps,
  encodeMBps: encode.mbps,
  decodeIterations: decode.iterations,
  encodeIterations: encode.iterations,
}) + '\n');
