#!/usr/bin/env node
'use strict';
// The reference client for bench/socketio_bench.cpp: socket.io-client 2.5.0 against the same echo
// server, measured the same way. Prints one JSON line:
//   {"p50Us":..,"p99Us":..,"cpuPerEventUs":..,"rtt":N,"stream":M}
//
//   node bench/client-bench.js --url http://127.0.0.1:PORT --rtt 2000 --stream 20000 --window 64

const io = require('socket.io-client-v2');

const args = { url: '', rtt: '2000', stream: '20000', window: '64', warmup: '200' };
for (let i = 2; i + 1 < process.argv.length; i += 2) args[process.argv[i].slice(2)] = process.argv[i + 1];
const rttCount = Number(args.rtt);
const streamCount = Number(args.stream);
const windowSize = Number(args.window);
const warmup = Number(args.warmup);
const payload = { games: [1, 2, 3, 4, 5, 6, 7, 8, 9, 10], uid: '12345', text: 'Привет' };

const socket = io(args.url, {
  transports: ['websocket'],
  forceNew: true,
  reconnection: false,
  protocols: ['my-chat-protocol'],
});

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

function roundTrips(done) {
  const samples = [];
  let i = 0;
  let t0 = 0n;
  const next = () => {
    t0 = process.hrtime.bigint();
    socket.emit('echo', payload);
  };
  socket.on('echo', function onEcho() {
    const us = Number(process.hrtime.bigint() - t0) / 1000;
    if (i++ >= warmup) samples.push(us);
    if (samples.length < rttCount) return next();
    socket.off('echo', onEcho);
    samples.sort((a, b) => a - b);
    done(percentile(samples, 50), percentile(samples, 99));
  });
  next();
}

function stream(done) {
  let sent = 0;
  let received = 0;
  const cpu0 = process.cpuUsage();
  const fill = () => {
    while (sent < streamCount && sent - received < windowSize) {
      socket.emit('echo', payload);
      sent++;
    }
  };
  socket.on('echo', () => {
    received++;
    if (received === streamCount) {
      const cpu = process.cpuUsage(cpu0);
      return done((cpu.user + cpu.system) / streamCount);
    }
    fill();
  });
  fill();
}

socket.on('connect_error', (e) => {
  process.stderr.write(`connect_error ${e}\n`);
  process.exit(2);
});
socket.once('connect', () => {
  roundTrips((p50, p99) => {
    stream((cpuPerEvent) => {
      process.stdout.write(
        `${JSON.stringify({ p50Us: p50, p99Us: p99, cpuPerEventUs: cpuPerEvent, rtt: rttCount, stream: streamCount })}\n`,
      );
      socket.close();
      process.exit(0);
    });
  });
});
