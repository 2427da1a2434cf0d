// The main window as its form builds it: members, settings, places, fonts,
// pictures, the start state and centring.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <cstdlib>
#include <string>
#include <utility>

#include "allado.h"
#include "botonrapido.h"
#include "colores.h"
#include "imagen.h"
#include "lanzil.h"
#include "util_ventana.h"

namespace {

const char* const TextoPi =
    "Pi = 3.1415926535897932384626433832795028841971693993751058209749445923078164062 ";

struct Control {
  const char* Nombre;
  const char* Clase;
  const char* Pagina;
  QRect Lugar;
  const char* Texto;  // nullptr: not a text control
};

// Places relative to the page, design sizes; texts as the user reads them.
const Control Controles[] = {
    {"Image1", "TImagenLienzo", "DeUnaEnUna", {90, 18, 189, 184}, nullptr},
    {"LNTiradasVer", "QLabel", "DeUnaEnUna", {295, 15, 90, 13}, "Número de Tiradas"},
    {"ENTiradasVer", "QLineEdit", "DeUnaEnUna", {293, 39, 96, 21}, ""},
    {"LNCortesVer", "QLabel", "DeUnaEnUna", {295, 75, 85, 13}, "Número de Cortes"},
    {"ENcortesVer", "QLineEdit", "DeUnaEnUna", {293, 95, 96, 21}, ""},
    {"LValorPIactual", "QLabel", "DeUnaEnUna", {295, 134, 84, 13}, "Valor de PI actual"},
    {"EValorPIActualVer", "QLineEdit", "DeUnaEnUna", {293, 157, 96, 21}, ""},
    {"SBTirarVer", "TBotonRapido", "DeUnaEnUna", {4, 73, 75, 46}, "Tirar una vez"},
    {"SBResetVer", "TBotonRapido", "DeUnaEnUna", {2, 142, 75, 46}, "Poner a 0"},
    {"LPi", "QLabel", "DeUnaEnUna", {2, 207, 475, 17}, TextoPi},
    {"LCorta", "QLabel", "DeUnaEnUna", {29, 18, 28, 26}, ""},
    {"LTiradas", "QLabel", "VariasVeces", {2, 21, 85, 13}, "Tiradas a Realizar"},
    {"ETiradasRealizar", "QLineEdit", "VariasVeces", {2, 41, 75, 21}, ""},
    {"SBTirarSV", "TBotonRapido", "VariasVeces", {4, 73, 75, 46}, "Empezar"},
    {"SBPararSV", "TBotonRapido", "VariasVeces", {3, 123, 75, 46}, "Parar"},
    {"SBResetSV", "TBotonRapido", "VariasVeces", {4, 173, 75, 46}, "Poner a 0"},
    {"Image2", "TImagenLienzo", "VariasVeces", {85, 20, 189, 184}, nullptr},
    {"LNTSV", "QLabel", "VariasVeces", {295, 15, 90, 13}, "Número de Tiradas"},
    {"ENTiradasSV", "QLineEdit", "VariasVeces", {293, 39, 96, 21}, ""},
    {"LNCortesvarias", "QLabel", "VariasVeces", {295, 75, 85, 13}, "Número de Cortes"},
    {"ENCortesSV", "QLineEdit", "VariasVeces", {293, 95, 96, 21}, ""},
    {"LvalorPivarias", "QLabel", "VariasVeces", {295, 134, 84, 13}, "Valor de PI actual"},
    {"EValorPiActualSV", "QLineEdit", "VariasVeces", {293, 157, 96, 21}, ""},
    {"LPi2", "QLabel", "VariasVeces", {89, 208, 475, 17}, TextoPi},
};

QString TextoDe(QWidget* W) {
  if (auto* L = qobject_cast<QLabel*>(W)) return L->text();
  if (auto* E = qobject_cast<QLineEdit*>(W)) return E->text();
  if (auto* B = qobject_cast<QToolButton*>(W)) return B->text();
  return {};
}

class VentanaPrincipal : public ::testing::Test {
 protected:
  void SetUp() override { ProgramaEnMarcha(); }
};

TEST_F(VentanaPrincipal, CadaControlEnSuPaginaConSuLugarYSuTexto) {
  TForm1 Ventana;
  for (const Control& C : Controles) {
    SCOPED_TRACE(C.Nombre);
    auto* W = Ventana.findChild<QWidget*>(C.Nombre);
    ASSERT_NE(W, nullptr);
    EXPECT_TRUE(W->inherits(C.Clase)) << W->metaObject()->className();
    ASSERT_NE(W->parentWidget(), nullptr);
    EXPECT_EQ(W->parentWidget()->objectName(), C.Pagina);
    EXPECT_EQ(W->pos(), C.Lugar.topLeft());
    EXPECT_EQ(W->height(), C.Lugar.height());
    // Plain labels grow to their text when the face is wider; the rest keep the design size.
    auto* L = qobject_cast<QLabel*>(W);
    if (L && L->frameShape() == QFrame::NoFrame) {
      EXPECT_GE(W->width(), C.Lugar.width());
    } else {
      EXPECT_EQ(W->width(), C.Lugar.width());
    }
    if (C.Texto) {
      EXPECT_EQ(TextoDe(W), QString::fromUtf8(C.Texto));
    }
  }
}

TEST_F(VentanaPrincipal, LaVentanaEsForm1DesdeQueSeConstruye) {
  TForm1 Ventana;
  EXPECT_EQ(Ventana.objectName(), "Form1");
  EXPECT_EQ(Form1, &Ventana);
}

TEST_F(VentanaPrincipal, VentanaFijaDe433Por253BajoElMenu) {
  TForm1 Ventana;
  Ventana.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Ventana));
  EXPECT_EQ(Ventana.windowTitle(), "Lanzil");
  EXPECT_EQ(Ventana.PageControl1->geometry(), QRect(0, Ventana.menuBar()->height(), 433, 253));
  EXPECT_EQ(Ventana.size(), QSize(433, 253 + Ventana.menuBar()->height()));
  EXPECT_EQ(Ventana.minimumSize(), Ventana.maximumSize());
  // Trying to resize changes nothing.
  Ventana.resize(600, 500);
  EXPECT_EQ(Ventana.size(), QSize(433, 253 + Ventana.menuBar()->height()));
  const Qt::WindowFlags Marco = Ventana.windowFlags();
  EXPECT_TRUE(Marco & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(Marco & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(Marco & Qt::WindowSystemMenuHint);
  EXPECT_FALSE(Marco & Qt::WindowMaximizeButtonHint);
}

TEST_F(VentanaPrincipal, AlEmpezarLaPrimeraPaginaYElFocoEnElControlDePaginas) {
  TForm1 Ventana;
  Ventana.show();
  Ventana.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Ventana));
  EXPECT_EQ(Ventana.PageControl1->currentWidget(), Ventana.DeUnaEnUna);
  EXPECT_TRUE(Ventana.DeUnaEnUna->isVisible());
  EXPECT_FALSE(Ventana.VariasVeces->isVisible());
  EXPECT_TRUE(Ventana.PageControl1->hasFocus());
  EXPECT_EQ(Ventana.PageControl1->tabText(0), "Tirar de una en una");
  EXPECT_EQ(Ventana.PageControl1->tabText(1), "Tirar varias veces");
  // Start state of the boxes.
  for (QLineEdit* Caja : {Ventana.ENTiradasVer, Ventana.ENcortesVer, Ventana.EValorPIActualVer,
                          Ventana.ETiradasRealizar, Ventana.ENTiradasSV, Ventana.ENCortesSV,
                          Ventana.EValorPiActualSV})
    EXPECT_TRUE(Caja->text().isEmpty()) << Caja->objectName().toStdString();
  EXPECT_TRUE(Ventana.LCorta->text().isEmpty());
}

