// The board's pixels without a browser: every needle the board can show,
// from every row its first end can take, against the desktop's fingerprints;
// the bare board; and the showing at fractional device pixel ratios.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { test } from 'node:test';
import * as tablero from '../../../web/sitio/tablero.js';

const W = 189;
const H = 184;
const huellas = JSON.parse(fs.readFileSync(new URL('./huellas-agujas.json', import.meta.url)));

function huella(porFila) {
  let h = 2166136261;
  const suma = (t) => {
    for (const c of Buffer.from(t)) h = Math.imul(h ^ c, 16777619) >>> 0;
  };
  for (const pixeles of porFila) {
    for (const [x, y] of pixeles) suma(`${x},${y};`);
    suma('|');
  }
  return h.toString(16).padStart(8, '0');
}

test('cada aguja desde cada fila, con los píxeles del escritorio', () => {
  const distintas = [];
  for (const [clave, esperada] of Object.entries(huellas)) {
    const [dx, dy] = clave.split(',').map(Number);
    const porFila = [];
    for (let y0 = 60; y0 < 60 + H - 120; y0++) {
      const mapa = tablero.creaMapa(W, H);
      tablero.dibujaAguja(mapa, { x: W >> 1, y: y0 }, { x: (W >> 1) + dx, y: y0 + dy });
      const pixeles = [];
      for (let y = 0; y < H; y++) {
        for (let x = 0; x < W; x++) {
          if (tablero.pixel(mapa, x, y) === tablero.OLIVA) pixeles.push([x - (W >> 1), y - y0]);
        }
      }
      pixeles.sort((a, b) => a[0] - b[0] || a[1] - b[1]);
      porFila.push(pixeles);
    }
    if (huella(porFila) !== esperada) distintas.push(clave);
  }
  assert.ok(Object.keys(huellas).length > 500);
  assert.deepEqual(distintas, []);
});

test('el tablero vacío: campo blanco, marco negro, líneas azules en las filas 59-61 y 123-125', () => {
  const mapa = tablero.creaMapa(W, H);
  tablero.dibujaTablero(mapa);
  const casos = [
    [0, 0, tablero.NEGRO],
    [188, 183, tablero.NEGRO],
    [100, 0, tablero.NEGRO],
    [0, 100, tablero.NEGRO],
    [100, 58, tablero.BLANCO],
    [100, 59, tablero.AZUL],
    [100, 61, tablero.AZUL],
    [100, 62, tablero.BLANCO],
    [0, 124, tablero.AZUL],
    [188, 124, tablero.AZUL],
    [100, 126, tablero.BLANCO],
    [1, 1, tablero.BLANCO],
  ];
  for (const [x, y, color] of casos) assert.equal(tablero.pixel(mapa, x, y), color, `(${x}, ${y})`);
});

// A canvas that only keeps what putImageData gives it.
function lienzoFalso() {
  const lienzo = { width: 0, height: 0 };
  lienzo.getContext = () => ({
    createImageData: (w, h) => ({ width: w, height: h, data: new Uint8ClampedArray(4 * w * h) }),
    putImageData: (img) => (lienzo.imagen = img),
  });
  return lienzo;
}

// Runs of one colour along a line of device pixels: their lengths.
function tramos(colorEn, n) {
  const largos = [];
  for (let k = 0; k < n; k++) {
    if (k > 0 && colorEn(k) === colorEn(k - 1)) largos[largos.length - 1]++;
    else largos.push(1);
  }
  return largos;
}

test('a cualquier escala, cada píxel del tablero es un bloque entero de píxeles del dispositivo', () => {
  // Neighbours in a row or a column never share a colour, so every block shows.
  const mapa = tablero.creaMapa(W, H);
  for (let j = 0; j < H; j++) for (let i = 0; i < W; i++) mapa.pixeles[j * W + i] = (i + 2 * j) % 4;
  for (const ratio of [1, 1.25, 1.5, 2, 2.625, 3]) {
    const lienzo = lienzoFalso();
    tablero.muestra(lienzo, mapa, ratio);
    const { width, height, data } = lienzo.imagen;
    assert.deepEqual([width, height], [Math.round(W * ratio), Math.round(H * ratio)]);
    const color = (X, Y) => data.slice(4 * (Y * width + X), 4 * (Y * width + X) + 3).join();
    for (const [largos, n, s] of [
      [tramos((X) => color(X, 0), width), W, width / W],
      [tramos((Y) => color(0, Y), height), H, height / H],
    ]) {
      assert.equal(largos.length, n, `ratio ${ratio}: one block per pixel`);
      for (const l of largos) assert.ok(l === Math.floor(s) || l === Math.ceil(s), `ratio ${ratio}: ${l}`);
    }
    // The first block is pixel (0, 0), the last (W - 1, H - 1).
    assert.equal(color(0, 0), tablero.RGB[0].join());
    assert.equal(color(width - 1, height - 1), tablero.RGB[(W - 1 + 2 * (H - 1)) % 4].join());
  }
});
