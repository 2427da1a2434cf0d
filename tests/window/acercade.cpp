// The about box: settings, places, the modal loop's results, its position
// from one showing to the next, and the two links with a recording shell.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

#include "acercade.h"
#include "ayuda.h"
#include "imagen.h"
#include "kurl.h"
#include "lanzil.h"
#include "mailit.h"
#include "util_ventana.h"

namespace {

// Checks the about box by driving one real TAboutBox, held by the fixture, through the ways a user
// can open, move, press and close it. Modal tests queue their steps through MuestraY, which blocks
// until the box closes, so those steps must end the loop themselves, and what they see is kept in
// locals that are checked afterwards. Other tests show the box without a loop and judge the pixels
// it draws. The link tests put a GrabaShell in place first and read the requests it recorded.
class CajaAcercaDe : public ::testing::Test {
 protected:
  void SetUp() override { ProgramaEnMarcha(); }
  void TearDown() override { ProgramaEnMarcha(); }

  // Shows the box modally and runs Accion inside its loop.
  int MuestraY(std::function<void()> Accion) {
    // The timer has to be queued before MuestraModal blocks: with a delay of 0 it fires once the
    // box's own loop handles events. An Accion that leaves the box open would keep the test from
    // ever returning.
    QTimer::singleShot(0, &Caja, [this, Accion] {
      EXPECT_TRUE(Caja.isVisible());
      Accion();
    });
    return Caja.MuestraModal();
  }

