// The static server that tools/web and these tests use, request by request:
// what used to end it or leak out of its folder, the methods, the encodings,
// the Host, the validators and the cache headers. (The random requests are in
// tests/web/servidor/fuzz.mjs, which tools/fuzz runs.)
import assert from 'node:assert/strict';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import zlib from 'node:zlib';
import { aceptaGzip, creaServidor, escucha, hostPropio } from '../../../web/tools/servidor.mjs';

const trabajo = fs.mkdtempSync(path.join(os.tmpdir(), 'lanzil-servidor-'));
const sitio = path.join(trabajo, 'sitio');
fs.mkdirSync(path.join(sitio, 'nucleo'), { recursive: true });
fs.mkdirSync(path.join(trabajo, 'fuera'));
fs.writeFileSync(path.join(sitio, 'index.html'), '<!doctype html><title>Lanzil</title>'.repeat(20));
fs.writeFileSync(path.join(sitio, 'nucleo', 'm.0123456789abcdef.wasm'), Buffer.from([0, 97, 115, 109, 1, 0, 0, 0]));
fs.writeFileSync(path.join(trabajo, 'fuera', 'passwd'), 'root:x:0:0');
fs.symlinkSync(path.join(trabajo, 'fuera'), path.join(sitio, 'fuera'));
fs.symlinkSync('index.html', path.join(sitio, 'otro.html'));

let servidor;
let puerto;
before(async () => {
  servidor = creaServidor(sitio);
  puerto = new URL(await escucha(servidor, 0)).port;
});
after(() => {
  servidor.closeAllConnections?.();
  servidor.close();
  fs.rmSync(trabajo, { recursive: true, force: true });
});

// One raw request: its status, headers and body (gzip undone).
function pide(linea, cabeceras = {}) {
  return new Promise((hecho, fallo) => {
    const s = net.connect({ host: '127.0.0.1', port: puerto });
    const trozos = [];
    s.on('data', (d) => trozos.push(d));
    s.on('error', fallo);
    s.on('end', () => {
      const todo = Buffer.concat(trozos);
      const corte = todo.indexOf('\r\n\r\n');
      const [primera, ...resto] = todo.subarray(0, corte).toString('latin1').split('\r\n');
      const h = Object.fromEntries(resto.map((l) => [l.slice(0, l.indexOf(':')).toLowerCase(), l.slice(l.indexOf(':') + 1).trim()]));
      let cuerpo = todo.subarray(corte + 4);
      if (h['content-encoding'] === 'gzip') cuerpo = zlib.gunzipSync(cuerpo);
      hecho({ estado: Number(primera.split(' ')[1]), cabeceras: h, cuerpo: cuerpo.toString('latin1') });
    });
    const todas = { Host: `127.0.0.1:${puerto}`, Connection: 'close', ...cabeceras };
    s.write(
      `${linea} HTTP/1.1\r\n${Object.entries(todas)
        .filter(([, v]) => v !== null)
        .map(([k, v]) => `${k}: ${v}\r\n`)
        .join('')}\r\n`,
      'latin1',
    );
  });
}

test('una petición con un NUL no lo tumba: 404, y sigue sirviendo', async () => {
  for (const ruta of ['/index.html%00.png', '/%00', '/nucleo%00/x']) assert.equal((await pide(`GET ${ruta}`)).estado, 404, ruta);
  assert.equal((await pide('GET /index.html')).estado, 200);
});

test('solo ficheros de verdad dentro de la carpeta: ningún enlace que salga', async () => {
  for (const ruta of ['/fuera/passwd', '/../fuera/passwd', '/%2e%2e/fuera/passwd', '/nucleo/../../fuera/passwd', '/nucleo', '/nucleo/'])
    assert.equal((await pide(`GET ${ruta}`)).estado, 404, ruta);
  // A link that stays inside is a file of the site.
  assert.equal((await pide('GET /otro.html')).estado, 200);
});

test('GET y HEAD; cualquier otro método, 405', async () => {
  for (const m of ['POST', 'PUT', 'DELETE', 'OPTIONS', 'PATCH', 'TRACE']) {
    const r = await pide(`${m} /index.html`, { 'Content-Length': '0' });
    assert.equal(r.estado, 405, m);
    assert.equal(r.cabeceras.allow, 'GET, HEAD', m);
    assert.ok(!r.cuerpo.includes('Lanzil'), m);
  }
  const cabeza = await pide('HEAD /index.html');
  assert.equal(cabeza.estado, 200);
  assert.equal(cabeza.cuerpo, '');
});

test('gzip solo donde se acepta, y siempre Vary: Accept-Encoding', async () => {
  for (const [aceptado, gzip] of [
    ['gzip', true],
    ['gzip;q=0', false],
    ['gzip; q=0.0, identity', false],
    ['*', true],
    ['*;q=0', false],
    ['br;q=1, gzip;q=0.5', true],
    [null, false],
  ]) {
    const r = await pide('GET /index.html', { 'Accept-Encoding': aceptado });
    assert.equal(r.cabeceras['content-encoding'] === 'gzip', gzip, String(aceptado));
    assert.equal(r.cabeceras.vary, 'Accept-Encoding', String(aceptado));
    assert.match(r.cuerpo, /^<!doctype html>/, String(aceptado));
  }
  assert.equal(aceptaGzip('deflate, gzip;q=0.001'), true);
  assert.equal(aceptaGzip('GZIP;Q=0'), false);
});

test('solo los nombres 127.0.0.1 y localhost: un nombre que se vuelve a atar no lee el sitio', async () => {
  for (const host of ['evil.example', `evil.example:${puerto}`, '127.0.0.1.nip.io', '10.0.0.1', null])
    assert.equal((await pide('GET /index.html', { Host: host })).estado, host === null ? 400 : 403, String(host));
  for (const host of ['localhost', `localhost:${puerto}`, '127.0.0.1'])
    assert.equal((await pide('GET /index.html', { Host: host })).estado, 200, host);
  assert.equal(hostPropio('LocalHost:80'), true);
  assert.equal(hostPropio('localhost.evil.example'), false);
});

test('ETag y Last-Modified, con 304; lo nombrado por su huella, para siempre', async () => {
  const r = await pide('GET /index.html', { 'Accept-Encoding': 'gzip' });
  assert.equal(r.cabeceras['cache-control'], 'no-cache');
  assert.match(r.cabeceras.etag, /^"[A-Za-z0-9_-]+-gz"$/);
  assert.ok(Date.parse(r.cabeceras['last-modified']) > 0);
  assert.equal((await pide('GET /index.html', { 'Accept-Encoding': 'gzip', 'If-None-Match': r.cabeceras.etag })).estado, 304);
  // The other encoding is another representation, with a tag of its own.
  assert.equal((await pide('GET /index.html', { 'If-None-Match': r.cabeceras.etag })).estado, 200);
  assert.equal((await pide('GET /index.html', { 'If-Modified-Since': r.cabeceras['last-modified'] })).estado, 304);
  assert.equal((await pide('GET /index.html', { 'If-Modified-Since': 'Thu, 01 Jan 1970 00:00:00 GMT' })).estado, 200);
  const wasm = await pide('GET /nucleo/m.0123456789abcdef.wasm');
  assert.equal(wasm.cabeceras['cache-control'], 'public, max-age=31536000, immutable');
  assert.equal(wasm.cabeceras['content-type'], 'application/wasm');
  for (const h of ['content-security-policy', 'x-content-type-options', 'referrer-policy'])
    assert.ok(wasm.cabeceras[h] && r.cabeceras[h], h);
});
