// The windows on denser screens, run by CTest under QT_SCALE_FACTOR=2 and 1.5
// (skipped at factor 1): at an integer factor every bitmap (the board, the pi
// picture, the five glyphs, the about box's icon) shows each of its pixels as a
// block of that factor square, one colour, nothing smoothed; at any factor the
// board's frame is as thick on each side as on the opposite one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <cmath>
#include <string>

#include "acercade.h"
#include "botonrapido.h"
#include "imagen.h"
#include "lanzil.h"
#include "util_ventana.h"

namespace {

class Escala : public ::testing::Test {
 protected:
  void SetUp() override {
    ProgramaEnMarcha();
    if (qApp->devicePixelRatio() == 1.0) GTEST_SKIP() << "a factor 1: sin QT_SCALE_FACTOR";
  }
};

// Where a widget's top-left corner falls in a grab of its window.
QPoint EnPantalla(QWidget* W, qreal Factor) {
  const QPoint Logico = W->mapTo(W->window(), QPoint(0, 0));
  return {static_cast<int>(std::floor(Logico.x() * Factor + 0.5)),
          static_cast<int>(std::floor(Logico.y() * Factor + 0.5))};
}

// Every pixel of Fuente that is not transparent shows at Origen as a block of
// Factor x Factor screen pixels of its own colour. The number of pixels that do not.
int BloquesDistintos(const QImage& Vista, QPoint Origen, const QImage& Fuente, int Factor,
                     const std::string& Que) {
  int Distintos = 0;
  for (int y = 0; y < Fuente.height(); ++y)
    for (int x = 0; x < Fuente.width(); ++x) {
      const QRgb P = Fuente.pixel(x, y);
      if (qAlpha(P) == 0) continue;
      for (int dy = 0; dy < Factor; ++dy)
        for (int dx = 0; dx < Factor; ++dx) {
          const QRgb V = Vista.pixel(Origen.x() + x * Factor + dx, Origen.y() + y * Factor + dy);
          if ((V & RGB_MASK) != (P & RGB_MASK) && Distintos++ < 3)
            ADD_FAILURE() << Que << ": (" << x << ", " << y << ") es "
                          << QColor(P).name().toStdString() << " y se ve "
                          << QColor(V).name().toStdString();
        }
    }
  return Distintos;
}

// A glyph's normal half with its transparent colour made transparent.
QImage GlifoNormal(const QString& Ruta) {
  QImage Glifo = QImage(Ruta).convertToFormat(QImage::Format_ARGB32);
  const QRgb Transparente = Glifo.pixel(0, Glifo.height() - 1);
  Glifo = Glifo.copy(0, 0, Glifo.width() / 2, Glifo.height());
  for (int y = 0; y < Glifo.height(); ++y)
    for (int x = 0; x < Glifo.width(); ++x)
      if (Glifo.pixel(x, y) == Transparente) Glifo.setPixel(x, y, qRgba(0, 0, 0, 0));
  return Glifo;
}

// The top-left corner of the first block of Color in a region of the grab,
// and in the picture: where the picture lies in the grab.
QPoint Coloca(const QImage& Vista, QRect Zona, const QImage& Fuente, QRgb Color, int Factor) {
  QPoint EnFuente(-1, -1), EnVista(-1, -1);
  for (int y = 0; y < Fuente.height() && EnFuente.x() < 0; ++y)
    for (int x = 0; x < Fuente.width(); ++x)
      if ((Fuente.pixel(x, y) & RGB_MASK) == (Color & RGB_MASK) && qAlpha(Fuente.pixel(x, y))) {
        EnFuente = {x, y};
        break;
      }
  for (int y = Zona.top(); y <= Zona.bottom() && EnVista.x() < 0; ++y)
    for (int x = Zona.left(); x <= Zona.right(); ++x)
      if ((Vista.pixel(x, y) & RGB_MASK) == (Color & RGB_MASK)) {
        EnVista = {x, y};
        break;
      }
  return EnVista - EnFuente * Factor;
}

TEST_F(Escala, CadaPixelDeCadaMapaDeBitsEsUnBloqueSinSuavizar) {
  const qreal Factor = qApp->devicePixelRatio();
  if (Factor != std::round(Factor)) GTEST_SKIP() << "factor " << Factor << " no entero";
  const int K = static_cast<int>(Factor);
  TForm1 Ventana;
  Ventana.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Ventana));
  for (QWidget* Pagina : {Ventana.DeUnaEnUna, Ventana.VariasVeces}) {
    Ventana.PageControl1->setCurrentWidget(Pagina);
    QCoreApplication::processEvents();
    const QImage Vista = Ventana.grab().toImage();
    ASSERT_EQ(Vista.width(), std::lround(Ventana.width() * Factor));
    for (auto* Imagen : Pagina->findChildren<TImagenLienzo*>()) {
      SCOPED_TRACE(Imagen->objectName().toStdString());
      EXPECT_EQ(BloquesDistintos(Vista, EnPantalla(Imagen, Factor), Imagen->Lienzo(), K,
                                 Imagen->objectName().toStdString()),
                0);
    }
    for (auto* Boton : Pagina->findChildren<TBotonRapido*>()) {
      SCOPED_TRACE(Boton->objectName().toStdString());
      const QImage Glifo = GlifoNormal(Boton->Glifo());
      const QRect Zona(EnPantalla(Boton, Factor), Boton->size() * K);
      const QPoint Origen = Coloca(Vista, Zona, Glifo, qRgb(0, 255, 255), K);
      ASSERT_TRUE(Zona.contains(Origen)) << "sin el anillo aguamarina del glifo";
      EXPECT_EQ(BloquesDistintos(Vista, Origen, Glifo, K, Boton->objectName().toStdString()), 0);
    }
  }
  TAboutBox Caja;
  Caja.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Caja));
  const QImage Vista = Caja.grab().toImage();
  EXPECT_EQ(BloquesDistintos(Vista, EnPantalla(Caja.ProgramIcon, Factor),
                             Caja.ProgramIcon->Lienzo(), K, "ProgramIcon"),
            0);
  Caja.hide();
}