  // Being a member, the box is built before SetUp runs and destroyed after TearDown, so both
  // ProgramaEnMarcha calls happen while it exists.
  TAboutBox Caja;
};

TEST_F(CajaAcercaDe, AjustesDeLaCaja) {
  EXPECT_EQ(Caja.objectName(), "AboutBox");
  // The caption ends in a space, which is part of the expected text.
  EXPECT_EQ(Caja.windowTitle(), "Acerca de ");
  EXPECT_EQ(Caja.size(), QSize(298, 213));
  // Equal minimum and maximum sizes are what keep the user from resizing the box.
  EXPECT_EQ(Caja.minimumSize(), Caja.maximumSize());
  const Qt::WindowFlags Marco = Caja.windowFlags();
  EXPECT_TRUE(Marco & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(Marco & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(Marco & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(Caja.isVisible());
  // The box has not been shown yet, so it is polished by hand; Qt settles the final font of a
  // widget only at that point.
  Caja.ensurePolished();
  EXPECT_EQ(Caja.font().pixelSize(), 11);
  EXPECT_EQ(Caja.font().family(), "MS Sans Serif");
}

TEST_F(CajaAcercaDe, ComponentesEnSuSitio) {
  // Each row gives a widget, its parent and its place in that parent's coordinates. Where SeAjusta
  // is true the size depends on the font's measures, so only the corner is compared: ProductName
  // must sit at (16, 21), but its 156 by 24 is not checked.
  struct {
    QWidget* W;
    QWidget* Padre;
    QRect Lugar;
    bool SeAjusta;  // sizes itself to its text
  } const Casos[] = {
      {Caja.Panel1, &Caja, {5, 8, 281, 161}, false},
      {Caja.ProgramIcon, Caja.Panel1, {203, 19, 36, 41}, false},
      {Caja.ProductName, Caja.Panel1, {16, 21, 156, 24}, true},
      {Caja.Copyright, Caja.Panel1, {16, 71, 152, 13}, true},
      {Caja.Mailit1, Caja.Panel1, {16, 93, 112, 14}, true},
      {Caja.Comments, Caja.Panel1, {16, 117, 109, 13}, false},
      {Caja.KURL1, Caja.Panel1, {16, 139, 260, 13}, false},
      {Caja.OKButton, &Caja, {111, 180, 75, 25}, false},
  };
  for (const auto& C : Casos) {
    SCOPED_TRACE(C.W->objectName().toStdString());
    EXPECT_EQ(C.W->parentWidget(), C.Padre);
    EXPECT_EQ(C.W->pos(), C.Lugar.topLeft());
    if (!C.SeAjusta) {
      EXPECT_EQ(C.W->size(), C.Lugar.size());
    }
  }
  EXPECT_EQ(Caja.ProductName->text(), "Lanzil");
  EXPECT_EQ(Caja.Comments->text(), "Morvasta");
  EXPECT_TRUE(Caja.Comments->wordWrap());
  EXPECT_FALSE(Caja.Copyright->text().isEmpty());
  EXPECT_EQ(Caja.OKButton->text(), "OK");
  EXPECT_TRUE(Caja.OKButton->isDefault());
  // The same 1 that MuestraModal is expected to return when OK closes the box.
  EXPECT_EQ(Caja.OKButton->property("ModalResult").toInt(), 1);
  Caja.ensurePolished();
  EXPECT_EQ(Caja.ProductName->font().pixelSize(), 19);
  EXPECT_EQ(Caja.Panel1->frameShape(), QFrame::Box);
  EXPECT_EQ(Caja.Panel1->frameShadow(), QFrame::Sunken);
  // The icon is drawn at its own size from the top-left corner of its area.
  auto* Icono = static_cast<TImagenLienzo*>(Caja.ProgramIcon);
  // Asserted, not just expected, because the next line reads the canvas.
  ASSERT_TRUE(Icono->TieneLienzo());
  // The canvas stays 32 by 32 although the table above gives the widget 36 by 41, so 4 columns on
  // the right and 9 rows at the bottom lie outside the icon.
  EXPECT_EQ(Icono->Lienzo().size(), QSize(32, 32));
}

// Return and Enter go to whichever widget has the focus, while Space goes straight to the button.
// The same box is shown four times in a row, so this also checks that a result from one showing
// does not spoil the next.
TEST_F(CajaAcercaDe, OKDaUnoYLaCajaSeOculta) {
  const std::function<void()> Maneras[] = {
      [this] { QTest::mouseClick(Caja.OKButton, Qt::LeftButton); },
      [this] { QTest::keyClick(Caja.focusWidget(), Qt::Key_Return); },
      [this] { QTest::keyClick(Caja.focusWidget(), Qt::Key_Enter); },
      [this] { QTest::keyClick(Caja.OKButton, Qt::Key_Space); },
  };
  int i = 0;
  for (const auto& Pulsar : Maneras) {
    // The trace number, 0 to 3, tells which entry of Maneras failed.
    SCOPED_TRACE(i++);
    EXPECT_EQ(MuestraY(Pulsar), 1);
    EXPECT_FALSE(Caja.isVisible());
  }
}

TEST_F(CajaAcercaDe, ElFocoEmpiezaEnOKYLaCajaEsModal) {
  QWidget* Foco = nullptr;
  QWidget* Modal = nullptr;
  // Focus and modality are read while the loop runs, since once the box has closed there is no
  // active modal widget left to ask about.
  MuestraY([&] {
    Foco = Caja.focusWidget();
    Modal = QApplication::activeModalWidget();
    Caja.OKButton->click();
  });
  EXPECT_EQ(Foco, Caja.OKButton);
  EXPECT_EQ(Modal, &Caja);
  EXPECT_EQ(Caja.windowModality(), Qt::ApplicationModal);
}

TEST_F(CajaAcercaDe, LaCajaDeCierreDaDosYEscNoHaceNada) {
  // Closing the window gives 2, which callers can tell apart from the 1 of OK.
  EXPECT_EQ(MuestraY([this] { Caja.close(); }), 2);
  EXPECT_FALSE(Caja.isVisible());
  bool AbiertaTrasEsc = false;
  EXPECT_EQ(MuestraY([&] {
              QTest::keyClick(Caja.focusWidget(), Qt::Key_Escape);
              // Handles whatever the key may have queued, so that a late close would be noticed by
              // the next line.
              QCoreApplication::processEvents();
              // A result of 0 means that nothing has ended the loop yet. The later click on OK
              // then has to give 1, which shows that Esc left no result of its own behind.
              AbiertaTrasEsc = Caja.isVisible() && Caja.ResultadoModal() == 0;
              Caja.OKButton->click();
            }),
            1);
  EXPECT_TRUE(AbiertaTrasEsc);
}

TEST_F(CajaAcercaDe, CentradaLaPrimeraVezYLuegoDondeSeDejo) {
  QPoint Primera;
  MuestraY([&] {
    Primera = Caja.frameGeometry().topLeft();
    Caja.move(17, 23);  // the user drags it away
    Caja.OKButton->click();
  });
  // The centre is worked out from the whole screen's geometry, not from the area left free by
  // panels. Reading the frame's size after closing is fine because the box has a fixed size.
  EXPECT_EQ(Primera, PosicionCentrada(Caja.frameGeometry().size(), Caja.screen()->geometry()));
  QPoint Segunda;
  QString TextoSegunda;
  MuestraY([&] {
    Segunda = Caja.pos();
    TextoSegunda = Caja.ProductName->text();
    Caja.OKButton->click();
  });
  // Centring must happen on the first showing only; done again, it would overwrite the (17, 23)
  // left by the move.
  EXPECT_EQ(Segunda, QPoint(17, 23));
  EXPECT_EQ(TextoSegunda, "Lanzil");
}

// After a quit request (taken during a batch run) the box closes by itself.
TEST_F(CajaAcercaDe, TrasUnaPeticionDeCierreSeCierraSolaConDos) {
  // The request comes before the box is shown and no action is queued, so nothing but the request
  // itself can end the loop.
  Aplicacion->Terminar();
  EXPECT_EQ(Caja.MuestraModal(), 2);
  EXPECT_FALSE(Caja.isVisible());
  // Closing the box does not use up the request: the application is still ending afterwards.
  EXPECT_TRUE(Aplicacion->Terminando());
}

TEST_F(CajaAcercaDe, ElMenuLaMuestraYVuelveAlCerrarla) {
  TForm1 Ventana;
  // The menu works on the global AboutBox, so it is pointed at the fixture's box for this test. It
  // is cleared at the end because the fixture, not the program, owns that box.
  AboutBox = &Caja;
  Ventana.show();
  Ventana.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Ventana));
  bool Vista = false;
  // Queued before the trigger, which does not return until the box has been closed.
  QTimer::singleShot(0, &Caja, [&] {
    Vista = Caja.isVisible();
    Caja.OKButton->click();
  });
  Ventana.AcercadeLanzil1->trigger();
  EXPECT_TRUE(Vista);
  EXPECT_FALSE(Caja.isVisible());
  EXPECT_TRUE(Ventana.isVisible());
  AboutBox = nullptr;
}

// The box stands over the main window: the window manager sees it as the main
// window's child, and the main window takes no input while it is up. The help
// viewer, a window of its own, still scrolls and closes.
TEST_F(CajaAcercaDe, ModalSobreLaVentanaPrincipalSinParalizarLaAyuda) {
  TForm1 Ventana;
  // Building a TForm1 is enough to make it the application's main window, and the box relies on
  // that to find the window it stands over.
  ASSERT_EQ(Aplicacion->Principal(), &Ventana);
  Ventana.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Ventana));
  ASSERT_EQ(VisorAyuda(nullptr, "lanzil.hlp", HELP_CONTENTS, 0), 1);
  QTextBrowser* Visor = TextoDelVisorAbierto();
  ASSERT_NE(Visor, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Visor->window()));

  QWindow* Transitoria = nullptr;
  // Each flag starts at the value that fails its check, so a step that never ran cannot pass for a
  // good result.
  bool Desplazada = false, MenuAbierto = true, AyudaCerrada = false;
  MuestraY([&] {
    // Read inside the loop, when the box has been shown and its native window exists.
    Transitoria = Caja.windowHandle()->transientParent();
    const int Antes = Visor->verticalScrollBar()->value();
    // Keys are sent to the native windows because that is the route on which Qt holds back input
    // to windows blocked by a modal one. A key sent directly to a widget would skip that and prove
    // nothing.
    QTest::keyClick(Visor->window()->windowHandle(), Qt::Key_PageDown);
    Desplazada = Visor->verticalScrollBar()->value() > Antes;
    QTest::keyClick(Ventana.windowHandle(), Qt::Key_A, Qt::AltModifier);
    // Lets a menu that was about to open do so, so that finding it closed means Alt+A was refused.
    QCoreApplication::processEvents();
    MenuAbierto = Ventana.Archivo1->isVisible();
    QTest::keyClick(Visor->window()->windowHandle(), Qt::Key_Escape);
    AyudaCerrada = !Visor->isVisible();
    Caja.OKButton->click();
  });
  EXPECT_EQ(Transitoria, Ventana.windowHandle());
  EXPECT_TRUE(Desplazada);
  EXPECT_FALSE(MenuAbierto);
  EXPECT_TRUE(AyudaCerrada);
  VisorAyuda(nullptr, "lanzil.hlp", HELP_QUIT, 0);
}