TEST_F(VentanaPrincipal, ElTabuladorRecorreLasCajasEnSuOrden) {
  TForm1 Ventana;
  Ventana.show();
  Ventana.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Ventana));
  // From the page control, Tab goes through the first page's three boxes and back.
  const QWidget* Esperados[] = {Ventana.ENTiradasVer, Ventana.ENcortesVer,
                                Ventana.EValorPIActualVer};
  for (const QWidget* Esperado : Esperados) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Esperado);
  }
  Ventana.PageControl1->setCurrentWidget(Ventana.VariasVeces);
  Ventana.PageControl1->setFocus();
  const QWidget* EsperadosSV[] = {Ventana.ETiradasRealizar, Ventana.ENTiradasSV, Ventana.ENCortesSV,
                                  Ventana.EValorPiActualSV};
  for (const QWidget* Esperado : EsperadosSV) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Esperado);
  }
}

TEST_F(VentanaPrincipal, FuentesDeLaVentanaDeLaPrimeraPaginaYDelVeredicto) {
  TForm1 Ventana;
  Ventana.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Ventana));
  struct {
    QWidget* W;
    int Pixeles;
    bool Negrita;
  } const Casos[] = {
      {Ventana.PageControl1, 11, false}, {Ventana.LTiradas, 11, false},
      {Ventana.ENTiradasSV, 11, false},  {Ventana.SBTirarSV, 11, false},
      {Ventana.LPi2, 11, false},         {Ventana.LNTiradasVer, 12, false},
      {Ventana.ENTiradasVer, 12, false}, {Ventana.SBTirarVer, 12, false},
      {Ventana.LPi, 12, false},          {Ventana.LCorta, 16, true},
  };
  for (const auto& C : Casos) {
    SCOPED_TRACE(C.W->objectName().toStdString());
    const QFont F = C.W->font();
    EXPECT_EQ(F.pixelSize(), C.Pixeles);
    EXPECT_EQ(F.bold(), C.Negrita);
    EXPECT_EQ(F.family(), "MS Sans Serif");
  }
}

