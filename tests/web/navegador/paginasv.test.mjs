// "Tirar varias veces" as a person uses it: the count box's texts, runs from
// start-up, "Parar" and "Poner a 0" during a long run, a nested "Empezar",
// single throws taking their draws between the run's, Enter in the count box.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Runs, TextosCuenta } from './figuras.mjs';
import { enCadaNavegador, esperaListo } from './navegadores.mjs';
import { cortesEntre } from './nucleo.mjs';
import * as u from './utiles.mjs';

async function paginaSV(ctx, opciones) {
  const p = await ctx.pagina(opciones);
  await p.click('#PestanaVariasVeces');
  return p;
}

async function escribeCuenta(p, texto) {
  await p.click('#ETiradasRealizar');
  await p.keyboard.down('Control');
  await p.keyboard.press('a');
  await p.keyboard.up('Control');
  await p.keyboard.press('Backspace');
  if (texto) await p.type('#ETiradasRealizar', texto);
}

const numero = (t) => (t === '' ? 0 : Number(t));
const enMarcha = (p) => p.evaluate(() => globalThis.lanzil.paginaSV.enMarcha());

// A long run under way: its count, and the throw box already moving.
async function runLargo(p) {
  await escribeCuenta(p, '2147483647');
  await p.click('#SBTirarSV');
  await p.waitForFunction(() => Number(ENTiradasSV.value) > 1000000, { polling: 10 });
}

