// The static server (web/tools/servidor.mjs) under random requests, sent as raw
// bytes over TCP so that nothing is cleaned up on the way: any method, any path
// (escapes good and bad, NUL bytes, dot segments, links out of the folder, a
// FIFO, names that are not UTF-8), any Host, any Accept-Encoding. For each it
// checks that the server answers and goes on answering, that a file is sent
// only for GET or HEAD with our own Host and only from inside the folder (a
// file outside holds a mark that must never come back), that other methods get
// 405, and other names 403. It prints its figures; a request that breaks a
// property is written to the findings folder and fails the run.
//   node tests/web/servidor/fuzz.mjs [SEGUNDOS [CARPETA_HALLAZGOS]]
import crypto from 'node:crypto';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

const raiz = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
const { creaServidor, escucha } = await import(path.join(raiz, 'web/tools/servidor.mjs'));

const segundos = Number(process.argv[2] ?? 10);
const hallazgos = path.resolve(process.argv[3] ?? path.join(raiz, 'build/fuzz/hallazgos'));

// The site: a few files, a link inside it, links out of it, a FIFO, a folder.
const trabajo = fs.mkdtempSync(path.join(os.tmpdir(), 'lanzil-fuzz-servidor-'));
const sitio = path.join(trabajo, 'sitio');
const fuera = path.join(trabajo, 'fuera');
const Marca = 'MARCA-DE-FUERA-' + crypto.randomBytes(8).toString('hex');
fs.mkdirSync(path.join(sitio, 'sub', 'ñ'), { recursive: true });
fs.mkdirSync(fuera);
const propios = {
  'index.html': '<!doctype html><title>x</title>',
  'a.txt': 'uno',
  'sub/b.js': 'export const b = 2;\n'.repeat(50),
  'sub/ñ/c.svg': '<svg xmlns="http://www.w3.org/2000/svg"/>',
  'm.0123456789abcdef.wasm': '\0asm\u0001\0\0\0',
};
for (const [f, t] of Object.entries(propios)) fs.writeFileSync(path.join(sitio, f), t);
fs.writeFileSync(path.join(fuera, 'secreto.txt'), Marca);
fs.symlinkSync(fuera, path.join(sitio, 'fuera'));
fs.symlinkSync(path.join(fuera, 'secreto.txt'), path.join(sitio, 'secreto.txt'));
fs.symlinkSync('a.txt', path.join(sitio, 'dentro.txt'));
fs.symlinkSync('../fuera/secreto.txt', path.join(sitio, 'sub', 'escapa.txt'));
try {
  (await import('node:child_process')).execFileSync('mkfifo', [path.join(sitio, 'tubo.txt')]);
} catch {
  // no FIFO here: the rest holds
}
const cuerpos = new Set([...Object.values(propios)]);

const servidor = creaServidor(sitio);
const direccion = new URL(await escucha(servidor, 0));
let caido = null;
process.on('uncaughtException', (e) => {
  caido = e;
});