TEST_F(VentanaPrincipal, CajasFijasConBordeHundido) {
  TForm1 Ventana;
  Ventana.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Ventana));
  Ventana.PageControl1->setCurrentIndex(1);  // lays out the second page too
  for (QLabel* Caja : {Ventana.LPi, Ventana.LPi2, Ventana.LCorta}) {
    EXPECT_EQ(Caja->frameShape(), QFrame::Panel);
    EXPECT_EQ(Caja->frameShadow(), QFrame::Sunken);
  }
  EXPECT_EQ(Ventana.LCorta->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
  // The pi line is wider than its page, which cuts it off.
  EXPECT_GT(Ventana.LPi->geometry().right(), Ventana.DeUnaEnUna->width());
  EXPECT_GT(Ventana.LPi2->geometry().right(), Ventana.VariasVeces->width());
}

TEST_F(VentanaPrincipal, CursoresYLaPistaDeLaCajaDeTiradas) {
  TForm1 Ventana;
  EXPECT_EQ(Ventana.PageControl1->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(Ventana.PageControl1->tabBar()->cursor().shape(), Qt::PointingHandCursor);
  // The pages and their labels keep the ordinary pointer.
  for (QWidget* W :
       {static_cast<QWidget*>(Ventana.DeUnaEnUna), static_cast<QWidget*>(Ventana.VariasVeces),
        static_cast<QWidget*>(Ventana.LNTiradasVer), static_cast<QWidget*>(Ventana.LPi2)})
    EXPECT_EQ(W->cursor().shape(), Qt::ArrowCursor) << W->objectName().toStdString();
  EXPECT_EQ(Ventana.ETiradasRealizar->toolTip(),
            QString::fromUtf8("Introduce el número de tiradas\nque quieres realizar"));
  for (QToolButton* B : {Ventana.SBTirarVer, Ventana.SBResetVer, Ventana.SBTirarSV,
                         Ventana.SBPararSV, Ventana.SBResetSV}) {
    SCOPED_TRACE(B->objectName().toStdString());
    EXPECT_EQ(B->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(B->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(B->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_TRUE(B->isEnabled());
    EXPECT_FALSE(B->text().contains('&'));
    EXPECT_FALSE(B->icon().isNull());
  }
}

// The glyph: left half normal, right half disabled; olive (the bottom-left
// pixel) becomes transparent in both.
TEST_F(VentanaPrincipal, GlifosConSuFondoTransparente) {
  for (const char* Ruta :
       {":/imagenes/tirar.xpm", ":/imagenes/poner_a_0.xpm", ":/imagenes/parar.xpm"}) {
    SCOPED_TRACE(Ruta);
    const QImage Fuente(Ruta);
    ASSERT_EQ(Fuente.size(), QSize(32, 16));
    EXPECT_EQ(QColor(Fuente.pixel(0, 15)), QColor(128, 128, 0));
    const QIcon Icono = IconoDeGlifo(Ruta);
    const QImage Normal = Icono.pixmap(QSize(16, 16), QIcon::Normal).toImage();
    const QImage Apagado = Icono.pixmap(QSize(16, 16), QIcon::Disabled).toImage();
    ASSERT_EQ(Normal.size(), QSize(16, 16));
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const bool Oliva = QColor(Fuente.pixel(x, y)) == QColor(128, 128, 0);
        EXPECT_EQ(qAlpha(Normal.pixel(x, y)) == 0, Oliva) << x << "," << y;
        const bool OlivaB = QColor(Fuente.pixel(16 + x, y)) == QColor(128, 128, 0);
        EXPECT_EQ(qAlpha(Apagado.pixel(x, y)) == 0, OlivaB) << x << "," << y;
      }
    // The normal image has the aqua ring; the disabled one has none.
    EXPECT_EQ(QColor(Normal.pixel(1, 1)), QColor(0, 255, 255));
    EXPECT_NE(QColor(Apagado.pixel(1, 1)), QColor(0, 255, 255));
  }
}

TEST_F(VentanaPrincipal, ImagenDeLaSegundaPaginaEIconoDelPrograma) {
  TForm1 Ventana;
  auto* Pi = static_cast<TImagenLienzo*>(Ventana.Image2);
  ASSERT_TRUE(Pi->TieneLienzo());
  const QImage& Dibujo = Pi->Lienzo();
  ASSERT_EQ(Dibujo.size(), QSize(189, 184));
  int Negros = 0, Plata = 0;
  for (int y = 0; y < Dibujo.height(); ++y)
    for (int x = 0; x < Dibujo.width(); ++x) {
      const QColor C(Dibujo.pixel(x, y));
      if (C == QColor(0, 0, 0))
        ++Negros;
      else if (C == QColor(192, 192, 192))
        ++Plata;
    }
  EXPECT_EQ(Negros + Plata, 189 * 184);
  EXPECT_GT(Negros, 189 * 184 / 10);  // a large sign
  EXPECT_EQ(QColor(Dibujo.pixel(0, 0)), QColor(192, 192, 192));

  const QImage Icono = QImage(":/imagenes/icono.xpm").convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(Icono.size(), QSize(32, 32));
  int Azules = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const QRgb P = Icono.pixel(x, y);
      if (qAlpha(P) == 0) continue;
      EXPECT_EQ(P, qRgba(0, 0, 255, 255)) << x << "," << y;
      ++Azules;
    }
  EXPECT_GT(Azules, 100);
  EXPECT_EQ(qAlpha(Icono.pixel(0, 0)), 0);
  EXPECT_FALSE(Ventana.windowIcon().isNull());
  EXPECT_EQ(Ventana.windowIcon().availableSizes().value(0), QSize(32, 32));
}

TEST_F(VentanaPrincipal, ElLienzoNaceBlancoDelTamanoDeLaImagen) {
  TForm1 Ventana;
  auto* Tablero = static_cast<TImagenLienzo*>(Ventana.Image1);
  QImage& Lienzo = Tablero->Lienzo();
  EXPECT_EQ(Lienzo.size(), QSize(189, 184));
  EXPECT_EQ(&Tablero->Lienzo(), &Lienzo);  // one bitmap, kept
  // What is drawn on it is what the widget shows.
  Lienzo.setPixel(5, 7, qRgb(0, 0, 255));
  Tablero->update();
  const QImage Visto = Tablero->grab().toImage();
  EXPECT_EQ(QColor(Visto.pixel(5, 7)), QColor(0, 0, 255));
}

// A stand-in face wider than the design's must not cut a label's text.
TEST_F(VentanaPrincipal, NingunaEtiquetaCortaSuTexto) {
  TForm1 Ventana;
  Ventana.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Ventana));
  for (QLabel* L : Ventana.findChildren<QLabel*>()) {
    if (L->frameShape() != QFrame::NoFrame || L->text().isEmpty()) continue;
    EXPECT_LE(L->sizeHint().width(), L->width()) << L->objectName().toStdString();
  }
}

