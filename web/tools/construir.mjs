// Builds the site into a folder: the page files as they are, the pictures
// turned from the program's XPM into PNG, the help page, the teachers' guide,
// and the core that the core's own build left in its folder.
//   node web/tools/construir.mjs CARPETA_SALIDA [CARPETA_NUCLEO]
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Marked } from 'marked';
import { preparaFueraDeLinea } from './fuera-de-linea.mjs';
import { leeXpm, pngDe } from './imagenes.mjs';

const raiz = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const salida = path.resolve(process.argv[2] ?? path.join(raiz, 'build/web'));
const nucleo = process.argv[3] ? path.resolve(process.argv[3]) : null;

function copiaCarpeta(desde, hasta) {
  fs.mkdirSync(hasta, { recursive: true });
  for (const e of fs.readdirSync(desde, { withFileTypes: true })) {
    const a = path.join(desde, e.name);
    const b = path.join(hasta, e.name);
    if (e.isDirectory()) copiaCarpeta(a, b);
    else fs.copyFileSync(a, b);
  }
}

// A clean folder each time: nothing left over from an earlier build is served.
fs.rmSync(salida, { recursive: true, force: true });
copiaCarpeta(path.join(raiz, 'web/sitio'), salida);

// The glyphs show their normal half (the left 16 x 16); olive is transparent.
const imagenes = path.join(raiz, 'resources/imagenes');
fs.mkdirSync(path.join(salida, 'imagenes'), { recursive: true });
for (const [nombre, ancho] of [
  ['tirar', 16],
  ['parar', 16],
  ['poner_a_0', 16],
  ['pi', null],
  ['icono', null],
]) {
  const xpm = leeXpm(fs.readFileSync(path.join(imagenes, `${nombre}.xpm`), 'utf8'));
  const transparente = ancho ? xpm.pixel(0, xpm.alto - 1) : null;
  fs.writeFileSync(
    path.join(salida, 'imagenes', `${nombre}.png`),
    pngDe(xpm, { ancho: ancho ?? xpm.ancho, transparente }),
  );
}
fs.copyFileSync(
  path.join(raiz, 'resources/iconos/hicolor/32x32/apps/org.example.Lanzil.png'),
  path.join(salida, 'imagenes/lanzil-32.png'),
);

// The help file is an HTML page already; the site takes its topics from it, with
// the browser's own overview (web/ayuda/) first, the desktop's topics as they are.
// It goes with the files a page asks for only when needed: the help's first opening.
// Its history topic names the teachers' guide, which the site carries (below):
// there the name becomes the guide's link, from the page the help shows in.
const guiaEnAyuda = /«Lanzil\s+en el aula»\s+\(docs\/aula\.md, con el programa\)/;
const ayuda = fs.readFileSync(path.join(raiz, 'resources/ayuda/lanzil.hlp'), 'utf8');
if (!guiaEnAyuda.test(ayuda)) throw new Error('La ayuda ya no nombra la guía «Lanzil en el aula» (docs/aula.md)');
fs.mkdirSync(path.join(salida, 'bajo-demanda'), { recursive: true });
fs.writeFileSync(
  path.join(salida, 'bajo-demanda/ayuda.html'),
  ayudaDelNavegador(
    ayuda.replace(guiaEnAyuda, '<a href="bajo-demanda/aula.html" target="_blank" rel="noopener">«Lanzil en el aula»</a>'),
    fs.readFileSync(path.join(raiz, 'web/ayuda/navegador.html'), 'utf8'),
  ),
);

// The topic goes before the file's first topic, and into its contents, first.
function ayudaDelNavegador(ayuda, tema) {
  const titulo = /^<h3><a name="navegador"><\/a>([^<]+)<\/h3>/.exec(tema)?.[1];
  const indice = ayuda.indexOf('<ul>\n');
  const primero = ayuda.indexOf('<hr>\n');
  if (!titulo || indice < 0 || primero < indice) throw new Error('La ayuda no tiene el índice y los temas que se esperan');
  return (
    ayuda.slice(0, indice + 5) +
    `<li><a href="#navegador">${titulo}</a></li>\n` +
    ayuda.slice(indice + 5, primero) +
    `<hr>\n${tema}` +
    ayuda.slice(primero)
  );
}