// ---- Requests at random ----
const azar = (n) => crypto.randomInt(n);
const elige = (a) => a[azar(a.length)];
const Metodos = ['GET', 'GET', 'GET', 'HEAD', 'POST', 'PUT', 'DELETE', 'OPTIONS', 'PATCH', 'TRACE', 'PROPFIND', 'get'];
const Trozos = [
  'index.html', 'a.txt', 'sub', 'b.js', 'ñ', '%C3%B1', 'c.svg', 'm.0123456789abcdef.wasm', 'dentro.txt',
  'fuera', 'secreto.txt', 'escapa.txt', 'tubo.txt', 'passwd', '..', '.', '%2e%2e', '%2E%2e%2f', '%2f', '%5c',
  '%00', 'a.txt%00.png', '%', '%Z9', '%C3', '%FF', '\\..\\', '', '~', '*', '?x=1', '#f', ';p', '%20', 'A.TXT',
];
function ruta() {
  if (azar(20) === 0) return elige(['*', 'http://127.0.0.1/a.txt', '//fuera/secreto.txt', '', 'a.txt']);
  let r = '';
  const n = 1 + azar(5);
  for (let i = 0; i < n; ++i) {
    r += elige(['/', '/', '/', '//', '/./']);
    if (azar(8) === 0) {
      // Bytes of any kind, escaped or raw where the request line allows them.
      const b = crypto.randomBytes(1 + azar(4));
      r += [...b].map((x) => (azar(2) ? `%${x.toString(16).padStart(2, '0')}` : x > 32 && x < 127 ? String.fromCharCode(x) : '%00')).join('');
    } else r += elige(Trozos);
  }
  return r;
}
const puerto = direccion.port;
const Hosts = [
  `127.0.0.1:${puerto}`, `127.0.0.1:${puerto}`, `localhost:${puerto}`, 'localhost', '127.0.0.1',
  'malo.example', `evil.example:${puerto}`, '127.0.0.1.evil.example', '', '[::1]', 'LOCALHOST',
];
const Codificaciones = ['gzip', 'gzip;q=0', 'identity', '*', '*;q=0', 'br, gzip;q=0.5', 'x-gzip', '', 'gzip;q=0, *;q=1'];

function envia(peticion) {
  return new Promise((hecho) => {
    const trozos = [];
    const s = net.connect({ host: '127.0.0.1', port: puerto });
    const fin = () => hecho(Buffer.concat(trozos));
    s.setTimeout(5000, () => {
      s.destroy();
      hecho(null);
    });
    s.on('data', (d) => trozos.push(d));
    s.on('end', fin);
    s.on('error', fin);
    s.write(peticion);
  });
}

function lee(respuesta) {
  const corte = respuesta.indexOf('\r\n\r\n');
  const cabecera = respuesta.subarray(0, corte < 0 ? respuesta.length : corte).toString('latin1');
  let cuerpo = corte < 0 ? Buffer.alloc(0) : respuesta.subarray(corte + 4);
  const [linea, ...resto] = cabecera.split('\r\n');
  const cabeceras = {};
  for (const l of resto) {
    const i = l.indexOf(':');
    if (i > 0) cabeceras[l.slice(0, i).toLowerCase()] = l.slice(i + 1).trim();
  }
  if (cabeceras['transfer-encoding'] === 'chunked') {
    const partes = [];
    for (let i = 0; i < cuerpo.length; ) {
      const finLinea = cuerpo.indexOf('\r\n', i);
      const largo = parseInt(cuerpo.subarray(i, finLinea).toString(), 16);
      if (!largo) break;
      partes.push(cuerpo.subarray(finLinea + 2, finLinea + 2 + largo));
      i = finLinea + 4 + largo;
    }
    cuerpo = Buffer.concat(partes);
  }
  if (cabeceras['content-encoding'] === 'gzip' && cuerpo.length) cuerpo = zlib.gunzipSync(cuerpo);
  return { estado: Number(linea.split(' ')[1]), cabeceras, cuerpo };
}

