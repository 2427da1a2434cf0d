// A picture that the core laid out on its canvas backend (lienzo_plano.h) copied
// onto a canvas: each layer one call of the canvas, its coordinates as the core
// gave them. Nothing is worked out here but where the numbers go.

const Tipos = {
  rectangulos: 1,
  segmentos: 2,
  poligono: 3,
  cuadros: 4,
  texto: 5,
  recorte: 6,
  finRecorte: 7,
  polilinea: 8,
  circulo: 9,
};
const Anclas = ['start', 'center', 'end'];
const Tramo = 64;

export function pintaCapas(ctx, { plano, rotulos }) {
  let t = 0;
  for (let i = 0; i < plano.length; ) {
    const tipo = plano[i];
    const color = `rgba(${plano[i + 1]},${plano[i + 2]},${plano[i + 3]},${plano[i + 4] / 255})`;
    const grosor = plano[i + 5];
    const n = plano[i + 6];
    const ancla = plano[i + 7];
    const giro = plano[i + 8];
    const c = i + 9;
    const fin = c + n;
    switch (tipo) {
      case Tipos.rectangulos:
        ctx.fillStyle = color;
        for (let k = c; k < fin; k += 4) ctx.fillRect(plano[k], plano[k + 1], plano[k + 2], plano[k + 3]);
        break;
      case Tipos.segmentos:
        ctx.strokeStyle = color;
        ctx.lineWidth = grosor;
        ctx.lineCap = 'butt';
        // In short paths: a canvas strokes one path of a hundred thousand
        // crossing segments many times slower than a thousand paths of a hundred.
        for (let k = c; k < fin; ) {
          ctx.beginPath();
          for (const hasta = Math.min(fin, k + 4 * Tramo); k < hasta; k += 4) {
            ctx.moveTo(plano[k], plano[k + 1]);
            ctx.lineTo(plano[k + 2], plano[k + 3]);
          }
          ctx.stroke();
        }
        break;
      case Tipos.poligono:
        ctx.fillStyle = color;
        ctx.beginPath();
        for (let k = c; k < fin; k += 2) ctx.lineTo(plano[k], plano[k + 1]);
        ctx.closePath();
        ctx.fill();
        break;
      case Tipos.polilinea:
        ctx.strokeStyle = color;
        ctx.lineWidth = grosor;
        ctx.lineJoin = 'round';
        ctx.beginPath();
        for (let k = c; k < fin; k += 2) ctx.lineTo(plano[k], plano[k + 1]);
        ctx.stroke();
        ctx.lineJoin = 'miter';
        break;
      case Tipos.circulo:
        ctx.fillStyle = color;
        ctx.beginPath();
        ctx.arc(plano[c], plano[c + 1], grosor, 0, 2 * Math.PI);
        ctx.fill();
        break;
      case Tipos.cuadros: {
        ctx.fillStyle = color;
        const m = grosor / 2;
        for (let k = c; k < fin; k += 2) ctx.fillRect(plano[k] - m, plano[k + 1] - m, grosor, grosor);
        break;
      }
      case Tipos.texto:
        ctx.save();
        ctx.fillStyle = color;
        ctx.font = `${grosor}px "DejaVu Sans", Verdana, sans-serif`;
        ctx.textAlign = Anclas[ancla];
        ctx.textBaseline = 'alphabetic';
        ctx.translate(plano[c], plano[c + 1]);
        if (giro) ctx.rotate((-giro * Math.PI) / 180);
        ctx.fillText(rotulos[t], 0, 0);
        ctx.restore();
        t++;
        break;
      case Tipos.recorte:
        ctx.save();
        ctx.beginPath();
        ctx.rect(plano[c], plano[c + 1], plano[c + 2], plano[c + 3]);
        ctx.clip();
        break;
      case Tipos.finRecorte:
        ctx.restore();
        break;
      default:
        throw new Error(`Capa desconocida: ${tipo}`);
    }
    i = fin;
  }
}
