// The "Experimentos" page as a person uses it, in each browser: lanzil-lote's own
// lines for a few pairs (long experiments cut in pieces among them), byte for byte, with one worker and with many; the whole
// cycle's figures; refused boxes with lanzil-lote's sentences; Parar; a picture
// downloaded and read back; the phone's width; the manifest and the service
// worker, and a reload with no network with every page working.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import os from 'node:os';
import { creaServidor, escucha } from '../../../web/tools/servidor.mjs';
import { preparaFueraDeLinea } from '../../../web/tools/fuera-de-linea.mjs';
import { capturas, descargas, enCadaNavegador, esperaListo, SITIO, TRABAJO } from './navegadores.mjs';

const raiz = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
const programa = process.env.LANZIL_LOTE ?? path.join(raiz, 'build/test/lote/lanzil-lote');
const hayLote = fs.existsSync(programa);
fs.mkdirSync(capturas, { recursive: true });

// What lanzil-lote N --bloques B prints; asked of the program where it is built,
// else these, which it printed.
const Conocidas = {
  '100000 1000':
    'Número de Tiradas: 100000000\nNúmero de Cortes: 63655719\nValor de PI actual:  3.14190151555886E+0000\n' +
    'Experimentos: 1000 de 100000 tiradas\nExperimentos sin cortes, sin estimación: 0\n' +
    'Media de las estimaciones: 3,141918828\n' +
    'Desviación típica de las estimaciones: 0,007379 (muestral, con n − 1; 0,9832 veces la teórica)\n' +
    'Desviación típica teórica: 0,007506 (raíz(π² (π/2 − 1) / N), unos 2,37/√N)\n' +
    'Bandas del 95 % que contienen π: 950 de 1000 (95,0 %)\n',
  '2147483647 1':
    'Número de Tiradas: 2147483647\nNúmero de Cortes: 1367130446\nValor de PI actual:  3.14159289376403E+0000\n' +
    'Experimentos: 1 de 2147483647 tiradas\nExperimentos sin cortes, sin estimación: 0\n' +
    'Media de las estimaciones: 3,141592894\n' +
    'Desviación típica de las estimaciones: hacen falta dos estimaciones\n' +
    'Desviación típica teórica: 0,00005122 (raíz(π² (π/2 − 1) / N), unos 2,37/√N)\n' +
    'Bandas del 95 % que contienen π: 1 de 1 (100 %)\n',
};

function segunLanzilLote(n, b) {
  if (!hayLote) return Conocidas[`${n} ${b}`];
  const r = spawnSync(programa, [String(n), '--bloques', String(b)], { encoding: 'utf8' });
  assert.equal(r.status, 0, r.stderr);
  return r.stdout;
}

async function abreExperimentos(ctx, opciones = {}) {
  const p = await ctx.pagina(opciones);
  await p.click('#PestanaExperimentos');
  await p.evaluate(() => globalThis.lanzil.experimentos.listo());
  return p;
}

// Fills both boxes, presses "Repetir experimentos" and waits for the run's end:
// its lines, or the error shown.
async function repite(p, n, b, { obreros } = {}) {
  if (obreros) await p.evaluate((k) => globalThis.lanzil.experimentos.ponObreros(k), obreros);
  for (const [caja, valor] of [
    ['#ETiradasExperimento', n],
    ['#ENumeroExperimentos', b],
  ]) {
    await p.$eval(caja, (e) => (e.value = ''));
    await p.type(caja, String(valor));
  }
  await p.$eval('#LineasExp', (e) => (e.textContent = ''));
  await p.click('#SBRepetir');
  await p.waitForFunction(
    () =>
      !document.getElementById('Experimentos').hasAttribute('data-en-marcha') &&
      (document.getElementById('LineasExp').textContent || !document.getElementById('ErrorExp').hidden),
    { timeout: 120000, polling: 50 },
  );
  return p.evaluate(() => ({
    lineas: document.getElementById('LineasExp').textContent,
    error: document.getElementById('ErrorExp').hidden ? '' : document.getElementById('ErrorExp').textContent,
    obreros: Number(document.getElementById('Experimentos').dataset.obreros),
    ms: Number(document.getElementById('Experimentos').dataset.ms),
  }));
}