// What must hold for one request; the broken property, or null.
function incumple({ metodo, ruta, host, codificacion }, r) {
  if (!r) return 'sin respuesta';
  if (!Number.isInteger(r.estado)) return 'respuesta sin estado';
  const texto = r.cuerpo.toString('latin1');
  if (texto.includes(Marca)) return 'un fichero de fuera de la carpeta';
  if (r.estado >= 500) return `estado ${r.estado}`;
  if (r.estado === 400) return null; // node's own parser, before ours: a request it will not take
  if (r.estado === 200 || r.estado === 304) {
    if (metodo !== 'GET' && metodo !== 'HEAD') return `${r.estado} para ${metodo}`;
    if (!/^(127\.0\.0\.1|localhost)(:[0-9]+)?$/i.test(host)) return `${r.estado} para el Host «${host}»`;
    for (const c of ['content-security-policy', 'x-content-type-options', 'referrer-policy', 'etag', 'last-modified'])
      if (!r.cabeceras[c]) return `sin ${c}`;
    if (r.estado === 200 && metodo === 'GET' && !cuerpos.has(texto)) return 'un cuerpo que no es de ningún fichero';
    if (r.cabeceras['content-encoding'] === 'gzip' && /gzip;q=0(?!\.)|^identity$|^$|\*;q=0$/.test(codificacion) && !/\*;q=1|x-gzip/.test(codificacion))
      return 'gzip sin que lo acepte';
    return null;
  }
  if (r.estado === 405) return metodo === 'GET' || metodo === 'HEAD' ? '405 para GET' : null;
  if (r.estado === 403) return /^(127\.0\.0\.1|localhost)(:[0-9]+)?$/i.test(host) ? '403 con nuestro Host' : null;
  if (r.estado === 404) return metodo !== 'GET' && metodo !== 'HEAD' ? `404 para ${metodo}` : null;
  return `estado ${r.estado}`;
}

const figuras = { peticiones: 0, estados: {}, fallos: 0 };
const inicio = Date.now();
const fallos = [];
// Some in flight at once, as a page's requests come.
async function obrero() {
  while (Date.now() - inicio < segundos * 1000 && !caido && fallos.length < 5) {
    const p = { metodo: elige(Metodos), ruta: ruta(), host: elige(Hosts), codificacion: elige(Codificaciones) };
    const bruto =
      `${p.metodo} ${p.ruta || '/'} HTTP/1.1\r\n` +
      (p.host ? `Host: ${p.host}\r\n` : '') +
      (p.codificacion ? `Accept-Encoding: ${p.codificacion}\r\n` : '') +
      (azar(3) === 0 ? `If-None-Match: "${crypto.randomBytes(4).toString('hex')}"\r\n` : '') +
      'Connection: close\r\n\r\n';
    const respuesta = await envia(Buffer.from(bruto, 'latin1'));
    const r = respuesta && respuesta.length ? lee(respuesta) : null;
    figuras.peticiones += 1;
    const e = r ? r.estado : 'ninguno';
    figuras.estados[e] = (figuras.estados[e] ?? 0) + 1;
    const fallo = incumple(p, r);
    if (fallo) fallos.push({ fallo, bruto });
  }
}
await Promise.all(Array.from({ length: 8 }, obrero));
if (caido) fallos.push({ fallo: `el servidor lanzó ${caido.stack}`, bruto: '' });
// Still serving after all of it.
const final = await envia(`GET /a.txt HTTP/1.1\r\nHost: 127.0.0.1:${puerto}\r\nConnection: close\r\n\r\n`);
if (!final || lee(final).estado !== 200) fallos.push({ fallo: 'ya no sirve /a.txt', bruto: '' });

const ms = Date.now() - inicio;
servidor.close();
fs.rmSync(trabajo, { recursive: true, force: true });
const estados = Object.entries(figuras.estados)
  .sort()
  .map(([e, n]) => `${e}: ${n}`)
  .join(', ');
console.log(
  `fuzz_servidor: ${figuras.peticiones} peticiones en ${(ms / 1000).toFixed(1)} s ` +
    `(${Math.round((figuras.peticiones * 1000) / ms)}/s); estados ${estados}; ${fallos.length} fallos`,
);
if (fallos.length) {
  fs.mkdirSync(hallazgos, { recursive: true });
  for (const [i, f] of fallos.entries()) {
    const fichero = path.join(hallazgos, `servidor-${Date.now()}-${i}.txt`);
    fs.writeFileSync(fichero, `${f.fallo}\n${f.bruto}`);
    console.error(`fuzz_servidor: ${f.fallo} (${fichero})`);
  }
  process.exit(1);
}
