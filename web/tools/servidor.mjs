// A static server for the built site, on 127.0.0.1 only: it prints its address
// (http://127.0.0.1:PORT/) on standard output and serves until stopped. It
// sends what a careful static host sends (docs/web.md): the files compressed
// where the browser takes gzip, with validators (ETag, Last-Modified), for good
// where the name carries the contents' hash, and the security headers.
//   node web/tools/servidor.mjs CARPETA [--puerto N]
//
// Any page the user visits can send requests to the port, so every request is
// taken as hostile: only GET and HEAD, only the names 127.0.0.1 and localhost
// (a rebinding name cannot read the site), only real files inside the folder
// (no link out of it), and no request can end the server.
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import zlib from 'node:zlib';

const TIPOS = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.webmanifest': 'application/manifest+json; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
};
// Already compressed: gzip would only cost time.
const SIN_COMPRIMIR = new Set(['.png', '.ico']);

/**
 * The page, its modules, workers and wasm, and nothing else: no inline script,
 * no other origin, no plug-in, no framing. 'wasm-unsafe-eval' lets the page
 * compile its WebAssembly core (and nothing of JavaScript's eval). The help and
 * the pictures' SVG carry style attributes, hence 'unsafe-inline' for styles
 * alone; the pictures are drawn through blob: and data: addresses.
 */
export const POLITICA =
  "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; worker-src 'self'; " +
  "connect-src 'self'; img-src 'self' blob: data:; style-src 'self' 'unsafe-inline'; " +
  "manifest-src 'self'; base-uri 'none'; form-action 'self'; frame-ancestors 'none'";

export const CABECERAS_SEGURIDAD = {
  'Content-Security-Policy': POLITICA,
  'X-Content-Type-Options': 'nosniff',
  'Referrer-Policy': 'no-referrer',
};

// A name that carries its contents' hash (lanzil-nucleo.0123456789abcdef.wasm):
// it never changes, so the browser may keep it for good.
export const CON_HUELLA = /\.[0-9a-f]{16}\.[a-z]+$/;

// The Accept-Encoding header's verdict on gzip: taken where listed (or "*")
// with a weight above 0, "gzip;q=0" refusing it.
export function aceptaGzip(cabecera) {
  let gzip = null;
  let todo = null;
  for (const parte of String(cabecera ?? '').split(',')) {
    const [nombre, ...parametros] = parte.trim().toLowerCase().split(';');
    let q = 1;
    for (const p of parametros) {
      const m = /^\s*q\s*=\s*([0-9.]+)\s*$/.exec(p);
      if (m) q = Number(m[1]);
    }
    if (nombre === 'gzip' || nombre === 'x-gzip') gzip = q;
    else if (nombre === '*') todo = q;
  }
  return (gzip ?? todo ?? 0) > 0;
}

// The Host header's name, when it is one of ours: 127.0.0.1 or localhost, with
// any port or none.
export function hostPropio(host) {
  return /^(127\.0\.0\.1|localhost)(:[0-9]{1,5})?$/i.test(String(host ?? ''));
}

/**
 * The file that an address's path names inside the folder `base` (already
 * resolved through its links), or null where it names none that may be
 * served: bad escapes, NUL bytes, a way out of the folder, a link that leads out
 * of it, anything but a regular file. Pure apart from reading the file system.
 */
export async function ficheroDe(base, rutaPeticion) {
  let ruta;
  try {
    ruta = decodeURIComponent(new URL(rutaPeticion, 'http://127.0.0.1').pathname);
  } catch {
    return null;
  }
  if (ruta.includes('\0') || ruta.includes('\\')) return null;
  if (ruta.endsWith('/')) ruta += 'index.html';
  const pedido = path.join(base, path.normalize(ruta));
  if (!pedido.startsWith(base + path.sep)) return null;
  let real;
  try {
    real = await fs.promises.realpath(pedido);
  } catch {
    return null;
  }
  // Through its links, the file must still be inside the folder.
  if (!real.startsWith(base + path.sep)) return null;
  try {
    const datos = await fs.promises.stat(real);
    return datos.isFile() ? { fichero: real, datos } : null;
  } catch {
    return null;
  }
}

/**
 * The server of the folder `carpeta`. `cabeceras` replaces the security
 * headers (a test of a host that sends others). `estadisticas` counts what it
 * sent: per path, how many full bodies and how many 304s, and the body bytes.
 */
