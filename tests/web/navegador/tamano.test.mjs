// What a page load carries: the site's files, each compressed as a server
// sends it, with one of the two start modules of the core (a browser loads the
// one it runs), under 150 KB. The files in bajo-demanda/ are not among them: the
// Clase page's QR library and the whole core (the start modules without the
// Laboratorio's and the Clase's entry points), which the page asks for only when
// one of those pages first shows, and the service worker keeps after the load.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import zlib from 'node:zlib';
import { SITIO } from './navegadores.mjs';

function ficheros(carpeta) {
  return fs.readdirSync(carpeta, { withFileTypes: true }).flatMap((e) => {
    const ruta = path.join(carpeta, e.name);
    return e.isDirectory() ? ficheros(ruta) : [ruta];
  });
}

test('los ficheros de una carga, comprimidos, no llegan a 150 KB', () => {
  const todos = ficheros(SITIO).map((f) => [path.relative(SITIO, f), zlib.gzipSync(fs.readFileSync(f), { level: 9 }).length]);
  const aparte = (f) => f.startsWith(`bajo-demanda${path.sep}`);
  const modulos = todos.filter(([f]) => f.endsWith('.wasm') && !aparte(f));
  assert.equal(modulos.length, 2, 'los dos módulos de inicio del núcleo');
  assert.equal(todos.filter(([f]) => f.endsWith('.wasm') && aparte(f)).length, 2, 'los dos núcleos enteros, aparte');
  assert.ok(todos.some(([f]) => aparte(f) && f.endsWith('.mjs')), 'la biblioteca de los códigos QR, aparte');
  assert.doesNotMatch(fs.readFileSync(path.join(SITIO, 'index.html'), 'utf8'), /bajo-demanda/);
  const resto = todos.filter(([f]) => !f.endsWith('.wasm') && !aparte(f)).reduce((s, [, n]) => s + n, 0);
  for (const [f, n] of modulos) {
    assert.ok(resto + n < 150 * 1000, `con ${f}: ${resto + n} bytes`);
  }
});
