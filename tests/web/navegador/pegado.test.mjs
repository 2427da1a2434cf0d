// A pasted giant (10 MB of digits) in the boxes a person types into: each box
// keeps what the window's boxes keep (32767 characters), the page's sentence
// quotes the text's first 40 characters and an ellipsis, in the alert and in
// what is announced, and the count box of "Tirar varias veces" still makes the
// one throw that the window makes of a text that is no count.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { audita } from './auditoria.mjs';
import { enCadaNavegador } from './navegadores.mjs';
import { esperaFinRun } from './utiles.mjs';

const Tope = 32767;
const Largo = 10 << 20;
const Cita = `«${'9'.repeat(40)}…»`;

const porNombre = async (p, rol, nombre) => {
  const [e] = await p.$$(`aria/${nombre}[role="${rol}"]`);
  assert.ok(e, `${rol} «${nombre}»`);
  return e;
};

// Pastes the giant over what the box held, as the editor inserts a paste.
async function pega(p, nombre) {
  const caja = await porNombre(p, 'textbox', nombre);
  await caja.click();
  await caja.evaluate((e, largo) => {
    e.select();
    document.execCommand('insertText', false, '9'.repeat(largo));
  }, Largo);
  return caja;
}

// The alert's text and what the live region says, once the sentence is there.
async function frase(p, alerta) {
  await p.waitForFunction((id) => !document.getElementById(id).hidden, { timeout: 30000 }, alerta);
  await p.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  return p.evaluate((id) => ({ alerta: document.getElementById(id).textContent, anuncio: document.getElementById('Anuncio').textContent }), alerta);
}

const comprueba = (vista, principio) => {
  assert.ok(vista.alerta.startsWith(principio), vista.alerta.slice(0, 200));
  assert.ok(vista.alerta.endsWith(Cita), vista.alerta.slice(0, 200));
  assert.ok(vista.alerta.length < 200, `${vista.alerta.length} caracteres en la alerta`);
  assert.ok(vista.anuncio.length < 200, `${vista.anuncio.length} caracteres anunciados`);
};

enCadaNavegador('Un texto gigante pegado en una caja', (ctx) => {
  test('Experimentos, Laboratorio y Clase lo rechazan con una frase corta', async () => {
    const p = await ctx.pagina();
    await (await porNombre(p, 'tab', 'Experimentos')).click();
    const caja = await pega(p, 'Tiradas por experimento');
    assert.equal(await caja.evaluate((e) => e.value.length), Tope);
    await (await porNombre(p, 'button', 'Repetir experimentos')).click();
    comprueba(await frase(p, 'ErrorExp'), 'El número de tiradas debe estar entre 1 y 2147483647: «');
    assert.deepEqual(await audita(p, '#Experimentos'), []);

    await (await porNombre(p, 'tab', 'Laboratorio')).click();
    await p.evaluate(() => globalThis.lanzil.laboratorio.listo());
    await pega(p, 'Longitud de la aguja');
    await (await porNombre(p, 'button', 'Tirar agujas')).click();
    comprueba(await frase(p, 'ErrorLab'), 'La longitud de la aguja debe estar entre 0,001 y 1000000: «');

    await (await porNombre(p, 'tab', 'Clase')).click();
    await p.evaluate(() => globalThis.lanzil.clase.listo());
    await pega(p, 'Número de grupos');
    await (await porNombre(p, 'button', 'Preparar los grupos')).click();
    comprueba(await frase(p, 'ErrorClase'), 'El número de grupos debe estar entre 1 y ');
    await p.close();
  });

  test('la caja de «Tirar varias veces» guarda lo que la ventana, y hace una tirada', async () => {
    const p = await ctx.pagina();
    await (await porNombre(p, 'tab', 'Tirar varias veces')).click();
    const caja = await pega(p, 'Tiradas a Realizar');
    assert.equal(await caja.evaluate((e) => e.value.length), Tope);
    await (await porNombre(p, 'button', 'Empezar')).click();
    await p.waitForFunction(() => document.getElementById('ENTiradasSV').value === '1', { timeout: 30000 });
    await esperaFinRun(p);
    const leido = await p.evaluate(() => document.getElementById('LeidoSV').textContent);
    assert.ok(leido.length < 200, leido.slice(0, 200));
    await p.close();
  });

  test('un parámetro gigante en la dirección, citado corto en su aviso', async () => {
    const p = await ctx.pagina({ ruta: `?obreros=${'9'.repeat(100000)}` });
    const aviso = await p.$eval('#AvisoDireccion', (e) => e.textContent);
    assert.ok(aviso.startsWith(`El parámetro «obreros=${'9'.repeat(40)}…» de la dirección no vale`), aviso.slice(0, 200));
    assert.ok(aviso.length < 200, `${aviso.length} caracteres`);
    await p.close();
  });
});
