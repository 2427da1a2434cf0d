// The single-throw page: the board's pixels, the needle of each press, the
// verdict and the three figures, "Poner a 0", and the tally's top.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "azar.h"
#include "botonrapido.h"
#include "cuentas.h"
#include "imagen.h"
#include "lanzil.h"
#include "paginaver.h"
#include "util_ventana.h"
#include "veredicto_escalar.h"

namespace {

const QRgb Blanco = qRgb(255, 255, 255);
const QRgb Negro = qRgb(0, 0, 0);
const QRgb Azul = qRgb(0, 0, 255);
const QRgb Oliva = qRgb(128, 128, 0);

// The bare board, pixel by pixel: white field, black frame on the outermost
// rows and columns, blue lines 3 rows thick centred on rows 60 and H - 60.
QRgb PixelTablero(int X, int Y, int W, int H) {
  if (std::abs(Y - 60) <= 1 || std::abs(Y - (H - 60)) <= 1) return Azul;
  if (X == 0 || Y == 0 || X == W - 1 || Y == H - 1) return Negro;
  return Blanco;
}

// Distance from the centre of pixel (X, Y) to the segment A-B.
double Distancia(int X, int Y, Punto A, Punto B) {
  const double dx = B.X - A.X, dy = B.Y - A.Y;
  const double l2 = dx * dx + dy * dy;
  double t = l2 == 0 ? 0 : ((X - A.X) * dx + (Y - A.Y) * dy) / l2;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(X - (A.X + t * dx), Y - (A.Y + t * dy));
}

bool Dentro(const QImage& Mapa, int X, int Y) {
  return X >= 0 && Y >= 0 && X < Mapa.width() && Y < Mapa.height();
}

// Each pixel either is the bare board's or belongs to the one needle A-B: olive
// and no farther from its path than its width and round ends allow. The path
// itself is olive wherever it lies inside the bitmap.
void EsperaUnaAguja(const QImage& Mapa, Punto A, Punto B) {
  const int W = Mapa.width(), H = Mapa.height();
  int Olivas = 0, Ajenos = 0, Lejanos = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const QRgb p = Mapa.pixel(x, y);
      if (p == Oliva) {
        ++Olivas;
        if (Distancia(x, y, A, B) > 1.5) ++Lejanos;
      } else if (p != PixelTablero(x, y, W, H)) {
        ++Ajenos;
      }
    }
  EXPECT_GT(Olivas, 0);
  EXPECT_EQ(Lejanos, 0) << "olive pixels away from the needle";
  EXPECT_EQ(Ajenos, 0) << "pixels that are neither board nor needle";
  const int Pasos = std::max(std::abs(B.X - A.X), std::abs(B.Y - A.Y));
  int Huecos = 0;
  for (int i = 0; i <= Pasos; ++i) {
    const int x = static_cast<int>(std::lround(A.X + double(B.X - A.X) * i / std::max(Pasos, 1)));
    const int y = static_cast<int>(std::lround(A.Y + double(B.Y - A.Y) * i / std::max(Pasos, 1)));
    if (Dentro(Mapa, x, y) && Mapa.pixel(x, y) != Oliva) ++Huecos;
  }
  EXPECT_EQ(Huecos, 0) << "gaps along the needle";
  if (Dentro(Mapa, A.X, A.Y) && Dentro(Mapa, B.X, B.Y)) {
    // Two pixels across: two to three for each step along its longer axis.
    EXPECT_GE(Olivas, 2 * Pasos - 2) << "too thin";
    EXPECT_LE(Olivas, 3 * Pasos + 6) << "too thick";
  }
  if (Dentro(Mapa, A.X, A.Y)) {
    EXPECT_EQ(Mapa.pixel(A.X, A.Y), Oliva) << "at its first end";
  }
  if (Dentro(Mapa, B.X, B.Y)) {
    EXPECT_EQ(Mapa.pixel(B.X, B.Y), Oliva) << "at its second end";
  }
}

void EsperaTableroVacio(const QImage& Mapa) {
  int Distintos = 0;
  for (int y = 0; y < Mapa.height(); ++y)
    for (int x = 0; x < Mapa.width(); ++x)
      if (Mapa.pixel(x, y) != PixelTablero(x, y, Mapa.width(), Mapa.height())) ++Distintos;
  EXPECT_EQ(Distintos, 0);
}

