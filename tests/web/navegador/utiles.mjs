// What the tests read off a page, as a person would see it.
import fs from 'node:fs';
import path from 'node:path';
import { capturas } from './navegadores.mjs';

export const cajas = (p, ids) => p.evaluate((ids) => ids.map((id) => document.getElementById(id).value), ids);

export const cajasVer = (p) =>
  p.evaluate(() => ({
    tiradas: ENTiradasVer.value,
    cortes: ENcortesVer.value,
    corta: LCorta.textContent,
    estima: EValorPIActualVer.value,
  }));

export const cajasSV = (p) =>
  p.evaluate(() => ({
    cuenta: ETiradasRealizar.value,
    tiradas: ENTiradasSV.value,
    cortes: ENCortesSV.value,
    estima: EValorPiActualSV.value,
  }));

// The board's canvas as colour names, one string per device pixel row:
// '.' white, '#' black, 'a' blue, 'o' olive, '?' anything else.
export const leeTablero = (p) =>
  p.evaluate(() => {
    const c = document.getElementById('Image1');
    const { data, width, height } = c.getContext('2d').getImageData(0, 0, c.width, c.height);
    const nombre = { '255,255,255': '.', '0,0,0': '#', '0,0,255': 'a', '128,128,0': 'o' };
    const filas = [];
    for (let y = 0; y < height; y++) {
      let f = '';
      for (let x = 0; x < width; x++) {
        const i = 4 * (y * width + x);
        f += nombre[`${data[i]},${data[i + 1]},${data[i + 2]}`] ?? '?';
      }
      filas.push(f);
    }
    return filas;
  });

// The bare board, as the desktop paints it.
export function tableroVacio(W = 189, H = 184) {
  const filas = [];
  for (let y = 0; y < H; y++) {
    let f = '';
    for (let x = 0; x < W; x++) {
      if (Math.abs(y - 60) <= 1 || Math.abs(y - (H - 60)) <= 1) f += 'a';
      else if (x === 0 || y === 0 || x === W - 1 || y === H - 1) f += '#';
      else f += '.';
    }
    filas.push(f);
  }
  return filas;
}

// The bare board with these olive pixels on it.
export function conAguja(pixeles) {
  const filas = tableroVacio().map((f) => [...f]);
  for (const [x, y] of pixeles) filas[y][x] = 'o';
  return filas.map((f) => f.join(''));
}

// Rows that differ, for a readable failure.
export function diferencias(vistas, esperadas) {
  const d = [];
  for (let y = 0; y < Math.max(vistas.length, esperadas.length); y++) {
    if (vistas[y] !== esperadas[y]) d.push(`fila ${y}:\n  visto    ${vistas[y]}\n  esperado ${esperadas[y]}`);
  }
  return d.slice(0, 4).join('\n');
}

export const espera = (ms) => new Promise((r) => setTimeout(r, ms));

// Waits until the batch page has no run in progress.
export const esperaFinRun = (p, timeout = 60000) =>
  p.waitForFunction(() => !globalThis.lanzil.paginaSV.enMarcha(), { timeout, polling: 20 });

// The figures painted: after the next two frames.
export const tras2Cuadros = (p) =>
  p.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));

// A picture of the window (the whole screen on a phone) for the docs.
export async function captura(p, nombre) {
  fs.mkdirSync(capturas, { recursive: true });
  const telefono = await p.evaluate(() => innerWidth <= 490);
  const destino = { path: path.join(capturas, `${nombre}.png`) };
  if (telefono) await p.screenshot(destino);
  else await (await p.$('#Form1')).screenshot(destino);
}

// A control found by its role and accessible name, as a screen reader finds it,
// the one in sight. The name is taken as the browser gives it (aria-label,
// aria-labelledby, the label, the text): the browser's own accessibility query
// takes seconds a call in Firefox.
export async function porNombre(p, rol, nombre) {
  const h = await p.evaluateHandle(
    (rol, nombre) => {
      const roles = {
        button: 'button:not([role]), [role="button"]',
        tab: '[role="tab"]',
        menuitem: '[role="menuitem"]',
        textbox: 'input[type="text"]:not([role]), textarea',
        link: 'a[href]',
      };
      const texto = (e) => e.textContent.replace(/\s+/g, ' ').trim();
      const nombreDe = (e) =>
        e.getAttribute('aria-label') ??
        (e.getAttribute('aria-labelledby')
          ? e.getAttribute('aria-labelledby').split(' ').map((id) => texto(document.getElementById(id))).join(' ')
          : e.labels?.length
            ? texto(e.labels[0])
            : texto(e));
      return [...document.querySelectorAll(roles[rol])].find((e) => e.checkVisibility() && nombreDe(e) === nombre) ?? null;
    },
    rol,
    nombre,
  );
  const e = h.asElement();
  if (!e) throw new Error(`Ningún ${rol} «${nombre}» a la vista`);
  return e;
}

export const pulsa = async (p, rol, nombre) => (await porNombre(p, rol, nombre)).click();

// A command of the menu bar: the menu's title, then its item.
export async function eligeMenu(p, menu, item) {
  await pulsa(p, 'menuitem', menu);
  await pulsa(p, 'menuitem', item);
}
