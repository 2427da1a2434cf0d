/*
 * Turns one layout, given as a callback on an abstract canvas, into SVG text or a PNG image.
 * EscribeDibujo picks the backend, runs the callback once on it and writes the result to the
 * device; the two picture writers supply only the size, the texts and the layout.
 */
#include "dibujo.h"

#include <QImage>
#include <QPainter>

#include "lienzo_svg.h"
#include "png.h"

bool EscribeDibujo(QIODevice& Destino, FormatoCurva Formato, QSize Tamano,
                   const std::string& Titulo, const std::string& Descripcion,
                   const std::function<void(Lienzo&)>& Dibuja) {
  if (Formato == FormatoCurva::Svg) {
    LienzoSvg svg(Tamano.width(), Tamano.height(), Titulo, Descripcion);
    Dibuja(svg);
    // A file of its own says what it is, as the browser's inline document need not.
    const std::string documento =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n" + svg.Documento();
    // A short write counts as a failure, and so does the -1 that QIODevice gives on an error.
    return Destino.write(documento.data(), static_cast<qint64>(documento.size())) ==
           static_cast<qint64>(documento.size());
  }
  QImage imagen(Tamano, QImage::Format_RGB32);
  imagen.fill(Qt::white);
  QPainter p;
  if (!p.begin(&imagen)) return false;
  LienzoPintor lienzo(p);
  Dibuja(lienzo);
  // The painter must finish with the image before it is encoded, and the canvas, which draws
  // through that painter, is not used after this.
  p.end();
  return EscribePng(Destino, imagen);
}

bool EscribeCurva(QIODevice& Destino, FormatoCurva Formato, const std::vector<Hito>& Curva,
                  int32_t Tiradas, const MedidasAguja& Medidas) {
  return EscribeDibujo(
      Destino, Formato, TamanoCurva, TituloCurva(), DescripcionCurva(Tiradas),
      [&](Lienzo& l) { DibujaCurva(l, Curva, Tiradas, AnchoCurva, AltoCurva, Medidas); });
}

bool EscribeHistograma(QIODevice& Destino, FormatoCurva Formato, int32_t Tiradas,
                       const FrecuenciaCortes& Frecuencia, const ResumenBloques& Resumen) {
  return EscribeDibujo(Destino, Formato, TamanoHistograma, TituloHistograma(),
                       DescripcionHistograma(Tiradas, Resumen),
                       [&](Lienzo& l) { DibujaHistograma(l, Tiradas, Frecuencia, Resumen); });
}
