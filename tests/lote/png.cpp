// The PNG writer: what Qt's reader decodes from it is the picture, pixel for
// pixel, and the same as from Qt's own writer.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <cstdint>

#include "dibujo.h"
#include "png.h"

namespace {

QImage Lee(const QByteArray& Bytes) {
  QImage r;
  r.loadFromData(Bytes, "PNG");
  return r.convertToFormat(QImage::Format_RGB32);
}

QByteArray Escribe(const QImage& Imagen) {
  QBuffer b;
  b.open(QIODevice::WriteOnly);
  EXPECT_TRUE(EscribePng(b, Imagen));
  return b.data();
}

// Every channel varied (an incompressible picture spans many chunks), and the
// smallest and narrowest pictures.
TEST(Png, SeLeeComoEra) {
  for (const QSize tamano :
       {QSize(1, 1), QSize(3, 2), QSize(1, 57), QSize(801, 3), QSize(640, 480)}) {
    QImage imagen(tamano, QImage::Format_RGB32);
    uint32_t s = 12345;
    for (int y = 0; y < imagen.height(); ++y)
      for (int x = 0; x < imagen.width(); ++x) {
        s = s * 1664525u + 1013904223u;
        imagen.setPixel(x, y, qRgb(s >> 24, s >> 16 & 0xFF, s >> 8 & 0xFF));
      }
    const QByteArray bytes = Escribe(imagen);
    EXPECT_TRUE(bytes.startsWith("\x89PNG\r\n\x1a\n"));
    EXPECT_TRUE(bytes.endsWith(QByteArray("IEND\xae\x42\x60\x82", 8)));
    EXPECT_EQ(Lee(bytes), imagen) << tamano.width() << "x" << tamano.height();
  }
}

// The whole cycle's curve: the same pixels as Qt's writer gives, in a file of a
// sensible size.
TEST(Png, LaCurvaComoConQt) {
  std::vector<Hito> curva;
  for (int32_t n = 1; n <= 1000000000; n *= 2)
    curva.push_back({n, static_cast<int32_t>(n * 0.6366), static_cast<int64_t>(n * 0.6366)});
  QBuffer nuestro;
  nuestro.open(QIODevice::WriteOnly);
  ASSERT_TRUE(EscribeCurva(nuestro, FormatoCurva::Png, curva, 1000000000));
  QImage imagen(TamanoCurva, QImage::Format_RGB32);
  imagen.fill(Qt::white);
  {
    QPainter p(&imagen);
    LienzoPintor lienzo(p);
    DibujaCurva(lienzo, curva, 1000000000, AnchoCurva, AltoCurva, {});
  }
  QBuffer deQt;
  deQt.open(QIODevice::WriteOnly);
  ASSERT_TRUE(imagen.save(&deQt, "PNG"));
  EXPECT_EQ(Lee(nuestro.data()), Lee(deQt.data()));
  EXPECT_EQ(Lee(nuestro.data()), imagen);
  EXPECT_LT(nuestro.data().size(), 3 * deQt.data().size());
}

}  // namespace
