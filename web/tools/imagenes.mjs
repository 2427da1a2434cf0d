// XPM in, PNG out: just what the program's pictures need (one character per
// pixel, colours as #RRGGBB or None).
import zlib from 'node:zlib';

export function leeXpm(texto) {
  const cadenas = [...texto.matchAll(/"([^"]*)"/g)].map((m) => m[1]);
  const [ancho, alto, ncolores, cpp] = cadenas[0].trim().split(/\s+/).map(Number);
  if (cpp !== 1) throw new Error('XPM con más de un carácter por píxel');
  const colores = new Map();
  for (const linea of cadenas.slice(1, 1 + ncolores)) {
    const valor = linea.slice(1).trim().split(/\s+/)[1];
    colores.set(
      linea[0],
      /^none$/i.test(valor) ? null : [1, 3, 5].map((i) => parseInt(valor.slice(i, i + 2), 16)),
    );
  }
  const filas = cadenas.slice(1 + ncolores, 1 + ncolores + alto);
  return {
    ancho,
    alto,
    pixel: (x, y) => colores.get(filas[y][x]),
  };
}

const tablaCrc = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(datos) {
  let c = 0xffffffff;
  for (const b of datos) c = tablaCrc[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function trozo(tipo, datos) {
  const cabeza = Buffer.alloc(8);
  cabeza.writeUInt32BE(datos.length, 0);
  cabeza.write(tipo, 4, 'ascii');
  const cola = Buffer.alloc(4);
  cola.writeUInt32BE(crc32(Buffer.concat([cabeza.subarray(4), datos])), 0);
  return Buffer.concat([cabeza, datos, cola]);
}

// RGBA, the left `ancho` columns; `transparente` (an RGB triple) and None become clear.
export function pngDe(xpm, { ancho = xpm.ancho, transparente = null } = {}) {
  const filas = [];
  for (let y = 0; y < xpm.alto; y++) {
    const fila = Buffer.alloc(1 + 4 * ancho);
    for (let x = 0; x < ancho; x++) {
      const c = xpm.pixel(x, y);
      const claro = c === null || (transparente && c.every((v, i) => v === transparente[i]));
      if (!claro) {
        fila.set(c, 1 + 4 * x);
        fila[4 + 4 * x] = 255;
      }
    }
    filas.push(fila);
  }
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(ancho, 0);
  ihdr.writeUInt32BE(xpm.alto, 4);
  ihdr.set([8, 6, 0, 0, 0], 8);
  return Buffer.concat([
    Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]),
    trozo('IHDR', ihdr),
    trozo('IDAT', zlib.deflateSync(Buffer.concat(filas), { level: 9 })),
    trozo('IEND', Buffer.alloc(0)),
  ]);
}
