// Each thing announced once, where it belongs: a page's last announcement is
// gone from the tree once another tab shows, and a refused Experimentos box is
// read by its alert alone.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { audita } from './auditoria.mjs';
import { enCadaNavegador } from './navegadores.mjs';
import * as u from './utiles.mjs';

const anuncio = (p) => p.$eval('#Anuncio', (e) => e.textContent);

enCadaNavegador('Cada anuncio, una vez', (ctx) => {
  test('el anuncio de una tirada no sigue en la otra pestaña; el error de Experimentos se lee solo en su alerta', async () => {
    const p = await ctx.pagina();
    for (let k = 0; k < 3; k++) await p.click('#SBTirarVer');
    await p.waitForFunction(() => /^SI|^NO/.test(document.getElementById('Anuncio').textContent), { polling: 20, timeout: 5000 });
    await p.click('#PestanaVariasVeces');
    await u.tras2Cuadros(p);
    assert.equal(await anuncio(p), '');
    await p.click('#PestanaExperimentos');
    await p.evaluate(() => globalThis.lanzil.experimentos.listo());
    await p.$eval('#ETiradasExperimento', (e) => (e.value = ''));
    await p.type('#ETiradasExperimento', '1.000');
    await p.focus('#SBRepetir');
    await p.keyboard.press('Enter');
    await p.waitForFunction(() => !document.getElementById('ErrorExp').hidden, { polling: 20, timeout: 5000 });
    await u.tras2Cuadros(p);
    const alerta = await p.$eval('#ErrorExp', (e) => [e.getAttribute('role'), e.textContent]);
    assert.equal(alerta[0], 'alert');
    assert.match(alerta[1], /1\.000/);
    assert.doesNotMatch(await anuncio(p), /1\.000/);
    assert.deepEqual(await audita(p), []);
    await p.close();
  });
});
