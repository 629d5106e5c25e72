// The tables of tests/data, shared with the desktop window's tests.
import fs from 'node:fs';

const dataDir = new URL('../../data/', import.meta.url);

export function readTable(file) {
  return JSON.parse(fs.readFileSync(new URL(file, dataDir), 'utf8'));
}
