// A static server for the built site, on 127.0.0.1 only: it prints its address
// (http://127.0.0.1:PORT/) on standard output and serves until stopped. Files
// go out compressed when the browser takes gzip, as most static hosts send them.
//   node web/tools/servidor.mjs CARPETA [--puerto N]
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

export function creaServidor(carpeta) {
  const base = path.resolve(carpeta);
  return http.createServer((pet, resp) => {
    let ruta;
    try {
      ruta = decodeURIComponent(new URL(pet.url, 'http://127.0.0.1').pathname);
    } catch {
      resp.writeHead(400).end();
      return;
    }
    if (ruta.endsWith('/')) ruta += 'index.html';
    const fichero = path.join(base, path.normalize(ruta));
    // Nothing outside the site's folder, whatever the address says.
    if (fichero !== base && !fichero.startsWith(base + path.sep)) {
      resp.writeHead(403).end();
      return;
    }
    fs.readFile(fichero, (error, datos) => {
      if (error) {
        resp.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('No existe\n');
        return;
      }
      const cabeceras = {
        'Content-Type': TIPOS[path.extname(fichero)] ?? 'application/octet-stream',
        'Cache-Control': 'no-cache',
      };
      if (/\bgzip\b/.test(pet.headers['accept-encoding'] ?? '')) {
        datos = zlib.gzipSync(datos, { level: 9 });
        cabeceras['Content-Encoding'] = 'gzip';
      }
      cabeceras['Content-Length'] = datos.length;
      resp.writeHead(200, cabeceras);
      resp.end(pet.method === 'HEAD' ? undefined : datos);
    });
  });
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
