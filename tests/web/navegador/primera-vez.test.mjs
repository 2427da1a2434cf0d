// What a newcomer meets in this edition: a first word above the window on the
// first visit; the help's own overview of its five pages, behind "Como funciona
// el programa"; the window's notice when a tally is at its top, in a dialog a
// screen reader hears.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { audita } from './auditoria.mjs';
import { capturas, enCadaNavegador, esperaListo } from './navegadores.mjs';
import * as u from './utiles.mjs';

// The whole screen, the window and whatever lies beside it, for the docs.
async function pantalla(p, nombre) {
  fs.mkdirSync(capturas, { recursive: true });
  await p.screenshot({ path: path.join(capturas, `${nombre}.png`) });
}

// The help's topic at the top of its box.
const temaArriba = (p) =>
  p.evaluate(() => {
    const caja = document.getElementById('TextoAyuda');
    return [...caja.querySelectorAll('h2')].find((h) => Math.abs(h.getBoundingClientRect().top - caja.getBoundingClientRect().top) <= 8)
      ?.textContent;
  });

// The first visit's word as a reader meets it: the landmark's name, its text, and whether it comes before the window.
const primeraVez = (p) =>
  p.evaluate(() => {
    const e = document.querySelector('aside[aria-labelledby]');
    if (!e?.checkVisibility()) return null;
    const r = e.getBoundingClientRect();
    return {
      nombre: document.getElementById(e.getAttribute('aria-labelledby')).textContent,
      texto: e.textContent.replace(/\s+/g, ' ').trim(),
      encima: r.bottom <= document.getElementById('Form1').getBoundingClientRect().top,
      dentro: r.left >= 0 && r.right <= innerWidth,
    };
  });

const Tope = 'Número de Tiradas ha llegado a 2147483647, lo más que se puede contar';
const Seguir = 'Pulsa «Poner a 0» para seguir tirando.';

// The open notice as a screen reader meets it: its role, name and text, and where the focus is.
const aviso = (p) =>
  p.evaluate(() => {
    const d = document.querySelector('dialog[open][role="alertdialog"]');
    if (!d) return null;
    const por = (atributo) => document.getElementById(d.getAttribute(atributo))?.textContent;
    return { nombre: por('aria-labelledby'), texto: por('aria-describedby'), foco: document.activeElement.textContent, modal: d.matches(':modal') };
  });

