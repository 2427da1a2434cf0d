// The "Clase" page as a teacher and the groups use it, in each browser: a class of
// six groups of a thousand throws; every group's link, opened from the page, on its
// stretch, its figures after "Empezar" those of lanzil-lote 1000 --desde
// (g - 1)·1000 (or, with a lanzil-lote without --desde, of the core counting that
// stretch in node); "Simular los grupos" and lanzil-lote's lines for the pooled
// throws; the QR codes read back by a QR reader; the spreadsheet file downloaded,
// edited and loaded back, and a malformed one refused; "¿Cuándo parar?" against a
// count made throw by throw; "Ver en grande" and Escape; a link with wrong
// parameters; the keyboard alone, a 360 px phone and axe-core. Then the class with
// the laboratory's needle (31 over 40, and the long 3 over 2): each group's link
// opens the Laboratorio on its stretch, its figures after one press those of
// lanzil-lote --longitud --separacion --desde; the pooled figures those of
// lanzil-lote 3000 with the pair; a link with a bad measure; the spreadsheet file
// with the needle, there and back.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { audita } from './auditoria.mjs';
import { capturas, descargas, enCadaNavegador, esperaListo, SITIO } from './navegadores.mjs';
import { cortesEntre, nucleoEnNode } from './nucleo.mjs';
import { paqueteWeb } from './paquetes.mjs';
import { cajasSV, esperaFinRun } from './utiles.mjs';

const raiz = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');
const programa = process.env.LANZIL_LOTE ?? path.join(raiz, 'build/test/lote/lanzil-lote');
const hayLote = fs.existsSync(programa);
const jsQR = await paqueteWeb('jsqr');
fs.mkdirSync(capturas, { recursive: true });

function lanzilLote(...argumentos) {
  const r = spawnSync(programa, argumentos.map(String), { encoding: 'utf8' });
  assert.equal(r.status, 0, r.stderr);
  return r.stdout;
}
const loteTieneDesde = hayLote && lanzilLote('--help').includes('--desde');

// The three lines of a group's stretch: lanzil-lote's own where it has --desde,
// else the core's count of the stretch in node with the texts of lanzil-lote's lines.
async function lineasDelTramo(desde, n) {
  if (loteTieneDesde) return lanzilLote(n, '--desde', desde).split('\n').slice(0, 3).join('\n');
  const nc = await nucleoEnNode();
  const cortes = await cortesEntre(desde, n);
  return `Número de Tiradas: ${nc.textoEntero(n)}\nNúmero de Cortes: ${nc.textoEntero(cortes)}\nValor de PI actual: ${nc.textoEstimaPi(n, cortes)}`;
}

// What lanzil-lote 1000 --bloques 6 --csv printed on x86, where the program is not built.
const Lote6x1000 =
  'Número de Tiradas: 6000\nNúmero de Cortes: 3746\nValor de PI actual:  3.20341697811091E+0000\n' +
  'Experimentos: 6 de 1000 tiradas\nExperimentos sin cortes, sin estimación: 0\n' +
  'Media de las estimaciones: 3,206128167\n' +
  'Desviación típica de las estimaciones: 0,1018 (muestral, con n − 1; 1,356 veces la teórica)\n' +
  'Desviación típica teórica: 0,07506 (raíz(π² (π/2 − 1) / N), unos 2,37/√N)\n' +
  'Bandas del 95 % que contienen π: 5 de 6 (83,3 %)\n' +
  'experimento,tiradas,cortes,valor_pi_texto,valor_pi,ic95_bajo,ic95_alto\n' +
  '1,1000,651," 3.07219662058196E+0000",3.07219662058196,2.93277847003146,3.21161477113247\n' +
  '2,1000,612," 3.26797385620739E+0000",3.26797385620739,3.10669894321573,3.42924876919906\n' +
  '3,1000,617," 3.24149108590063E+0000",3.24149108590063,3.08320245321852,3.39977971858275\n' +
  '4,1000,622," 3.21543408360230E+0000",3.2154340836023,3.060074370858,3.3707937963466\n' +
  '5,1000,645," 3.10077519379774E+0000",3.10077519379774,2.9581971370463,3.24335325054919\n' +
  '6,1000,599," 3.33889816360534E+0000",3.33889816360534,3.16957746978144,3.50821885742923\n';
const lote6x1000 = () => (hayLote ? lanzilLote(1000, '--bloques', 6, '--csv') : Lote6x1000);

