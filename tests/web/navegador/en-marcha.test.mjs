// While something runs, the page says what it is doing: Experimentos' lines
// and picture are marked as the previous set's under boxes that say something
// else, "Parar" shows that the set was stopped, the bar shows no share and no
// time left before it has measured any, and the about box holds the set as it
// holds a batch run; "Salir" says at once that it waits for the runs to end.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { audita } from './auditoria.mjs';
import { enCadaNavegador } from './navegadores.mjs';
import * as u from './utiles.mjs';

const enMarchaExp = (p) => p.evaluate(() => globalThis.lanzil.experimentos.enMarcha());
const visible = (p, id) => p.$eval(`#${id}`, (e) => (e.checkVisibility() ? e.textContent : null));
const nombreLineas = (p) => p.$eval('#LineasExp', (e) => e.getAttribute('aria-label'));
const anuncio = (p) => p.$eval('#Anuncio', (e) => e.textContent);

async function escribe(p, nombre, texto) {
  const caja = await u.porNombre(p, 'textbox', nombre);
  await caja.click({ count: 3 });
  await caja.press('Backspace');
  await caja.type(texto);
}

async function repite(p, tiradas, experimentos) {
  await escribe(p, 'Tiradas por experimento', tiradas);
  await escribe(p, 'Número de experimentos', experimentos);
  await u.pulsa(p, 'button', 'Repetir experimentos');
}

// The bar and its line each time either changes, from before the press on.
const vigilaBarra = (p) =>
  p.evaluate(() => {
    const barra = document.getElementById('BarraExp');
    const linea = document.getElementById('RestaExp');
    globalThis.vistas = [];
    const anota = () => vistas.push({ indeterminada: barra.matches(':indeterminate'), valor: barra.value, texto: linea.textContent });
    new MutationObserver(anota).observe(linea, { childList: true, characterData: true, subtree: true });
    new MutationObserver(anota).observe(barra, { attributes: true });
  });

// Waits until the bar has not moved for `ms` (the pieces under way are in).
async function esperaQuieta(p, ms) {
  let antes = await p.$eval('#BarraExp', (b) => b.value);
  for (let k = 0; k < 20; k++) {
    await u.espera(ms);
    const ahora = await p.$eval('#BarraExp', (b) => b.value);
    if (ahora === antes) return ahora;
    antes = ahora;
  }
  throw new Error('La barra no se detiene con «Acerca de Lanzil» abierto');
}