struct Pulsacion {
  const char *Tiradas, *Cortes, *Corta, *Pi;
  Punto Ini, Fin;
};

// The first ten presses after start-up; "" is a box that keeps its empty text.
const Pulsacion DiezPrimeras[] = {
    {"1", "", "NO", "", {94, 60}, {156, 72}},
    {"2", "1", "SI", " 4.00000000000000E+0000", {94, 115}, {112, 176}},
    {"3", "2", "SI", " 3.00000000000000E+0000", {94, 77}, {64, 21}},
    {"4", "3", "SI", " 2.66666666666788E+0000", {94, 80}, {127, 134}},
    {"5", "3", "NO", " 3.33333333333212E+0000", {94, 83}, {37, 111}},
    {"6", "3", "NO", " 4.00000000000000E+0000", {94, 65}, {31, 75}},
    {"7", "4", "SI", " 3.50000000000000E+0000", {94, 64}, {128, 11}},
    {"8", "5", "SI", " 3.20000000000073E+0000", {94, 63}, {77, 124}},
    {"9", "6", "SI", " 3.00000000000000E+0000", {94, 118}, {51, 165}},
    {"10", "7", "SI", " 2.85714285714130E+0000", {94, 109}, {64, 165}},
};

class PaginaVer : public testing::Test {
 protected:
  void SetUp() override {
    // The program's start: generator, tallies and page state as at start-up.
    Semilla = 0;
    TiradasVer = CortesVer = TiradasSV = CortesSV = 0;
    IniAnterior = FinAnterior = Inicio = Fin = Punto{};
    AgujaDibujada = false;
    Ventana = std::make_unique<TForm1>();
    Ventana->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Ventana.get()));
  }
  void TearDown() override { Ventana.reset(); }

  void Tira() { QTest::mouseClick(Ventana->SBTirarVer, Qt::LeftButton); }
  void Resetea() { QTest::mouseClick(Ventana->SBResetVer, Qt::LeftButton); }
  const QImage& Tablero() { return Ventana->Image1->Lienzo(); }

  void EsperaTextos(const QString& Tiradas, const QString& Cortes, const QString& Corta,
                    const QString& Pi) {
    EXPECT_EQ(Ventana->ENTiradasVer->text(), Tiradas);
    EXPECT_EQ(Ventana->ENcortesVer->text(), Cortes);
    EXPECT_EQ(Ventana->LCorta->text(), Corta);
    EXPECT_EQ(Ventana->EValorPIActualVer->text(), Pi);
  }

  void EsperaPulsacion(const Pulsacion& P) {
    EsperaTextos(P.Tiradas, P.Cortes, P.Corta, P.Pi);
    EXPECT_EQ(IniAnterior, P.Ini);
    EXPECT_EQ(FinAnterior, P.Fin);
    EsperaUnaAguja(Tablero(), P.Ini, P.Fin);
  }

  std::unique_ptr<TForm1> Ventana;
};

TEST_F(PaginaVer, AlArrancarElTableroEstaVacioYLosTextosTambien) {
  ASSERT_TRUE(Ventana->Image1->TieneLienzo()) << "FormCreate paints the board";
  EXPECT_EQ(Tablero().size(), QSize(189, 184));
  EsperaTableroVacio(Tablero());
  // Spot checks of the rules the whole-board comparison rests on.
  EXPECT_EQ(Tablero().pixel(0, 0), Negro);
  EXPECT_EQ(Tablero().pixel(188, 183), Negro);
  EXPECT_EQ(Tablero().pixel(100, 58), Blanco);
  EXPECT_EQ(Tablero().pixel(100, 59), Azul);
  EXPECT_EQ(Tablero().pixel(100, 61), Azul);
  EXPECT_EQ(Tablero().pixel(100, 62), Blanco);
  EXPECT_EQ(Tablero().pixel(0, 124), Azul);
  EXPECT_EQ(Tablero().pixel(188, 124), Azul);
  EXPECT_EQ(Tablero().pixel(100, 126), Blanco);
  EsperaTextos("", "", "", "");
  EXPECT_FALSE(AgujaDibujada);
  // What the image shows is its bitmap.
  EXPECT_EQ(Ventana->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32),
            Tablero().convertToFormat(QImage::Format_RGB32));
}

