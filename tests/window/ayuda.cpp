// The help commands: what the program sends the help engine and in which
// order, and the help viewer that answers them by default.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include "acercade.h"
#include "lanzil.h"
#include "util_ventana.h"

namespace {

// Tests the help from both ends. With a GrabaAyuda in place of the engine, the menu items and the
// shut-down are run and the commands they send are read back in order. Without it, VisorAyuda is
// called directly and the viewer it leaves open is examined. That viewer outlives the call:
// HELP_CONTENTS opens it, a jump needs it open and HELP_QUIT closes it, so tests that open it also
// close it. The last tests read the help text itself from the resources.
class Ayuda : public ::testing::Test {
 protected:
  void SetUp() override { ProgramaEnMarcha(); }
};

TEST_F(Ayuda, CadaTemaPideElContenidoYDespuesSaltaAlTema) {
  TForm1 Ventana;
  Ventana.show();
  Ventana.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Ventana));
  struct {
    QAction* Item;
    const char* Macro;
  } const Casos[] = {
      {Ventana.Unpocodehistoria1, "JumpID(\"\",\"historia\")"},
      {Ventana.Comofuncionaelprograma1, "JumpID(\"\",\"programa\")"},
  };
  for (const auto& C : Casos) {
    SCOPED_TRACE(C.Macro);
    // A new recorder for each item, so that entries 0 and 1 belong to the item just triggered.
    GrabaAyuda Motor;
    C.Item->trigger();
    // Asserted because both entries are indexed below.
    ASSERT_EQ(Motor.Llamadas.size(), 2u);
    const LlamadaAyuda& Contenido = Motor.Llamadas[0];
    EXPECT_EQ(Contenido.Dueno, &Ventana);
    EXPECT_EQ(Contenido.Fichero, "lanzil.hlp");
    EXPECT_EQ(Contenido.Orden, HELP_CONTENTS);
    EXPECT_EQ(Contenido.Datos, 0u);
    const LlamadaAyuda& Salto = Motor.Llamadas[1];
    EXPECT_EQ(Salto.Dueno, &Ventana);
    EXPECT_EQ(Salto.Fichero, "lanzil.hlp");
    EXPECT_EQ(Salto.Orden, HELP_COMMAND);
    // With HELP_COMMAND the data is the address of the macro's text, so the text is compared here,
    // not the number.
    EXPECT_EQ(Salto.Macro, C.Macro);
  }
}

TEST_F(Ayuda, SiElContenidoFallaNoSeEnviaNadaMasNiSeMuestraNada) {
  TForm1 Ventana;
  Ventana.show();
  Ventana.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Ventana));
  // Counted with the main window already up, so any increase at the end comes from the menu items.
  const int VentanasAntes = QApplication::topLevelWidgets().size();
  for (QAction* Item : {Ventana.Unpocodehistoria1, Ventana.Comofuncionaelprograma1}) {
    // The list holds the engine's answers in order: the first command, HELP_CONTENTS, is answered
    // with 0, a failure.
    GrabaAyuda Motor({0});
    GrabaCajaError Cajas;
    Item->trigger();
    // An error box or a second command that was merely queued would turn up here, before the
    // checks.
    QCoreApplication::processEvents();
    ASSERT_EQ(Motor.Llamadas.size(), 1u);
    EXPECT_EQ(Motor.Llamadas[0].Orden, HELP_CONTENTS);
    EXPECT_TRUE(Cajas.Cajas.empty());
  }
  EXPECT_EQ(QApplication::topLevelWidgets().size(), VentanasAntes);
}

TEST_F(Ayuda, LaRespuestaDelSaltoNoImporta) {
  TForm1 Ventana;
  // The contents command succeeds and the jump fails. Both must still be sent, and no error box
  // may follow.
  GrabaAyuda Motor({1, 0});
  GrabaCajaError Cajas;
  Ventana.Unpocodehistoria1->trigger();
  EXPECT_EQ(Motor.Llamadas.size(), 2u);
  EXPECT_TRUE(Cajas.Cajas.empty());
}

