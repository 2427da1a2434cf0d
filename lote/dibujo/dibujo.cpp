#include "dibujo.h"

#include <QImage>
#include <QSvgGenerator>

#include "textos.h"

namespace {

constexpr int CalidadPng = 85;

}  // namespace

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
  // zlib's fastest level (Qt maps quality 85 to level 1): a few times quicker than
  // its default, for files a fifth or so larger.
  return imagen.save(&Destino, "PNG", CalidadPng);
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
