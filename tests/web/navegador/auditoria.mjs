// The accessibility audit (axe-core) of a page or of a part of it: WCAG 2.2 AA and
// best practice, the violations as readable lines.
import { rutaWeb } from './paquetes.mjs';

const axe = rutaWeb('axe-core/axe.min.js');

export async function audita(p, contexto) {
  await p.addScriptTag({ path: axe });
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
