// The count box of "Tirar varias veces" tells what it read: each text that is
// no plain count still makes the window's one throw, and a line beside the box
// (a status a screen reader hears) says why.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { audita } from './auditoria.mjs';
import { enCadaNavegador } from './navegadores.mjs';
import * as u from './utiles.mjs';

const Una = ': se hace 1 tirada.';
const Lecturas = [
  ['1.000', 'Un número con punto o coma no vale (solo cifras, sin separar los miles)' + Una],
  ['1,000', 'Un número con punto o coma no vale (solo cifras, sin separar los miles)' + Una],
  ['3.5', 'Un número con punto o coma no vale (solo cifras, sin separar los miles)' + Una],
  ['12 ', 'Sobra un espacio tras las cifras' + Una],
  ['1e30', 'Un número con exponente no vale' + Una],
  ['2147483648', 'El número pasa de 2147483647, el mayor que se lee' + Una],
  ['١٢٣', 'Solo se leen las cifras 0 a 9' + Una],
  ['１２３', 'Solo se leen las cifras 0 a 9' + Una],
  ['', 'La caja está en blanco' + Una],
  ['0', 'Se lee 0, menos de 1' + Una],
];

// The box emptied as a person does it: click, select all, delete.
const vacia = async (p) => {
  await p.click('#ETiradasRealizar');
  await p.keyboard.down('Control');
  await p.keyboard.press('a');
  await p.keyboard.up('Control');
  await p.keyboard.press('Backspace');
};
// Typed as a keyboard would, one character at a time (any script's digits too).
const escribe = async (p, texto) => {
  for (const c of texto) await p.keyboard.sendCharacter(c);
};

enCadaNavegador('La caja de la cuenta dice lo que leyó', (ctx) => {
  test('cada texto que no es una cuenta hace una tirada, y la línea junto a la caja dice por qué', async () => {
    const p = await ctx.pagina();
    await p.click('#PestanaVariasVeces');
    let hechas = 0;
    for (const [texto, linea] of Lecturas) {
      await vacia(p);
      await escribe(p, texto);
      assert.equal(await p.$eval('#LeidoSV', (e) => e.textContent), '', 'escribir borra la línea de antes');
      await p.click('#SBTirarSV');
      await u.esperaFinRun(p);
      await u.tras2Cuadros(p);
      hechas += 1;
      const { cuenta, tiradas } = await u.cajasSV(p);
      assert.deepEqual([cuenta, tiradas], ['1', String(hechas)], JSON.stringify(texto));
      const leido = await p.$eval('#LeidoSV', (e) => ({
        texto: e.textContent,
        rol: e.getAttribute('role'),
        visible: e.checkVisibility() && e.getBoundingClientRect().width > 20,
      }));
      assert.deepEqual(leido, { texto: linea, rol: 'status', visible: true }, JSON.stringify(texto));
      if (texto === '1.000') {
        assert.deepEqual(await audita(p), []);
        await u.captura(p, `cuenta-leida-800-${ctx.nombre}`);
      }
    }
    // A plain count says nothing; one with blanks before it says what it read.
    for (const [texto, linea, n] of [['25', '', 25], ['  7', 'Se lee 7.', 7]]) {
      await vacia(p);
      await escribe(p, texto);
      await p.click('#SBTirarSV');
      await u.esperaFinRun(p);
      hechas += n;
      assert.equal(await p.$eval('#LeidoSV', (e) => e.textContent), linea);
    }
    await u.tras2Cuadros(p);
    assert.equal((await u.cajasSV(p)).tiradas, String(hechas));
    await p.close();
  });

  test('en un teléfono de 360 px la línea se ve entera', async () => {
    const p = await ctx.pagina({ ancho: 360, alto: 740 });
    await p.click('#PestanaVariasVeces');
    await vacia(p);
    await escribe(p, '1.000');
    await p.click('#SBTirarSV');
    await u.esperaFinRun(p);
    const r = await p.$eval('#LeidoSV', (e) => {
      const b = e.getBoundingClientRect();
      return { izquierda: b.left, derecha: b.right, ancho: innerWidth, texto: e.textContent };
    });
    assert.ok(r.izquierda >= 0 && r.derecha <= r.ancho && r.texto, JSON.stringify(r));
    assert.deepEqual(await audita(p), []);
    await u.captura(p, `cuenta-leida-360-${ctx.nombre}`);
    await p.close();
  });
});
