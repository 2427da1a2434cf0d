// The board of "Tirar de una en una": a bitmap of W x H pixels drawn with the
// desktop board's pixel rules, and its showing on a canvas, each bitmap pixel
// a block of whole device pixels at any device pixel ratio.
//   - a rectangle from (X1, Y1) to (X2, Y2) covers columns X1..X2-1 and rows
//     Y1..Y2-1, its 1-pixel outline on the outermost ones;
//   - a line 3 wide on row Y covers rows Y-1..Y+1, full length;
//   - the needle, 2 wide, covers the pixels of the desktop's wide line: those
//     whose centre lies less than 1 from its path (at exactly 1, along a row
//     or a column, the row below or the column to the right), give or take
//     the few pixels that the desktop's rounded ends and edges put on the
//     other side (retoques.js, made from the desktop's own drawing);
//   - whatever falls outside the bitmap is clipped.

import { EXCEPCIONES, RETOQUES } from './retoques.js';

export const BLANCO = 0;
export const NEGRO = 1;
export const AZUL = 2;
export const OLIVA = 3;
// clWhite, clBlack, clBlue and clOlive as RGB.
export const RGB = [
  [255, 255, 255],
  [0, 0, 0],
  [0, 0, 255],
  [128, 128, 0],
];

export const MargenTablero = 60;

export function creaMapa(W, H) {
  return { W, H, pixeles: new Uint8Array(W * H) };
}

function pon(mapa, x, y, color) {
  if (x >= 0 && y >= 0 && x < mapa.W && y < mapa.H) mapa.pixeles[y * mapa.W + x] = color;
}

export function pixel(mapa, x, y) {
  return mapa.pixeles[y * mapa.W + x];
}

// The bare board: white field, black frame, blue lines on rows 60 and H - 60.
export function dibujaTablero(mapa) {
  const { W, H } = mapa;
  mapa.pixeles.fill(BLANCO);
  for (let x = 0; x < W; x++) {
    pon(mapa, x, 0, NEGRO);
    pon(mapa, x, H - 1, NEGRO);
  }
  for (let y = 0; y < H; y++) {
    pon(mapa, 0, y, NEGRO);
    pon(mapa, W - 1, y, NEGRO);
  }
  for (const fila of [MargenTablero, H - MargenTablero]) {
    for (let y = fila - 1; y <= fila + 1; y++) for (let x = 0; x < W; x++) pon(mapa, x, y, AZUL);
  }
}

// The pixels of a line 2 wide from (0, 0) to (dx, dy), relative to its first
// end, which lies on row y0 of the board.
export function pixelesAguja(dx, dy, y0) {
  const L = dx * dx + dy * dy;
  const dentro = new Set();
  const xa = Math.min(0, dx) - 2;
  const xb = Math.max(0, dx) + 2;
  const ya = Math.min(0, dy) - 2;
  const yb = Math.max(0, dy) + 2;
  for (let y = ya; y <= yb; y++) {
    for (let x = xa; x <= xb; x++) {
      // Distance from the pixel's centre to the path below 1, in integers.
      const a = x * dx + y * dy;
      const cerca =
        (x === 0 && y === 0) ||
        (x === dx && y === dy) ||
        (a >= 0 && a <= L && lejania(x * dy - y * dx, L, dx === 0 ? x : dy === 0 ? y : 0));
      if (cerca) dentro.add(`${x},${y}`);
    }
  }
  const cambia = (pixeles) => {
    for (const [x, y] of pixeles ?? []) {
      const k = `${x},${y}`;
      if (dentro.has(k)) dentro.delete(k);
      else dentro.add(k);
    }
  };
  cambia(RETOQUES.get(`${dx},${dy}`));
  cambia(EXCEPCIONES.get(`${dx},${dy},${y0}`));
  return [...dentro].map((k) => k.split(',').map(Number));
}

// Less than 1 from the path, whose cross product with the pixel is c; at
// exactly 1 only on the side below or to the right (lado 1).
function lejania(c, L, lado) {
  return c * c < L || (c * c === L && lado === 1);
}

export function dibujaAguja(mapa, inicio, fin, color = OLIVA) {
  for (const [x, y] of pixelesAguja(fin.x - inicio.x, fin.y - inicio.y, inicio.y)) {
    pon(mapa, inicio.x + x, inicio.y + y, color);
  }
}

// Shows the bitmap on the canvas, some W x H CSS pixels: the backing store
// has the device pixels those cover, rounded, and bitmap pixel i
// the device columns from round(i * s) to round((i + 1) * s), so every pixel
// is sharp and none is left out or doubled.
export function muestra(lienzo, mapa, ratio = globalThis.devicePixelRatio || 1) {
  const { W, H } = mapa;
  const ancho = Math.max(W, Math.round(W * ratio));
  const alto = Math.max(H, Math.round(H * ratio));
  if (lienzo.width !== ancho) lienzo.width = ancho;
  if (lienzo.height !== alto) lienzo.height = alto;
  // The box a whole number of device pixels, so that nothing resamples it.
  if (lienzo.style) {
    lienzo.style.width = `${ancho / ratio}px`;
    lienzo.style.height = `${alto / ratio}px`;
  }
  const ctx = lienzo.getContext('2d');
  const imagen = ctx.createImageData(ancho, alto);
  const columna = new Int32Array(ancho);
  for (let X = 0, i = 0; X < ancho; X++) {
    while (Math.round(((i + 1) * ancho) / W) <= X) i++;
    columna[X] = i;
  }
  const datos = imagen.data;
  let p = 0;
  for (let Y = 0, j = 0; Y < alto; Y++) {
    while (Math.round(((j + 1) * alto) / H) <= Y) j++;
    const fila = j * W;
    for (let X = 0; X < ancho; X++) {
      const c = RGB[mapa.pixeles[fila + columna[X]]];
      datos[p++] = c[0];
      datos[p++] = c[1];
      datos[p++] = c[2];
      datos[p++] = 255;
    }
  }
  ctx.putImageData(imagen, 0, 0);
}