TEST_F(PaginaVer, LasDiezPrimerasPulsacionesDibujanCadaUnaSuAguja) {
  for (size_t i = 0; i < std::size(DiezPrimeras); ++i) {
    SCOPED_TRACE(testing::Message() << "press " << i + 1);
    Tira();
    EsperaPulsacion(DiezPrimeras[i]);
    if (i > 0) {
      // The previous needle's middle, where the new one does not pass, is board again.
      const Punto A = DiezPrimeras[i - 1].Ini, B = DiezPrimeras[i - 1].Fin;
      const int x = (A.X + B.X) / 2, y = (A.Y + B.Y) / 2;
      if (Distancia(x, y, DiezPrimeras[i].Ini, DiezPrimeras[i].Fin) > 3) {
        EXPECT_EQ(Tablero().pixel(x, y), PixelTablero(x, y, 189, 184));
      }
    }
  }
  EXPECT_TRUE(AgujaDibujada);
  EXPECT_EQ(TiradasVer, 10);
  EXPECT_EQ(CortesVer, 7);
  // The image shows the last needle once the handlers have returned.
  QCoreApplication::processEvents();
  EXPECT_EQ(Ventana->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32),
            Tablero().convertToFormat(QImage::Format_RGB32));
}

TEST_F(PaginaVer, PonerACeroTrasCincoPulsacionesYLaSiguienteEsLaSexta) {
  for (int i = 0; i < 5; ++i) Tira();
  Resetea();
  EsperaTableroVacio(Tablero());
  EsperaTextos("", "", "", "");
  EXPECT_EQ(TiradasVer, 0);
  EXPECT_EQ(CortesVer, 0);
  EXPECT_EQ(IniAnterior, Punto{});
  EXPECT_EQ(FinAnterior, Punto{});
  EXPECT_TRUE(AgujaDibujada) << "nothing sets it back";
  Tira();
  EsperaPulsacion({"1", "", "NO", "", {94, 65}, {31, 75}});
}

TEST_F(PaginaVer, PonerACeroAntesDeTirarNoDibujaNada) {
  const QImage Antes = Tablero().copy();
  Resetea();
  EXPECT_EQ(Tablero(), Antes);
  EsperaTextos("", "", "", "");
  EXPECT_FALSE(AgujaDibujada);
  EXPECT_EQ(Semilla, 0u) << "a reset draws nothing from the generator";
  Tira();
  EsperaPulsacion(DiezPrimeras[0]);
}

TEST_F(PaginaVer, PonerACeroDosVecesSeguidas) {
  for (int i = 0; i < 3; ++i) Tira();
  Resetea();
  const QImage Tras = Tablero().copy();
  const uint32_t SemillaTras = Semilla;
  Resetea();
  EXPECT_EQ(Tablero(), Tras);
  EsperaTableroVacio(Tablero());
  EsperaTextos("", "", "", "");
  EXPECT_EQ(Semilla, SemillaTras);
  Tira();
  EsperaPulsacion({"1", "1", "SI", " 2.00000000000000E+0000", {94, 80}, {127, 134}});
}

TEST_F(PaginaVer, TresTiradasDeLaOtraPaginaYLuegoUnaAqui) {
  for (int i = 0; i < 3; ++i) CortaSV();
  Tira();
  EsperaPulsacion({"1", "1", "SI", " 2.00000000000000E+0000", {94, 80}, {127, 134}});
  EXPECT_EQ(TiradasSV, 0) << "the other page's tallies are its own";
}

TEST_F(PaginaVer, TresTiradasConEmpezarEnLaOtraPaginaYLuegoUnaAqui) {
  Ventana->PageControl1->setCurrentWidget(Ventana->VariasVeces);
  Ventana->ETiradasRealizar->setText("3");
  QTest::mouseClick(Ventana->SBTirarSV, Qt::LeftButton);
  ASSERT_EQ(TiradasSV, 3);
  Ventana->PageControl1->setCurrentWidget(Ventana->DeUnaEnUna);
  Tira();
  EsperaPulsacion({"1", "1", "SI", " 2.00000000000000E+0000", {94, 80}, {127, 134}});
  EXPECT_EQ(Ventana->ENTiradasSV->text(), "3") << "the other page keeps its figures";
}