// The Clase page with its groups made from the two boxes, typed in as a person would.
async function abreClase(ctx, { grupos = 6, tiradas = 1000, longitud, separacion, ...opciones } = {}) {
  const p = await ctx.pagina({ ancho: 1280, alto: 900, ...opciones });
  await p.click('#PestanaClase');
  await p.evaluate(() => globalThis.lanzil.clase.listo());
  for (const [caja, valor] of [
    ['#ENumeroGrupos', grupos],
    ['#ETiradasGrupo', tiradas],
    ['#ELongitudClase', longitud],
    ['#ESeparacionClase', separacion],
  ]) {
    if (valor === undefined) continue;
    await p.click(caja, { clickCount: 3 });
    await p.$eval(caja, (e) => (e.value = ''));
    await p.type(caja, String(valor));
  }
  await p.click('#SBPreparaClase');
  await p.waitForFunction((g) => document.querySelectorAll('#ListaGrupos .clase-qr').length === g, {}, grupos);
  return p;
}

const esperaLibre = (p) => p.waitForFunction(() => !globalThis.lanzil.clase.ocupada(), { timeout: 120000, polling: 50 });

// The table as the page shows it: each row's cells' texts (the boxes' values).
const leeTabla = (p) =>
  p.evaluate(() =>
    [...document.querySelectorAll('#TablaClase tbody tr, #TablaClase tfoot tr')].map((f) =>
      [...f.cells].map((c) => (c.querySelector('input') ? c.querySelector('input').value : c.textContent)),
    ),
  );