enCadaNavegador('El recién llegado', (ctx) => {
  test('la primera visita: unas líneas sobre la ventana dicen qué es y por dónde empezar; «Entendido» las quita para siempre', async () => {
    const p = await ctx.pagina({ ancho: 1280, alto: 800 });
    // A first visit, whatever this browser's profile saw before.
    await p.evaluate(() => localStorage.clear());
    await p.reload({ waitUntil: 'load' });
    await esperaListo(p);
    for (const [ancho, alto] of [
      [1280, 800],
      [360, 740],
    ]) {
      await p.setViewport({ width: ancho, height: alto });
      await u.tras2Cuadros(p);
      const visto = await primeraVez(p);
      assert.equal(visto?.nombre, 'Agujas que calculan π', `a ${ancho} px`);
      for (const idea of [/deja caer una aguja/, /probabilidad 2\/π/, /2 × tiradas \/ cortes se acerca a π/, /Empieza por «Tirar una vez»/])
        assert.match(visto.texto, idea);
      assert.deepEqual([visto.encima, visto.dentro], [true, true]);
      assert.deepEqual(await audita(p), [], `a ${ancho} px`);
      await pantalla(p, `primera-vez-${ancho}-${ctx.nombre}`);
    }
    // The help at hand: this edition's overview.
    await u.pulsa(p, 'button', 'Cómo funciona');
    await p.waitForSelector('#VisorAyuda[open] #navegador');
    assert.equal(await temaArriba(p), 'Cómo funciona el programa en el navegador');
    await p.keyboard.press('Escape');
    await u.pulsa(p, 'button', 'Entendido');
    assert.equal(await primeraVez(p), null);
    assert.equal(await p.evaluate(() => document.activeElement.textContent), 'Tirar de una en una', 'el foco, en la primera pestaña');
    // The next visit does without it.
    await p.reload({ waitUntil: 'load' });
    await esperaListo(p);
    assert.equal(await primeraVez(p), null);
    await p.close();
  });

  test('«Como funciona el programa» cuenta las cinco páginas de esta edición, con enlaces a los temas de la ventana', async () => {
    const p = await ctx.pagina({ ancho: 1280, alto: 800 });
    await u.eligeMenu(p, 'Ayuda', 'Como funciona el programa');
    await p.waitForSelector('#VisorAyuda[open] h2');
    assert.equal(await temaArriba(p), 'Cómo funciona el programa en el navegador');
    assert.equal(await p.evaluate(() => document.activeElement.id), 'TextoAyuda');
    const texto = await p.$eval('#navegador', (h) => {
      const t = [];
      for (let e = h.nextElementSibling; e && e.tagName !== 'HR'; e = e.nextElementSibling) t.push(e.textContent);
      return t.join(' ').replace(/\s+/g, ' ');
    });
    assert.match(texto, /cinco páginas/);
    for (const nombre of ['Tirar de una en una', 'Tirar varias veces', 'Experimentos', 'Clase', 'Laboratorio', 'Repetir experimentos', 'Parar', 'Salir'])
      assert.ok(texto.includes(nombre), `la ayuda nombra «${nombre}»`);
    for (const [ancho, alto] of [
      [1280, 800],
      [360, 740],
    ]) {
      await p.setViewport({ width: ancho, height: alto });
      await u.tras2Cuadros(p);
      assert.deepEqual(await audita(p), [], `a ${ancho} px`);
      await pantalla(p, `ayuda-navegador-${ancho}-${ctx.nombre}`);
    }
    // Its links lead to the window's topics, kept as they are.
    for (const [enlace, titulo] of [
      ['Cómo funciona el programa', 'Cómo funciona el programa'],
      ['El laboratorio', 'El laboratorio (en el navegador)'],
      ['Un poco de historia', 'Un poco de historia'],
    ]) {
      await (await p.$(`xpath/.//article[@id="TextoAyuda"]//p//a[.="${enlace}"]`)).click();
      assert.equal(await temaArriba(p), titulo);
    }
    assert.match(await p.$eval('#programa + p', (e) => e.textContent), /^La ventana tiene dos páginas\./);
    await p.close();
  });

  test('en el tope de 2147483647 tiradas, el aviso de la ventana en un diálogo que se oye; Esc o Aceptar lo cierran', async () => {
    const p = await ctx.pagina();
    await u.pulsa(p, 'tab', 'Tirar varias veces');
    // The tally as a whole run of 2147483647 leaves it (its 2147483647 throws
    // take a minute; the page's own test makes them): the next run asks 10.
    await p.evaluate(() => Object.assign(globalThis.lanzil.paginaSV.estado, { TiradasSV: 2147483647, CortesSV: 1367130446 }));
    const caja = await u.porNombre(p, 'textbox', 'Tiradas a Realizar');
    for (const [tally, hechas, cierra] of [
      [2147483647, 0, 'Escape'],
      [2147483640, 7, 'Aceptar'],
    ]) {
      await p.evaluate((n) => (globalThis.lanzil.paginaSV.estado.TiradasSV = n), tally);
      await caja.click({ count: 3 });
      await caja.type('10');
      await u.pulsa(p, 'button', 'Empezar');
      await p.waitForSelector('dialog[open][role="alertdialog"]', { timeout: 10000 });
      assert.deepEqual(await aviso(p), {
        nombre: 'Lanzil',
        texto: `${Tope}: la serie se ha parado tras hacer ${hechas} de las 10 tiradas pedidas. ${Seguir}`,
        foco: 'Aceptar',
        modal: true,
      });
      assert.equal((await u.cajasSV(p)).tiradas, '2147483647');
      if (hechas === 0) {
        assert.deepEqual(await audita(p), []);
        await p.keyboard.press('Escape');
      } else await u.pulsa(p, 'button', 'Aceptar');
      assert.equal(await aviso(p), null, `${cierra} lo cierra`);
      assert.equal(await p.evaluate(() => document.activeElement.textContent), 'Empezar', 'el foco vuelve al botón');
    }
    // The single-throw page says its own.
    await u.pulsa(p, 'tab', 'Tirar de una en una');
    await p.evaluate(() => (globalThis.lanzil.paginaVer.estado.TiradasVer = 2147483647));
    await u.pulsa(p, 'button', 'Tirar una vez');
    await p.waitForSelector('dialog[open][role="alertdialog"]', { timeout: 5000 });
    assert.equal((await aviso(p)).texto, `${Tope}, y no se hacen más tiradas. ${Seguir}`);
    await p.keyboard.press('Enter');
    assert.equal(await aviso(p), null);
    await p.close();
  });
});
