// The accessibility audit (axe-core) of a page or of a part of it: WCAG 2.2 AA and
// best practice, the violations as readable lines.
import fs from 'node:fs';
import { rutaWeb } from './paquetes.mjs';

const axe = fs.readFileSync(rutaWeb('axe-core/axe.min.js'), 'utf8');

export async function audita(p, contexto) {
  // Run by the test's own channel, not as a script of the page, which the site's
  // Content-Security-Policy would refuse.
  if (!(await p.evaluate(() => 'axe' in globalThis))) await p.evaluate(axe);
  const r = await p.evaluate(
    (ctx) =>
      globalThis.axe.run(ctx ?? document, {
        runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'] },
        resultTypes: ['violations'],
      }),
    contexto,
  );
  return r.violations.map(
    (v) => `${v.id}: ${v.nodes.map((n) => `${n.target.join(' ')} (${n.failureSummary})`).join(', ')}`,
  );
}