// Minimised against its hints, the box comes straight back: it must never
// hold the program disabled out of sight.
TEST_F(CajaAcercaDe, NuncaQuedaMinimizada) {
  bool Minimizada = false, Vuelta = false;
  MuestraY([&] {
    Caja.setWindowState(Caja.windowState() | Qt::WindowMinimized);
    // Without this reading, a box that had ignored the request would also pass as one that came
    // back.
    Minimizada = Caja.isMinimized();
    // Runs the event loop until the box is back, for at most 2000 ms.
    Vuelta = QTest::qWaitFor([&] { return !Caja.isMinimized() && Caja.isVisible(); }, 2000);
    Caja.OKButton->click();
  });
  EXPECT_TRUE(Minimizada);
  EXPECT_TRUE(Vuelta);
  EXPECT_FALSE(Caja.isMinimized());
}

// What one hint looks like: whether its font is underlined, its text colour, the pixel at its
// top-left corner, which stands for the frame, and how many strongly blue pixels it has.
struct Pista {
  bool Subrayada;
  QColor Texto;
  QRgb Borde;
  int Azules;
};

// The hint that the program shows for a widget, as it is drawn.
Pista PistaDe(QWidget* W) {
  QToolTip::showText(W->mapToGlobal(QPoint(2, 2)), W->toolTip(), W);
  QWidget* Etiqueta = nullptr;
  // QTipLabel is a private Qt class, so the label is looked for by class name among the top-level
  // widgets.
  for (QWidget* T : QApplication::topLevelWidgets())
    if (T->inherits("QTipLabel") && T->isVisible()) Etiqueta = T;
  // With no hint on screen the result is one that the test's checks reject: underlined, blue, and
  // a count of -1 where 0 is expected.
  if (!Etiqueta) return {true, Qt::blue, qRgb(0, 0, 255), -1};
  Etiqueta->ensurePolished();
  const QImage Vista = Etiqueta->grab().toImage();
  int Azules = 0;
  for (int y = 0; y < Vista.height(); ++y)
    for (int x = 0; x < Vista.width(); ++x) {
      const QColor C(Vista.pixel(x, y));
      // Pure blue (0, 0, 255) counts; white (255, 255, 255) does not, because its red is too high,
      // nor does black, because its blue is too low.
      if (C.blue() > 150 && C.red() < 100 && C.green() < 100) ++Azules;
    }
  const Pista Dibujada{Etiqueta->font().underline(),
                       Etiqueta->palette().color(QPalette::WindowText), Vista.pixel(0, 0), Azules};
  QToolTip::hideText();
  return Dibujada;
}