enCadaNavegador('Tirar varias veces', (ctx) => {
  test('los textos de la caja de la cuenta: lo que muestra tras "Empezar" y las tiradas hechas', async () => {
    const p = await paginaSV(ctx);
    for (const [texto, caja, tiradas] of TextosCuenta) {
      await p.click('#SBResetSV');
      await escribeCuenta(p, texto);
      await p.click('#SBTirarSV');
      await u.esperaFinRun(p);
      await u.tras2Cuadros(p);
      const { cuenta, tiradas: hechas } = await u.cajasSV(p);
      assert.deepEqual([cuenta, hechas], [caja, String(tiradas)], `texto ${JSON.stringify(texto)}`);
    }
    await p.close();
  });

  for (const run of Runs) {
    test(`una serie de ${run.cuenta} desde el arranque`, async () => {
      const p = await paginaSV(ctx);
      await escribeCuenta(p, String(run.cuenta));
      await p.click('#SBTirarSV');
      await u.esperaFinRun(p);
      await u.tras2Cuadros(p);
      assert.deepEqual(await u.cajasSV(p), {
        cuenta: String(run.cuenta),
        tiradas: run.tiradas,
        cortes: run.cortes,
        estima: run.estima,
      });
      const anuncio = new RegExp(`Número de Tiradas ${run.tiradas}, Número de Cortes ${run.cortes}`);
      await p
        .waitForFunction((a) => new RegExp(a).test(document.getElementById('Anuncio').textContent), {}, anuncio.source)
        .catch(() => {});
      assert.match(await p.$eval('#Anuncio', (e) => e.textContent), anuncio);
      if (run.cuenta === 1000000) await u.captura(p, `varias-veces-escritorio-${ctx.nombre}`);
      await p.close();
    });
  }

  test('"Parar" detiene una serie larga, y "Poner a 0" deja la caja de la cuenta como estaba', async () => {
    const p = await paginaSV(ctx);
    await runLargo(p);
    await p.click('#SBPararSV');
    await u.esperaFinRun(p, 5000);
    await u.tras2Cuadros(p);
    const parada = await u.cajasSV(p);
    const T = numero(parada.tiradas);
    assert.ok(T > 1000000 && T < 2147483647, `${T} tiradas`);
    // The figures stay put, and are those of the first T throws.
    await u.espera(200);
    assert.deepEqual(await u.cajasSV(p), parada);
    assert.equal(numero(parada.cortes), await cortesEntre(0, T));
    await p.click('#SBResetSV');
    assert.deepEqual(await u.cajasSV(p), { cuenta: '2147483647', tiradas: '', cortes: '', estima: '' });
    // The next run goes on from where the stopped one ended.
    await escribeCuenta(p, '1000');
    await p.click('#SBTirarSV');
    await u.esperaFinRun(p);
    await u.tras2Cuadros(p);
    const siguiente = await u.cajasSV(p);
    assert.equal(siguiente.tiradas, '1000');
    assert.equal(numero(siguiente.cortes), await cortesEntre(T, 1000));
    await p.close();
  });

  test('"Poner a 0" durante una serie: las cuentas empiezan de nuevo y la serie sigue', async () => {
    const p = await paginaSV(ctx);
    await runLargo(p);
    await p.click('#SBResetSV');
    const tras = await p.evaluate(() => globalThis.lanzil.motor.tiradasSacadas());
    await p.waitForFunction((n) => globalThis.lanzil.motor.tiradasSacadas() > n, { polling: 10 }, tras + 1000000);
    assert.ok(await enMarcha(p), 'la serie sigue');
    await p.click('#SBPararSV');
    await u.esperaFinRun(p, 5000);
    await u.tras2Cuadros(p);
    // The boxes count the last throws of the run only, those after the reset.
    const S = await p.evaluate(() => globalThis.lanzil.motor.tiradasSacadas());
    const { tiradas, cortes } = await u.cajasSV(p);
    const T = numero(tiradas);
    assert.ok(T > 1000000 && T < S, `${T} de ${S}`);
    assert.equal(numero(cortes), await cortesEntre(S - T, T));
    await p.close();
  });

  test('"Empezar" durante una serie: la serie anidada hace su cuenta y la de fuera sigue; "Parar" las acaba', async () => {
    const p = await paginaSV(ctx);
    await runLargo(p);
    await escribeCuenta(p, ' 1000');
    await p.click('#SBTirarSV');
    assert.equal(await p.$eval('#ETiradasRealizar', (e) => e.value), '1000');
    const tras = numero((await u.cajasSV(p)).tiradas);
    await p.waitForFunction((n) => Number(ENTiradasSV.value) > n, { polling: 10 }, tras + 1000000);
    assert.ok(await enMarcha(p), 'la de fuera sigue tras la anidada');
    await p.click('#SBPararSV');
    await u.esperaFinRun(p, 5000);
    await u.tras2Cuadros(p);
    const { tiradas, cortes } = await u.cajasSV(p);
    assert.equal(numero(cortes), await cortesEntre(0, numero(tiradas)));
    await p.close();
  });

  test('la cuenta más alta: una serie de 2147483647 entera, y después ninguna tirada más', async () => {
    const p = await paginaSV(ctx);
    await escribeCuenta(p, '2147483647');
    await p.click('#SBTirarSV');
    await u.esperaFinRun(p, 120000);
    await u.tras2Cuadros(p);
    const entera = await u.cajasSV(p);
    assert.equal(entera.tiradas, '2147483647');
    assert.equal(numero(entera.cortes), await cortesEntre(0, 2147483647));
    // The tally is at its top: a run makes no throw and no figure wraps.
    await escribeCuenta(p, '5');
    await p.click('#SBTirarSV');
    await u.esperaFinRun(p);
    await u.tras2Cuadros(p);
    assert.deepEqual(await u.cajasSV(p), { ...entera, cuenta: '5' });
    await p.close();
  });

  test('un doble clic en "Empezar" con la cuenta 5 hace 10 tiradas', async () => {
    const p = await paginaSV(ctx);
    await escribeCuenta(p, '5');
    await p.click('#SBTirarSV', { count: 2 });
    await u.esperaFinRun(p);
    await u.tras2Cuadros(p);
    assert.deepEqual(await u.cajasSV(p), {
      cuenta: '5',
      tiradas: '10',
      cortes: '7',
      estima: ' 2.85714285714130E+0000',
    });
    await p.close();
  });

  test('diez tiradas sueltas y luego una serie de 1000: la serie hace las tiradas 11 a 1010', async () => {
    const p = await ctx.pagina();
    for (let k = 0; k < 10; k++) await p.click('#SBTirarVer');
    await p.click('#PestanaVariasVeces');
    await escribeCuenta(p, '1000');
    await p.click('#SBTirarSV');
    await u.esperaFinRun(p);
    await u.tras2Cuadros(p);
    const { tiradas, cortes } = await u.cajasSV(p);
    assert.equal(tiradas, '1000');
    assert.equal(numero(cortes), await cortesEntre(10, 1000));
    await p.close();
  });

  test('una tirada suelta durante una serie toma dos sorteos entre los de la serie', async () => {
    const p = await paginaSV(ctx);
    await runLargo(p);
    await p.click('#PestanaDeUnaEnUna');
    await p.click('#SBTirarVer');
    const k = await p.evaluate(() => globalThis.lanzil.paginaVer.estado.sacadasAntes);
    const suelta = await u.cajasVer(p);
    await p.click('#PestanaVariasVeces');
    await p.waitForFunction((n) => Number(ENTiradasSV.value) > n + 1000000, { polling: 10 }, k);
    await p.click('#SBPararSV');
    await u.esperaFinRun(p, 5000);
    await u.tras2Cuadros(p);
    const { tiradas, cortes } = await u.cajasSV(p);
    const T = numero(tiradas);
    // The run's throws are 1..k and k+2..T+1; throw k+1 is the single one.
    assert.ok(k > 1000000 && k < T, `la suelta en ${k}, la serie de ${T}`);
    assert.equal(numero(cortes), (await cortesEntre(0, k)) + (await cortesEntre(k + 1, T - k)));
    assert.equal(suelta.corta, (await cortesEntre(k, 1)) === 1 ? 'SI' : 'NO');
    assert.deepEqual([suelta.tiradas, suelta.cortes.length > 0], ['1', suelta.corta === 'SI']);
    await p.close();
  });

  test('sin trabajador (su fichero no llega), la página cuenta por sí misma las mismas cifras', async () => {
    // A context of its own: no service worker of another test answers for the file.
    const contexto = await ctx.navegador.createBrowserContext();
    const p = await contexto.newPage();
    await p.setRequestInterception(true);
    p.on('request', (r) => (r.url().endsWith('/trabajador.js') ? r.abort() : r.continue()).catch(() => {}));
    await p.goto(ctx.direccion, { waitUntil: 'load' });
    await esperaListo(p);
    await p.click('#PestanaVariasVeces');
    await escribeCuenta(p, '1000000');
    await p.click('#SBTirarSV');
    await u.esperaFinRun(p);
    await u.tras2Cuadros(p);
    const { tiradas, cortes, estima } = await u.cajasSV(p);
    assert.deepEqual([tiradas, cortes, estima], ['1000000', '636823', ' 3.14059008546974E+0000']);
    assert.ok(await p.evaluate(() => globalThis.lanzil.motor.tramosAqui()) > 0, 'contados en la página');
    await contexto.close();
  });

  test('solo con el teclado: Intro en la caja de la cuenta empieza, Espacio e Intro pulsan los botones', async () => {
    const p = await ctx.pagina();
    // Page one: the button by Tab, then Enter and Space.
    await p.keyboard.press('Tab');
    assert.equal(await p.evaluate(() => document.activeElement.id), 'SBTirarVer');
    await p.keyboard.press('Enter');
    await p.keyboard.press(' ');
    assert.equal((await u.cajasVer(p)).tiradas, '2');
    await p.keyboard.press('Tab');
    await p.keyboard.press('Enter');
    assert.deepEqual(await u.cajasVer(p), { tiradas: '', cortes: '', corta: '', estima: '' });
    // Page two, from its tab.
    await p.focus('#PestanaDeUnaEnUna');
    await p.keyboard.press('ArrowRight');
    await p.keyboard.press('Tab');
    assert.equal(await p.evaluate(() => document.activeElement.id), 'ETiradasRealizar');
    await p.keyboard.type('100');
    await p.keyboard.press('Enter');
    await u.esperaFinRun(p);
    await u.tras2Cuadros(p);
    assert.equal((await u.cajasSV(p)).tiradas, '100');
    await p.keyboard.press('Tab');
    assert.equal(await p.evaluate(() => document.activeElement.id), 'SBTirarSV');
    await p.keyboard.press(' ');
    await u.esperaFinRun(p);
    await u.tras2Cuadros(p);
    assert.equal((await u.cajasSV(p)).tiradas, '200');
    await p.keyboard.press('Tab');
    await p.keyboard.press('Tab');
    assert.equal(await p.evaluate(() => document.activeElement.id), 'SBResetSV');
    await p.keyboard.press('Enter');
    assert.deepEqual(await u.cajasSV(p), { cuenta: '100', tiradas: '', cortes: '', estima: '' });
    await p.close();
  });
});
