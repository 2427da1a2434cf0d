// The accessibility audit (axe-core) of the four pages, the help viewer and the
// about box, at a desktop's width and at a phone's: no violation at all.
// Beside it, the names a screen reader gives the controls.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { enCadaNavegador } from './navegadores.mjs';
import { audita } from './auditoria.mjs';

enCadaNavegador('Accesibilidad', (ctx) => {
  for (const [ancho, alto] of [
    [800, 600],
    [360, 740],
  ]) {
    test(`axe sin faltas en las cuatro páginas, la ayuda y el cuadro Acerca de, a ${ancho} px`, async () => {
      const p = await ctx.pagina({ ancho, alto, listo: false });
      assert.deepEqual(await audita(p), [], 'página "Tirar de una en una"');
      await p.click('#PestanaVariasVeces');
      assert.deepEqual(await audita(p), [], 'página "Tirar varias veces"');
      // Experimentos with its figures and picture, once the core has counted them.
      await p.click('#PestanaExperimentos');
      await p.waitForSelector('html[data-listo]');
      await p.$eval('#ENumeroExperimentos', (e) => (e.value = '20'));
      await p.click('#SBRepetir');
      await p.waitForSelector('#DibujoExp svg');
      assert.deepEqual(await audita(p), [], 'página "Experimentos"');
      // The laboratory with a press's figures and pictures.
      await p.click('#PestanaLaboratorio');
      await p.click('#SBTirarLab');
      await p.waitForFunction(() => document.getElementById('ENTiradasLab').value !== '');
      assert.deepEqual(await audita(p), [], 'página "Laboratorio"');
      await p.click('#Ayuda1');
      // An open menu lies over the page's controls, as any menu does: its own items are audited.
      assert.deepEqual(await audita(p, '#MainMenu1'), [], 'menú Ayuda abierto');
      await p.click('#Comofuncionaelprograma1');
      await p.waitForSelector('#VisorAyuda[open] #programa');
      assert.deepEqual(await audita(p), [], 'ayuda');
      await p.keyboard.press('Escape');
      await p.click('#Ayuda1');
      await p.click('#AcercadeLanzil1');
      assert.deepEqual(await audita(p), [], 'cuadro Acerca de');
      await p.close();
    });
  }

  // Found through the browser's accessibility tree by role and name, as a
  // screen reader finds them; only what a person can reach is there.
  const porNombre = async (p, rol, nombre) => {
    const hallados = await p.$$(`aria/${nombre}[role="${rol}"]`);
    const visibles = [];
    for (const h of hallados) {
      if (await h.evaluate((e) => e.checkVisibility())) visibles.push(h);
    }
    return visibles;
  };

  test('cada control, con el nombre que lee un lector de pantalla', async () => {
    const p = await ctx.pagina({ listo: false });
    const casos = {
      DeUnaEnUna: [
        ['tab', 'Tirar de una en una'],
        ['tab', 'Tirar varias veces'],
        ['button', 'Tirar una vez'],
        ['button', 'Poner a 0'],
        ['textbox', 'Número de Tiradas', 'solo lectura'],
        ['textbox', 'Número de Cortes', 'solo lectura'],
        ['textbox', 'Valor de PI actual', 'solo lectura'],
      ],
      VariasVeces: [
        ['button', 'Empezar'],
        ['button', 'Parar'],
        ['button', 'Poner a 0'],
        ['textbox', 'Tiradas a Realizar', 'editable'],
        ['textbox', 'Número de Tiradas', 'solo lectura'],
        ['textbox', 'Número de Cortes', 'solo lectura'],
        ['textbox', 'Valor de PI actual', 'solo lectura'],
      ],
      Experimentos: [
        ['textbox', 'Tiradas por experimento', 'editable'],
        ['textbox', 'Número de experimentos', 'editable'],
        ['button', 'Repetir experimentos'],
        ['button', 'Parar'],
      ],
    };
    for (const [pagina, controles] of Object.entries(casos)) {
      await p.click(`#Pestana${pagina}`);
      for (const [rol, nombre, modo] of controles) {
        const hallados = await porNombre(p, rol, nombre);
        assert.equal(hallados.length, 1, `${pagina}: ${rol} "${nombre}"`);
        if (modo) {
          const soloLectura = await hallados[0].evaluate((e) => e.readOnly);
          assert.equal(soloLectura, modo === 'solo lectura', `${pagina}: "${nombre}" ${modo}`);
        }
      }
    }
    // The hidden page's button is out of reach.
    assert.deepEqual(await porNombre(p, 'button', 'Tirar una vez'), []);
    await p.close();
  });
});