enCadaNavegador('Clase', (ctx) => {
  test('seis grupos de mil: cada enlace abre su tramo, y tras «Empezar» sus cifras son las de lanzil-lote --desde', async () => {
    const p = await abreClase(ctx);
    const enlaces = await p.$$eval('#ListaGrupos a', (as) => as.map((a) => a.href));
    assert.equal(enlaces.length, 6);
    await p.close();
    for (let g = 1; g <= 6; g++) {
      // From the page, as a group's pupil follows it: the link clicked.
      const q = await abreClase(ctx);
      await Promise.all([q.waitForNavigation({ waitUntil: 'load' }), q.click(`#ListaGrupos li:nth-child(${g}) a`)]);
      await esperaListo(q);
      assert.equal(q.url(), enlaces[g - 1]);
      const vista = await q.evaluate(() => ({
        titulo: TituloGrupo.hidden ? null : TituloGrupo.textContent,
        pagina: globalThis.lanzil.pestanas.activa(),
        foco: document.activeElement.id,
        aviso: AvisoEnlace.hidden,
      }));
      assert.deepEqual(vista, { titulo: `Grupo ${g} de 6`, pagina: 'VariasVeces', foco: 'SBTirarSV', aviso: true });
      assert.equal((await cajasSV(q)).cuenta, '1000');
      // "Empezar" by the key, the focus on it already.
      await q.keyboard.press('Enter');
      await q.waitForFunction(() => ENTiradasSV.value === '1000');
      await esperaFinRun(q);
      const c = await cajasSV(q);
      assert.equal(
        `Número de Tiradas: ${c.tiradas}\nNúmero de Cortes: ${c.cortes}\nValor de PI actual: ${c.estima}`,
        await lineasDelTramo((g - 1) * 1000, 1000),
        `grupo ${g}`,
      );
      if (g === 3) await q.screenshot({ path: path.join(capturas, `clase-grupo-${ctx.nombre}.png`) });
      await q.close();
    }
  });

  test('«Simular los grupos» llena la tabla, y todos juntos son lanzil-lote 6000', async () => {
    const p = await abreClase(ctx);
    await p.click('#SBSimulaClase');
    await esperaLibre(p);
    await p.waitForSelector('#DibujoClase svg');
    const lote = lote6x1000();
    const lineas = lote.slice(0, lote.indexOf('experimento,'));
    assert.equal(await p.$eval('#LineasClase', (e) => e.textContent), lineas);
    if (hayLote) assert.equal(lineas.split('\n').slice(0, 3).join('\n') + '\n', lanzilLote(6000));
    const tabla = await leeTabla(p);
    const filas = lote.slice(lote.indexOf('experimento,')).trim().split('\n').slice(1);
    for (const [k, f] of filas.entries()) {
      const [, tiradas, cortes, texto] = f.split(',');
      assert.deepEqual([0, 1, 2, 4].map((i) => tabla[k][i]), [`Grupo ${k + 1}`, tiradas, cortes, texto.replaceAll('"', '')]);
    }
    assert.deepEqual(tabla[6].slice(0, 5), ['Todos los grupos', '6000', '3746', '', ' 3.20341697811091E+0000']);
    assert.equal(tabla[5][6], 'No');
    assert.match(await p.$eval('#TeoricaClase', (e) => e.textContent), /^Desviación típica teórica del total: 0,03064/);
    await p.screenshot({ path: path.join(capturas, `clase-${ctx.nombre}.png`), fullPage: true });
    await p.close();
  });

  test('los códigos QR, leídos por un lector de QR, son los enlaces', async () => {
    const p = await abreClase(ctx, { grupos: 3, tiradas: 123456 });
    const codigos = await p.$$eval('#ListaGrupos li', (items) =>
      Promise.all(
        items.map(async (li) => {
          // The code as the page draws it, at 4 pixels a module, on a canvas.
          const svg = li.querySelector('.clase-qr svg');
          const lado = 4 * svg.viewBox.baseVal.width;
          const imagen = new Image(lado, lado);
          imagen.src = URL.createObjectURL(new Blob([svg.outerHTML], { type: 'image/svg+xml' }));
          await imagen.decode();
          const c = new OffscreenCanvas(lado, lado).getContext('2d');
          c.drawImage(imagen, 0, 0, lado, lado);
          return { enlace: li.querySelector('a').href, lado, pixeles: [...c.getImageData(0, 0, lado, lado).data], ancho: li.querySelector('.clase-qr').getBoundingClientRect().width };
        }),
      ),
    );
    assert.equal(codigos.length, 3);
    for (const { enlace, lado, pixeles, ancho } of codigos) {
      const leido = jsQR(Uint8ClampedArray.from(pixeles), lado, lado);
      assert.equal(leido?.data, enlace);
      assert.match(enlace, /\?grupo=\d&grupos=3&tiradas=123456$/);
      assert.ok(ancho >= 250, `el código mide ${ancho} px`);
    }
    await p.close();
  });

  test('la tabla en CSV: descargada, cambiada y cargada de vuelta; un fichero mal hecho no cambia nada', async () => {
    const carpeta = descargas(ctx.nombre);
    fs.rmSync(path.join(carpeta, 'lanzil-clase.csv'), { force: true });
    if (ctx.nombre === 'chromium') {
      const cdp = await ctx.navegador.target().createCDPSession();
      await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: carpeta });
    }
    const p = await abreClase(ctx, { grupos: 4, tiradas: 500 });
    // Two rows typed in by hand, as from real matches.
    for (const [g, n, c] of [
      [1, '100', '62'],
      [3, '80', '49'],
    ]) {
      await p.type(`#FilasClase tr:nth-child(${g}) input[aria-label^="Tiradas"]`, n);
      await p.type(`#FilasClase tr:nth-child(${g}) input[aria-label^="Cortes"]`, c);
      await p.keyboard.press('Tab');
    }
    await p.waitForFunction(() => TotalClase.cells[1].textContent === '180');
    await p.click('#SBBajaCsvClase');
    const fichero = path.join(carpeta, 'lanzil-clase.csv');
    for (let i = 0; i < 200 && !fs.existsSync(fichero); ++i) await new Promise((r) => setTimeout(r, 50));
    const bytes = fs.readFileSync(fichero);
    assert.deepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf], 'UTF-8 con su marca');
    const texto = bytes.toString('utf8').slice(1);
    const nc = await nucleoEnNode();
    const lineas = texto.split('\n');
    assert.equal(lineas[0], 'grupo;tiradas;cortes;valor_pi_texto;valor_pi;ic95_bajo;ic95_alto');
    assert.ok(lineas[1].startsWith(`1;100;62;"${nc.textoEstimaPi(100, 62)}";`), lineas[1]);
    assert.equal(lineas[2], '2;;;;;;');
    assert.ok(lineas[3].startsWith(`3;80;49;"${nc.textoEstimaPi(80, 49)}";`), lineas[3]);
    assert.equal(lineas[4], '4;;;;;;');
    assert.ok(lineas[5].startsWith(`total;180;111;"${nc.textoEstimaPi(180, 111)}";`), lineas[5]);
    assert.match(lineas[1], /^1;100;62;"[^"]+";\d,\d+;\d,\d+;\d,\d+$/, 'coma decimal');
    // Edited as in a spreadsheet: group 2 filled in, group 4 left out, CRLF.
    const editado = path.join(carpeta, 'editado.csv');
    fs.writeFileSync(editado, '\uFEFFgrupo;tiradas;cortes\r\n1;100;62\r\n2;120;75\r\n3;80;49\r\n');
    const entrada = await p.$('#FicheroClase');
    await entrada.uploadFile(editado);
    await p.waitForFunction(() => TotalClase.cells[1].textContent === '300');
    assert.equal(await p.$eval('#ENumeroGrupos', (e) => e.value), '3');
    assert.deepEqual((await leeTabla(p)).map((f) => f.slice(0, 3)), [
      ['Grupo 1', '100', '62'],
      ['Grupo 2', '120', '75'],
      ['Grupo 3', '80', '49'],
      ['Todos los grupos', '300', '186'],
    ]);
    assert.equal(await p.$$eval('#ListaGrupos li', (l) => l.length), 3);
    const antes = await leeTabla(p);
    // A malformed file: its line and field named, the table as it was.
    const malo = path.join(carpeta, 'malo.csv');
    fs.writeFileSync(malo, 'grupo;tiradas;cortes\n1;100;62\n2;120;doce\n');
    await (await p.$('#FicheroClase')).uploadFile(malo);
    await p.waitForFunction(() => !ErrorClase.hidden);
    assert.equal(
      await p.$eval('#ErrorClase', (e) => e.textContent),
      'malo.csv: Línea 3, campo «cortes»: El número de cortes debe ser un número entero: «doce»',
    );
    assert.deepEqual(await leeTabla(p), antes);
    await p.close();
  });

  test('«¿Cuándo parar?»: la cuenta más cercana a π entre las M primeras, contra una cuenta tirada a tirada', async () => {
    const M = 20000;
    const p = await abreClase(ctx, { grupos: 2, tiradas: M });
    await p.click('#SBCuandoParar');
    await p.waitForSelector('#ResultadoParada:not([hidden])', { timeout: 120000 });
    const texto = await p.$eval('#ResultadoParada', (e) => e.textContent);
    // The count throw by throw in node: each estimate held by the core, its distance
    // to pi in double, the first of the closest.
    const nc = await nucleoEnNode();
    const { Caminos } = await import(pathToFileURL(path.join(SITIO, 'nucleo/nucleo.js')).href);
    let semilla = 0,
      cortes = 0,
      mejor = null;
    for (let n = 1; n <= M; n++) {
      const r = nc.cuentaCortes(semilla, 1, Caminos.exacto);
      semilla = r.semilla;
      cortes += r.cortes;
      if (!cortes) continue;
      const d = Math.abs(nc.estimaPi(n, cortes) - Math.PI);
      if (!mejor || d < mejor.d) mejor = { d, n, cortes };
    }
    assert.match(
      texto,
      new RegExp(`^Más cerca de π: con ${mejor.n} tiradas y ${mejor.cortes} cortes: ${nc.textoEstimaPi(mejor.n, mejor.cortes).replace(/[.+]/g, '\\$&')}, a 0,0+\\d+ de π\n`),
    );
    assert.match(texto, new RegExp(`\nAl final: con 20000 tiradas y ${cortes} cortes: ${nc.textoEstimaPi(M, cortes).replace(/[.+]/g, '\\$&')}, a `));
    await p.close();
  });

  test('«Ver en grande» muestra las cifras de todos y el dibujo, y Escape sale', async () => {
    const p = await abreClase(ctx);
    await p.click('#SBSimulaClase');
    await esperaLibre(p);
    await p.click('#SBGrandeClase');
    await p.waitForSelector('#GrandeClase[open] #DibujoGrande svg');
    const vista = await p.evaluate(() => ({
      lineas: LineasGrande.textContent,
      letra: parseFloat(getComputedStyle(LineasGrande).fontSize),
      fondo: getComputedStyle(GrandeClase).backgroundColor,
      foco: document.activeElement.id,
    }));
    assert.match(vista.lineas, /^Número de Tiradas: 6000\nNúmero de Cortes: 3746\n/);
    assert.ok(vista.letra >= 18, `letra de ${vista.letra} px`);
    assert.equal(vista.fondo, 'rgb(0, 0, 0)');
    assert.equal(vista.foco, 'CierraGrande');
    await p.keyboard.press('Escape');
    // Out of fullscreen first where it was on, then out of the view.
    for (let i = 0; i < 2 && (await p.$('#GrandeClase[open]')); i++) {
      await new Promise((r) => setTimeout(r, 200));
      if (await p.$('#GrandeClase[open]')) await p.keyboard.press('Escape');
    }
    await p.waitForSelector('#GrandeClase:not([open])');
    assert.equal(await p.evaluate(() => document.activeElement.id), 'SBGrandeClase');
    await p.close();
  });

  test('un enlace con parámetros que no valen abre la página como siempre, con su aviso', async () => {
    for (const [ruta, porque] of [
      ['?grupo=9&grupos=6&tiradas=1000', 'El grupo debe estar entre 1 y 6: «9»'],
      ['?grupo=1&grupos=6&tiradas=mil', 'El número de tiradas por grupo debe ser un número entero: «mil»'],
      ['?grupos=6&tiradas=1000', 'El grupo debe ser un número entero: «»'],
      ['?grupo=1&grupos=0&tiradas=1000', 'El número de grupos debe estar entre 1 y 100: «0»'],
    ]) {
      const p = await ctx.pagina({ ruta });
      const vista = await p.evaluate(() => ({
        aviso: AvisoEnlace.hidden ? null : AvisoEnlace.textContent,
        titulo: TituloGrupo.hidden,
        pagina: globalThis.lanzil.pestanas.activa(),
      }));
      assert.deepEqual(vista, {
        aviso: `El enlace del grupo no vale (${porque}): la página se abre como siempre, desde el principio de la secuencia.`,
        titulo: true,
        pagina: 'DeUnaEnUna',
      });
      // The generator where it always starts: a run of 1000 is the sequence's first.
      await p.click('#PestanaVariasVeces');
      await p.$eval('#ETiradasRealizar', (e) => (e.value = ''));
      await p.type('#ETiradasRealizar', '1000');
      await p.click('#SBTirarSV');
      await p.waitForFunction(() => ENTiradasSV.value === '1000');
      await esperaFinRun(p);
      assert.equal((await cajasSV(p)).cortes, '651');
      await p.close();
    }
  });

  test('con el teclado solo: la pestaña, las cajas, «Simular los grupos» y el enlace de un grupo', async () => {
    const p = await ctx.pagina({ ancho: 1280, alto: 900 });
    await p.focus('#PestanaDeUnaEnUna');
    for (let i = 0; i < 3; i++) await p.keyboard.press('ArrowRight');
    assert.equal(await p.evaluate(() => document.activeElement.id), 'PestanaClase');
    await p.evaluate(() => globalThis.lanzil.clase.listo());
    await p.keyboard.press('Tab');
    assert.equal(await p.evaluate(() => document.activeElement.id), 'ENumeroGrupos');
    await p.keyboard.down('Control');
    await p.keyboard.press('a');
    await p.keyboard.up('Control');
    await p.keyboard.type('2');
    await p.keyboard.press('Tab');
    await p.keyboard.down('Control');
    await p.keyboard.press('a');
    await p.keyboard.up('Control');
    await p.keyboard.type('300');
    await p.keyboard.press('Enter');
    await p.waitForFunction(() => document.querySelectorAll('#ListaGrupos li').length === 2);
    // On to "Simular los grupos" by Tab alone: past the preparing button and both links.
    let llegado = false;
    for (let i = 0; i < 12 && !llegado; i++) {
      await p.keyboard.press('Tab');
      llegado = (await p.evaluate(() => document.activeElement.id)) === 'SBSimulaClase';
    }
    assert.ok(llegado, 'Tab llega a «Simular los grupos»');
    await p.keyboard.press('Enter');
    await esperaLibre(p);
    await p.waitForFunction(() => TotalClase.cells[1].textContent === '600');
    // A group's link by the keyboard: its anchor focused, then Enter.
    await p.focus('#ListaGrupos li:nth-child(2) a');
    await Promise.all([p.waitForNavigation({ waitUntil: 'load' }), p.keyboard.press('Enter')]);
    await esperaListo(p);
    assert.equal(await p.evaluate(() => document.activeElement.id), 'SBTirarSV');
    await p.keyboard.press('Enter');
    await p.waitForFunction(() => ENTiradasSV.value === '300');
    await esperaFinRun(p);
    assert.equal((await cajasSV(p)).cortes, String(await cortesEntre(300, 300)));
    await p.close();
  });

  test('la página de un grupo en un teléfono de 360 px, y axe-core sin faltas en la página Clase y en la de un grupo', async () => {
    const p = await ctx.pagina({ ancho: 360, alto: 740, ruta: '?grupo=2&grupos=6&tiradas=1000' });
    const vista = await p.evaluate(() => ({
      titulo: TituloGrupo.textContent,
      // Nothing wider than the view (Firefox's scrollbar may take some of the 360 px).
      lateral: document.documentElement.scrollWidth > document.documentElement.clientWidth,
      caja: ETiradasRealizar.value,
      empezar: SBTirarSV.getBoundingClientRect().right <= innerWidth,
    }));
    assert.deepEqual(vista, { titulo: 'Grupo 2 de 6', lateral: false, caja: '1000', empezar: true });
    await p.tap('#SBTirarSV');
    await p.waitForFunction(() => ENTiradasSV.value === '1000');
    await esperaFinRun(p);
    assert.equal((await cajasSV(p)).cortes, String(await cortesEntre(1000, 1000)));
    assert.deepEqual(await audita(p), [], 'página de un grupo a 360 px');
    await p.screenshot({ path: path.join(capturas, `clase-grupo-telefono-${ctx.nombre}.png`) });
    await p.close();
    for (const [ancho, alto] of [
      [1280, 900],
      [360, 740],
    ]) {
      const q = await abreClase(ctx, { ancho, alto });
      await q.click('#SBSimulaClase');
      await esperaLibre(q);
      await q.click('#SBCuandoParar');
      await q.waitForSelector('#ResultadoParada:not([hidden])');
      assert.ok((await q.evaluate(() => document.documentElement.scrollWidth)) <= ancho, 'sin desplazamiento de lado');
      assert.deepEqual(await audita(q), [], `página Clase a ${ancho} px`);
      await q.click('#SBGrandeClase');
      await q.waitForSelector('#GrandeClase[open]');
      assert.deepEqual(await audita(q), [], `«Ver en grande» a ${ancho} px`);
      await q.close();
    }
    const r = await ctx.pagina({ ruta: '?grupo=7&grupos=6&tiradas=1000' });
    assert.deepEqual(await audita(r), [], 'página con el aviso de un enlace que no vale');
    await r.close();
  });

  // ---- The laboratory's needle ----

  // A group's stretch with the pair: lanzil-lote's lines where it is built, else
  // the laboratory's core in node throwing that stretch, with the same texts.
  async function lineasLab(desde, n, l, d) {
    if (hayLote) return lanzilLote(n, '--desde', desde, '--longitud', l, '--separacion', d);
    const lab = (await nucleoEnNode()).laboratorio();
    lab.medidas(l, d);
    lab.tira((await nucleoEnNode()).saltaSemilla(0, 2 * desde), n, { guarda: false });
    const t = lab.textos();
    lab.libera();
    return `Número de Tiradas: ${t.tiradas}\nNúmero de Cortes: ${t.cortes}\nValor de PI actual: ${t.estima}\n` + (Number(l) > Number(d) ? `Líneas cruzadas: ${t.lineas}\n` : '');
  }
  const cajasLab = (q) =>
    q.evaluate(
      () =>
        `Número de Tiradas: ${ENTiradasLab.value}\nNúmero de Cortes: ${ENCortesLab.value}\nValor de PI actual: ${EValorPiLab.value}\n` +
        (Number(ELongitudLab.value) > Number(ESeparacionLab.value) ? `Líneas cruzadas: ${ENLineasLab.value}\n` : ''),
    );

  test('con la aguja del laboratorio, cada enlace abre el laboratorio en su tramo, y tras una tirada sus cifras son las de lanzil-lote', async () => {
    for (const [l, d] of [
      ['31', '40'],
      ['3', '2'],
    ]) {
      const p = await abreClase(ctx, { grupos: 3, tiradas: 1000, longitud: l, separacion: d });
      const enlaces = await p.$$eval('#ListaGrupos a', (as) => as.map((a) => a.href));
      assert.deepEqual(enlaces.map((e) => new URL(e).search), [1, 2, 3].map((g) => `?grupo=${g}&grupos=3&tiradas=1000&longitud=${l}&separacion=${d}`));
      // Every group's link for the short needle; for the long one, group 2's.
      for (const g of l === '31' ? [1, 2, 3] : [2]) {
        // Group 1's link followed from the page, the others opened by their address.
        let q = p;
        if (g === 1) await Promise.all([p.waitForNavigation({ waitUntil: 'load' }), p.click('#ListaGrupos li:nth-child(1) a')]);
        else q = await ctx.pagina({ ancho: 1280, alto: 900, ruta: new URL(enlaces[g - 1]).search });
        if (g === 2 && l === '3') await p.close();
        await esperaListo(q);
        await q.waitForFunction(() => globalThis.lanzil.pestanas.activa() === 'Laboratorio' && document.activeElement.id === 'SBTirarLab');
        const vista = await q.evaluate(() => ({
          titulo: TituloGrupo.hidden ? null : TituloGrupo.textContent,
          aviso: AvisoEnlace.hidden,
          medidas: [ELongitudLab.value, ESeparacionLab.value, SAgujasLab.value],
        }));
        assert.deepEqual(vista, { titulo: `Grupo ${g} de 3`, aviso: true, medidas: [l, d, '1000'] });
        // "Tirar agujas" by the key, the focus on it already: the group's M needles.
        await q.keyboard.press('Enter');
        await q.waitForFunction(() => ENTiradasLab.value === '1000');
        assert.equal(await cajasLab(q), await lineasLab((g - 1) * 1000, 1000, l, d), `grupo ${g} con ${l}/${d}`);
        if (g === 2 && l === '3') {
          assert.deepEqual(await audita(q), [], 'laboratorio de un grupo');
          await q.screenshot({ path: path.join(capturas, `clase-grupo-laboratorio-${ctx.nombre}.png`) });
        }
        await q.close();
      }
    }
  });

  test('con la aguja del laboratorio, «Simular los grupos» da lanzil-lote 3000 con la aguja, y «¿Cuándo parar?» la cuenta con ella', async () => {
    for (const [l, d] of [
      ['31', '40'],
      ['3', '2'],
    ]) {
      const larga = l === '3';
      const p = await abreClase(ctx, { grupos: 3, tiradas: 1000, longitud: l, separacion: d });
      await p.click('#SBSimulaClase');
      await esperaLibre(p);
      const lineas = await p.$eval('#LineasClase', (e) => e.textContent);
      const juntas = hayLote ? lanzilLote(3000, '--longitud', l, '--separacion', d) : await lineasLab(0, 3000, l, d);
      assert.equal(lineas.slice(0, juntas.length), juntas);
      if (hayLote) {
        const bloques = lanzilLote(1000, '--bloques', 3, '--longitud', l, '--separacion', d);
        assert.equal(lineas, bloques);
      }
      const tabla = await leeTabla(p);
      const visibles = await p.$$eval('#TablaClase .clase-lineas', (es) => es.map((e) => e.checkVisibility()));
      assert.ok(visibles.length === 5 && visibles.every((v) => v === larga), `la columna de las líneas ${larga ? 'se ve' : 'no se ve'}`);
      for (let g = 1; g <= 3; g++) {
        const [, n, c, x] = tabla[g - 1];
        const propias = await lineasLab((g - 1) * 1000, 1000, l, d);
        assert.ok(propias.startsWith(`Número de Tiradas: ${n}\nNúmero de Cortes: ${c}\n`), `grupo ${g}`);
        if (larga) assert.ok(propias.endsWith(`Líneas cruzadas: ${x}\n`));
      }
      assert.match(await p.$eval('#TeoricaClase', (e) => e.textContent), new RegExp(`probabilidad teórica de corte de la aguja de ${l} sobre líneas cada ${d}: 0,\\d{6}$`));
      await p.click('#SBCuandoParar');
      await p.waitForSelector('#ResultadoParada:not([hidden])');
      const parada = await p.$eval('#ResultadoParada', (e) => e.textContent);
      // At the end, the first M throws: group 1's.
      const grupo1 = (await lineasLab(0, 1000, l, d)).split('\n')[2].slice('Valor de PI actual: '.length);
      assert.match(parada, larga ? /^Más cerca de π: con \d+ tiradas, \d+ cortes y \d+ líneas cruzadas: / : /^Más cerca de π: con \d+ tiradas y \d+ cortes: /);
      assert.match(parada, new RegExp(`\nAl final: con 1000 tiradas.*: ${grupo1.replace(/[.+]/g, '\\$&')}, a `), parada);
      if (larga) assert.deepEqual(await audita(p), [], 'página Clase con la aguja larga');
      await p.close();
    }
  });

  test('un enlace con una medida del laboratorio que no vale abre la página como siempre, con su aviso', async () => {
    for (const [busqueda, porque] of [
      ['longitud=abc&separacion=40', 'La longitud de la aguja debe ser un número, entero o con decimales tras una coma o un punto (31, 2,5 o 0.75): «abc»'],
      ['longitud=31', 'Falta la separación entre líneas: las dos medidas del laboratorio van juntas, o ninguna'],
    ]) {
      const p = await ctx.pagina({ ruta: `?grupo=1&grupos=3&tiradas=1000&${busqueda}` });
      const vista = await p.evaluate(() => ({
        aviso: AvisoEnlace.hidden ? null : AvisoEnlace.textContent,
        titulo: TituloGrupo.hidden,
        pagina: globalThis.lanzil.pestanas.activa(),
      }));
      assert.deepEqual(vista, {
        aviso: `El enlace del grupo no vale (${porque}): la página se abre como siempre, desde el principio de la secuencia.`,
        titulo: true,
        pagina: 'DeUnaEnUna',
      });
      if (busqueda.startsWith('longitud=abc')) assert.deepEqual(await audita(p), [], 'con el aviso de una medida que no vale');
      await p.close();
    }
  });

  test('la tabla en CSV con la aguja: descargada con sus líneas y su aguja, cargada de vuelta con otra; un fichero mal hecho no cambia nada', async () => {
    const carpeta = descargas(ctx.nombre);
    const fichero = path.join(carpeta, 'lanzil-clase.csv');
    fs.rmSync(fichero, { force: true });
    if (ctx.nombre === 'chromium') {
      const cdp = await ctx.navegador.target().createCDPSession();
      await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: carpeta });
    }
    const p = await abreClase(ctx, { grupos: 2, tiradas: 100, longitud: '3', separacion: '2' });
    // A row typed in by hand, with its lines crossed.
    for (const [que, valor] of [
      ['Tiradas', '100'],
      ['Cortes', '70'],
      ['Líneas cruzadas', '90'],
    ])
      await p.type(`#FilasClase tr:nth-child(1) input[aria-label^="${que}"]`, valor);
    await p.keyboard.press('Tab');
    await p.waitForFunction(() => TotalClase.cells[3].textContent === '90');
    await p.click('#SBBajaCsvClase');
    for (let i = 0; i < 200 && !fs.existsSync(fichero); ++i) await new Promise((r) => setTimeout(r, 50));
    const lineas = fs.readFileSync(fichero, 'utf8').slice(1).trim().split('\n');
    assert.equal(lineas[0], 'grupo;tiradas;cortes;lineas;valor_pi_texto;valor_pi;ic95_bajo;ic95_alto');
    assert.match(lineas[1], /^1;100;70;90;" 3\.33333333333\d+E\+0000";3,3333/);
    assert.equal(lineas[2], '2;;;;;;;');
    assert.deepEqual(lineas.slice(-2), ['longitud;3', 'separacion;2']);
    // Edited in a spreadsheet to another needle, a short one: its boxes, its links.
    const editado = path.join(carpeta, 'editado-aguja.csv');
    fs.writeFileSync(editado, '\uFEFFgrupo;tiradas;cortes\r\n1;100;50\r\n2;120;61\r\n3;80;40\r\nlongitud;31\r\nseparacion;40\r\n');
    await (await p.$('#FicheroClase')).uploadFile(editado);
    await p.waitForFunction(() => TotalClase.cells[1].textContent === '300');
    const vista = await p.evaluate(() => ({
      medidas: [ENumeroGrupos.value, ELongitudClase.value, ESeparacionClase.value],
      lineas: TotalClase.cells[3].checkVisibility(),
      enlace: new URL(document.querySelector('#ListaGrupos li:nth-child(3) a').href).search,
    }));
    assert.deepEqual(vista, { medidas: ['3', '31', '40'], lineas: false, enlace: '?grupo=3&grupos=3&tiradas=100&longitud=31&separacion=40' });
    const antes = await leeTabla(p);
    const malo = path.join(carpeta, 'malo-aguja.csv');
    fs.writeFileSync(malo, 'grupo;tiradas;cortes;lineas\n1;100;70;300\nlongitud;3\nseparacion;2\n');
    await (await p.$('#FicheroClase')).uploadFile(malo);
    await p.waitForFunction(() => !ErrorClase.hidden);
    assert.equal(
      await p.$eval('#ErrorClase', (e) => e.textContent),
      'malo-aguja.csv: Línea 2, campo «lineas»: El número de líneas cruzadas del grupo 1 debe estar entre 70 y 140 (los cortes, y cada aguja que corta cruza a lo sumo 2): «300»',
    );
    assert.deepEqual(await leeTabla(p), antes);
    await p.close();
  });

  test('la ayuda enlaza la guía para el profesorado, una página del sitio con sus capturas', async () => {
    const p = await ctx.pagina();
    await p.click('#Ayuda1');
    await p.click('#Unpocodehistoria1');
    await p.waitForSelector('#VisorAyuda[open] #historia');
    const enlace = await p.$eval('#TextoAyuda a[href$="aula.html"]', (a) => ({ texto: a.textContent, href: a.href, destino: a.target }));
    assert.deepEqual([enlace.texto, enlace.destino], ['«Lanzil en el aula»', '_blank']);
    const servicio = await p.evaluate(() => fetch('servicio.js').then((r) => r.text()));
    assert.match(servicio, /"bajo-demanda\/aula\.html"/, 'el service worker guarda la guía');
    await p.close();
    assert.equal(new URL(enlace.href).pathname, '/bajo-demanda/aula.html');
    const q = await ctx.pagina({ ruta: 'bajo-demanda/aula.html', listo: false });
    await q.waitForFunction(() => [...document.images].every((i) => i.complete));
    const vista = await q.evaluate(() => ({
      titulo: document.querySelector('h1').textContent,
      imagenes: [...document.images].map((i) => i.naturalWidth > 0),
      vuelta: new URL(document.querySelector('a').href).pathname,
    }));
    assert.equal(vista.titulo, 'Lanzil en el aula: una clase de 50 minutos con la aguja de Buffon');
    assert.ok(vista.imagenes.length >= 3 && vista.imagenes.every(Boolean), 'cada captura se ve');
    assert.equal(vista.vuelta, '/');
    assert.deepEqual(await audita(q), [], 'la guía');
    await q.close();
  });
});