// Where a wider face would put a label's text over the control beside it, the
// text stops short of that control: "Tiradas a Realizar" keeps its design
// width of 85 and paints nothing over the pi picture.
TEST_F(VentanaPrincipal, NingunaEtiquetaPisaElControlDeAlLado) {
  TForm1 Ventana;
  Ventana.show();
  Ventana.PageControl1->setCurrentWidget(Ventana.VariasVeces);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Ventana));
  for (QLabel* L : Ventana.findChildren<QLabel*>()) {
    if (L->frameShape() != QFrame::NoFrame || L->text().isEmpty()) continue;
    const int Fin = L->x() + L->sizeHint().width();
    for (QObject* O : L->parentWidget()->children()) {
      auto* V = qobject_cast<QWidget*>(O);
      if (!V || V == L || V->x() <= L->x() || V->geometry().bottom() < L->y() ||
          V->y() > L->geometry().bottom())
        continue;
      EXPECT_LE(Fin, V->x()) << L->objectName().toStdString() << " sobre "
                             << V->objectName().toStdString();
    }
  }
  EXPECT_EQ(Ventana.LTiradas->width(), 85);
  EXPECT_EQ(Ventana.LTiradas->text(), "Tiradas a Realizar");
  const QImage Vista = Ventana.grab().toImage();
  const QPoint Dibujo = Ventana.Image2->mapTo(&Ventana, QPoint(0, 0));
  int Ajenos = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) {
      const QColor C(Vista.pixel(Dibujo + QPoint(x, y)));
      if (C != QColor(192, 192, 192) && C != QColor(0, 0, 0)) ++Ajenos;
    }
  EXPECT_EQ(Ajenos, 0);
}

