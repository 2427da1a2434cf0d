// "Tirar de una en una" as a person uses it: the first ten presses with their
// figures, verdicts and needles on the board (the desktop's pixels), "Poner a
// 0", the shared generator with the batch page, and the board at 2x.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { test } from 'node:test';
import { DiezPrimeras } from './figuras.mjs';
import { enCadaNavegador } from './navegadores.mjs';
import * as u from './utiles.mjs';

const agujas = JSON.parse(fs.readFileSync(new URL('./agujas.json', import.meta.url)));

enCadaNavegador('Tirar de una en una', (ctx) => {
  test('antes de tirar: el tablero vacío y las cajas vacías', async () => {
    const p = await ctx.pagina();
    assert.deepEqual(await u.cajasVer(p), { tiradas: '', cortes: '', corta: '', estima: '' });
    const visto = await u.leeTablero(p);
    assert.deepEqual(visto, u.tableroVacio(), u.diferencias(visto, u.tableroVacio()));
    await p.close();
  });

  test('las diez primeras tiradas: cifras, veredicto y la aguja con los píxeles del escritorio', async () => {
    const p = await ctx.pagina();
    for (const [k, esperado] of DiezPrimeras.entries()) {
      await p.click('#SBTirarVer');
      const { inicio, fin, ...cajas } = esperado;
      assert.deepEqual(await u.cajasVer(p), cajas, `pulsación ${k + 1}`);
      assert.deepEqual([agujas[k].inicio, agujas[k].fin], [inicio, fin]);
      const visto = await u.leeTablero(p);
      const tablero = u.conAguja(agujas[k].pixeles);
      assert.ok(visto.join() === tablero.join(), `pulsación ${k + 1}:\n${u.diferencias(visto, tablero)}`);
    }
    // The announcement is written in the frame after the press: wait for it, then
    // say what was there.
    const anuncio = /^SI\. Número de Tiradas 10, Número de Cortes 7/;
    await p
      .waitForFunction((a) => new RegExp(a).test(document.getElementById('Anuncio').textContent), {}, anuncio.source)
      .catch(() => {});
    assert.match(await p.$eval('#Anuncio', (e) => e.textContent), anuncio);
    await u.captura(p, `una-en-una-escritorio-${ctx.nombre}`);
    await p.close();
  });

  test('"Poner a 0" tras cinco: tablero vacío, cajas vacías, y la siguiente es la sexta tirada', async () => {
    const p = await ctx.pagina();
    for (let k = 0; k < 5; k++) await p.click('#SBTirarVer');
    await p.click('#SBResetVer');
    assert.deepEqual(await u.cajasVer(p), { tiradas: '', cortes: '', corta: '', estima: '' });
    assert.deepEqual(await u.leeTablero(p), u.tableroVacio());
    // Twice in a row changes nothing.
    await p.click('#SBResetVer');
    assert.deepEqual(await u.leeTablero(p), u.tableroVacio());
    await p.click('#SBTirarVer');
    assert.deepEqual(await u.cajasVer(p), { tiradas: '1', cortes: '', corta: 'NO', estima: '' });
    assert.deepEqual(await u.leeTablero(p), u.conAguja(agujas[5].pixeles));
    await p.close();
  });

  test('"Poner a 0" antes de tirar no dibuja nada', async () => {
    const p = await ctx.pagina();
    await p.click('#SBResetVer');
    assert.deepEqual(await u.cajasVer(p), { tiradas: '', cortes: '', corta: '', estima: '' });
    assert.deepEqual(await u.leeTablero(p), u.tableroVacio());
    await p.close();
  });

  test('tres tiradas en la otra página y luego una aquí: la cuarta de la sucesión', async () => {
    const p = await ctx.pagina();
    await p.click('#PestanaVariasVeces');
    await p.type('#ETiradasRealizar', '3');
    await p.click('#SBTirarSV');
    await u.esperaFinRun(p);
    await p.click('#PestanaDeUnaEnUna');
    await p.click('#SBTirarVer');
    assert.deepEqual(await u.cajasVer(p), {
      tiradas: '1',
      cortes: '1',
      corta: 'SI',
      estima: ' 2.00000000000000E+0000',
    });
    assert.deepEqual(await u.leeTablero(p), u.conAguja(agujas[3].pixeles));
    await p.close();
  });

  test('lo que se escribe en una caja de resultados no cambia nada', async () => {
    const p = await ctx.pagina();
    await p.click('#SBTirarVer');
    await p.evaluate(() => {
      ENTiradasVer.value = '99';
    });
    await p.click('#SBTirarVer');
    assert.equal((await u.cajasVer(p)).tiradas, '2');
    await p.close();
  });

  test('a 2 píxeles del dispositivo por píxel, cada píxel del tablero es un cuadro de 2 x 2', async () => {
    const p = await ctx.pagina({ ratio: 2, ruta: '?escala=1' });
    for (let k = 0; k < 8; k++) await p.click('#SBTirarVer');
    const visto = await u.leeTablero(p);
    assert.equal(visto.length, 368);
    const esperado = u.conAguja(agujas[7].pixeles).flatMap((f) => {
      const doble = [...f].map((c) => c + c).join('');
      return [doble, doble];
    });
    assert.ok(visto.join() === esperado.join(), u.diferencias(visto, esperado));
    const css = await p.$eval('#Image1', (e) => [e.getBoundingClientRect().width, e.getBoundingClientRect().height]);
    assert.deepEqual(css, [189, 184]);
    await p.close();
  });

  // Chromium's emulated ratio changes the ratio but fires neither the media
  // query's event nor a resize, as a real zoom does; Firefox's fires them.
  test('al cambiar la escala de la pantalla, el tablero se pinta de nuevo a la nueva, con su aguja', { skip: ctx.nombre === 'chromium' && 'Chromium no avisa del cambio emulado' }, async () => {
    const p = await ctx.pagina({ ratio: 1 });
    for (let k = 0; k < 3; k++) await p.click('#SBTirarVer');
    await p.setViewport({ width: 800, height: 600, deviceScaleFactor: 3 });
    await p.waitForFunction(() => document.getElementById('Image1').width === 567, { timeout: 5000 });
    const visto = await u.leeTablero(p);
    const esperado = u.conAguja(agujas[2].pixeles).flatMap((f) => {
      const triple = [...f].map((c) => c + c + c).join('');
      return [triple, triple, triple];
    });
    assert.ok(visto.join() === esperado.join(), u.diferencias(visto, esperado));
    await p.close();
  });
});
