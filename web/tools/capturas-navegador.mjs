// The browser edition's pictures for docs/capturas/: the built site served on
// 127.0.0.1 and shown in headless Chromium through the browser tests' harness
// (its fixed fonts and profile), each page after a few throws, the window's
// element alone, at twice the pixels so that it stays sharp when shown smaller;
// the Experimentos page, wider, at its own pixels.
//   node web/tools/capturas-navegador.mjs CARPETA     (the site: tools/web --construir)
import path from 'node:path';
import { abreNavegador, sirveSitio } from '../../tests/web/navegador/navegadores.mjs';

const carpeta = path.resolve(process.argv[2] ?? 'docs/capturas');
const { servidor, direccion } = await sirveSitio();
const navegador = await abreNavegador('chromium');
try {
  const p = await navegador.newPage();
  const errores = [];
  p.on('pageerror', (e) => errores.push(String(e)));
  await p.setViewport({ width: 800, height: 600, deviceScaleFactor: 2 });
  await p.goto(direccion, { waitUntil: 'load' });
  await p.waitForFunction(
    () => document.documentElement.hasAttribute('data-listo') || document.documentElement.hasAttribute('data-error'),
  );
  const error = await p.evaluate(() => document.documentElement.getAttribute('data-error'));
  if (error !== null) throw new Error(`la página no arranca: ${error} ${errores.join('; ')}`);

  const guarda = async (nombre) => {
    // No pointer over a control and no focus: no hover, caret or focus ring.
    await p.mouse.move(0, 0);
    await p.evaluate(() => document.activeElement?.blur());
    await new Promise((r) => setTimeout(r, 300));
    const fichero = path.join(carpeta, nombre);
    await (await p.$('#Form1')).screenshot({ path: fichero });
    console.log(fichero);
  };

  // "Tirar de una en una" after a dozen throws, as the window's picture.
  for (let i = 0; i < 12; i++) await p.click('#SBTirarVer');
  await p.waitForFunction(() => document.querySelector('#ENTiradasVer').value === '12');
  await guarda('navegador-una-en-una.png');

  // "Tirar varias veces" after a whole run of a million throws.
  await p.click('#PestanaVariasVeces');
  await p.click('#ETiradasRealizar', { clickCount: 3 });
  await p.keyboard.type('1000000');
  await p.click('#SBTirarSV');
  await p.waitForFunction(() => document.querySelector('#ENTiradasSV').value === '1000000', { timeout: 120000 });
  await guarda('navegador-varias-veces.png');

  // "Experimentos": a histogram and a curve, at a desktop's width and at a phone's.
  const repite = async (n, b) => {
    await p.evaluate(
      (n, b) => {
        document.getElementById('ETiradasExperimento').value = n;
        document.getElementById('ENumeroExperimentos').value = b;
        document.getElementById('LineasExp').textContent = '';
        document.getElementById('SBRepetir').click();
      },
      String(n),
      String(b),
    );
    await p.waitForFunction(() => document.getElementById('LineasExp').textContent !== '', { timeout: 120000 });
  };
  for (const [ancho, alto, sufijo] of [
    [1280, 900, ''],
    [360, 740, '-telefono'],
  ]) {
    await p.setViewport({ width: ancho, height: alto, deviceScaleFactor: 1 });
    await p.click('#PestanaExperimentos');
    await repite(100000, 1000);
    await guarda(`navegador-experimentos-histograma${sufijo}.png`);
    await repite(2147483647, 1);
    await guarda(`navegador-experimentos-curva${sufijo}.png`);
  }
  if (errores.length) throw new Error(`errores en la página: ${errores.join('; ')}`);
} finally {
  await navegador.close();
  servidor.close();
}