TEST_F(PaginaVer, UnaPulsacionDuranteUnaTandaTomaLasDosTiradasSiguientes) {
  // The click waits in the queue; the run handles it before its first throw,
  // so this page gets throw 1 and the run throws 2 to 4.
  PublicaClic(Ventana->SBTirarVer);
  Ventana->ETiradasRealizar->setText("3");
  Ventana->SBTirarSVClick();
  EsperaPulsacion(DiezPrimeras[0]);
  EXPECT_EQ(TiradasSV, 3);
  EXPECT_EQ(CortesSV, 3) << "throws 2, 3 and 4 all cross";
  EXPECT_EQ(Semilla, SaltaSemilla(0, 8));
}

// Needles that leave the bitmap are drawn as far as it reaches. The generator
// states give throws of the sequence (number 1228 and 29 after start-up).
struct AgujaFuera {
  const char* Nombre;
  uint32_t SemillaAntes;
  Punto Ini, Fin;
  int FilaBorde;  // the edge row the needle runs into
};

const AgujaFuera AgujasFuera[] = {
    {"hacia arriba", 0x5F119132, {94, 60}, {94, -3}, 0},
    {"hacia abajo", 0xA4E0D348, {94, 123}, {96, 186}, 183},
};

TEST_F(PaginaVer, LasAgujasQueSalenDelTableroSeCortanEnSuBorde) {
  for (const AgujaFuera& A : AgujasFuera) {
    SCOPED_TRACE(A.Nombre);
    Semilla = A.SemillaAntes;
    Tira();
    EXPECT_EQ(IniAnterior, A.Ini);
    EXPECT_EQ(FinAnterior, A.Fin);
    EsperaUnaAguja(Tablero(), A.Ini, A.Fin);
    // The needle covers the frame where it leaves.
    const int x = A.Ini.X + (A.Fin.X - A.Ini.X) * (A.FilaBorde - A.Ini.Y) / (A.Fin.Y - A.Ini.Y);
    EXPECT_EQ(Tablero().pixel(x, A.FilaBorde), Oliva);
  }
}

TEST_F(PaginaVer, EnElTopeDeLaCuentaLaPulsacionNoCambiaNadaYLoDice) {
  GrabaCajaAviso Avisos;
  TiradasVer = TopeTiradas - 1;
  CortesVer = 5;
  Tira();
  EXPECT_TRUE(Avisos.Cajas.empty());
  EXPECT_EQ(Ventana->ENTiradasVer->text(), "2147483647");
  EXPECT_EQ(TiradasVer, TopeTiradas);
  const QImage Antes = Tablero().copy();
  const uint32_t SemillaAntes = Semilla;
  const QString Pi = Ventana->EValorPIActualVer->text();
  const QString Corta = Ventana->LCorta->text();
  const QString Cortes = Ventana->ENcortesVer->text();
  const int32_t CortesAntes = CortesVer;
  Tira();
  EXPECT_EQ(TiradasVer, TopeTiradas);
  EXPECT_EQ(CortesVer, CortesAntes);
  EXPECT_EQ(Semilla, SemillaAntes) << "no throw is made";
  EXPECT_EQ(Tablero(), Antes);
  EsperaTextos("2147483647", Cortes, Corta, Pi);
  ASSERT_EQ(Avisos.Cajas.size(), 1u);
  EXPECT_EQ(Avisos.Cajas[0].Titulo, "Lanzil");
  EXPECT_EQ(
      Avisos.Cajas[0].Texto,
      QStringLiteral("Número de Tiradas ha llegado a 2147483647, lo más que se puede contar, y "
                     "no se hacen más tiradas. Pulsa «Poner a 0» para seguir tirando."));
  // Poner a 0 brings the page back into use.
  Resetea();
  Tira();
  EXPECT_EQ(Ventana->ENTiradasVer->text(), "1");
}

