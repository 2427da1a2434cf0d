// The site as a careful host serves it, and what a hostile address or host
// can do to it: the page working under the security headers with no violation
// of its policy, each file moved once on a first visit, a host whose policy
// forbids WebAssembly told on the page, crafted parameters refused with a
// notice, and a download name too long for a file cut.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { CABECERAS_SEGURIDAD, creaServidor, escucha, POLITICA } from '../../../web/tools/servidor.mjs';
import { descargas, enCadaNavegador, SITIO, TRABAJO } from './navegadores.mjs';

async function abre(ctx, direccion, { listo = true } = {}) {
  const p = await ctx.navegador.newPage();
  await p.setViewport({ width: 1280, height: 900 });
  // Every violation of the policy the page meets, from its start.
  await p.evaluateOnNewDocument(() => {
    globalThis.violaciones = [];
    document.addEventListener('securitypolicyviolation', (e) =>
      globalThis.violaciones.push(`${e.violatedDirective} ${e.blockedURI}`),
    );
  });
  await p.goto(direccion, { waitUntil: 'load' });
  if (listo)
    await p.waitForFunction(
      () => document.documentElement.hasAttribute('data-listo') || document.documentElement.hasAttribute('data-error'),
      { timeout: 30000 },
    );
  return p;
}

// The site on a server of its own (a new origin, so an empty cache), with the
// headers given.
async function sitioPropio(opciones) {
  const servidor = creaServidor(SITIO, opciones);
  const direccion = await escucha(servidor, 0);
  return {
    servidor,
    direccion,
    apaga: () =>
      new Promise((bien) => {
        servidor.closeAllConnections?.();
        servidor.close(() => bien());
      }),
  };
}

async function repite(p, n, b) {
  await p.click('#PestanaExperimentos');
  for (const [caja, valor] of [
    ['#ETiradasExperimento', n],
    ['#ENumeroExperimentos', b],
  ]) {
    await p.$eval(caja, (e) => (e.value = ''));
    await p.type(caja, String(valor));
  }
  await p.click('#SBRepetir');
  await p.waitForFunction(
    () =>
      !document.getElementById('Experimentos').hasAttribute('data-en-marcha') &&
      (document.getElementById('LineasExp').textContent || !document.getElementById('ErrorExp').hidden),
    { timeout: 60000, polling: 50 },
  );
  return p.evaluate(() => ({
    lineas: document.getElementById('LineasExp').textContent,
    error: document.getElementById('ErrorExp').hidden ? '' : document.getElementById('ErrorExp').textContent,
  }));
}

