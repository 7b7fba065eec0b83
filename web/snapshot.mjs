// Records the page's start from the built module, for the page to draw its
// first frame before the module has arrived (see core.js):
//   node snapshot.mjs <kov.js> <kov.wasm> <start.json>
import fs from 'node:fs';
import { pathToFileURL } from 'node:url';
import { moduleCore, recordStart } from './core.js';

const [script, wasm, out] = process.argv.slice(2);
if (!out) {
    console.error('usage: snapshot.mjs <kov.js> <kov.wasm> <start.json>');
    process.exit(2);
}
const { default: createKov } = await import(pathToFileURL(script));
const M = await createKov({ wasmBinary: fs.readFileSync(wasm) });
fs.writeFileSync(out, JSON.stringify(recordStart(moduleCore(M))));