// Each edge of a sunken border stands out from the face around it: dark above
// and on the left, light below and on the right (the pi strips are cut off on
// the right by their page).
TEST_F(VentanaPrincipal, LosBordesHundidosSeVenEnSusCuatroLados) {
  TForm1 Ventana;
  Ventana.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Ventana));
  struct {
    QLabel* Caja;
    bool ConDerecho;
  } const Casos[] = {{Ventana.LCorta, true}, {Ventana.LPi, false}, {Ventana.LPi2, false}};
  for (const auto& C : Casos) {
    SCOPED_TRACE(C.Caja->objectName().toStdString());
    QWidget* Pagina = C.Caja->parentWidget();
    Ventana.PageControl1->setCurrentWidget(Pagina);
    QCoreApplication::processEvents();
    const QImage Vista = Ventana.grab().toImage();
    auto Gris = [&](QWidget* W, QPoint P) { return qGray(Vista.pixel(W->mapTo(&Ventana, P))); };
    const int Cara = Gris(Pagina, QPoint(5, 5));
    const int An = C.Caja->width(), Al = C.Caja->height();
    struct {
      const char* Lado;
      QPoint Punto;
    } const Lados[] = {{"arriba", {An / 4, 0}},
                       {"izquierda", {0, Al / 2}},
                       {"abajo", {An / 4, Al - 1}},
                       {"derecha", {An - 1, Al / 2}}};
    for (const auto& L : Lados) {
      if (!C.ConDerecho && std::string(L.Lado) == "derecha") continue;
      EXPECT_GE(std::abs(Gris(C.Caja, L.Punto) - Cara), 24) << L.Lado << ", cara " << Cara;
    }
  }
}

