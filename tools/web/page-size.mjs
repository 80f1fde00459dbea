// The page's download, as a server that compresses would send it (gzip, level 9): what the page
// needs before the game starts (the page, the engine and the first chapter's data) and the art
// fetched after the start, against the goal of under 3 MiB before the start.
// Usage: node page-size.mjs [build folder]  (default: build-web at the top of the tree); also
// imported by browser-test.mjs. Needs nothing but node.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';

export const GOAL_BYTES = 3 * 1048576;
// The manifest and the page's icon come with the page; the service worker and the files it keeps
// (all of the above, fetched once more by it) after the start.
const FILES = [['index.html', true], ['index.js', true], ['index.wasm', true], ['index.data', true],
               ['manifest.webmanifest', true], ['icons/icon-192.png', true],
               ['later.js', false], ['later.data', false], ['sw.js', false]];

// Prints a line per file and the total before the start; returns that total in bytes.
export function reportPageSize(buildDir, print = console.log) {
  let total = 0;
  for (const [name, first] of FILES) {
    const bytes = fs.readFileSync(path.join(buildDir, name));
    const gz = zlib.gzipSync(bytes, { level: 9 }).length;
    if (first) total += gz;
    print(`size ${name}: ${bytes.length} bytes, ${gz} gzipped${first ? '' : ' (after the start)'}`);
  }
  print(`size to start, gzipped: ${total} bytes (${(total / 1048576).toFixed(2)} MiB)`);
  // A goal, not a rule of the game: reported, so that a change of art does not stop the tests.
  print(total < GOAL_BYTES ? 'size goal met: under 3 MiB compressed to start'
                           : 'NOTE: size goal missed: over 3 MiB compressed to start');
  return total;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const here = path.dirname(fileURLToPath(import.meta.url));
  reportPageSize(path.resolve(process.argv[2] || path.join(here, '..', '..', 'build-web')));
}