// Shut-down destroys both windows first, then sends HELP_QUIT, even when no
// topic was ever opened.
TEST_F(Ayuda, AlCerrarSeDestruyenLasVentanasYLuegoSeEnviaHelpQuit) {
  GrabaAyuda Motor;
  // Starts as true, so the test fails if the engine is never called.
  bool VentanasVivas = true;
  // Runs in the middle of the engine's call, so it sees the two globals as they are when HELP_QUIT
  // arrives, not as they are after shut-down is over.
  Motor.AlLlamar = [&](const LlamadaAyuda&) { VentanasVivas = Form1 || AboutBox; };
  // Posee hands the windows to the application, which destroys them in Cierra; the test must not
  // delete them.
  Aplicacion->Posee(new TForm1);
  AboutBox = new TAboutBox;
  Aplicacion->Posee(AboutBox);
  EXPECT_TRUE(Motor.Llamadas.empty());
  Aplicacion->Cierra();
  ASSERT_EQ(Motor.Llamadas.size(), 1u);
  EXPECT_EQ(Motor.Llamadas[0].Orden, HELP_QUIT);
  EXPECT_EQ(Motor.Llamadas[0].Datos, 0u);
  EXPECT_EQ(Motor.Llamadas[0].Fichero, "lanzil.hlp");
  EXPECT_FALSE(VentanasVivas);
  EXPECT_EQ(Form1, nullptr);
  EXPECT_EQ(AboutBox, nullptr);
}

// Null when no viewer is open, which several tests use to check that it has closed.
QTextBrowser* VisorAbierto() {
  return TextoDelVisorAbierto();
}

TEST_F(Ayuda, ElVisorMuestraElContenidoYSaltaALosDosTemas) {
  ASSERT_EQ(VisorAyuda(nullptr, "lanzil.hlp", HELP_CONTENTS, 0), 1);
  QTextBrowser* Visor = VisorAbierto();
  ASSERT_NE(Visor, nullptr);
  const QString Texto = Visor->toPlainText();
  EXPECT_TRUE(Texto.contains("Un poco de historia"));
  EXPECT_TRUE(Texto.contains(QString::fromUtf8("Cómo funciona el programa")));
  EXPECT_TRUE(Texto.contains("Buffon"));
  EXPECT_TRUE(Texto.contains("Tirar una vez"));
  EXPECT_TRUE(Texto.contains("Empezar"));
  // The macro's address travels as an integer, so the text has to stay alive during the call;
  // these literals do.
  for (const char* Macro : {"JumpID(\"\",\"historia\")", "JumpID(\"\",\"programa\")"})
    EXPECT_EQ(VisorAyuda(nullptr, "lanzil.hlp", HELP_COMMAND, reinterpret_cast<uintptr_t>(Macro)),
              1)
        << Macro;
  // A macro other than a jump to a topic is refused with 0, even with the viewer open.
  const char* Otra = "CloseWindow(\"main\")";
  EXPECT_EQ(VisorAyuda(nullptr, "lanzil.hlp", HELP_COMMAND, reinterpret_cast<uintptr_t>(Otra)), 0);
  EXPECT_EQ(VisorAyuda(nullptr, "lanzil.hlp", HELP_QUIT, 0), 1);
  EXPECT_EQ(VisorAbierto(), nullptr);
}

TEST_F(Ayuda, ElVisorNoEncuentraUnFicheroQueNoExiste) {
  // A missing file answers 0 and leaves no empty viewer behind.
  EXPECT_EQ(VisorAyuda(nullptr, "no-existe.hlp", HELP_CONTENTS, 0), 0);
  EXPECT_EQ(VisorAbierto(), nullptr);
  // A jump with no help open does nothing.
  const char* Macro = "JumpID(\"\",\"historia\")";
  EXPECT_EQ(VisorAyuda(nullptr, "lanzil.hlp", HELP_COMMAND, reinterpret_cast<uintptr_t>(Macro)), 0);
  // Quitting succeeds even with nothing open, so it can be sent without checking first.
  EXPECT_EQ(VisorAyuda(nullptr, "lanzil.hlp", HELP_QUIT, 0), 1);
}

// The top of the block that holds an anchor, in the document.
qreal AlturaDelAncla(QTextBrowser* Visor, const QString& Ancla) {
  // Qt keeps an anchor's name in the character format of a text fragment, so the search goes
  // through the fragments of each block. If the name is not found the result is -1.
  for (QTextBlock B = Visor->document()->begin(); B.isValid(); B = B.next())
    for (auto F = B.begin(); !F.atEnd(); ++F)
      if (F.fragment().charFormat().anchorNames().contains(Ancla))
        return Visor->document()->documentLayout()->blockBoundingRect(B).top();
  return -1;
}

