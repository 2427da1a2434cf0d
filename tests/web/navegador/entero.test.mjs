// The whole estimate and the whole "Pi = ..." strip, on both pages, at every
// width a person may have: nothing cut at a box's or the window's edge.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { enCadaNavegador } from './navegadores.mjs';
import * as u from './utiles.mjs';

// What a box or strip cannot show: the text's width (as the browser measures it
// in the element's own font) beyond the element's inner width, and the element
// beyond its page's and the screen's edges.
const recortes = (p, id) =>
  p.$eval(`#${id}`, (e) => {
    const estilo = getComputedStyle(e);
    const lienzo = document.createElement('canvas').getContext('2d');
    lienzo.font = `${estilo.fontSize} ${estilo.fontFamily}`;
    const texto = e.value ?? e.textContent;
    const interior = e.clientWidth - parseFloat(estilo.paddingLeft) - parseFloat(estilo.paddingRight);
    const lineas = e instanceof HTMLInputElement ? 1 : Math.round(e.clientHeight / parseFloat(estilo.lineHeight));
    const r = e.getBoundingClientRect();
    const pagina = e.closest('.pagina').getBoundingClientRect();
    return {
      texto,
      sobra: Math.max(0, lienzo.measureText(texto.trimEnd()).width - interior * lineas),
      sale: Math.max(0, r.right - Math.min(pagina.right, innerWidth), r.bottom - pagina.bottom, pagina.left - r.left),
      ancho: [e.clientWidth, interior],
      desbordado: e.scrollWidth > e.clientWidth + 1 && !(e instanceof HTMLInputElement),
    };
  });

enCadaNavegador('Todo el texto a la vista', (ctx) => {
  test('la estimación " 2.85714285714130E+0000" entera y la tira de π entera, en un teléfono y de 460 px en adelante', async () => {
    for (const ancho of [360, 460, 490, 491, 520, 800, 1280]) {
      let p = await ctx.pagina({ ancho, alto: 800 });
      for (let k = 0; k < 10; k++) await p.click('#SBTirarVer');
      assert.equal((await u.cajasVer(p)).estima, ' 2.85714285714130E+0000');
      for (const id of ['EValorPIActualVer', 'LPi']) {
        const r = await recortes(p, id);
        assert.deepEqual([r.sobra, r.sale, r.desbordado], [0, 0, false], `${ancho} px, ${id}: ${JSON.stringify(r)}`);
      }
      await p.close();
      // A fresh page, so that the batch's ten are the sequence's first ten too.
      p = await ctx.pagina({ ancho, alto: 800 });
      await p.click('#PestanaVariasVeces');
      await p.click('#ETiradasRealizar', { clickCount: 3 });
      await p.keyboard.type('10');
      await p.click('#SBTirarSV');
      await u.esperaFinRun(p);
      await u.tras2Cuadros(p);
      assert.equal((await u.cajasSV(p)).estima, ' 2.85714285714130E+0000');
      for (const id of ['EValorPiActualSV', 'LPi2']) {
        const r = await recortes(p, id);
        assert.deepEqual([r.sobra, r.sale, r.desbordado], [0, 0, false], `${ancho} px, ${id}: ${JSON.stringify(r)}`);
      }
      if (ancho === 360 || ancho === 1280) await u.captura(p, `varias-veces-entero-${ancho}-${ctx.nombre}`);
      await p.close();
    }
  });
});
