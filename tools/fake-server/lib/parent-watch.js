'use strict';

const fs = require('fs');

// Calls onGone when the starting process dies: its end of our stdin pipe closes, or we are
// re-parented. A stdin that is not a pipe (a terminal, /dev/null) is not watched.
function watchParent(onGone) {
  let isPipe = false;
  try {
    isPipe = fs.fstatSync(0).isFIFO();
  } catch (e) {
    isPipe = false;
  }
  if (isPipe) {
    process.stdin.on('end', onGone);
    process.stdin.on('close', onGone);
    process.stdin.resume();
  }
  const parent = process.ppid;
  const timer = setInterval(() => {
    if (process.ppid !== parent || process.ppid === 1) onGone();
  }, 500);
  timer.unref();
}

module.exports = { watchParent };