// A jump brings the topic's heading to the top of the window, the last topic's
// too: the page leaves room after it.
TEST_F(Ayuda, CadaTemaLlegaArribaDelVisor) {
  ASSERT_EQ(VisorAyuda(nullptr, "lanzil.hlp", HELP_CONTENTS, 0), 1);
  QTextBrowser* Visor = VisorAbierto();
  ASSERT_NE(Visor, nullptr);
  // The scroll bar's range depends on the laid-out size of the window, so the jumps wait until it
  // is on screen.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Visor->window()));
  for (const char* Tema : {"historia", "programa"}) {
    SCOPED_TRACE(Tema);
    // Kept in a named string because its address is passed below; for the first topic it reads
    // JumpID("","historia").
    const std::string Macro = std::string("JumpID(\"\",\"") + Tema + "\")";
    ASSERT_EQ(
        VisorAyuda(nullptr, "lanzil.hlp", HELP_COMMAND, reinterpret_cast<uintptr_t>(Macro.c_str())),
        1);
    QCoreApplication::processEvents();
    const qreal Arriba = AlturaDelAncla(Visor, Tema);
    // Rejects the -1 of a missing anchor, and also a heading at height 0, which would seem to be
    // reached without any scrolling.
    ASSERT_GT(Arriba, 0);
    // The bar holds whole pixels and the layout fractions, hence the margin: a heading at 300.4
    // accepts values from 299 to 302.
    EXPECT_NEAR(Visor->verticalScrollBar()->value(), Arriba, 2);
  }
  VisorAyuda(nullptr, "lanzil.hlp", HELP_QUIT, 0);
}

TEST_F(Ayuda, EscCierraElVisor) {
  ASSERT_EQ(VisorAyuda(nullptr, "lanzil.hlp", HELP_CONTENTS, 0), 1);
  QTextBrowser* Visor = VisorAbierto();
  ASSERT_NE(Visor, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Visor->window()));
  // Where the keys go: the document, which has the focus.
  QTest::keyClick(Visor, Qt::Key_Escape);
  EXPECT_EQ(VisorAbierto(), nullptr);
  // It opens again on the next request.
  ASSERT_EQ(VisorAyuda(nullptr, "lanzil.hlp", HELP_CONTENTS, 0), 1);
  // Closing with Esc must leave the viewer able to open again.
  EXPECT_NE(VisorAbierto(), nullptr);
  VisorAyuda(nullptr, "lanzil.hlp", HELP_QUIT, 0);
}

// Reads the resource without opening a window. The anchors must have the names that the menu's
// macros jump to, and the contents must link to the same two.
TEST(FicheroAyuda, TieneLasAnclasDeLosDosTemas) {
  QFile Fichero(":/ayuda/lanzil.hlp");
  ASSERT_TRUE(Fichero.open(QIODevice::ReadOnly));
  const QString Html = QString::fromUtf8(Fichero.readAll());
  EXPECT_TRUE(Html.contains("name=\"historia\""));
  EXPECT_TRUE(Html.contains("name=\"programa\""));
  EXPECT_TRUE(Html.contains("href=\"#historia\""));
  EXPECT_TRUE(Html.contains("href=\"#programa\""));
}

// The help speaks to the reader as the program's hints do, with "tú".
TEST(FicheroAyuda, TuteaAlLectorComoLasPistas) {
  QFile Fichero(":/ayuda/lanzil.hlp");
  ASSERT_TRUE(Fichero.open(QIODevice::ReadOnly));
  const QString Html = QString::fromUtf8(Fichero.readAll());
  for (const char* Formal : {"usted", "escriba", "pulse", "quiere", "haga", "elija", "vea"}) {
    // Whole words only, in any case: "Pulse" is caught, while "pulsa" and "veas" are not, although
    // "veas" contains "vea".
    const QRegularExpression Palabra(QStringLiteral("\\b%1\\b").arg(Formal),
                                     QRegularExpression::CaseInsensitiveOption);
    EXPECT_FALSE(Html.contains(Palabra)) << Formal;
  }
  // Two familiar forms must be present as well, since an empty text would pass the loop above.
  EXPECT_TRUE(Html.contains("Escribe"));
  EXPECT_TRUE(Html.contains("pulsa"));
}

}  // namespace
