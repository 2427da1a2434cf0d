// The browsers the tests run in: Debian's Chromium and Firefox ESR, headless,
// driven by puppeteer-core (Firefox through WebDriver BiDi). Each gets a fixed
// font set and a profile inside the build, and a home folder there too, so
// nothing is written into the user's own. The site is served on 127.0.0.1.
// Test files may run side by side (tools/web --pruebas runs two at a time), so
// what a browser writes (profile, home, fonts' cache, downloads) lies in a
// folder of the test file's own.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe } from 'node:test';
import { fileURLToPath } from 'node:url';
import { creaServidor, escucha } from '../../../web/tools/servidor.mjs';
import { paqueteWeb } from './paquetes.mjs';

const raiz = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
const puppeteer = await paqueteWeb('puppeteer-core');
export const SITIO = process.env.LANZIL_WEB ?? path.join(raiz, 'build/web');
export const TRABAJO = process.env.LANZIL_PRUEBAS_WEB ?? path.join(raiz, 'build/web-pruebas');
// This test file's own folder in TRABAJO: build/web-pruebas/por-fichero/sitio for sitio.test.mjs.
const PROPIO = path.join(
  TRABAJO,
  'por-fichero',
  path.basename(process.argv[1] ?? `proceso-${process.pid}`).replace(/\.test\.mjs$|\.mjs$/, ''),
);

export const NAVEGADORES = {
  chromium: process.env.LANZIL_CHROMIUM ?? '/usr/bin/chromium',
  firefox: process.env.LANZIL_FIREFOX ?? '/usr/bin/firefox-esr',
};

const FUENTES = ['/usr/share/fonts/truetype/liberation2', '/usr/share/fonts/truetype/dejavu'];

// A browser's temporary folder, short enough for the sockets it makes there
// (108 bytes at most, which a deep build folder would pass); removed when the
// browser closes (abreNavegador), or at the latest as the process ends.
function temporal() {
  const carpeta = fs.mkdtempSync(path.join(os.tmpdir(), 'lanzil-navegador-'));
  const quita = () => fs.rmSync(carpeta, { recursive: true, force: true });
  process.on('exit', quita);
  return { carpeta, quita };
}

// The environment of a browser: fonts, home and caches inside the build.
function entorno(nombre, temporal) {
  const casa = path.join(PROPIO, 'casa', nombre);
  const conf = path.join(PROPIO, 'fuentes.conf');
  for (const d of ['', '.config', '.cache', '.local/share']) {
    fs.mkdirSync(path.join(casa, d), { recursive: true });
  }
  const alias = (generica, familia) =>
    `<alias binding="strong"><family>${generica}</family><prefer><family>${familia}</family></prefer></alias>`;
  fs.writeFileSync(
    conf,
    `<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
${FUENTES.map((d) => `  <dir>${d}</dir>`).join('\n')}
  <cachedir>${path.join(PROPIO, 'cache-fuentes')}</cachedir>
  ${alias('sans-serif', 'Liberation Sans')}
  ${alias('serif', 'Liberation Serif')}
  ${alias('monospace', 'Liberation Mono')}
  <config><rescan><int>0</int></rescan></config>
</fontconfig>
`,
  );
  return {
    ...process.env,
    HOME: casa,
    XDG_CONFIG_HOME: path.join(casa, '.config'),
    XDG_CACHE_HOME: path.join(casa, '.cache'),
    XDG_DATA_HOME: path.join(casa, '.local/share'),
    FONTCONFIG_FILE: conf,
    TMPDIR: temporal,
    // No display: headless only.
    DISPLAY: '',
    WAYLAND_DISPLAY: '',
  };
}

// Where a browser's downloads go: a folder of its own in this test file's.
export function descargas(nombre) {
  const carpeta = path.join(PROPIO, 'descargas', nombre);
  fs.mkdirSync(carpeta, { recursive: true });
  return carpeta;
}