enCadaNavegador('Lo que se ve mientras algo está en marcha', (ctx) => {
  test('Experimentos: lo de debajo es lo que dicen las cajas; la barra, honrada; Acerca de la detiene; Parar se ve', async () => {
    const p = await ctx.pagina();
    await u.pulsa(p, 'tab', 'Experimentos');
    // One worker: the long set below runs for a minute or more, and stops before.
    await p.evaluate(() => globalThis.lanzil.experimentos.ponObreros(1));
    await repite(p, '1000', '20');
    await p.waitForFunction(() => !document.getElementById('LineasExp').hidden && !globalThis.lanzil.experimentos.enMarcha());
    assert.equal(await visible(p, 'AnteriorExp'), null);
    assert.equal(await nombreLineas(p), 'Cifras de los experimentos');

    // A refused box: its sentence, and the lines and picture below marked as the set before.
    await escribe(p, 'Número de experimentos', '1.000');
    await u.pulsa(p, 'button', 'Repetir experimentos');
    await p.waitForSelector('#ErrorExp:not([hidden])');
    const Anterior = 'Debajo, la tanda anterior: 20 experimentos de 1000 tiradas, no lo que dicen las cajas.';
    assert.equal(await visible(p, 'AnteriorExp'), Anterior);
    assert.equal(await nombreLineas(p), 'Cifras de la tanda anterior');
    assert.equal(await p.$eval('#FiguraExp', (f) => getComputedStyle(f).outlineStyle), 'dashed');
    assert.deepEqual(await audita(p), [], 'tras una caja rechazada');
    // The boxes saying the set shown again: no mark.
    await escribe(p, 'Número de experimentos', '20');
    assert.equal(await visible(p, 'AnteriorExp'), null);
    assert.equal(await nombreLineas(p), 'Cifras de los experimentos');

    // A long set: no share and no time left until the workers' pace is measured.
    await vigilaBarra(p);
    await repite(p, '2147483647', '1');
    await p.waitForFunction(() => vistas.some((v) => /quedan unos \d+ s$/.test(v.texto)), { timeout: 90000, polling: 50 });
    const vistas = await p.evaluate(() => globalThis.vistas);
    assert.deepEqual(vistas[0], { indeterminada: true, valor: 0, texto: 'Empezando…' }, 'antes de la primera pieza');
    const primera = vistas.findIndex((v) => /quedan/.test(v.texto));
    assert.ok(vistas.slice(0, primera).every((v) => !/quedan/.test(v.texto) && (v.indeterminada || v.valor > 0)), JSON.stringify(vistas));
    assert.equal(vistas[primera].indeterminada, false);
    assert.equal(await visible(p, 'AnteriorExp'), 'Debajo, la tanda anterior: 20 experimentos de 1000 tiradas, no lo que dicen las cajas.');

    // The about box holds the set, and says so; closed, the set goes on.
    await u.eligeMenu(p, 'Ayuda', 'Acerca de Lanzil');
    assert.match(await p.$eval('#RestaExp', (e) => e.textContent), /en espera mientras «Acerca de Lanzil» está abierto$/);
    const quieta = await esperaQuieta(p, 1500);
    await u.espera(1000);
    assert.equal(await p.$eval('#BarraExp', (b) => b.value), quieta, 'ninguna pieza nueva con el cuadro abierto');
    await p.keyboard.press('Enter');
    await p.waitForFunction((v) => document.getElementById('BarraExp').value > v, { timeout: 60000, polling: 50 }, quieta);

    // "Parar": said in sight, once to a screen reader; the lines below still the set before.
    await u.pulsa(p, 'button', 'Parar');
    await p.waitForFunction(() => !globalThis.lanzil.experimentos.enMarcha(), { timeout: 10000 });
    await u.tras2Cuadros(p);
    const parado = await visible(p, 'EstadoExp');
    assert.match(parado ?? '', /^Experimentos parados al \d+ %: sin cifras de esta tanda\.$/);
    assert.equal(await anuncio(p), parado);
    assert.equal(await p.$eval('#EstadoExp', (e) => e.getAttribute('role') ?? e.closest('[aria-live]')), null, 'leído una vez, no dos');
    assert.equal(await visible(p, 'ProgresoExp'), null);
    assert.equal(await visible(p, 'AnteriorExp'), Anterior);
    assert.deepEqual(await audita(p), [], 'tras Parar');
    // A new set clears the line.
    await repite(p, '1000', '20');
    await p.waitForFunction(() => !globalThis.lanzil.experimentos.enMarcha());
    assert.deepEqual([await visible(p, 'EstadoExp'), await visible(p, 'AnteriorExp')], [null, null]);
    await p.close();
  });

  test('«Salir» con una serie y unos experimentos en marcha dice en el acto que espera; Acerca de dice por qué no se abre', async () => {
    const p = await ctx.pagina();
    await u.pulsa(p, 'tab', 'Experimentos');
    await p.evaluate(() => globalThis.lanzil.experimentos.ponObreros(1));
    await repite(p, '2147483647', '1');
    await p.waitForFunction(() => globalThis.lanzil.experimentos.enMarcha());
    await u.pulsa(p, 'tab', 'Tirar varias veces');
    await escribe(p, 'Tiradas a Realizar', '2147483647');
    await u.pulsa(p, 'button', 'Empezar');
    await p.waitForFunction(() => Number(ENTiradasSV.value) > 1000000, { polling: 10 });
    await u.eligeMenu(p, 'Archivo', 'Salir');
    const Espera = 'Saliendo: Lanzil termina en cuanto acaben las series y los experimentos en marcha.';
    assert.equal(await visible(p, 'Saliendo'), Espera, 'en el acto, a la vista');
    await u.tras2Cuadros(p);
    assert.equal(await anuncio(p), Espera);
    assert.ok(await p.$eval('#Saliendo', (e) => document.getElementById('Form1').contains(e)), 'dentro de la ventana');
    await u.eligeMenu(p, 'Ayuda', 'Acerca de Lanzil');
    assert.equal(await p.$eval('#AboutBox', (d) => d.open), false);
    assert.equal(await visible(p, 'Saliendo'), `${Espera} «Acerca de Lanzil» ya no se abre: el programa está terminando.`);
    assert.deepEqual(await audita(p), []);
    // The batch run stopped, the program still waits for the experiments.
    await u.pulsa(p, 'button', 'Parar');
    await u.esperaFinRun(p, 5000);
    await u.espera(200);
    assert.ok(await visible(p, 'Saliendo'));
    await u.pulsa(p, 'tab', 'Experimentos');
    // Then the tab closes where the browser lets a page close it, or the page says the program ended.
    const cerrada = new Promise((r) => p.once('close', r));
    const terminado = p.waitForSelector('.terminado', { timeout: 10000 }).catch((e) => (p.isClosed() ? null : Promise.reject(e)));
    const parar = await u.porNombre(p, 'button', 'Parar');
    await parar.click().catch((e) => (p.isClosed() ? null : Promise.reject(e)));
    await Promise.race([cerrada, terminado]);
    if (!p.isClosed()) {
      assert.match(await p.$eval('.terminado', (e) => e.textContent), /Lanzil ha terminado/);
      await p.close();
    }
  });
});
