// What makes the built site installable and usable with no network: the web app
// manifest with the program's icons, and the service worker's list of every file
// of the site with a version made from their contents, so that any change to a
// file makes a new version.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

const Tamanos = [48, 64, 128, 256];

export function preparaFueraDeLinea(raiz, salida) {
  const iconos = path.join(salida, 'iconos');
  fs.mkdirSync(iconos, { recursive: true });
  const hicolor = path.join(raiz, 'resources/iconos/hicolor');
  for (const t of Tamanos) {
    fs.copyFileSync(path.join(hicolor, `${t}x${t}/apps/org.example.Lanzil.png`), path.join(iconos, `lanzil-${t}.png`));
  }
  fs.copyFileSync(path.join(hicolor, 'scalable/apps/org.example.Lanzil.svg'), path.join(iconos, 'lanzil.svg'));

  const manifiesto = {
    name: 'Lanzil: experimento de la aguja de Buffon',
    short_name: 'Lanzil',
    description: 'Lanzil estima π dejando caer agujas sobre un suelo rayado',
    lang: 'es',
    dir: 'ltr',
    start_url: './',
    scope: './',
    display: 'standalone',
    background_color: '#c0c0c0',
    theme_color: '#008080',
    icons: [
      ...Tamanos.map((t) => ({ src: `iconos/lanzil-${t}.png`, sizes: `${t}x${t}`, type: 'image/png' })),
      { src: 'iconos/lanzil.svg', sizes: 'any', type: 'image/svg+xml' },
    ],
  };
  fs.writeFileSync(path.join(salida, 'lanzil.webmanifest'), `${JSON.stringify(manifiesto, null, 2)}\n`);

  const ficheros = [];
  const recorre = (carpeta) => {
    for (const e of fs.readdirSync(carpeta, { withFileTypes: true }).sort((a, b) => (a.name < b.name ? -1 : 1))) {
      const f = path.join(carpeta, e.name);
      if (e.isDirectory()) recorre(f);
      else ficheros.push(path.relative(salida, f).split(path.sep).join('/'));
    }
  };
  recorre(salida);
  const lista = ficheros.filter((f) => f !== 'servicio.js');
  const huella = crypto.createHash('sha256');
  for (const f of lista) huella.update(f).update('\0').update(fs.readFileSync(path.join(salida, f)));
  const version = huella.digest('hex').slice(0, 16);
  const servicio = path.join(salida, 'servicio.js');
  const texto = fs
    .readFileSync(servicio, 'utf8')
    .replace(/^const VERSION = .*$/m, `const VERSION = '${version}';`)
    .replace(/^const FICHEROS = .*$/m, `const FICHEROS = ${JSON.stringify(['./', ...lista])};`);
  fs.writeFileSync(servicio, texto);
  return { version, ficheros: lista };
}
