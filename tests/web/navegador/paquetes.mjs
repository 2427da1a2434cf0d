// The npm packages the tests use are installed in web/ from its lock file;
// these tests live outside that folder, so they find them from there.
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const web = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../../web');
const desdeWeb = createRequire(path.join(web, 'package.json'));

// The file a package's name or subpath resolves to from web/.
export const rutaWeb = (nombre) => desdeWeb.resolve(nombre);

// A package's default export, loaded as web/'s own code would load it.
export async function paqueteWeb(nombre) {
  const m = await import(pathToFileURL(rutaWeb(nombre)).href);
  return m.default ?? m;
}