// One face colour, the classic silver: the menu bar, both pages, the selected
// tab and the pi picture's ground are the same grey, so the picture sits on the
// page without a box round it.
TEST_F(VentanaPrincipal, UnaSolaCaraPlateada) {
  TForm1 Ventana;
  Ventana.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Ventana));
  const QRgb Plata = qRgb(192, 192, 192);
  for (QWidget* Pagina : {Ventana.DeUnaEnUna, Ventana.VariasVeces}) {
    SCOPED_TRACE(Pagina->objectName().toStdString());
    Ventana.PageControl1->setCurrentWidget(Pagina);
    QCoreApplication::processEvents();
    const QImage Vista = Ventana.grab().toImage();
    auto Color = [&](QWidget* W, QPoint P) {
      return Vista.pixel(W->mapTo(&Ventana, P)) & RGB_MASK;
    };
    QMenuBar* Barra = Ventana.menuBar();
    const QRect Pestana =
        Ventana.PageControl1->tabBar()->tabRect(Ventana.PageControl1->currentIndex());
    const struct {
      const char* Donde;
      QWidget* W;
      QPoint P;
    } Puntos[] = {
        {"barra de menús", Barra, {Barra->width() - 5, Barra->height() / 2}},
        {"página, arriba", Pagina, {5, 5}},
        {"página, abajo a la derecha", Pagina, {Pagina->width() - 20, 200}},
        {"pestaña elegida",
         Ventana.PageControl1->tabBar(),
         {Pestana.left() + 4, Pestana.center().y()}},
        {"fondo del dibujo de pi", Ventana.Image2, {2, 2}},
    };
    for (const auto& Punto : Puntos) {
      if (Punto.W == Ventana.Image2 && Pagina != Ventana.VariasVeces) continue;
      EXPECT_EQ(QColor(Color(Punto.W, Punto.P)), QColor(Plata)) << Punto.Donde;
    }
  }
}

// A desktop theme that hands the application its own palette after start-up
// (qt6ct does) gets the classic one back at once, hints' included.
TEST_F(VentanaPrincipal, LaPaletaDeUnTemaDejaPasoALaClasica) {
  ASSERT_TRUE(EsPaletaClasica(QApplication::palette()));
  QPalette Oscura(QColor(0x42, 0x42, 0x45));
  Oscura.setColor(QPalette::WindowText, QColor(0xec, 0xec, 0xec));
  Oscura.setColor(QPalette::ToolTipBase, QColor(0x22, 0x20, 0x20));
  QApplication::setPalette(Oscura);
  QCoreApplication::processEvents();
  EXPECT_TRUE(EsPaletaClasica(QApplication::palette()));
  EXPECT_EQ(QApplication::palette().color(QPalette::Disabled, QPalette::Text),
            QColor(128, 128, 128));
  EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), QColor(255, 255, 225));
  TForm1 Ventana;
  EXPECT_EQ(Ventana.LNTiradasVer->palette().color(QPalette::WindowText), QColor(0, 0, 0));
}