enCadaNavegador('El sitio bajo sus cabeceras de seguridad', (ctx) => {
  test('las tres páginas, la ayuda y un dibujo, sin ninguna violación de la política', async () => {
    const s = await sitioPropio();
    try {
      const p = await abre(ctx, s.direccion);
      const cabeceras = await p.evaluate(async () => {
        const r = await fetch('./');
        return Object.fromEntries(
          ['content-security-policy', 'x-content-type-options', 'referrer-policy'].map((h) => [h, r.headers.get(h)]),
        );
      });
      assert.deepEqual(cabeceras, {
        'content-security-policy': POLITICA,
        'x-content-type-options': 'nosniff',
        'referrer-policy': 'no-referrer',
      });
      await p.click('#SBTirarVer');
      await p.waitForFunction(() => document.getElementById('ENTiradasVer').value === '1');
      await p.click('#PestanaVariasVeces');
      await p.$eval('#ETiradasRealizar', (e) => (e.value = ''));
      await p.type('#ETiradasRealizar', '100000');
      await p.click('#SBTirarSV');
      await p.waitForFunction(() => document.getElementById('ENTiradasSV').value === '100000', { timeout: 30000 });
      const r = await repite(p, 1000, 100);
      assert.equal(r.error, '');
      assert.match(r.lineas, /^Número de Tiradas: 100000\n/);
      assert.ok(await p.$eval('#DibujoExp svg', (e) => e.getBoundingClientRect().width > 100));
      // The PNG download draws the SVG through a blob: image.
      await p.click('#SBBajaPng');
      await p.waitForFunction(() => globalThis.lanzil.experimentos.ultimaDescarga()?.nombre.endsWith('.png'));
      await p.click('#Ayuda1');
      await p.click('#Comofuncionaelprograma1');
      await p.waitForFunction(() => !document.getElementById('VisorAyuda').hidden);
      // The service worker, a module worker of the same origin.
      await p.evaluate(() => navigator.serviceWorker.ready);
      assert.deepEqual(await p.evaluate(() => globalThis.violaciones), []);
      await p.close();
    } finally {
      await s.apaga();
    }
  });

  // The page fetches every file, and the service worker used to fetch them all
  // again past the HTTP cache (242 KiB for a 110 KiB site). Now each file goes
  // whole once: the worker's copies are validated (304) or, for the core's
  // hashed names, taken from the cache.
  test('la primera visita trae cada fichero una sola vez', async () => {
    const s = await sitioPropio();
    try {
      const p = await abre(ctx, s.direccion);
      await p.evaluate(async () => {
        const registro = await navigator.serviceWorker.ready;
        while (registro.active.state !== 'activated') await new Promise((r) => setTimeout(r, 20));
      });
      const rutas = [...s.servidor.estadisticas.rutas.entries()];
      const repetidas = rutas.filter(([, r]) => r.enteras > 1).map(([ruta, r]) => `${ruta}: ${r.enteras}`);
      // Firefox still fetches the core's nucleo.js whole a second time (some 7 KiB
      // compressed), past its HTTP cache; every other file goes once.
      assert.deepEqual(repetidas, ctx.nombre === 'firefox' ? repetidas.filter((r) => r === '/nucleo/nucleo.js: 2') : []);
      // The worker's cache holds the site all the same.
      const guardados = await p.evaluate(async () => (await (await caches.open((await caches.keys())[0])).keys()).length);
      assert.ok(guardados > 20, `${guardados} ficheros guardados`);
      // The start module for the page, and the whole core that the service worker
      // keeps for the Laboratorio and the Clase.
      const wasm = rutas.filter(([ruta]) => ruta.endsWith('.wasm'));
      assert.equal(wasm.length, 2, JSON.stringify(wasm));
      await p.close();
    } finally {
      await s.apaga();
    }
  });

  test("un servidor cuya política no admite 'wasm-unsafe-eval': la página lo dice", async () => {
    const s = await sitioPropio({
      cabeceras: { ...CABECERAS_SEGURIDAD, 'Content-Security-Policy': POLITICA.replace(" 'wasm-unsafe-eval'", '') },
    });
    try {
      const p = await abre(ctx, s.direccion);
      const aviso = await p.$eval('#SinNucleo', (e) => ({
        texto: e.textContent,
        rol: e.getAttribute('role'),
        visible: e.getBoundingClientRect().height > 0,
      }));
      assert.equal(aviso.rol, 'alert');
      assert.ok(aviso.visible);
      assert.match(aviso.texto, /no se pudo cargar el núcleo del experimento/);
      assert.match(aviso.texto, /'wasm-unsafe-eval'/);
      // Experimentos ends at once with the reason, instead of never ending.
      const r = await repite(p, 1000, 10);
      assert.match(r.error, /No se puede hacer el experimento/);
      await p.close();
    } finally {
      await s.apaga();
    }
  });

  // ?obreros=-1 used to make a run that never ended, ?obreros=1e6 stopped the tab.
  test('los parámetros de la dirección fuera de su medida: un aviso y el valor por omisión', async () => {
    const defecto = await (async () => {
      const p = await abre(ctx, ctx.direccion);
      const n = await p.evaluate(() => globalThis.lanzil.experimentos.obreros());
      await p.close();
      return n;
    })();
    for (const valor of ['-1', '1e6', '1000000', '0', '2.5', 'x', '', '65']) {
      const p = await abre(ctx, `${ctx.direccion}?obreros=${encodeURIComponent(valor)}`);
      const aviso = await p.$eval('#AvisoDireccion', (e) => e.textContent).catch(() => null);
      assert.match(aviso ?? '', new RegExp(`«obreros=${valor.replace(/[.+]/g, '\\$&')}»`), valor);
      assert.equal(await p.evaluate(() => globalThis.lanzil.experimentos.obreros()), defecto, valor);
      if (valor === '-1' || valor === '1e6') {
        const r = await repite(p, 1000, 10);
        assert.match(r.lineas, /^Número de Tiradas: 10000\n/, valor);
      }
      await p.close();
    }
    const p = await abre(ctx, `${ctx.direccion}?obreros=3`);
    assert.equal(await p.$('#AvisoDireccion'), null);
    assert.equal(await p.evaluate(() => globalThis.lanzil.experimentos.obreros()), 3);
    await p.close();
  });

  // Names of 250 to 300 characters gave no file and no word in Chromium.
  test('un nombre de descarga demasiado largo se acorta, y lo dice', async () => {
    const carpeta = descargas(`${ctx.nombre}-largos`);
    for (const f of fs.readdirSync(carpeta)) fs.rmSync(path.join(carpeta, f), { force: true });
    if (ctx.nombre === 'chromium') {
      const cdp = await ctx.navegador.target().createCDPSession();
      await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: carpeta });
    } else {
      // Firefox downloads into the folder its profile names.
      fs.mkdirSync(descargas(ctx.nombre), { recursive: true });
    }
    const destino = ctx.nombre === 'chromium' ? carpeta : descargas(ctx.nombre);
    const p = await abre(ctx, ctx.direccion);
    await repite(p, 100, 10);
    for (const largo of [250, 300]) {
      const nombre = 'ñ'.repeat(10) + 'a'.repeat(largo - 10);
      await p.$eval('#NombreDibujo', (e, n) => {
        e.value = n;
        e.dispatchEvent(new Event('input'));
      }, nombre);
      await p.click('#SBBajaSvg');
      await p.waitForFunction(
        (l) => globalThis.lanzil.experimentos.ultimaDescarga()?.nombre.length < l,
        {},
        largo,
      );
      const dado = await p.evaluate(() => globalThis.lanzil.experimentos.ultimaDescarga().nombre);
      assert.ok(Buffer.byteLength(dado) <= 160, `${Buffer.byteLength(dado)} bytes`);
      assert.ok(dado.startsWith('ñ'.repeat(10) + 'aaa') && dado.endsWith('.svg'), dado);
      assert.match(await p.$eval('#ErrorExp', (e) => e.textContent), /demasiado largo/);
      const fichero = path.join(destino, dado);
      for (let i = 0; i < 200 && !fs.existsSync(fichero); ++i) await new Promise((r) => setTimeout(r, 50));
      assert.ok(fs.existsSync(fichero), `${fichero}: ${fs.readdirSync(destino)}`);
      fs.rmSync(fichero);
    }
    await p.close();
  });
});

fs.mkdirSync(TRABAJO, { recursive: true });
