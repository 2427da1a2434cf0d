#include "dibujo.h"

#include <QImage>
#include <QSvgGenerator>

#include "textos.h"

bool EscribeDibujo(QIODevice& Destino, FormatoCurva Formato, QSize Tamano, const QString& Titulo,
                   const QString& Descripcion, const std::function<void(QPainter&)>& Dibuja) {
  if (Formato == FormatoCurva::Svg) {
    QSvgGenerator svg;
    svg.setOutputDevice(&Destino);
    svg.setSize(Tamano);
    svg.setResolution(96);
    svg.setViewBox(QRect(QPoint(0, 0), Tamano));
    svg.setTitle(Titulo);
    svg.setDescription(Descripcion);
    QPainter p;
    if (!p.begin(&svg)) return false;
    Dibuja(p);
    return p.end();
  }
  QImage imagen(Tamano, QImage::Format_RGB32);
  QPainter p;
  if (!p.begin(&imagen)) return false;
  Dibuja(p);
  p.end();
  return imagen.save(&Destino, "PNG");
}

QFont LetraDibujo(int Pixeles) {
  QFont letra(QStringLiteral("DejaVu Sans"));
  letra.setPixelSize(Pixeles);
  return letra;
}

QString Coma(double x, int Decimales) {
  return QString::number(x, 'f', Decimales).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString TextoTiradas(int32_t Tiradas) {
  return QString::fromStdString(TextoEntero(Tiradas)) +
         (Tiradas == 1 ? QStringLiteral(" tirada de la aguja")
                       : QStringLiteral(" tiradas de la aguja"));
}