// The web link's hint looks like the count box's, the program's other hint:
// neither blue nor underlined nor framed in blue.
TEST_F(CajaAcercaDe, LaPistaDelEnlaceEsComoLasDemas) {
  TForm1 Ventana;
  Ventana.show();
  // The page is brought to the front so that the count box is on screen when its hint is asked
  // for.
  Ventana.PageControl1->setCurrentWidget(Ventana.VariasVeces);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Ventana));
  const Pista Cuenta = PistaDe(Ventana.ETiradasRealizar);
  Caja.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Caja));
  // The hint belongs to the label inside the link; the TKURL around it has none.
  const Pista Enlace = PistaDe(static_cast<TKURL*>(Caja.KURL1)->Texto());
  Caja.hide();
  // The count box's hint is checked by itself first, so that the two cannot agree by both being
  // underlined or blue.
  EXPECT_FALSE(Cuenta.Subrayada);
  EXPECT_EQ(Cuenta.Azules, 0);
  EXPECT_EQ(Enlace.Subrayada, Cuenta.Subrayada);
  EXPECT_EQ(Enlace.Texto, Cuenta.Texto);
  // Going through QColor drops the alpha of the pixels and compares just their colours.
  EXPECT_EQ(QColor(Enlace.Borde), QColor(Cuenta.Borde));
  EXPECT_EQ(Enlace.Azules, 0);
}

