// The help commands: what the program sends the help engine and in which
// order, and the help viewer that answers them by default.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QTextBrowser>

#include "acercade.h"
#include "lanzil.h"
#include "util_ventana.h"

namespace {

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
    GrabaAyuda Motor;
    C.Item->trigger();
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
    EXPECT_EQ(Salto.Macro, C.Macro);
  }
}

TEST_F(Ayuda, SiElContenidoFallaNoSeEnviaNadaMasNiSeMuestraNada) {
  TForm1 Ventana;
  Ventana.show();
  Ventana.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Ventana));
  const int VentanasAntes = QApplication::topLevelWidgets().size();
  for (QAction* Item : {Ventana.Unpocodehistoria1, Ventana.Comofuncionaelprograma1}) {
    GrabaAyuda Motor({0});
    GrabaCajaError Cajas;
    Item->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(Motor.Llamadas.size(), 1u);
    EXPECT_EQ(Motor.Llamadas[0].Orden, HELP_CONTENTS);
    EXPECT_TRUE(Cajas.Cajas.empty());
  }
  EXPECT_EQ(QApplication::topLevelWidgets().size(), VentanasAntes);
}

TEST_F(Ayuda, LaRespuestaDelSaltoNoImporta) {
  TForm1 Ventana;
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
  bool VentanasVivas = true;
  Motor.AlLlamar = [&](const LlamadaAyuda&) { VentanasVivas = Form1 || AboutBox; };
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

QTextBrowser* VisorAbierto() {
  for (QWidget* W : QApplication::topLevelWidgets())
    if (auto* V = qobject_cast<QTextBrowser*>(W); V && V->isVisible()) return V;
  return nullptr;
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
  for (const char* Macro : {"JumpID(\"\",\"historia\")", "JumpID(\"\",\"programa\")"})
    EXPECT_EQ(VisorAyuda(nullptr, "lanzil.hlp", HELP_COMMAND, reinterpret_cast<uintptr_t>(Macro)),
              1)
        << Macro;
  const char* Otra = "CloseWindow(\"main\")";
  EXPECT_EQ(VisorAyuda(nullptr, "lanzil.hlp", HELP_COMMAND, reinterpret_cast<uintptr_t>(Otra)), 0);
  EXPECT_EQ(VisorAyuda(nullptr, "lanzil.hlp", HELP_QUIT, 0), 1);
  EXPECT_EQ(VisorAbierto(), nullptr);
}

TEST_F(Ayuda, ElVisorNoEncuentraUnFicheroQueNoExiste) {
  EXPECT_EQ(VisorAyuda(nullptr, "no-existe.hlp", HELP_CONTENTS, 0), 0);
  EXPECT_EQ(VisorAbierto(), nullptr);
  // A jump with no help open does nothing.
  const char* Macro = "JumpID(\"\",\"historia\")";
  EXPECT_EQ(VisorAyuda(nullptr, "lanzil.hlp", HELP_COMMAND, reinterpret_cast<uintptr_t>(Macro)), 0);
  EXPECT_EQ(VisorAyuda(nullptr, "lanzil.hlp", HELP_QUIT, 0), 1);
}

TEST(FicheroAyuda, TieneLasAnclasDeLosDosTemas) {
  QFile Fichero(":/ayuda/lanzil.hlp");
  ASSERT_TRUE(Fichero.open(QIODevice::ReadOnly));
  const QString Html = QString::fromUtf8(Fichero.readAll());
  EXPECT_TRUE(Html.contains("name=\"historia\""));
  EXPECT_TRUE(Html.contains("name=\"programa\""));
  EXPECT_TRUE(Html.contains("href=\"#historia\""));
  EXPECT_TRUE(Html.contains("href=\"#programa\""));
}

}  // namespace
