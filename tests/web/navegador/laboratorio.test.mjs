// The page "Laboratorio" as a person uses it, in each browser, by the controls'
// accessible names: the seed's first ten needles at L = D = 1 and the generator
// shared with the other pages; L = 31, D = 40 and a long needle in presses of 1000
// against lanzil-lote's lines (or, where it is not built with --longitud, the core
// in node); a refused box and a change of L clearing the figures; the floor's and
// the sample space's pixels for throws of known y and angle; the three downloads;
// the keyboard alone; a phone's width; and the screenshots for the docs.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { enCadaNavegador } from './navegadores.mjs';
import { nucleoEnNode } from './nucleo.mjs';
import { captura, tras2Cuadros } from './utiles.mjs';

const raiz = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
const programa = process.env.LANZIL_LOTE ?? path.join(raiz, 'build/test/lote/lanzil-lote');

// The lines of lanzil-lote N --longitud L --separacion D, where the program is
// built and knows the options; else the same figures from the core in node, as the
// tool prints them.
async function segunLanzilLote(n, l, d) {
  if (fs.existsSync(programa)) {
    const r = spawnSync(programa, [String(n), '--longitud', l, '--separacion', d], { encoding: 'utf8' });
    if (r.status === 0) return r.stdout;
  }
  const nc = await nucleoEnNode();
  const lab = nc.laboratorio();
  lab.medidas(l, d);
  lab.tira(0, n, { guarda: false });
  const t = lab.textos();
  lab.libera();
  let lineas = `Número de Tiradas: ${t.tiradas}\nNúmero de Cortes: ${t.cortes}\nValor de PI actual: ${t.estima}\n`;
  if (Number(l.replace(',', '.')) > Number(d.replace(',', '.'))) lineas += `Líneas cruzadas: ${t.lineas}\n`;
  return lineas;
}

const porNombre = async (p, rol, nombre) => {
  const [e] = await p.$$(`aria/${nombre}[role="${rol}"]`);
  assert.ok(e, `${rol} «${nombre}»`);
  return e;
};

async function abreLaboratorio(ctx, opciones) {
  const p = await ctx.pagina(opciones);
  await (await porNombre(p, 'tab', 'Laboratorio')).click();
  await p.evaluate(() => globalThis.lanzil.laboratorio.listo());
  return p;
}

// Types into a box found by its label, replacing what it held, and leaves it.
async function escribe(p, nombre, texto) {
  const caja = await porNombre(p, 'textbox', nombre);
  await caja.click({ count: 3 });
  await caja.evaluate((e) => e.select());
  await p.keyboard.press('Backspace');
  await caja.type(texto);
  await p.keyboard.press('Tab');
}

async function agujasPorTirada(p, n) {
  await p.select('#SAgujasLab', String(n));
}

async function pulsa(p, nombre) {
  await (await porNombre(p, 'button', nombre)).click();
  await tras2Cuadros(p);
}

const cifras = (p) =>
  p.evaluate(() => ({
    tiradas: ENTiradasLab.value,
    cortes: ENCortesLab.value,
    lineas: ENLineasLab.value,
    estima: EValorPiLab.value,
    proporcion: EProporcionLab.value,
    probabilidad: EProbabilidadLab.value,
    banda: EBandaLab.value,
  }));

// The page's figures as lanzil-lote prints them.
const comoLanzilLote = (c, larga) =>
  `Número de Tiradas: ${c.tiradas}\nNúmero de Cortes: ${c.cortes}\nValor de PI actual: ${c.estima}\n` +
  (larga ? `Líneas cruzadas: ${c.lineas}\n` : '');

// The RGBA of a canvas's pixel.
const pixel = (p, id, x, y) =>
  p.evaluate(
    (id, x, y) => [...document.getElementById(id).getContext('2d').getImageData(x, y, 1, 1).data],
    id,
    Math.round(x),
    Math.round(y),
  );

// Whether some pixel within r of (x, y) is near the colour.
async function hayColor(p, id, x, y, color, r = 2, tolerancia = 40) {
  const zona = await p.evaluate(
    (id, x, y, r) => [...document.getElementById(id).getContext('2d').getImageData(x - r, y - r, 2 * r + 1, 2 * r + 1).data],
    id,
    Math.round(x),
    Math.round(y),
    r,
  );
  for (let i = 0; i < zona.length; i += 4) {
    if (zona[i + 3] > 200 && color.every((c, k) => Math.abs(zona[i + k] - c) <= tolerancia)) return true;
  }
  return false;
}

const Naranja = [213, 94, 0];
const NaranjaPalido = [236, 178, 133];
const AzulPalido = [133, 188, 219];