// Rows (or columns) of black from one edge of the board inwards, along its middle.
int Grosor(const QImage& Vista, QPoint Desde, QPoint Paso) {
  int N = 0;
  for (QPoint P = Desde; (Vista.pixel(P) & RGB_MASK) == 0 && N < 10; P += Paso) ++N;
  return N;
}

TEST_F(Escala, ElMarcoDelTableroIgualDeGruesoEnCadaLado) {
  const qreal Factor = qApp->devicePixelRatio();
  TForm1 Ventana;
  Ventana.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Ventana));
  QCoreApplication::processEvents();
  const QImage Vista = Ventana.grab().toImage();
  const QPoint Esquina = EnPantalla(Ventana.Image1, Factor);
  const int Ancho = static_cast<int>(std::lround(Ventana.Image1->width() * Factor));
  const int Alto = static_cast<int>(std::lround(Ventana.Image1->height() * Factor));
  // Along the middle, clear of the blue lines.
  const int MedioX = Esquina.x() + Ancho / 2, MedioY = Esquina.y() + Alto / 2;
  const int Arriba = Grosor(Vista, {MedioX, Esquina.y()}, {0, 1});
  const int Abajo = Grosor(Vista, {MedioX, Esquina.y() + Alto - 1}, {0, -1});
  const int Izquierda = Grosor(Vista, {Esquina.x(), MedioY}, {1, 0});
  const int Derecha = Grosor(Vista, {Esquina.x() + Ancho - 1, MedioY}, {-1, 0});
  EXPECT_GE(Arriba, 1);
  EXPECT_EQ(Arriba, Abajo) << "factor " << Factor;
  EXPECT_EQ(Izquierda, Derecha) << "factor " << Factor;
  EXPECT_EQ(Arriba, Izquierda) << "factor " << Factor;
}

}  // namespace