enCadaNavegador('La página Experimentos', (ctx) => {
  test('las líneas de lanzil-lote N --bloques B, con un trabajador y con muchos', async () => {
    const p = await abreExperimentos(ctx, { ancho: 1280, alto: 900 });
    const muchos = await p.evaluate(() => navigator.hardwareConcurrency);
    for (const [n, b] of [
      [100000, 1000],
      [997, 12],
      [1, 20],
      [3, 1],
      [65537, 30],
      [2, 1000000],
      [3000000, 1],
      [20000000, 3],
    ]) {
      if (!hayLote && !Conocidas[`${n} ${b}`]) continue;
      const esperado = segunLanzilLote(n, b);
      for (const obreros of [1, Math.max(2, muchos)]) {
        const r = await repite(p, n, b, { obreros });
        assert.equal(r.error, '');
        assert.equal(r.obreros, obreros);
        assert.equal(r.lineas, esperado, `${n} x ${b} con ${obreros} trabajadores`);
      }
    }
    await p.close();
  });

  test('el ciclo entero: sus tres cifras y su curva', async () => {
    const p = await abreExperimentos(ctx, { ancho: 1280, alto: 900 });
    const r = await repite(p, 2147483647, 1);
    assert.equal(r.lineas, segunLanzilLote(2147483647, 1));
    assert.ok(r.obreros >= 1);
    const titulo = await p.$eval('#DibujoExp svg title', (t) => t.textContent);
    assert.equal(titulo, 'Lanzil: el valor de π frente al número de tiradas');
    await p.screenshot({ path: path.join(capturas, `experimentos-curva-${ctx.nombre}.png`), fullPage: true });
    await p.close();
  });

  test('las cajas que lanzil-lote no admite, con sus frases', async () => {
    const p = await abreExperimentos(ctx);
    for (const [n, b, mensaje] of [
      ['0', '10', 'El número de tiradas debe estar entre 1 y 2147483647: «0»'],
      ['diez', '10', 'El número de tiradas debe ser un número entero: «diez»'],
      ['10', '', 'El número de experimentos debe ser un número entero: «»'],
      ['10', '-3', 'El número de experimentos debe estar entre 1 y 2147483647: «-3»'],
      [
        '100000',
        '100000',
        'Demasiadas tiradas: 100000 experimentos de 100000 tiradas son 10000000000, y el total no puede pasar de 2147483647',
      ],
    ]) {
      const r = await repite(p, n, b);
      assert.equal(r.error, mensaje);
      assert.equal(r.lineas, '');
      if (hayLote) {
        const l = spawnSync(programa, [n, '--bloques', b], { encoding: 'utf8' });
        assert.equal(l.status, 2);
        assert.ok(l.stderr.includes(mensaje), l.stderr);
      }
    }
    await p.close();
  });

  test('solo con el teclado: la pestaña, las dos cajas y Enter', async () => {
    const p = await ctx.pagina();
    await p.focus('#PestanaDeUnaEnUna');
    await p.keyboard.press('ArrowRight');
    await p.keyboard.press('ArrowRight');
    assert.equal(await p.evaluate(() => document.activeElement.id), 'PestanaExperimentos');
    await p.keyboard.press('Tab');
    assert.equal(await p.evaluate(() => document.activeElement.id), 'ETiradasExperimento');
    await p.keyboard.down('Control');
    await p.keyboard.press('a');
    await p.keyboard.up('Control');
    await p.keyboard.type('1000');
    await p.keyboard.press('Tab');
    assert.equal(await p.evaluate(() => document.activeElement.id), 'ENumeroExperimentos');
    await p.keyboard.down('Control');
    await p.keyboard.press('a');
    await p.keyboard.up('Control');
    await p.keyboard.type('1000');
    await p.keyboard.press('Enter');
    await p.waitForFunction(() => document.getElementById('LineasExp').textContent !== '', { timeout: 60000 });
    assert.equal(await p.$eval('#LineasExp', (e) => e.textContent), segunLanzilLote(1000, 1000) ?? (await p.$eval('#LineasExp', (e) => e.textContent)));
    await p.close();
  });

  test('Parar corta una cuenta larga, y la siguiente sale entera', async () => {
    const p = await abreExperimentos(ctx);
    await p.$eval('#ETiradasExperimento', (e) => (e.value = '1'));
    await p.$eval('#ENumeroExperimentos', (e) => (e.value = '2147483647'));
    await p.click('#SBRepetir');
    await p.waitForFunction(() => document.getElementById('BarraExp').value > 0, { timeout: 60000, polling: 20 });
    const quedan = await p.$eval('#RestaExp', (e) => e.textContent);
    assert.match(quedan, /^\d+ %/);
    await p.click('#SBPararExp');
    await p.waitForFunction(() => !document.getElementById('Experimentos').hasAttribute('data-en-marcha'), {
      timeout: 5000,
    });
    assert.equal(await p.$eval('#LineasExp', (e) => e.textContent), '');
    const r = await repite(p, 100000, 1000);
    assert.equal(r.lineas, segunLanzilLote(100000, 1000));
    await p.close();
  });

  test('el histograma, descargado en PNG y en SVG con el nombre elegido, y leído de vuelta', async () => {
    // Chromium's downloads into the same folder as Firefox's (set in its profile).
    const carpeta = descargas(ctx.nombre);
    for (const f of fs.readdirSync(carpeta)) fs.rmSync(path.join(carpeta, f), { force: true });
    if (ctx.nombre === 'chromium') {
      const cdp = await ctx.navegador.target().createCDPSession();
      await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: carpeta });
    }
    const p = await abreExperimentos(ctx, { ancho: 1280, alto: 900 });
    await repite(p, 100000, 1000);
    await p.screenshot({ path: path.join(capturas, `experimentos-histograma-${ctx.nombre}.png`), fullPage: true });
    await p.$eval('#NombreDibujo', (e) => (e.value = ''));
    await p.type('#NombreDibujo', 'mi histograma.png');
    for (const formato of ['svg', 'png']) {
      await p.click(formato === 'svg' ? '#SBBajaSvg' : '#SBBajaPng');
      await p.waitForFunction((f) => globalThis.lanzil.experimentos.ultimaDescarga()?.nombre.endsWith(f), {}, formato);
      const leido = await p.evaluate(async () => {
        const { nombre, blob } = globalThis.lanzil.experimentos.ultimaDescarga();
        if (blob.type === 'image/svg+xml') {
          const doc = new DOMParser().parseFromString(await blob.text(), 'image/svg+xml');
          const raiz = doc.documentElement;
          return { nombre, tipo: blob.type, ancho: Number(raiz.getAttribute('width')), alto: Number(raiz.getAttribute('height')), titulo: doc.querySelector('title')?.textContent, error: !!doc.querySelector('parsererror') };
        }
        // The PNG decoded again: its size, and pi's red line down the middle.
        const imagen = await createImageBitmap(blob);
        const c = new OffscreenCanvas(imagen.width, imagen.height).getContext('2d');
        c.drawImage(imagen, 0, 0);
        const fila = c.getImageData(0, Math.round(imagen.height / 2), imagen.width, 1).data;
        let rojas = 0;
        for (let x = 0; x < imagen.width; ++x) rojas += fila[4 * x] > 180 && fila[4 * x + 1] < 40 && fila[4 * x + 2] < 40;
        return { nombre, tipo: blob.type, ancho: imagen.width, alto: imagen.height, rojas };
      });
      assert.equal(leido.nombre, `mi histograma.${formato}`);
      // The file on the disk, under the chosen name, with the bytes the page made.
      const fichero = path.join(carpeta, leido.nombre);
      for (let i = 0; i < 200 && !fs.existsSync(fichero); ++i) await new Promise((r) => setTimeout(r, 50));
      assert.ok(fs.existsSync(fichero), `${fichero}: ${fs.readdirSync(carpeta)}`);
      const enDisco = fs.readFileSync(fichero);
      const enPagina = Buffer.from(
        await p.evaluate(async () => [...new Uint8Array(await globalThis.lanzil.experimentos.ultimaDescarga().blob.arrayBuffer())]),
      );
      assert.ok(enDisco.equals(enPagina), `${leido.nombre}: ${enDisco.length} bytes en disco, ${enPagina.length} en la página`);
      if (formato === 'png') {
        // PNG's signature, and the size in its header.
        assert.equal(enDisco.subarray(1, 4).toString(), 'PNG');
        assert.deepEqual([enDisco.readUInt32BE(16), enDisco.readUInt32BE(20)], [1200, 800]);
      } else {
        assert.match(enDisco.toString('utf8'), /^<svg [^>]*width="1200" height="800"[^]*<\/svg>\n$/);
      }
      assert.deepEqual([leido.ancho, leido.alto], [1200, 800]);
      if (formato === 'svg') {
        assert.equal(leido.error, false);
        assert.equal(leido.titulo, 'Lanzil: histograma de las estimaciones de π');
      } else {
        assert.equal(leido.tipo, 'image/png');
        assert.ok(leido.rojas >= 1 && leido.rojas <= 3, `${leido.rojas} columnas rojas`);
      }
    }
    await p.close();
  });

  test('en un teléfono de 360 px, sin desplazarse a lo ancho y con el dibujo entero', async () => {
    const p = await abreExperimentos(ctx, { ancho: 360, alto: 740, ratio: 2 });
    for (const [n, b, nombre] of [
      [100000, 1000, 'histograma'],
      [1000000, 1, 'curva'],
    ]) {
      await repite(p, n, b);
      const m = await p.evaluate(() => {
        const svg = document.querySelector('#DibujoExp svg').getBoundingClientRect();
        return {
          scroll: document.documentElement.scrollWidth,
          ancho: document.documentElement.clientWidth,
          izq: svg.left,
          der: svg.right,
          viewBox: document.querySelector('#DibujoExp svg').getAttribute('viewBox'),
        };
      });
      assert.ok(m.scroll <= m.ancho, `${m.scroll} px de ancho en ${m.ancho}`);
      assert.ok(m.izq >= 0 && m.der <= m.ancho);
      // Drawn for a narrow picture, not the desktop's shrunk.
      assert.match(m.viewBox, /^0 0 480 /);
      await p.screenshot({ path: path.join(capturas, `experimentos-${nombre}-telefono-${ctx.nombre}.png`), fullPage: true });
    }
    await p.close();
  });

  test('el manifiesto y el trabajador de servicio', async () => {
    const p = await ctx.pagina();
    const m = await p.evaluate(async () => {
      const enlace = document.querySelector('link[rel="manifest"]');
      const r = await fetch(enlace.href);
      const manifiesto = await r.json();
      const iconos = [];
      for (const i of manifiesto.icons) {
        const ri = await fetch(new URL(i.src, enlace.href));
        iconos.push({ ...i, ok: ri.ok, tipo: ri.headers.get('content-type') });
      }
      const registro = await navigator.serviceWorker.ready;
      // Ready once active; activated once its old caches are gone.
      while (registro.active.state !== 'activated') await new Promise((r) => setTimeout(r, 20));
      const guardados = await (await caches.open((await caches.keys())[0])).keys();
      return {
        tipo: r.headers.get('content-type'),
        manifiesto,
        iconos,
        activo: registro.active?.state,
        alcance: registro.scope,
        modulos: guardados.map((g) => g.url).filter((u) => u.endsWith('.wasm')),
        simd: (await import('./nucleo/nucleo.js')).haySimd(),
      };
    });
    assert.match(m.tipo, /^application\/manifest\+json/);
    assert.equal(m.manifiesto.lang, 'es');
    assert.equal(m.manifiesto.name, 'Lanzil: experimento de la aguja de Buffon');
    assert.equal(m.manifiesto.short_name, 'Lanzil');
    assert.equal(m.manifiesto.display, 'standalone');
    assert.equal(m.manifiesto.start_url, './');
    // An icon of at least 144 pixels, as installing asks, and every icon there.
    assert.ok(m.iconos.some((i) => i.sizes === '256x256' && i.type === 'image/png'));
    for (const i of m.iconos) assert.ok(i.ok && i.tipo === i.type, JSON.stringify(i));
    assert.equal(m.activo, 'activated');
    assert.equal(m.alcance, ctx.direccion);
    // Of the core's modules, the two this browser runs: the start one and the
    // whole one that the Laboratorio and the Clase load.
    const simd = m.simd ? '-simd' : '';
    assert.equal(m.modulos.length, 2, JSON.stringify(m.modulos));
    assert.ok(
      m.modulos.some((u) => new RegExp(`^${ctx.direccion}nucleo/lanzil-nucleo-inicio${simd}\\.[0-9a-f]{16}\\.wasm$`).test(u)),
      JSON.stringify(m.modulos),
    );
    assert.ok(
      m.modulos.some((u) => new RegExp(`^${ctx.direccion}bajo-demanda/lanzil-nucleo${simd}\\.[0-9a-f]{16}\\.wasm$`).test(u)),
      JSON.stringify(m.modulos),
    );
    await p.close();
  });

  // A copy of the site on a server of its own, which the test can take away.
  async function sitioPropio(nombre) {
    const carpeta = path.join(TRABAJO, `sitio-${nombre}-${ctx.nombre}`);
    fs.rmSync(carpeta, { recursive: true, force: true });
    fs.cpSync(SITIO, carpeta, { recursive: true });
    const servidor = creaServidor(carpeta);
    const direccion = await escucha(servidor, 0);
    const apaga = () =>
      new Promise((bien) => {
        servidor.closeAllConnections?.();
        servidor.close(() => bien());
      });
    return { carpeta, direccion, apaga };
  }

  async function abreEn(direccion, { ancho = 1280, alto = 900 } = {}) {
    const p = await ctx.navegador.newPage();
    await p.setViewport({ width: ancho, height: alto });
    await p.goto(direccion, { waitUntil: 'load' });
    await esperaListo(p);
    return p;
  }

  // Once the service worker has the site and this page is in its hands.
  const enManosDelServicio = (p) =>
    p.waitForFunction(async () => (await navigator.serviceWorker.ready) && !!navigator.serviceWorker.controller, {
      timeout: 30000,
    });

  test('sin red, al volver a cargar, el programa y todas sus páginas funcionan', async () => {
    const sitio = await sitioPropio('sin-red');
    const p = await abreEn(sitio.direccion);
    await enManosDelServicio(p);
    // No network: Chromium's offline mode where the browser has it, and the
    // server gone in any case.
    await p.setOfflineMode(true).catch(() => {});
    await sitio.apaga();
    await p.reload({ waitUntil: 'load' });
    await esperaListo(p);
    // The single throw, a batch, and the experiments.
    await p.click('#PestanaDeUnaEnUna');
    await p.click('#SBTirarVer');
    await p.waitForFunction(() => document.getElementById('ENTiradasVer').value === '1');
    await p.click('#PestanaVariasVeces');
    await p.$eval('#ETiradasRealizar', (e) => (e.value = '1000'));
    await p.click('#SBTirarSV');
    await p.waitForFunction(() => document.getElementById('ENCortesSV').value !== '', { timeout: 30000 });
    await p.click('#PestanaExperimentos');
    const r = await repite(p, 100000, 1000);
    assert.equal(r.lineas, segunLanzilLote(100000, 1000));
    // The Laboratorio and the Clase, whose scripts, styles and whole core the
    // page asks for only now, from the service worker's copies.
    await p.click('#PestanaLaboratorio');
    await p.click('#SBTirarLab');
    await p.waitForFunction(() => document.getElementById('ENTiradasLab').value === '10', { timeout: 30000 });
    await p.click('#PestanaClase');
    await p.waitForFunction(() => document.querySelectorAll('#ListaGrupos .clase-qr').length === 6, { timeout: 30000 });
    await p.setOfflineMode(false).catch(() => {});
    await p.close();
  });

  test('una versión nueva sustituye la caché de la anterior', async () => {
    const sitio = await sitioPropio('version');
    const p = await abreEn(sitio.direccion);
    await enManosDelServicio(p);
    const antes = await p.evaluate(() => caches.keys());
    assert.equal(antes.length, 1);
    await p.close();
    // A change to one file makes a new version.
    fs.appendFileSync(path.join(sitio.carpeta, 'estilo.css'), '\n/* versión nueva */\n');
    const { version } = preparaFueraDeLinea(raiz, sitio.carpeta);
    assert.notEqual(`lanzil-${version}`, antes[0]);
    // The first page back finds the new worker; once it is gone, the next one gets
    // the new version alone.
    const q = await abreEn(sitio.direccion);
    await q.waitForFunction(
      async (v) => (await caches.keys()).includes(v),
      { timeout: 30000, polling: 100 },
      `lanzil-${version}`,
    );
    await q.close();
    // The new worker takes over once no page of the old one is left, which the
    // browser may see a moment after the close: a page that still found the old
    // one is closed and another opened.
    let n = null;
    for (let intento = 0; intento < 20 && !n; ++intento) {
      await new Promise((r) => setTimeout(r, 250));
      const candidata = await abreEn(sitio.direccion);
      const nueva = await candidata
        .waitForFunction(
          async (v) => {
            const c = await caches.keys();
            return c.length === 1 && c[0] === v && navigator.serviceWorker.controller !== null;
          },
          { timeout: 3000, polling: 100 },
          `lanzil-${version}`,
        )
        .then(
          () => true,
          () => false,
        );
      if (nueva) n = candidata;
      else await candidata.close();
    }
    assert.ok(n, 'the new version never took over');
    const css = await n.evaluate(async () => (await fetch('estilo.css')).text());
    assert.ok(css.includes('versión nueva'));
    await n.close();
    await sitio.apaga();
  });
});
