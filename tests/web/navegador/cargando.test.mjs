// While the core is on its way: the page says "Cargando…", its buttons look and
// read unavailable, and a press made then is made once the core is ready.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { audita } from './auditoria.mjs';
import { enCadaNavegador, esperaListo } from './navegadores.mjs';
import * as u from './utiles.mjs';

enCadaNavegador('Mientras carga el núcleo', (ctx) => {
  test('«Cargando…» a la vista, los botones no disponibles, y «Tirar una vez» pulsado entonces se hace al cargar', async () => {
    const p = await ctx.navegador.newPage();
    await p.setViewport({ width: 800, height: 600 });
    // The core's module held back until the test lets it through.
    const retenidas = [];
    await p.setRequestInterception(true);
    p.on('request', (r) => (/\.wasm(\?|$)/.test(r.url()) ? retenidas.push(r) : r.continue()));
    await p.goto(ctx.direccion, { waitUntil: 'load' });
    await p.waitForFunction(() => document.getElementById('SBTirarVer'));
    const antes = await p.evaluate(() => {
      const c = document.getElementById('Cargando');
      const b = document.getElementById('SBTirarVer');
      return {
        linea: c?.checkVisibility() ? c.textContent : null,
        rol: c?.getAttribute('role'),
        boton: b.getAttribute('aria-disabled'),
        color: getComputedStyle(b).color,
      };
    });
    assert.match(antes.linea ?? '', /^Cargando…/);
    assert.deepEqual([antes.rol, antes.boton, antes.color], ['status', 'true', 'rgb(128, 128, 128)']);
    assert.deepEqual(await audita(p), []);
    await p.click('#SBTirarVer');
    assert.match(await p.$eval('#Cargando', (e) => e.textContent), /«Tirar una vez» se hará en cuanto cargue\./);
    await u.captura(p, `cargando-800-${ctx.nombre}`);
    await p.setViewport({ width: 360, height: 740 });
    assert.ok(await p.$eval('#Cargando', (e) => e.checkVisibility() && e.getBoundingClientRect().right <= innerWidth));
    await u.captura(p, `cargando-360-${ctx.nombre}`);
    assert.deepEqual(await u.cajasVer(p), { tiradas: '', cortes: '', corta: '', estima: '' });
    while (!retenidas.length) await u.espera(20);
    for (const r of retenidas.splice(0)) r.continue();
    p.on('request', () => retenidas.splice(0).forEach((r) => r.continue()));
    await esperaListo(p);
    await u.tras2Cuadros(p);
    assert.equal((await u.cajasVer(p)).tiradas, '1', 'la pulsación hecha al cargar, una vez');
    assert.equal(await p.$('#Cargando'), null);
    assert.equal(await p.$eval('#SBTirarVer', (b) => b.getAttribute('aria-disabled')), null);
    await p.close();
  });
});
