'use strict';

// The --scenario flags: "name" or "name=value", several joined by commas.
//   parseScenario('drops=100:7,bot-delay=50') -> { has(name), get(name, fallback), names }
function parseScenario(text) {
  const flags = new Map();
  for (const part of String(text || 'default').split(',')) {
    const p = part.trim();
    if (!p) continue;
    const eq = p.indexOf('=');
    if (eq < 0) flags.set(p, true);
    else flags.set(p.slice(0, eq), p.slice(eq + 1));
  }
  return {
    names: [...flags.keys()],
    has: (name) => flags.has(name),
    get: (name, fallback) => (flags.has(name) ? flags.get(name) : fallback),
    num: (name, fallback) => {
      const v = Number(flags.get(name));
      return flags.has(name) && Number.isFinite(v) ? v : fallback;
    },
    toString: () => String(text || 'default'),
  };
}

module.exports = { parseScenario };
