// The experiment core in the browsers themselves: nucleo.js and both of its
// modules, loaded by a page of the site and by a module worker, give the
// desktop's throws, crossings and texts in Chromium and in Firefox ESR alike.
// (tests/web/nucleo/ checks the whole interface under node.)
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { enCadaNavegador } from './navegadores.mjs';

// The first ten presses of "Tirar una vez" on the board of the design
// (189 x 184): verdict, estimate box ("" while empty), end points.
const DiezPrimeras = [
  ['NO', '', 94, 60, 156, 72],
  ['SI', ' 4.00000000000000E+0000', 94, 115, 112, 176],
  ['SI', ' 3.00000000000000E+0000', 94, 77, 64, 21],
  ['SI', ' 2.66666666666788E+0000', 94, 80, 127, 134],
  ['NO', ' 3.33333333333212E+0000', 94, 83, 37, 111],
  ['NO', ' 4.00000000000000E+0000', 94, 65, 31, 75],
  ['SI', ' 3.50000000000000E+0000', 94, 64, 128, 11],
  ['SI', ' 3.20000000000073E+0000', 94, 63, 77, 124],
  ['SI', ' 3.00000000000000E+0000', 94, 118, 51, 165],
  ['SI', ' 2.85714285714130E+0000', 94, 109, 64, 165],
];

// Run in the page: what each module gives, as plain data.
async function enLaPagina() {
  const { cargaNucleo, compilaNucleo, urlNucleo, haySimd, Caminos } = await import('/nucleo/nucleo.js');
  const resultado = { haySimd: haySimd(), modulos: {} };
  for (const simd of [true, false]) {
    const modulo = await compilaNucleo({ url: urlNucleo({ simd }) });
    const n = await cargaNucleo({ modulo });
    let pagina = { semilla: 0, tiradas: 0, cortes: 0 };
    const diez = [];
    for (let i = 0; i < 10; ++i) {
      const { pagina: nueva, tirada } = n.tiraVer(pagina, 189, 184);
      pagina = nueva;
      diez.push([
        tirada.corta ? 'SI' : 'NO',
        pagina.cortes > 0 ? n.textoEstimaPi(pagina.tiradas, pagina.cortes) : '',
        tirada.inicio.x,
        tirada.inicio.y,
        tirada.fin.x,
        tirada.fin.y,
      ]);
    }
    const cortes = {};
    for (const [nombre, camino] of Object.entries(Caminos))
      if (n.hayCamino(camino)) cortes[nombre] = n.cuentaCortes(0, 1000000, camino).cortes;
    let mensaje = '';
    try {
      n.leeEntero('12ñ€');
    } catch (e) {
      mensaje = `${e.name}: ${e.message}`;
    }
    // Four module workers, each with its stretch of the first 10^7 throws.
    const cuatro = await Promise.all(
      [0, 1, 2, 3].map(
        (k) =>
          new Promise((hecho, fallo) => {
            const fuente = `import { cargaNucleo } from '${new URL('/nucleo/nucleo.js', location.href)}';
              onmessage = async ({ data }) => {
                const n = await cargaNucleo({ modulo: data.modulo });
                postMessage(n.cuentaCortes(n.saltaSemilla(0, 2 * data.desde), data.tiradas).cortes);
              };`;
            const w = new Worker(URL.createObjectURL(new Blob([fuente], { type: 'text/javascript' })), {
              type: 'module',
            });
            w.onmessage = ({ data }) => {
              w.terminate();
              hecho(data);
            };
            w.onerror = (e) => fallo(new Error(e.message));
            w.postMessage({ modulo, desde: k * 2500000, tiradas: 2500000 });
          }),
      ),
    );
    resultado.modulos[simd ? 'simd' : 'escalar'] = {
      camino: n.camino,
      diez,
      cortes,
      mensaje,
      trabajadores: cuatro.reduce((a, b) => a + b, 0),
      diezMillones: n.cuentaCortes(0, 10000000).cortes,
      estimacion: n.textoEstimaPi(1000000, cortes.elegido),
    };
  }
  return resultado;
}

enCadaNavegador('Núcleo del experimento', (ctx) => {
  test('los dos módulos dan las tiradas, los cortes y los textos del escritorio', async () => {
    const p = await ctx.pagina({ listo: false });
    const r = await p.evaluate(enLaPagina);
    await p.close();
    assert.equal(r.haySimd, true, 'both browsers have WebAssembly SIMD');
    assert.deepEqual(Object.keys(r.modulos), ['simd', 'escalar']);
    for (const [nombre, m] of Object.entries(r.modulos)) {
      assert.equal(m.camino, nombre, nombre);
      assert.deepEqual(m.diez, DiezPrimeras, nombre);
      const caminos = nombre === 'simd' ? ['elegido', 'exacto', 'escalar', 'simd'] : ['elegido', 'exacto', 'escalar'];
      assert.deepEqual(m.cortes, Object.fromEntries(caminos.map((c) => [c, 636823])), nombre);
      assert.equal(m.estimacion, ' 3.14059008546974E+0000', nombre);
      assert.equal(m.mensaje, "ErrorLanzil: '12ñ?' is not a valid integer value", nombre);
      assert.equal(m.trabajadores, m.diezMillones, `${nombre}: four workers' stretches add up to one run`);
    }
  });
  // The core's own test, not the page's: served without the site's policy, which
  // lets no worker start from the blob: addresses that this test makes.
}, { servidor: { cabeceras: {} } });
