// "Salir": the tab closes where the browser lets a page close it, and
// otherwise the page says the program has ended.
async function esperaFin(p, timeout) {
  const cerrada = new Promise((r) => p.once('close', r));
  await Promise.race([cerrada, p.waitForSelector('.terminado', { timeout }).catch((e) => (p.isClosed() ? null : Promise.reject(e)))]);
  if (!p.isClosed()) assert.match(await p.$eval('.terminado', (e) => e.textContent), /Lanzil ha terminado/);
}

// The menu's commands as a person uses them: the help topics, the about box
// (its texts, links, keys, its place, the run it holds) and "Salir".
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { enCadaNavegador } from './navegadores.mjs';
import * as u from './utiles.mjs';

async function eligeMenu(p, menu, item) {
  await p.click(`#${menu}`);
  await p.click(`#${item}`);
}

const abierto = (p, id) => p.$eval(`#${id}`, (d) => d.open);
const foco = (p) => p.evaluate(() => document.activeElement.id);

enCadaNavegador('Menú, ayuda y Acerca de', (ctx) => {
  test('cada tema de la ayuda se abre con su título arriba; Esc cierra y devuelve el foco', async () => {
    const p = await ctx.pagina();
    for (const [item, tema, titulo] of [
      ['Unpocodehistoria1', 'historia', 'Un poco de historia'],
      ['Comofuncionaelprograma1', 'navegador', 'Cómo funciona el programa en el navegador'],
    ]) {
      await p.focus('#SBTirarVer');
      await eligeMenu(p, 'Ayuda1', item);
      await p.waitForSelector(`#VisorAyuda[open] #${tema}`);
      const { texto, arriba } = await p.$eval(`#${tema}`, (h) => {
        const caja = document.getElementById('TextoAyuda');
        return { texto: h.textContent, arriba: h.getBoundingClientRect().top - caja.getBoundingClientRect().top };
      });
      assert.equal(texto, titulo);
      assert.ok(Math.abs(arriba) <= 8, `${tema}: ${arriba} px del borde de arriba`);
      // The pages stay usable meanwhile.
      await p.click('#SBTirarVer');
      assert.equal(await abierto(p, 'VisorAyuda'), true);
      await p.focus('#TextoAyuda');
      await p.keyboard.press('Escape');
      assert.equal(await abierto(p, 'VisorAyuda'), false);
      assert.equal(await foco(p), 'SBTirarVer');
    }
    await p.close();
  });

  test('Acerca de: sus textos, sus dos enlaces, el foco en OK; Esc no cierra, Intro sí', async () => {
    const p = await ctx.pagina();
    await eligeMenu(p, 'Ayuda1', 'AcercadeLanzil1');
    assert.equal(await abierto(p, 'AboutBox'), true);
    assert.equal(await foco(p), 'OKButton');
    const textos = await p.$eval('#AboutBox', (d) => ({
      titulo: d.querySelector('#TituloAcerca').textContent,
      nombre: ProductName.textContent,
      autor: Copyright.textContent,
      comentario: Comments.textContent,
      correo: [Mailit1.textContent, Mailit1.getAttribute('href'), Mailit1.title],
      web: [KURL1.textContent, KURL1.getAttribute('href'), KURL1.title],
      manos: [getComputedStyle(Mailit1).cursor, getComputedStyle(KURL1).cursor],
      azul: [getComputedStyle(Mailit1).color, getComputedStyle(KURL1).color],
    }));
    assert.deepEqual(textos, {
      titulo: 'Acerca de ',
      nombre: 'Lanzil',
      autor: '(c) 1998 Morvasta',
      comentario: 'Morvasta',
      correo: ['lanzil@example.com', 'mailto:lanzil@example.com', ''],
      web: ['http://www.example.org/morvasta', 'http://www.example.org/morvasta', 'Pulsa para ir a Morvasta'],
      manos: ['pointer', 'pointer'],
      azul: ['rgb(0, 0, 255)', 'rgb(0, 0, 255)'],
    });
    // The rest of the page is out of reach while the box is up.
    for (let k = 0; k < 4; k++) {
      await p.keyboard.press('Tab');
      assert.ok(await p.evaluate(() => AboutBox.contains(document.activeElement)), `Tab ${k + 1}`);
    }
    await p.focus('#OKButton');
    await p.keyboard.press('Escape');
    assert.equal(await abierto(p, 'AboutBox'), true, 'Esc la deja abierta');
    await p.keyboard.press('Enter');
    assert.equal(await abierto(p, 'AboutBox'), false);
    assert.equal(await p.$eval('#AboutBox', (d) => d.returnValue), '1');
    // Again, with Space on OK; then with its close box.
    await eligeMenu(p, 'Ayuda1', 'AcercadeLanzil1');
    await p.keyboard.press(' ');
    assert.equal(await abierto(p, 'AboutBox'), false);
    await eligeMenu(p, 'Ayuda1', 'AcercadeLanzil1');
    await p.click('#AboutBox .cierra');
    assert.equal(await p.$eval('#AboutBox', (d) => d.returnValue), '2');
    await p.close();
  });

  test('Acerca de vuelve donde se dejó, no al centro', async () => {
    const p = await ctx.pagina({ ancho: 900, alto: 700 });
    await eligeMenu(p, 'Ayuda1', 'AcercadeLanzil1');
    const sitio = () => p.$eval('#AboutBox', (d) => [Math.round(d.getBoundingClientRect().left), Math.round(d.getBoundingClientRect().top)]);
    const [x0, y0] = await sitio();
    const barra = await p.$eval('#TituloAcerca', (e) => {
      const r = e.getBoundingClientRect();
      return [r.left + 20, r.top + 8];
    });
    await p.mouse.move(barra[0], barra[1]);
    await p.mouse.down();
    await p.mouse.move(barra[0] - 100, barra[1] - 60, { steps: 4 });
    await p.mouse.up();
    assert.deepEqual(await sitio(), [x0 - 100, y0 - 60]);
    await p.keyboard.press('Enter');
    await eligeMenu(p, 'Ayuda1', 'AcercadeLanzil1');
    assert.deepEqual(await sitio(), [x0 - 100, y0 - 60]);
    await p.close();
  });

  test('Acerca de detiene una serie mientras está abierta; al cerrarla, la serie sigue', async () => {
    const p = await ctx.pagina();
    await p.click('#PestanaVariasVeces');
    await p.type('#ETiradasRealizar', '2147483647');
    await p.click('#SBTirarSV');
    await p.waitForFunction(() => Number(ENTiradasSV.value) > 1000000, { polling: 10 });
    await eligeMenu(p, 'Ayuda1', 'AcercadeLanzil1');
    await u.espera(100);
    const quieta = await p.evaluate(() => globalThis.lanzil.motor.tiradasSacadas());
    await u.espera(300);
    assert.equal(await p.evaluate(() => globalThis.lanzil.motor.tiradasSacadas()), quieta);
    await p.keyboard.press('Enter');
    await p.waitForFunction((n) => globalThis.lanzil.motor.tiradasSacadas() > n, { polling: 10 }, quieta);
    await p.click('#SBPararSV');
    await u.esperaFinRun(p, 5000);
    await p.close();
  });

  test('"Salir" durante una serie: la página sigue hasta que la serie acaba; luego el programa termina', async () => {
    const p = await ctx.pagina();
    await p.click('#PestanaVariasVeces');
    await p.type('#ETiradasRealizar', '2147483647');
    await p.click('#SBTirarSV');
    await p.waitForFunction(() => Number(ENTiradasSV.value) > 1000000, { polling: 10 });
    await eligeMenu(p, 'Archivo1', 'Salir1');
    await u.espera(200);
    assert.ok(await p.$('#SBPararSV'), 'la ventana sigue');
    const antes = Number(await p.$eval('#ENTiradasSV', (e) => e.value));
    await p.waitForFunction((n) => Number(ENTiradasSV.value) > n, { polling: 10 }, antes);
    await p.click('#SBPararSV');
    await esperaFin(p, 5000);
    if (!p.isClosed()) await p.close();
  });

  test('"Salir" sin series en marcha termina en el acto', async () => {
    const p = await ctx.pagina();
    await p.keyboard.down('Alt');
    await p.keyboard.press('a');
    await p.keyboard.up('Alt');
    const fin = esperaFin(p, 2000);
    await p.keyboard.press('s').catch(() => {});
    await fin;
    if (!p.isClosed()) await p.close();
  });
});
