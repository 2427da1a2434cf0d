// What a page load carries: the site's files, each compressed as a server
// sends it, with one of the two core modules (a browser loads the one it
// runs), under 220 KB (150 KB before the laboratory's page, whose figures in the
// extended format and pictures made the core some 35 KB larger; some 201 KB with
// the Clase page's and the other pages' growth since). The files in
// bajo-demanda/ (the Clase page's QR library) are not among them: the page asks
// for them only when the Clase page first shows, and the service worker keeps them
// after the load.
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

test('los ficheros de una carga, comprimidos, no llegan a 220 KB', () => {
  const todos = ficheros(SITIO).map((f) => [path.relative(SITIO, f), zlib.gzipSync(fs.readFileSync(f), { level: 9 }).length]);
  const modulos = todos.filter(([f]) => f.endsWith('.wasm'));
  assert.equal(modulos.length, 2, 'los dos módulos del núcleo');
  const aparte = (f) => f.startsWith(`bajo-demanda${path.sep}`);
  assert.ok(todos.some(([f]) => aparte(f)), 'la biblioteca de los códigos QR, aparte');
  assert.doesNotMatch(fs.readFileSync(path.join(SITIO, 'index.html'), 'utf8'), /bajo-demanda/);
  const resto = todos.filter(([f]) => !f.endsWith('.wasm') && !aparte(f)).reduce((s, [, n]) => s + n, 0);
  for (const [f, n] of modulos) {
    assert.ok(resto + n < 220 * 1000, `con ${f}: ${resto + n} bytes`);
  }
});
