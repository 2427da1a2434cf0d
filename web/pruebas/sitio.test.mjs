// The page's frame as a person meets it: the title, the tabs by their
// captions, the hidden page out of reach, the tabs from the keyboard, the menu
// by Alt+A, and a phone's width with no sideways scrolling.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { enCadaNavegador } from './navegadores.mjs';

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
    const p = await ctx.pagina({ ancho: 360, alto: 740, ratio: 2, listo: false });
    for (const pestana of ['PestanaDeUnaEnUna', 'PestanaVariasVeces']) {
      await p.click(`#${pestana}`);
      const { scroll, ancho } = await p.evaluate(() => ({
        scroll: document.documentElement.scrollWidth,
        ancho: document.documentElement.clientWidth,
      }));
      assert.ok(scroll <= ancho, `${pestana}: ${scroll} px de ancho en ${ancho}`);
    }
    await p.click('#PestanaDeUnaEnUna');
    const r = await p.$eval('#Image1', (e) => {
      const b = e.getBoundingClientRect();
      return { izq: b.left, der: b.right, ancho: b.width, alto: b.height };
    });
    assert.deepEqual([r.ancho, r.alto], [189, 184]);
    assert.ok(r.izq >= 0 && r.der <= 360);
    await p.close();
  });
});
