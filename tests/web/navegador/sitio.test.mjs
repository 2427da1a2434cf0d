// The page's frame as a person meets it: the title, the tabs by their
// captions, the hidden page out of reach, the tabs from the keyboard, the menu
// by Alt+A, and a phone's width with no sideways scrolling.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { enCadaNavegador } from './navegadores.mjs';
import * as u from './utiles.mjs';

const visibles = (pagina) =>
  pagina.evaluate(() =>
    [...document.querySelectorAll('button, input, a[href], [tabindex]')]
      .filter((e) => e.checkVisibility?.() ?? e.offsetParent !== null)
      .map((e) => e.id),
  );

enCadaNavegador('El marco de la página', (ctx) => {
  test('el título, las pestañas y la primera página a la vista', async () => {
    const p = await ctx.pagina({ listo: false });
    assert.equal(await p.title(), 'Lanzil');
    const pestanas = await p.$$eval('[role="tab"]', (ts) =>
      ts.map((t) => [t.textContent, t.getAttribute('aria-selected')]),
    );
    assert.deepEqual(pestanas, [
      ['Tirar de una en una', 'true'],
      ['Tirar varias veces', 'false'],
      ['Experimentos', 'false'],
      ['Clase', 'false'],
      ['Laboratorio', 'false'],
    ]);
    const alcance = await visibles(p);
    assert.ok(alcance.includes('SBTirarVer'));
    assert.ok(!alcance.includes('SBTirarSV'), 'los controles de la página oculta, fuera de alcance');
    await p.close();
  });

  test('las pestañas con las flechas del teclado, y el foco de salida en ellas', async () => {
    const p = await ctx.pagina({ listo: false });
    assert.equal(await p.evaluate(() => document.activeElement.id), 'PestanaDeUnaEnUna');
    await p.keyboard.press('ArrowRight');
    assert.equal(await p.evaluate(() => document.activeElement.id), 'PestanaVariasVeces');
    assert.equal(await p.$eval('#VariasVeces', (e) => e.hidden), false);
    assert.equal(await p.$eval('#DeUnaEnUna', (e) => e.hidden), true);
    const alcance = await visibles(p);
    assert.ok(alcance.includes('SBTirarSV') && !alcance.includes('SBTirarVer'));
    await p.keyboard.press('Tab');
    assert.equal(await p.evaluate(() => document.activeElement.id), 'ETiradasRealizar');
    await p.keyboard.down('Shift');
    await p.keyboard.press('Tab');
    await p.keyboard.up('Shift');
    await p.keyboard.press('ArrowLeft');
    assert.equal(await p.$eval('#DeUnaEnUna', (e) => e.hidden), false);
    await p.close();
  });

  test('Alt+A abre Archivo; Esc lo cierra y devuelve el foco', async () => {
    const p = await ctx.pagina({ listo: false });
    await p.keyboard.down('Alt');
    await p.keyboard.press('a');
    await p.keyboard.up('Alt');
    assert.equal(await p.evaluate(() => document.activeElement.id), 'Salir1');
    await p.keyboard.press('Escape');
    assert.equal(await p.$eval('#MenuArchivo', (e) => e.hidden), true);
    assert.equal(await p.evaluate(() => document.activeElement.id), 'PestanaDeUnaEnUna');
    await p.close();
  });

  test('en un teléfono de 360 px, nada se sale de lo ancho y el tablero se ve entero', async () => {
    const p = await ctx.pagina({ ancho: 360, alto: 740, ratio: 2 });
    const sinDesplazarDeLado = async (pagina) => {
      const { scroll, ancho } = await p.evaluate(() => ({
        scroll: document.documentElement.scrollWidth,
        ancho: document.documentElement.clientWidth,
      }));
      assert.ok(scroll <= ancho, `${pagina}: ${scroll} px de ancho en ${ancho}`);
    };
    // Fingers: tap the button eight times.
    for (let k = 0; k < 8; k++) await p.tap('#SBTirarVer');
    assert.equal((await u.cajasVer(p)).tiradas, '8');
    await sinDesplazarDeLado('Tirar de una en una');
    const r = await p.$eval('#Image1', (e) => {
      const b = e.getBoundingClientRect();
      return { izq: b.left, der: b.right, arriba: b.top, ancho: b.width, alto: b.height };
    });
    assert.deepEqual([r.ancho, r.alto], [189, 184]);
    assert.ok(r.izq >= 0 && r.der <= 360 && r.arriba >= 0 && r.arriba + r.alto <= 740);
    await u.captura(p, `una-en-una-telefono-${ctx.nombre}`);
    await p.tap('#PestanaVariasVeces');
    await p.tap('#ETiradasRealizar');
    await p.keyboard.type('1000000');
    await p.tap('#SBTirarSV');
    await u.esperaFinRun(p);
    await u.tras2Cuadros(p);
    assert.equal((await u.cajasSV(p)).cortes, '636823');
    await sinDesplazarDeLado('Tirar varias veces');
    await u.captura(p, `varias-veces-telefono-${ctx.nombre}`);
    await p.close();
  });

  test('todo control que se pulsa mide al menos 24 x 24 px, en el escritorio y en el teléfono', async () => {
    for (const [ancho, alto] of [
      [800, 600],
      [360, 740],
    ]) {
      const p = await ctx.pagina({ ancho, alto });
      const pequenos = [];
      for (const pestana of ['PestanaDeUnaEnUna', 'PestanaVariasVeces']) {
        await p.click(`#${pestana}`);
        pequenos.push(
          ...(await p.evaluate(() =>
            [...document.querySelectorAll('button, input, a[href], [role="tab"]')]
              .filter((e) => e.checkVisibility())
              .map((e) => [e.id, e.getBoundingClientRect()])
              .filter(([, r]) => r.width < 24 || r.height < 24)
              .map(([id, r]) => `${id} ${r.width}x${r.height}`),
          )),
        );
      }
      assert.deepEqual(pequenos, [], `a ${ancho} px`);
      await p.close();
    }
  });
});