export function creaServidor(carpeta, { cabeceras = CABECERAS_SEGURIDAD } = {}) {
  const base = fs.realpathSync(path.resolve(carpeta));
  // Each file's validator and compressed bytes, made once per version of it.
  const hechos = new Map();
  const estadisticas = { peticiones: 0, bytes: 0, rutas: new Map() };

  function version(fichero, datos) {
    const clave = `${datos.size}:${datos.mtimeMs}`;
    let v = hechos.get(fichero);
    if (v && v.clave === clave) return v;
    v = {
      clave,
      bytes: fs.promises.readFile(fichero).then(async (bytes) => ({
        bytes,
        etag: `"${crypto.createHash('sha256').update(bytes).digest('base64url').slice(0, 22)}"`,
        gz: SIN_COMPRIMIR.has(path.extname(fichero))
          ? null
          : await new Promise((hecho, fallo) =>
              zlib.gzip(bytes, { level: 9 }, (e, r) => (e ? fallo(e) : hecho(r))),
            ),
      })),
    };
    hechos.set(fichero, v);
    // A file read while it changed is read again next time.
    v.bytes.catch(() => hechos.delete(fichero));
    return v;
  }

  function anota(ruta, estado, bytes) {
    estadisticas.peticiones += 1;
    estadisticas.bytes += bytes;
    const r = estadisticas.rutas.get(ruta) ?? { enteras: 0, validadas: 0 };
    if (estado === 200) r.enteras += 1;
    if (estado === 304) r.validadas += 1;
    estadisticas.rutas.set(ruta, r);
  }

  function termina(resp, estado, extra = {}, cuerpo = '') {
    resp.writeHead(estado, { ...cabeceras, 'Content-Type': 'text/plain; charset=utf-8', ...extra });
    resp.end(cuerpo);
  }

  async function atiende(pet, resp) {
    if (!hostPropio(pet.headers.host)) return termina(resp, 403, {}, 'Nombre de servidor no admitido\n');
    if (pet.method !== 'GET' && pet.method !== 'HEAD')
      return termina(resp, 405, { Allow: 'GET, HEAD' }, 'Método no admitido\n');
    const hallado = await ficheroDe(base, pet.url);
    if (!hallado) return termina(resp, 404, {}, 'No existe\n');
    const { fichero, datos } = hallado;
    const v = await version(fichero, datos).bytes;
    const extension = path.extname(fichero);
    const gzip = v.gz !== null && aceptaGzip(pet.headers['accept-encoding']);
    const etag = gzip ? v.etag.replace(/"$/, '-gz"') : v.etag;
    const ruta = `/${path.relative(base, fichero).split(path.sep).join('/')}`;
    const salida = {
      ...cabeceras,
      'Content-Type': TIPOS[extension] ?? 'application/octet-stream',
      'Cache-Control': CON_HUELLA.test(fichero) ? 'public, max-age=31536000, immutable' : 'no-cache',
      ETag: etag,
      'Last-Modified': new Date(Math.floor(datos.mtimeMs / 1000) * 1000).toUTCString(),
    };
    if (v.gz !== null) salida.Vary = 'Accept-Encoding';
    const siNo = pet.headers['if-none-match'];
    const desde = Date.parse(pet.headers['if-modified-since'] ?? '');
    const igual =
      siNo !== undefined
        ? siNo.split(',').some((e) => e.trim().replace(/^W\//, '') === etag || e.trim() === '*')
        : Number.isFinite(desde) && Math.floor(datos.mtimeMs / 1000) * 1000 <= desde;
    if (igual) {
      resp.writeHead(304, salida);
      resp.end();
      anota(ruta, 304, 0);
      return;
    }
    const cuerpo = gzip ? v.gz : v.bytes;
    if (gzip) salida['Content-Encoding'] = 'gzip';
    salida['Content-Length'] = cuerpo.length;
    resp.writeHead(200, salida);
    resp.end(pet.method === 'HEAD' ? undefined : cuerpo);
    anota(ruta, 200, pet.method === 'HEAD' ? 0 : cuerpo.length);
  }

  const servidor = http.createServer((pet, resp) => {
    atiende(pet, resp).catch(() => {
      // Whatever went wrong, this request ends here and the server goes on.
      if (!resp.headersSent) termina(resp, 500, {}, 'Error\n');
      else resp.destroy();
    });
  });
  // A malformed request line or header is answered by node itself; a socket
  // error ends that socket only.
  servidor.on('clientError', (error, socket) => {
    if (socket.writable) socket.end('HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n');
    else socket.destroy();
  });
  servidor.estadisticas = estadisticas;
  return servidor;
}

// Listens on the port asked for, or any free one for 0; resolves to the address.
export function escucha(servidor, puerto) {
  return new Promise((hecho, fallo) => {
    servidor.once('error', fallo);
    servidor.listen(puerto, '127.0.0.1', () => {
      hecho(`http://127.0.0.1:${servidor.address().port}/`);
    });
  });
}

if (process.argv[1] && import.meta.url === pathToFileURL(process.argv[1]).href) {
  const args = process.argv.slice(2);
  const i = args.indexOf('--puerto');
  const puerto = i >= 0 ? Number(args[i + 1]) : 0;
  const carpeta = args.find((a, k) => !a.startsWith('--') && (i < 0 || k !== i + 1));
  if (!carpeta || !Number.isInteger(puerto) || puerto < 0 || puerto > 65535) {
    console.error('Uso: servidor.mjs CARPETA [--puerto N]');
    process.exit(2);
  }
  const servidor = creaServidor(carpeta);
  try {
    console.log(await escucha(servidor, puerto));
  } catch (error) {
    console.error(`No se puede escuchar en 127.0.0.1:${puerto}: ${error.message}`);
    process.exit(1);
  }
}
