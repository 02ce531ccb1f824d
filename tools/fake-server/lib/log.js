'use strict';

const fs = require('fs');

// One JSON line per event, appended to the file given (or nowhere).
function createLog(file) {
  if (!file) return () => {};
  return (kind, data) => {
    const line = JSON.stringify(Object.assign({ t: Date.now(), kind }, data)) + '\n';
    try {
      fs.appendFileSync(file, line);
    } catch (e) {
      // A log that cannot be written must not stop the server.
    }
  };
}

module.exports = { createLog };