// The teachers' guide, docs/aula.md, as a page of its own with its pictures, in
// bajo-demanda/ (no page load carries it; the service worker keeps it). Links to
// the project's other documents, which the site does not carry, keep their words.
{
  const docs = path.join(raiz, 'docs');
  const destino = path.join(salida, 'bajo-demanda');
  fs.mkdirSync(path.join(destino, 'capturas'), { recursive: true });
  const md = fs.readFileSync(path.join(docs, 'aula.md'), 'utf8');
  const marked = new Marked({
    renderer: {
      link({ href, tokens }) {
        return /^[^:]+\.md(#.*)?$/.test(href) ? this.parser.parseInline(tokens) : false;
      },
    },
  });
  const cuerpo = marked.parse(md);
  for (const [, img] of cuerpo.matchAll(/<img src="(capturas\/[^"]+\.png)"/g))
    fs.copyFileSync(path.join(docs, img), path.join(destino, img));
  const titulo = md.match(/^# (.+)$/m)[1];
  fs.writeFileSync(
    path.join(destino, 'aula.html'),
    `<!DOCTYPE html>
<html lang="es">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>${titulo} · Lanzil</title>
<link rel="icon" href="../imagenes/lanzil-32.png">
<style>
body { margin: 0; background: #fff; color: #000; font: 16px/1.5 "DejaVu Sans", "Liberation Sans", sans-serif; }
main { max-width: 46em; margin: 0 auto; padding: 1em; }
img { max-width: 100%; height: auto; border: 1px solid #808080; }
a { color: #00007f; }
code { font-family: "DejaVu Sans Mono", "Liberation Mono", monospace; }
</style>
</head>
<body>
<main>
<p><a href="../">Volver a Lanzil</a></p>
${cuerpo}</main>
</body>
</html>
`,
  );
}

if (nucleo && fs.existsSync(nucleo)) copiaCarpeta(nucleo, path.join(salida, 'nucleo'));

// The QR codes of the Clase page, from the npm package of the lock file: its ES
// module (its licence in its head), in a folder of its own that the page loads only
// when the Clase page first shows (no preload below).
const qr = path.join(raiz, 'web/node_modules/qrcode-generator');
if (!fs.existsSync(path.join(qr, 'dist/qrcode.mjs')))
  throw new Error(`Falta ${qr}: hace falta «npm ci» en web/ antes de construir el sitio`);
fs.mkdirSync(path.join(salida, 'bajo-demanda'), { recursive: true });
fs.copyFileSync(path.join(qr, 'dist/qrcode.mjs'), path.join(salida, 'bajo-demanda/qrcode.mjs'));

// The core's modules, the bulk of the site, are named by their contents' hash
// (lanzil-nucleo.0123456789abcdef.wasm), so that a browser or a host may keep
// them for good: a new build names a new file. nucleo.js names them. The start
// modules stay beside it; the whole ones, which only the Laboratorio and the
// Clase need, go to bajo-demanda/ with the files a page asks for when it first shows.
const carpetaNucleo = path.join(salida, 'nucleo');
if (fs.existsSync(path.join(carpetaNucleo, 'nucleo.js'))) {
  let js = fs.readFileSync(path.join(carpetaNucleo, 'nucleo.js'), 'utf8');
  for (const f of fs.readdirSync(carpetaNucleo).filter((f) => /^lanzil-nucleo(-inicio)?(-simd)?\.wasm$/.test(f))) {
    const bytes = fs.readFileSync(path.join(carpetaNucleo, f));
    const huella = crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 16);
    const nuevo = f.replace(/\.wasm$/, `.${huella}.wasm`);
    const aparte = !f.startsWith('lanzil-nucleo-inicio');
    fs.renameSync(path.join(carpetaNucleo, f), path.join(aparte ? path.join(salida, 'bajo-demanda') : carpetaNucleo, nuevo));
    js = js.replaceAll(`"${f}"`, `"${aparte ? '../bajo-demanda/' : ''}${nuevo}"`);
  }
  fs.writeFileSync(path.join(carpetaNucleo, 'nucleo.js'), js);
}

// Every module the page imports is asked for at once, not one import after
// another: a preload of each, the workers' own and the service worker excepted.
const modulos = [
  ...fs.readdirSync(salida).filter((f) => f.endsWith('.js') && !/^trabajador/.test(f) && f !== 'servicio.js'),
  ...(fs.existsSync(path.join(salida, 'nucleo/nucleo.js')) ? ['nucleo/nucleo.js'] : []),
].sort();
const indice = path.join(salida, 'index.html');
fs.writeFileSync(
  indice,
  fs
    .readFileSync(indice, 'utf8')
    .replace(
      /^<link rel="modulepreload" href="principal\.js">$/m,
      modulos.map((m) => `<link rel="modulepreload" href="${m}">`).join('\n'),
    ),
);

// Last, once every file is in place: the manifest and the service worker's list.
preparaFueraDeLinea(raiz, salida);