export async function abreNavegador(nombre) {
  const perfil = path.join(PROPIO, 'perfiles', nombre);
  fs.rmSync(perfil, { recursive: true, force: true });
  fs.mkdirSync(perfil, { recursive: true });
  const tmp = temporal();
  const comunes = {
    headless: true,
    userDataDir: perfil,
    env: entorno(nombre, tmp.carpeta),
    protocolTimeout: 120000,
  };
  const navegador = await lanza(nombre, perfil, comunes);
  navegador.once('disconnected', tmp.quita);
  return navegador;
}

function lanza(nombre, perfil, comunes) {
  if (nombre === 'firefox') {
    return puppeteer.launch({
      ...comunes,
      browser: 'firefox',
      executablePath: NAVEGADORES.firefox,
      extraPrefsFirefox: {
        'browser.shell.checkDefaultBrowser': false,
        'datareporting.policy.dataSubmissionEnabled': false,
        'toolkit.telemetry.reportingpolicy.firstRun': false,
        'app.update.enabled': false,
        // Downloads straight into the build's folder for them, never asking.
        'browser.download.folderList': 2,
        'browser.download.dir': descargas(nombre),
        'browser.download.useDownloadDir': true,
        'browser.download.always_ask_before_handling_new_types': false,
        'browser.download.manager.showWhenStarting': false,
        'browser.helperApps.neverAsk.saveToDisk': 'image/png,image/svg+xml,text/csv',
      },
    });
  }
  // The sandbox needs an unprivileged user; as root Chromium refuses to start with it.
  const comoRoot = typeof process.getuid === 'function' && process.getuid() === 0;
  return puppeteer.launch({
    ...comunes,
    browser: 'chrome',
    executablePath: NAVEGADORES.chromium,
    args: [
      ...(comoRoot ? ['--no-sandbox'] : []),
      '--no-first-run',
      '--no-default-browser-check',
      '--disable-background-networking',
      '--disable-component-update',
      '--password-store=basic',
      '--use-mock-keychain',
      `--disk-cache-dir=${path.join(perfil, 'cache')}`,
    ],
  });
}

// The site served on a free port: the server and its address.
export async function sirveSitio(opciones) {
  if (!fs.existsSync(path.join(SITIO, 'index.html'))) {
    throw new Error(`No hay sitio construido en ${SITIO}: tools/web --construir`);
  }
  const servidor = creaServidor(SITIO, opciones);
  return { servidor, direccion: await escucha(servidor, 0) };
}

// describe() once per browser, with a browser and the site's address ready in
// ctx before the tests; each test opens its own page with ctx.pagina().
// `servidor`: the server's options (creaServidor), its headers among them.
export function enCadaNavegador(titulo, cuerpo, { navegadores = Object.keys(NAVEGADORES), servidor } = {}) {
  for (const nombre of navegadores) {
    describe(`${titulo} [${nombre}]`, () => {
      const ctx = { nombre };
      before(async () => {
        Object.assign(ctx, await sirveSitio(servidor));
        ctx.navegador = await abreNavegador(nombre);
        ctx.pagina = async ({ ancho = 800, alto = 600, ratio = 1, ruta = '', listo = true } = {}) => {
          const pagina = await ctx.navegador.newPage();
          await pagina.setViewport({ width: ancho, height: alto, deviceScaleFactor: ratio });
          pagina.on('pageerror', (e) => (ctx.errores ??= []).push(e));
          await pagina.goto(ctx.direccion + ruta, { waitUntil: 'load' });
          if (listo) await esperaListo(pagina);
          return pagina;
        };
      });
      after(async () => {
        await ctx.navegador?.close();
        // Connections the browser kept open would hold the server, and the file's process, alive.
        ctx.servidor?.closeAllConnections?.();
        ctx.servidor?.close();
      });
      cuerpo(ctx);
    });
  }
}

// The core loaded (or its failure, which fails the test).
export async function esperaListo(pagina) {
  await pagina.waitForFunction(
    () => document.documentElement.hasAttribute('data-listo') || document.documentElement.hasAttribute('data-error'),
    { timeout: 30000 },
  );
  const error = await pagina.evaluate(() => document.documentElement.getAttribute('data-error'));
  if (error !== null) throw new Error(`El núcleo no cargó: ${error}`);
}

export const capturas = path.join(TRABAJO, 'capturas');
export const tmp = os.tmpdir;