// A style sheet that the desktop's theme hands the application (qt6ct's stock
// ones turn the selected tab's caption white, take the boxes' sunken frames
// away and make the hint a gradient) goes again at once: the window looks as
// it did without it.
TEST_F(VentanaPrincipal, UnaHojaDeEstiloDelTemaNoCambiaElAspecto) {
  TForm1 Ventana;
  Ventana.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Ventana));
  QCoreApplication::processEvents();
  const QImage Antes = Ventana.grab().toImage();
  qApp->setStyleSheet(
      "QMenuBar, QFrame { border: none; }\n"
      "QTabBar::tab:selected { color: palette(bright-text); }\n"
      "QLineEdit { border: none; background: palette(dark); }\n"
      "QToolTip { background: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 1,"
      " stop: 0 #424245, stop: 1 #302f2e); color: #4a4947; }");
  EXPECT_TRUE(QTest::qWaitFor([] { return qApp->styleSheet().isEmpty(); }, 2000));
  QCoreApplication::processEvents();
  const QImage Despues = Ventana.grab().toImage();
  EXPECT_TRUE(Antes == Despues) << "la ventana cambia con la hoja de estilo";
  // So does a sheet that comes before a window is first shown.
  qApp->setStyleSheet("QTabBar::tab:selected { color: white; }");
  TForm1 Otra;
  Otra.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Otra));
  EXPECT_TRUE(QTest::qWaitFor([] { return qApp->styleSheet().isEmpty(); }, 2000));
  QCoreApplication::processEvents();
  EXPECT_TRUE(Otra.grab().toImage() == Antes);
}

// Held down, a speed button shows its glyph and caption one pixel down and right.
TEST_F(VentanaPrincipal, UnBotonPulsadoBajaSuGlifoYSuRotuloUnPixel) {
  TForm1 Ventana;
  Ventana.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Ventana));
  // The glyph's aqua ring, and the cores of the caption's strokes below the
  // glyph (their shaded rims depend on the face behind them, darker pressed).
  auto Cajas = [](const QImage& Vista) {
    QRect Glifo, Rotulo;
    for (int y = 0; y < Vista.height(); ++y)
      for (int x = 0; x < Vista.width(); ++x)
        if (QColor(Vista.pixel(x, y)) == QColor(0, 255, 255)) Glifo |= QRect(x, y, 1, 1);
    for (int y = Glifo.bottom() + 2; y < Vista.height(); ++y)
      for (int x = 0; x < Vista.width(); ++x)
        if (qGray(Vista.pixel(x, y)) < 40) Rotulo |= QRect(x, y, 1, 1);
    return std::pair{Glifo, Rotulo};
  };
  for (QToolButton* B : {Ventana.SBTirarVer, Ventana.SBResetVer}) {
    SCOPED_TRACE(B->objectName().toStdString());
    const auto [Glifo, Rotulo] = Cajas(B->grab().toImage());
    B->setDown(true);
    const auto [GlifoAbajo, RotuloAbajo] = Cajas(B->grab().toImage());
    B->setDown(false);
    ASSERT_FALSE(Glifo.isEmpty());
    ASSERT_FALSE(Rotulo.isEmpty());
    EXPECT_EQ(GlifoAbajo, Glifo.translated(1, 1));
    EXPECT_EQ(RotuloAbajo, Rotulo.translated(1, 1));
  }
}