TEST_F(CajaAcercaDe, EnlaceDeCorreo) {
  auto* Correo = static_cast<TMailit*>(Caja.Mailit1);
  EXPECT_EQ(Correo->text(), Correo->MailTo());
  EXPECT_TRUE(Correo->MailTo().endsWith("@example.com"));
  EXPECT_EQ(Correo->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_TRUE(Correo->toolTip().isEmpty());
  Correo->ensurePolished();
  EXPECT_EQ(Correo->font().family(), "Arial");
  EXPECT_EQ(Correo->font().pixelSize(), 11);
  EXPECT_TRUE(Correo->font().underline());

  // Takes the shell's place for the rest of the test, so the click is recorded.
  GrabaShell Shell;
  const std::vector<LlamadaShell>* Vistas = &Shell.Llamadas;
  bool SigueAbierta = false;
  EXPECT_EQ(MuestraY([&] {
              QTest::mouseClick(Correo, Qt::LeftButton, {}, QPoint(3, 5));
              // Gives a queued request time to be made, and the box time to close if the click
              // wrongly ended it.
              QCoreApplication::processEvents();
              SigueAbierta = Caja.isVisible();
              Caja.OKButton->click();
            }),
            1);
  EXPECT_TRUE(SigueAbierta);
  ASSERT_EQ(Vistas->size(), 1u);
  const LlamadaShell& L = Vistas->front();
  // The two links ask the shell in different ways: this one with no owner, no verb and 10, the web
  // link with itself as owner, "open" and 3. Their expectations cannot be shared.
  EXPECT_EQ(L.Dueno, nullptr);
  EXPECT_FALSE(L.ConVerbo);
  EXPECT_EQ(L.Fichero, "mailto:" + Correo->MailTo().toStdString());
  EXPECT_FALSE(L.ConParametros);
  EXPECT_FALSE(L.ConCarpeta);
  EXPECT_EQ(L.Mostrar, 10);
}

// The mail link's text is blue on screen, with the mouse over it or not.
TEST_F(CajaAcercaDe, ElCorreoSigueAzulConYSinRaton) {
  auto* Correo = static_cast<TMailit*>(Caja.Mailit1);
  Caja.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Caja));
  auto TieneAzulYNadaNegro = [&] {
    const QImage Vista = Correo->grab().toImage();
    bool Azul = false, Negro = false;
    for (int y = 0; y < Vista.height(); ++y)
      for (int x = 0; x < Vista.width(); ++x) {
        const QColor C(Vista.pixel(x, y));
        // A single near-black pixel is enough to fail. Pure blue is not taken for black, since its
        // 255 is well over the limit of 60.
        if (C.blue() > 150 && C.red() < 100 && C.green() < 100) Azul = true;
        if (C.red() < 60 && C.green() < 60 && C.blue() < 60) Negro = true;
      }
    return Azul && !Negro;
  };
  EXPECT_TRUE(TieneAzulYNadaNegro());
  // The enter event is built and sent by hand, so the result does not depend on where the real
  // pointer is.
  QEnterEvent Entra(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
  QApplication::sendEvent(Correo, &Entra);
  EXPECT_EQ(Correo->ColorTexto(), QColor(Qt::blue));
  EXPECT_TRUE(TieneAzulYNadaNegro());
  QEvent Sale(QEvent::Leave);
  QApplication::sendEvent(Correo, &Sale);
  EXPECT_EQ(Correo->ColorTexto(), QColor(Qt::blue));
  EXPECT_TRUE(TieneAzulYNadaNegro());
  Caja.hide();
}

TEST_F(CajaAcercaDe, EnlaceWebSoloSobreSuTexto) {
  auto* Web = static_cast<TKURL*>(Caja.KURL1);
  QLabel* Texto = Web->Texto();
  EXPECT_EQ(Texto->text(), Web->URL());
  EXPECT_TRUE(Web->URL().startsWith("http://www.example.org"));
  EXPECT_EQ(Web->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(Texto->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(Texto->toolTip(), "Pulsa para ir a Morvasta");
  EXPECT_TRUE(Web->toolTip().isEmpty());  // not beyond the text
  Texto->ensurePolished();
  EXPECT_TRUE(Texto->font().underline());
  EXPECT_EQ(Texto->font().pixelSize(), 11);
  // The first click below needs free space beside the text. If the label filled the control, that
  // click would land on the link.
  ASSERT_LT(Texto->width(), Web->width());

  GrabaShell Shell;
  MuestraY([&] {
    // With the control 260 wide, this is x = 257.
    QTest::mouseClick(Web, Qt::LeftButton, {}, QPoint(Web->width() - 3, 5));  // past the text
    QTest::mouseClick(Texto, Qt::LeftButton, {}, QPoint(4, 5));
    Caja.OKButton->click();
  });
  // Two clicks but one request: the one beside the text asked for nothing.
  ASSERT_EQ(Shell.Llamadas.size(), 1u);
  const LlamadaShell& L = Shell.Llamadas.front();
  // The owner is the whole control, although the label inside it took the click.
  EXPECT_EQ(L.Dueno, Web);
  EXPECT_TRUE(L.ConVerbo);
  EXPECT_EQ(L.Verbo, "open");
  EXPECT_EQ(L.Fichero, Web->URL().toStdString());
  EXPECT_FALSE(L.ConParametros);
  EXPECT_FALSE(L.ConCarpeta);
  EXPECT_EQ(L.Mostrar, 3);
}

}  // namespace