enCadaNavegador('La página Laboratorio', (ctx) => {
  test('L = D = 1: las diez primeras agujas son las de la semilla (7 cortes), y la sucesión sigue en las otras páginas', async () => {
    const p = await abreLaboratorio(ctx);
    assert.equal(await p.$eval('#ELongitudLab', (e) => e.value), '1');
    assert.equal(await p.$eval('#ESeparacionLab', (e) => e.value), '1');
    await agujasPorTirada(p, 10);
    await pulsa(p, 'Tirar agujas');
    const c = await cifras(p);
    assert.equal(c.tiradas, '10');
    assert.equal(c.cortes, '7');
    assert.equal(c.lineas, '7');
    // EstimaPi's own text for 10 throws and 7 crossings.
    assert.equal(c.estima, (await nucleoEnNode()).textoEstimaPi(10, 7));
    assert.equal(c.proporcion, '0,700000');
    assert.equal(c.probabilidad, '0,636620');
    assert.match(c.banda, /^de \d+,\d{6} a \d+,\d{6}$/);
    assert.match(await p.$eval('#Anuncio', (e) => e.textContent), /^10 agujas tiradas\. Número de Tiradas 10, Número de Cortes 7/);
    // The eleventh throw of the sequence is the single-throw page's first.
    await (await porNombre(p, 'tab', 'Tirar de una en una')).click();
    await p.click('#SBTirarVer');
    const nc = await nucleoEnNode();
    const once = nc.cortaVer(nc.saltaSemilla(0, 20), 189, 184);
    assert.equal(await p.$eval('#LCorta', (e) => e.textContent), once.corta ? 'SI' : 'NO');
    await p.close();
  });

  for (const [l, d] of [
    ['31', '40'],
    ['3', '2'],
  ]) {
    test(`L = ${l}, D = ${d} de 1000 en 1000: las cifras de lanzil-lote --longitud ${l} --separacion ${d}`, async () => {
      const p = await abreLaboratorio(ctx, { ancho: 1280, alto: 900 });
      await escribe(p, 'Longitud de la aguja', l);
      await escribe(p, 'Separación entre líneas', d);
      await agujasPorTirada(p, 1000);
      const larga = Number(l) > Number(d);
      for (const n of [1000, 2000, 3000]) {
        await pulsa(p, 'Tirar agujas');
        assert.equal(comoLanzilLote(await cifras(p), larga), await segunLanzilLote(n, l, d), `${n} tiradas`);
        if (n === 1000) await captura(p, `web-laboratorio-${ctx.nombre}-${larga ? 'larga' : 'corta'}-1280`);
      }
      if (larga) {
        const c = await cifras(p);
        assert.ok(Number(c.lineas) > Number(c.cortes), 'una aguja larga cruza a veces varias líneas');
      }
      const nombreSuelo = await p.$eval('#SueloFondoLab', (e) => e.getAttribute('aria-label'));
      assert.match(nombreSuelo, /3000 agujas/);
      await p.close();
    });
  }

  test('una caja que no es medida lo dice con su nombre; cambiar L borra las cifras, como "Poner a 0"', async () => {
    const p = await abreLaboratorio(ctx);
    await pulsa(p, 'Tirar agujas');
    assert.equal((await cifras(p)).tiradas, '10');
    await escribe(p, 'Longitud de la aguja', '0');
    assert.equal(await p.$eval('#ErrorLab', (e) => e.textContent), 'La longitud de la aguja debe estar entre 0,001 y 1000000: «0»');
    assert.equal((await cifras(p)).tiradas, '10', 'un texto rechazado no borra nada');
    await pulsa(p, 'Tirar agujas');
    assert.equal((await cifras(p)).tiradas, '10', 'ni tira');
    await escribe(p, 'Longitud de la aguja', '0,5');
    assert.equal(await p.$eval('#ELongitudLab', (e) => e.value), '0,5');
    assert.equal(await p.$eval('#ErrorLab', (e) => (e.hidden ? '' : e.textContent)), '');
    const c = await cifras(p);
    assert.equal(c.tiradas, '');
    assert.equal(c.probabilidad, '0,318310');
    await pulsa(p, 'Tirar agujas');
    assert.equal((await cifras(p)).tiradas, '10');
    // The same value written otherwise is no change.
    await escribe(p, 'Longitud de la aguja', '0.500');
    assert.equal((await cifras(p)).tiradas, '10');
    await pulsa(p, 'Poner a 0');
    assert.equal((await cifras(p)).tiradas, '');
    await p.close();
  });

  test('los píxeles del suelo y del espacio muestral para tres tiradas de y y ángulo conocidos', async () => {
    const p = await abreLaboratorio(ctx, { ancho: 1280, alto: 900 });
    await agujasPorTirada(p, 1);
    for (let i = 0; i < 3; i++) await pulsa(p, 'Tirar agujas');
    // The first three throws of the sequence (y, deg), and where the floor puts them:
    // across at frac(1/2 + n/g), over line floor(4 frac(1/2 + n/g^2)) of the four
    // spaces that a needle of 1 over lines 1 apart gets.
    const tiradas = [
      { y: 2.32830644e-10, grados: 11.2967782, corta: false },
      { y: 0.861048467, grados: 72.9291474, corta: true },
      { y: 0.272921267, grados: 241.795591, corta: true },
    ];
    const g = 1.32471795724474602596;
    const frac = (v) => v - Math.floor(v);
    const suelo = await p.$eval('#SueloFondoLab', (e) => ({ w: e.width, h: e.height }));
    const paso = suelo.h / 4;
    for (const [i, t] of tiradas.entries()) {
      const n = i + 1;
      const x1 = frac(0.5 + frac(n / g)) * suelo.w;
      const franja = Math.floor(4 * frac(0.5 + frac(n / (g * g))));
      const y1 = suelo.h - (franja + t.y) * paso;
      const rad = (t.grados * Math.PI) / 180;
      // A quarter of the way along the needle, inside the picture for all three.
      const x = x1 + 0.25 * Math.cos(rad) * paso;
      const y = y1 - 0.25 * Math.sin(rad) * paso;
      const color = n === 3 ? Naranja : t.corta ? NaranjaPalido : AzulPalido;
      assert.ok(await hayColor(p, 'SueloFondoLab', x, y, color), `aguja ${n} en (${x.toFixed(1)}, ${y.toFixed(1)})`);
    }
    // The sample space: the plot's rectangle inside its margins, the points at
    // (deg, y), a crossing region's pixel grey and a pixel outside it white.
    const e = await p.$eval('#EspacioFondoLab', (e) => ({ w: e.width, h: e.height }));
    const x0 = 56, x1 = e.w - 14, y0 = 12, y1 = e.h - 46;
    const X = (grados) => x0 + (grados / 360) * (x1 - x0);
    const Y = (u) => y1 - u * (y1 - y0);
    assert.ok(await hayColor(p, 'EspacioFondoLab', X(241.795591), Y(0.272921267), Naranja, 1, 10), 'punto 3');
    assert.ok(await hayColor(p, 'EspacioFondoLab', X(72.9291474), Y(0.861048467), NaranjaPalido, 1, 10), 'punto 2');
    assert.ok(await hayColor(p, 'EspacioFondoLab', X(11.2967782), Y(0.001), AzulPalido, 1, 10), 'punto 1');
    // At 45 degrees a needle from y crosses the line above when y > 1 - sin 45 = 0.29.
    assert.deepEqual(await pixel(p, 'EspacioFondoLab', X(45), Y(0.6)), [226, 226, 226, 255]);
    assert.deepEqual(await pixel(p, 'EspacioFondoLab', X(45), Y(0.1)), [255, 255, 255, 255]);
    // At 300 degrees it crosses the line below when y < sin 60 = 0.87.
    assert.deepEqual(await pixel(p, 'EspacioFondoLab', X(300), Y(0.5)), [226, 226, 226, 255]);
    assert.deepEqual(await pixel(p, 'EspacioFondoLab', X(300), Y(0.95)), [255, 255, 255, 255]);
    await p.close();
  });

  test('una aguja larga: las zonas de 2 líneas más oscuras; las descargas PNG, SVG y CSV', async () => {
    const p = await abreLaboratorio(ctx, { ancho: 1280, alto: 900 });
    await escribe(p, 'Longitud de la aguja', '3');
    await escribe(p, 'Separación entre líneas', '2');
    await agujasPorTirada(p, 1000);
    await pulsa(p, 'Tirar agujas');
    const e = await p.$eval('#EspacioFondoLab', (e) => ({ w: e.width, h: e.height }));
    const X = (grados) => 56 + (grados / 360) * (e.w - 70);
    const Y = (u) => e.h - 46 - u * (e.h - 58);
    // r = 1.5: at 90 degrees every y crosses, and from y > 2 - 1.5 = 0.5 two lines.
    const [gris1] = await pixel(p, 'EspacioFondoLab', X(90), Y(0.25));
    const [gris2] = await pixel(p, 'EspacioFondoLab', X(90), Y(0.75));
    assert.ok(gris2 < gris1, `más oscura la zona de dos líneas (${gris2} < ${gris1})`);

    const descarga = async (boton) => {
      await pulsa(p, boton);
      await p.waitForFunction((b) => globalThis.lanzil.laboratorio.ultimaDescarga()?.nombre.endsWith(b), {}, boton.slice(-3).toLowerCase());
      return p.evaluate(async () => {
        const d = globalThis.lanzil.laboratorio.ultimaDescarga();
        return { nombre: d.nombre, bytes: [...new Uint8Array(await d.blob.arrayBuffer())] };
      });
    };
    const csv = await descarga('Descargar CSV');
    assert.equal(csv.nombre, 'lanzil-laboratorio.csv');
    const texto = Buffer.from(csv.bytes).toString('utf8');
    assert.ok(texto.startsWith('\uFEFFTirada;y;Ángulo;Corta;Líneas cruzadas\r\n'));
    const filas = texto.slice(1).trim().split('\r\n').slice(1).map((f) => f.split(';'));
    assert.equal(filas.length, 1000);
    const nc = await nucleoEnNode();
    const ref = nc.laboratorio();
    ref.medidas('3', '2');
    ref.tira(0, 1000);
    for (const i of [0, 1, 499, 999]) {
      const a = ref.aguja(i);
      const [numero, y, grados, corta, lineas] = filas[i];
      assert.match(y, /^[\d,e-]+$/, 'coma decimal');
      // Each number the very value held, read back.
      assert.deepEqual(
        [Number(numero), Number(y.replace(',', '.')), Number(grados.replace(',', '.')), corta, Number(lineas)],
        [a.numero, a.y, a.grados, a.lineas > 0 ? 'SI' : 'NO', a.lineas],
      );
    }
    ref.libera();
    const svg = await descarga('Descargar SVG');
    assert.match(Buffer.from(svg.bytes).toString('utf8'), /^<svg [^>]*width="1630" height="820"/);
    const png = await descarga('Descargar PNG');
    assert.deepEqual(png.bytes.slice(0, 8), [137, 80, 78, 71, 13, 10, 26, 10]);
    await p.close();
  });

  // The page's script comes when its tab first opens: a press made before it has
  // arrived is made once it has, not lost.
  test('recién abierta con el teclado, Enter en la primera caja tira a la primera', async () => {
    const p = await ctx.pagina();
    await p.focus('#PestanaDeUnaEnUna');
    await p.keyboard.press('End');
    await p.keyboard.press('Tab');
    assert.equal(await p.evaluate(() => document.activeElement.id), 'ELongitudLab');
    await p.keyboard.press('Enter');
    await p.waitForFunction(() => document.getElementById('ENTiradasLab').value === '10');
    assert.equal(await p.evaluate(() => location.search), '', 'sin enviar el formulario a la dirección');
    await p.close();
  });

  test('solo con el teclado, y un teléfono de 360 px sin desplazamiento lateral', async () => {
    const p = await ctx.pagina({ ancho: 360, alto: 740 });
    await p.focus('#PestanaDeUnaEnUna');
    await p.keyboard.press('End');
    assert.equal(await p.evaluate(() => document.activeElement.id), 'PestanaLaboratorio');
    await p.evaluate(() => globalThis.lanzil.laboratorio.listo());
    await p.keyboard.press('Tab');
    assert.equal(await p.evaluate(() => document.activeElement.id), 'ELongitudLab');
    await p.keyboard.press('Enter');
    await tras2Cuadros(p);
    assert.equal((await cifras(p)).tiradas, '10');
    assert.equal(await p.evaluate(() => document.documentElement.scrollWidth <= innerWidth), true, 'sin desplazamiento lateral');
    const pequenos = await p.evaluate(() =>
      [...document.querySelectorAll('#Laboratorio button, #Laboratorio input, #Laboratorio select')]
        .map((e) => [e.id, e.getBoundingClientRect()])
        .filter(([, r]) => r.width < 24 || r.height < 24)
        .map(([id]) => id),
    );
    assert.deepEqual(pequenos, []);
    // For the docs: a short needle and a long one after 1000 throws each.
    for (const [l, d, nombre] of [
      ['31', '40', 'corta'],
      ['3', '2', 'larga'],
    ]) {
      await escribe(p, 'Longitud de la aguja', l);
      await escribe(p, 'Separación entre líneas', d);
      await agujasPorTirada(p, 1000);
      await p.focus('#SBTirarLab');
      await p.keyboard.press('Enter');
      await tras2Cuadros(p);
      assert.equal((await cifras(p)).tiradas, '1000');
      await captura(p, `web-laboratorio-${ctx.nombre}-${nombre}-360`);
    }
    await p.close();
  });
});