// The help viewer's place and size beside the main window, frames included:
// its own size where a side has room, narrowed to the wider side where
// neither has, and where even its least readable width does not fit, that
// width where it covers the least of the main window.
TEST(AlLado, ALaDerechaSiCabeSiNoALaIzquierdaSiNoMasEstrechoSiNoTapandoLoMenos) {
  const QSize Visor(566, 490), Minimo(260, 240);
  const struct {
    const char* Caso;
    QRect Junto, Pantalla;
    QRect Lugar;
  } Casos[] = {
      {"cabe a la derecha", {583, 300, 434, 300}, {0, 0, 1600, 900}, {1017, 300, 566, 490}},
      {"solo a la izquierda", {1100, 100, 434, 300}, {0, 0, 1600, 900}, {534, 100, 566, 490}},
      {"1024 x 768: más estrecho, a la derecha",
       {294, 238, 435, 292},
       {0, 0, 1024, 768},
       {729, 238, 295, 490}},
      {"en ningún lado, igual sitio: a la derecha",
       {295, 248, 434, 300},
       {0, 0, 1024, 768},
       {729, 248, 295, 490}},
      {"más sitio a la izquierda: más estrecho, allí",
       {500, 0, 434, 300},
       {0, 0, 1024, 768},
       {0, 0, 500, 490}},
      {"800 x 600: tapa lo menos, a la derecha",
       {182, 154, 435, 292},
       {0, 0, 800, 600},
       {540, 110, 260, 490}},
      {"tapa lo menos: arriba de la pantalla",
       {182, 254, 435, 292},
       {0, 0, 800, 800},
       {540, 0, 260, 490}},
      {"pantalla más estrecha que lo legible",
       {0, 0, 240, 300},
       {0, 0, 240, 600},
       {0, 110, 240, 490}},
      {"bajo: sube lo que haga falta",
       {300, 600, 434, 300},
       {0, 0, 1600, 900},
       {734, 410, 566, 490}},
      {"segunda pantalla", {1700, 50, 434, 300}, {1600, 0, 1280, 1024}, {2134, 50, 566, 490}},
      {"pantalla más baja que el visor: su alto",
       {300, 20, 434, 300},
       {0, 0, 1600, 400},
       {734, 0, 566, 400}},
  };
  for (const auto& C : Casos)
    EXPECT_EQ(LugarAlLado(C.Junto, Visor, Minimo, C.Pantalla), C.Lugar) << C.Caso;
}

// Where the compositor places the windows, only the size: room for the main
// window beside it on the screen, down to the least readable width.
TEST(AlLado, SinLugarSoloUnTamanoQueDejaSitioALaVentana) {
  const QSize Visor(566, 490), Minimo(260, 240), Ventana(440, 300);
  const struct {
    QRect Pantalla;
    QSize Tamano;
  } Casos[] = {
      {{0, 0, 1024, 768}, {566, 490}},
      {{0, 0, 800, 600}, {360, 490}},
      {{0, 0, 640, 480}, {260, 480}},
      {{0, 0, 200, 480}, {200, 480}},
  };
  for (const auto& C : Casos)
    EXPECT_EQ(TamanoAlLado(Ventana, Visor, Minimo, C.Pantalla), C.Tamano) << C.Pantalla.width();
}

TEST(Centrado, MitadDeLaDiferenciaCortadaHaciaCeroYNuncaNegativa) {
  struct {
    QSize Ventana;
    QRect Pantalla;
    QPoint Esperado;
  } const Casos[] = {
      {{435, 292}, {0, 0, 1024, 768}, {294, 238}},
      {{434, 291}, {0, 0, 1024, 768}, {295, 238}},  // 295 and 238.5 cut to 238
      {{435, 292}, {0, 0, 1025, 769}, {295, 238}},
      {{1200, 900}, {0, 0, 1024, 768}, {0, 0}},        // larger than the screen
      {{300, 200}, {1024, 0, 800, 600}, {1274, 200}},  // a second screen to the right
  };
  for (const auto& C : Casos) EXPECT_EQ(PosicionCentrada(C.Ventana, C.Pantalla), C.Esperado);
}

TEST_F(VentanaPrincipal, SeMuestraCentradaEnLaPantalla) {
  TForm1 Ventana;
  Ventana.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Ventana));
  const QRect Pantalla = Ventana.screen()->geometry();
  EXPECT_EQ(Ventana.frameGeometry().topLeft(),
            PosicionCentrada(Ventana.frameGeometry().size(), Pantalla));
}

}  // namespace
