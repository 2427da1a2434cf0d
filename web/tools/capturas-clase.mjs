// The Clase page's pictures for docs/capturas/ and the teachers' guide: the page of
// a class of six groups of a thousand throws after "Simular los grupos", the
// projector's view of it, and a group's link opened on a phone after "Empezar".
//   node web/tools/capturas-clase.mjs CARPETA     (the site: tools/web --construir)
import path from 'node:path';
import { abreNavegador, esperaListo, sirveSitio } from '../../tests/web/navegador/navegadores.mjs';

const carpeta = path.resolve(process.argv[2] ?? 'docs/capturas');
const { servidor, direccion } = await sirveSitio();
const navegador = await abreNavegador('chromium');
const errores = [];
const pagina = async (ancho, alto, ruta = '') => {
  const p = await navegador.newPage();
  p.on('pageerror', (e) => errores.push(String(e)));
  await p.setViewport({ width: ancho, height: alto, deviceScaleFactor: 1 });
  await p.goto(direccion + ruta, { waitUntil: 'load' });
  await esperaListo(p);
  return p;
};
const guarda = async (p, nombre, opciones = {}) => {
  await p.mouse.move(0, 0);
  await p.evaluate(() => document.activeElement?.blur());
  await new Promise((r) => setTimeout(r, 300));
  const fichero = path.join(carpeta, nombre);
  await p.screenshot({ path: fichero, ...opciones });
  console.log(fichero);
};
try {
  const p = await pagina(1280, 900);
  await p.click('#PestanaClase');
  await p.evaluate(() => globalThis.lanzil.clase.listo());
  await p.click('#SBSimulaClase');
  await p.waitForFunction(() => !globalThis.lanzil.clase.ocupada() && document.querySelector('#DibujoClase svg'));
  await p.click('#SBCuandoParar');
  await p.waitForSelector('#ResultadoParada:not([hidden])');
  await guarda(p, 'navegador-clase.png', { fullPage: true });
  await p.setViewport({ width: 1280, height: 800, deviceScaleFactor: 1 });
  await p.click('#SBGrandeClase');
  await p.waitForSelector('#GrandeClase[open] #DibujoGrande svg');
  await guarda(p, 'navegador-clase-grande.png');
  const q = await pagina(360, 640, '?grupo=3&grupos=6&tiradas=1000');
  await q.click('#SBTirarSV');
  await q.waitForFunction(() => document.getElementById('ENTiradasSV').value === '1000');
  await guarda(q, 'navegador-clase-grupo-telefono.png');
  if (errores.length) throw new Error(`errores en la página: ${errores.join('; ')}`);
} finally {
  await navegador.close();
  servidor.closeAllConnections?.();
  servidor.close();
}