TEST_F(PaginaVer, LoQueElUsuarioEscribeEnLasCajasNoCuentaYSeReemplaza) {
  for (QLineEdit* Caja : {Ventana->ENTiradasVer, Ventana->ENcortesVer, Ventana->EValorPIActualVer})
    EXPECT_FALSE(Caja->isReadOnly());
  Ventana->ENTiradasVer->setFocus();
  QTest::keyClicks(Ventana->ENTiradasVer, "99");
  QTest::keyClicks(Ventana->ENcortesVer, "40");
  QTest::keyClicks(Ventana->EValorPIActualVer, "abc");
  EXPECT_EQ(Ventana->ENTiradasVer->text(), "99");
  Tira();
  // The first throw does not cross: only the throw box is written.
  EsperaTextos("1", "40", "NO", "abc");
  Tira();
  EsperaTextos("2", "1", "SI", " 4.00000000000000E+0000");
  EXPECT_EQ(TiradasVer, 2);
  EXPECT_EQ(CortesVer, 1);
}

TEST_F(PaginaVer, LosBotonesSoloAtiendenAlRaton) {
  for (TBotonRapido* Boton : {Ventana->SBTirarVer, Ventana->SBResetVer}) {
    SCOPED_TRACE(Boton->objectName().toStdString());
    EXPECT_EQ(Boton->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(Boton->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(Boton->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_FALSE(Boton->icon().isNull());
  }
  // The keyboard never reaches them: Tab walks past them, and the keys that
  // press a button go to the box that has the focus.
  Ventana->activateWindow();
  Ventana->ENcortesVer->setFocus();
  for (int i = 0; i < 12; ++i) {
    QWidget* Foco = QApplication::focusWidget();
    ASSERT_NE(Foco, nullptr);
    EXPECT_NE(Foco, Ventana->SBTirarVer);
    EXPECT_NE(Foco, Ventana->SBResetVer);
    QTest::keyClick(Foco, Qt::Key_Space);
    QTest::keyClick(Foco, Qt::Key_Return);
    QTest::keyClick(Foco, Qt::Key_Tab);
  }
  EXPECT_EQ(TiradasVer, 0) << "no key pressed it";
  Ventana->ENcortesVer->setFocus();
  Tira();
  EXPECT_EQ(TiradasVer, 1);
  EXPECT_EQ(QApplication::focusWidget(), Ventana->ENcortesVer) << "a click takes no focus";
}

TEST_F(PaginaVer, ElVeredictoVaCentradoEnNegritaYElTextoDePiSeCorta) {
  EXPECT_EQ(Ventana->LCorta->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_TRUE(Ventana->LCorta->font().bold());
  EXPECT_EQ(Ventana->LCorta->font().pixelSize(), 16);
  EXPECT_EQ(Ventana->LCorta->frameShadow(), QFrame::Sunken);
  EXPECT_EQ(Ventana->LCorta->size(), QSize(28, 26));
  Tira();
  EXPECT_EQ(Ventana->LCorta->text(), "NO");
  EXPECT_EQ(Ventana->LCorta->size(), QSize(28, 26)) << "fixed size";
  EXPECT_GT(Ventana->LPi->geometry().right(), Ventana->DeUnaEnUna->width());
  EXPECT_TRUE(Ventana->LPi->text().endsWith("078164062 "));
}

TEST_F(PaginaVer, LaEstimacionSeVeDesdeSuPrimeraCifra) {
  // The estimate is wider than its box: the box shows its leading digits.
  Tira();
  Tira();
  EXPECT_EQ(Ventana->EValorPIActualVer->text(), " 4.00000000000000E+0000");
  EXPECT_EQ(Ventana->EValorPIActualVer->cursorPosition(), 0);
}

// Counts the paints of a widget.
class CuentaPintadas : public QObject {
 public:
  int Pintadas = 0;
  bool eventFilter(QObject*, QEvent* Evento) override {
    if (Evento->type() == QEvent::Paint) ++Pintadas;
    return false;
  }
};

TEST_F(PaginaVer, LaImagenSePintaTrasLaPulsacionNoDuranteElla) {
  QCoreApplication::processEvents();
  CuentaPintadas Cuenta;
  Ventana->Image1->installEventFilter(&Cuenta);
  Ventana->SBTirarVerClick();
  EXPECT_EQ(Cuenta.Pintadas, 0) << "no paint between the erase and the new needle";
  for (int i = 0; i < 100 && Cuenta.Pintadas == 0; ++i) QTest::qWait(10);
  EXPECT_GT(Cuenta.Pintadas, 0);
  Ventana->Image1->removeEventFilter(&Cuenta);
}

}  // namespace
