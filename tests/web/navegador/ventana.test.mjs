// The window at the screen's size, as a person sees it: at 1280 px it is drawn
// 2.5 times as large, the board by whole blocks of its own colours (nothing
// blurred); "Ver en grande" fills the screen and Escape leaves it; and on a 360 px
// phone at 200 % (180 px) nothing is off the left edge.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { audita } from './auditoria.mjs';
import { enCadaNavegador } from './navegadores.mjs';
import { captura } from './utiles.mjs';

const porNombre = async (p, rol, nombre) => {
  const [e] = await p.$$(`aria/${nombre}[role="${rol}"]`);
  assert.ok(e, `${rol} «${nombre}»`);
  return e;
};

// The colours of the board's screenshot that are none of its four: what smoothing would add.
async function coloresAjenos(p) {
  const png = await (await p.$('#Image1')).screenshot({ encoding: 'base64' });
  return p.evaluate(async (b64) => {
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const imagen = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const c = new OffscreenCanvas(imagen.width, imagen.height).getContext('2d');
    c.drawImage(imagen, 0, 0);
    const { data } = c.getImageData(0, 0, imagen.width, imagen.height);
    const propios = new Set(['255,255,255', '0,0,0', '0,0,255', '128,128,0']);
    const ajenos = new Set();
    // One pixel in from the edge: the screenshot's clip may cut half a device pixel.
    for (let y = 1; y < imagen.height - 1; y++)
      for (let x = 1; x < imagen.width - 1; x++) {
        const i = 4 * (y * imagen.width + x);
        const k = `${data[i]},${data[i + 1]},${data[i + 2]}`;
        if (!propios.has(k)) ajenos.add(k);
      }
    return { ancho: imagen.width, ajenos: [...ajenos].slice(0, 5) };
  }, png);
}

enCadaNavegador('La ventana a la medida de la pantalla', (ctx) => {
  test('a 1280 px, la ventana 2,5 veces mayor y el tablero sin emborronar', async () => {
    const p = await ctx.pagina({ ancho: 1280, alto: 900 });
    // The first visit's word above the window keeps its room; once read, the window takes it.
    const entendido = await p.$$('aria/Entendido[role="button"]');
    if (entendido.length) await entendido[0].click();
    await p.waitForFunction(() => document.getElementById('Form1').dataset.escala === '2.5');
    for (let i = 0; i < 3; i++) await (await porNombre(p, 'button', 'Tirar una vez')).click();
    await p.waitForFunction(() => document.getElementById('ENTiradasVer').value === '3');
    const vista = await p.evaluate(() => ({
      ventana: document.getElementById('Form1').getBoundingClientRect().width,
      tablero: document.getElementById('Image1').getBoundingClientRect().width,
      boton: document.getElementById('SBTirarVer').getBoundingClientRect().height,
      ancho: document.documentElement.scrollWidth,
    }));
    assert.equal(vista.ventana, 481 * 2.5);
    assert.equal(vista.tablero, 189 * 2.5);
    assert.ok(vista.boton >= 2.5 * 20, `botón de ${vista.boton} px`);
    assert.equal(vista.ancho, 1280, 'sin desplazamiento lateral');
    const { ancho, ajenos } = await coloresAjenos(p);
    assert.ok(ancho >= 472, `${ancho} píxeles`);
    assert.deepEqual(ajenos, [], 'solo los colores del tablero');
    assert.deepEqual(await audita(p), []);
    await captura(p, `ventana-escala-1280-${ctx.nombre}`);
    // The other pages keep the window's face at the same factor.
    await (await porNombre(p, 'tab', 'Tirar varias veces')).click();
    assert.equal(await p.evaluate(() => document.getElementById('Form1').getBoundingClientRect().width), 481 * 2.5);
    await p.close();
  });

  test('«Ver en grande» llena la pantalla, y Escape sale', async () => {
    const p = await ctx.pagina({ ancho: 800, alto: 600 });
    const boton = await porNombre(p, 'button', 'Ver en grande');
    assert.equal(await boton.evaluate((b) => b.getAttribute('aria-pressed')), 'false');
    await boton.click();
    await p.waitForFunction(() => document.fullscreenElement === document.documentElement, { timeout: 10000 });
    assert.equal(await boton.evaluate((b) => b.getAttribute('aria-pressed')), 'true');
    assert.deepEqual(await audita(p), []);
    await p.keyboard.press('Escape');
    await p.waitForFunction(() => !document.fullscreenElement, { timeout: 10000 });
    assert.equal(await boton.evaluate((b) => b.getAttribute('aria-pressed')), 'false');
    await p.close();
  });

  test('a 180 px (un teléfono de 360 px al 200 %), nada queda fuera por la izquierda', async () => {
    for (const [ancho, ratio] of [
      [180, 2],
      [360, 1],
    ]) {
      const p = await ctx.pagina({ ancho, alto: 740 / ratio, ratio });
      for (const pestana of ['Tirar de una en una', 'Tirar varias veces']) {
        await (await porNombre(p, 'tab', pestana)).click();
        const bordes = await p.evaluate(() => {
          const cajas = [...document.querySelectorAll('#Form1 *')]
            .filter((e) => e.getClientRects().length && !e.closest('.oculto'))
            .map((e) => [e.id || e.tagName, e.getBoundingClientRect()]);
          // In the document's coordinates: the page may have been scrolled sideways.
          return {
            fuera: cajas.filter(([, r]) => r.left + scrollX < -0.5).map(([n, r]) => `${n} ${r.left + scrollX}`),
            derecha: Math.max(...cajas.map(([, r]) => r.right + scrollX)),
            alcance: document.documentElement.scrollWidth,
          };
        });
        assert.deepEqual(bordes.fuera, [], `${pestana} a ${ancho} px`);
        assert.ok(bordes.derecha <= bordes.alcance + 0.5, `${pestana} a ${ancho} px: ${JSON.stringify(bordes)}`);
        assert.deepEqual(await audita(p), [], `${pestana} a ${ancho} px`);
      }
      if (ancho === 360) await captura(p, `ventana-escala-360-${ctx.nombre}`);
      await p.close();
    }
  });
});
