// The error box: the text rule, and the program carrying on after an error
// escapes a handler.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "error.h"
#include "lanzil.h"
#include "util_ventana.h"

namespace {

TEST(CajaError, PuntoFinalSiElUltimoCaracterVaDespuesDelPunto) {
  struct {
    const char* Mensaje;
    const char* Texto;
  } const Casos[] = {
      {"Floating point overflow", "Floating point overflow."},
      {"Invalid floating point operation", "Invalid floating point operation."},
      {"'abc' is not a valid integer value", "'abc' is not a valid integer value."},
      {"Ya acabado.", "Ya acabado."},
      {"", ""},
      {"espacio ", "espacio "},
      {"admira!", "admira!"},  // '!' lies below '.'
      {"coma,", "coma,"},      // ',' is 2C
      {"guion-", "guion-"},    // '-' is 2D
      {"barra/", "barra/."},   // '/' is 2F
      {"cifra 7", "cifra 7."},
      {"parentesis)", "parentesis)"},
      {"Número", "Número."},  // a byte above 7F counts as above '.'
  };
  for (const auto& C : Casos) EXPECT_EQ(TextoCajaError(C.Mensaje), C.Texto) << C.Mensaje;
}

class ErrorEnManejador : public ::testing::Test {
 protected:
  void SetUp() override { ProgramaEnMarcha(); }
};

// A handler of the program that fails, reached by the mouse through the menu:
// the box shows the error and the program goes on. The handler catches the error
// in its own frame, so nothing of Qt's is unwound; the sanitizer build would
// report the leak of the mouse event's copies otherwise.
TEST_F(ErrorEnManejador, SeMuestraLaCajaYElProgramaSigue) {
  GrabaCajaError Cajas;
  GrabaAyuda Ayuda;
  Ayuda.AlLlamar = [&](const LlamadaAyuda&) {
    if (Ayuda.Llamadas.size() == 1) throw ErrorLanzil("Floating point overflow");
    if (Ayuda.Llamadas.size() == 2) throw ErrorLanzil("Número");
  };
  TForm1 Ventana;
  Ventana.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Ventana));
  auto Elige = [&](QAction* Orden) {
    QMenuBar* Barra = Ventana.menuBar();
    QTest::mouseClick(Barra, Qt::LeftButton, {},
                      Barra->actionGeometry(Ventana.Ayuda1->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Ventana.Ayuda1));
    QTest::mouseClick(Ventana.Ayuda1, Qt::LeftButton, {},
                      Ventana.Ayuda1->actionGeometry(Orden).center());
  };
  Elige(Ventana.Unpocodehistoria1);
  ASSERT_EQ(Cajas.Cajas.size(), 1u);
  EXPECT_EQ(Cajas.Cajas[0].Titulo, "Lanzil");
  EXPECT_EQ(Cajas.Cajas[0].Texto, "Floating point overflow.");
  // The program goes on: the same command works again, and other events arrive.
  Elige(Ventana.Comofuncionaelprograma1);
  ASSERT_EQ(Cajas.Cajas.size(), 2u);
  EXPECT_EQ(Cajas.Cajas[1].Texto, QString::fromUtf8("Número."));
  Elige(Ventana.Unpocodehistoria1);
  EXPECT_EQ(Ayuda.Llamadas.size(), 4u);  // contents, then the topic's jump
  EXPECT_EQ(Cajas.Cajas.size(), 2u);
  bool Llego = false;
  QTimer::singleShot(0, [&] { Llego = true; });
  EXPECT_TRUE(QTest::qWaitFor([&] { return Llego; }, 1000));
  EXPECT_FALSE(Aplicacion->Terminando());
}

// An error from anywhere but a handler is still caught by the message loop: a
// timer's, which crosses no widget code.
TEST_F(ErrorEnManejador, ElBucleRecogeLoDemas) {
  GrabaCajaError Cajas;
  QTimer::singleShot(0, [] { throw ErrorLanzil("Invalid floating point operation"); });
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Cajas.Cajas.empty(); }, 1000));
  EXPECT_EQ(Cajas.Cajas[0].Texto, "Invalid floating point operation.");
  EXPECT_FALSE(Aplicacion->Terminando());
}

TEST_F(ErrorEnManejador, LaCajaTieneIconoDeAltoUnSoloBotonYElTituloDelPrograma) {
  QString Titulo, Texto;
  QMessageBox::Icon Icono = QMessageBox::NoIcon;
  int Botones = -1;
  bool Modal = false;
  // The box is up in its own loop; look at it there and press OK.
  QTimer::singleShot(0, [&] {
    auto* Caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(Caja, nullptr);
    Titulo = Caja->windowTitle();
    Texto = Caja->text();
    Icono = Caja->icon();
    Botones = Caja->buttons().size();
    Modal = Caja->windowModality() == Qt::ApplicationModal;
    QTest::mouseClick(Caja->button(QMessageBox::Ok), Qt::LeftButton);
  });
  Aplicacion->MuestraError("Invalid floating point operation");
  EXPECT_EQ(Titulo, "Lanzil");
  EXPECT_EQ(Texto, "Invalid floating point operation.");
  EXPECT_EQ(Icono, QMessageBox::Critical);
  EXPECT_EQ(Botones, 1);
  EXPECT_TRUE(Modal);
}

}  // namespace
