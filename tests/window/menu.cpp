// The menu and closing: captions, access keys, structure, and a close request
// that marks the program as terminating without hiding the window.
#include <gtest/gtest.h>

#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStyleOptionMenuItem>
#include <QTest>
#include <QTimer>

#include "lanzil.h"
#include "util_ventana.h"

namespace {

class Menu : public ::testing::Test {
 protected:
  void SetUp() override { ProgramaEnMarcha(); }
  void TearDown() override { ProgramaEnMarcha(); }
};

QString Tecla(const QString& Titulo) {
  return QKeySequence::mnemonic(Titulo).toString();
}

TEST_F(Menu, EstructuraTitulosYTeclasDeAcceso) {
  TForm1 Ventana;
  EXPECT_EQ(Ventana.menuBar(), Ventana.MainMenu1);
  const QList<QAction*> Barra = Ventana.MainMenu1->actions();
  ASSERT_EQ(Barra.size(), 2);
  EXPECT_EQ(Barra[0]->menu(), Ventana.Archivo1);
  EXPECT_EQ(Barra[1]->menu(), Ventana.Ayuda1);
  EXPECT_EQ(Ventana.Archivo1->title(), "&Archivo");
  EXPECT_EQ(Ventana.Ayuda1->title(), "Ayuda");
  EXPECT_EQ(Ventana.Archivo1->actions(), QList<QAction*>{Ventana.Salir1});
  const QList<QAction*> Ayuda = {Ventana.Unpocodehistoria1, Ventana.Comofuncionaelprograma1,
                                 Ventana.N1, Ventana.AcercadeLanzil1};
  EXPECT_EQ(Ventana.Ayuda1->actions(), Ayuda);
  EXPECT_TRUE(Ventana.N1->isSeparator());

  struct {
    QAction* Item;
    const char* Titulo;
    const char* Acceso;
  } const Items[] = {
      {Ventana.Salir1, "&Salir", "Alt+S"},
      {Ventana.Unpocodehistoria1, "Un poco de &historia", "Alt+H"},
      {Ventana.Comofuncionaelprograma1, "Como &funciona el programa", "Alt+F"},
      {Ventana.AcercadeLanzil1, "&Acerca de Lanzil", "Alt+A"},
  };
  for (const auto& I : Items) {
    SCOPED_TRACE(I.Titulo);
    EXPECT_EQ(I.Item->text(), I.Titulo);
    EXPECT_EQ(Tecla(I.Item->text()), I.Acceso);
    EXPECT_TRUE(I.Item->shortcut().isEmpty());
    EXPECT_FALSE(I.Item->isCheckable());
    EXPECT_TRUE(I.Item->isEnabled());
    EXPECT_TRUE(I.Item->toolTip() == I.Item->text() || I.Item->toolTip().isEmpty() ||
                I.Item->toolTip() == QString(I.Item->text()).remove('&'));
  }
  EXPECT_EQ(Tecla(Ventana.Archivo1->title()), "Alt+A");
  EXPECT_EQ(Tecla(Ventana.Ayuda1->title()), "");
}

TEST_F(Menu, AltAAbreArchivoYAyudaNoTieneTecla) {
  TForm1 Ventana;
  Ventana.show();
  Ventana.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Ventana));
  QTest::keyClick(&Ventana, Qt::Key_Y, Qt::AltModifier);
  QCoreApplication::processEvents();
  EXPECT_FALSE(Ventana.Ayuda1->isVisible());
  QTest::keyClick(&Ventana, Qt::Key_A, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Ventana.Archivo1->isVisible(); }, 2000));
  Ventana.Archivo1->close();
}

// What the style is given to draw each item of "Ayuda" with: the separator's
// caption "-" is a separator line and no text. The options come from a menu of
// the test's own holding the same items.
struct MenuVisto : QMenu {
  using QMenu::initStyleOption;
};

TEST_F(Menu, ElSeparadorDeAyudaNoDibujaTexto) {
  TForm1 Ventana;
  MenuVisto Ayuda;
  Ayuda.addActions(Ventana.Ayuda1->actions());
  for (QAction* Item : Ventana.Ayuda1->actions()) {
    SCOPED_TRACE(Item->objectName().toStdString());
    QStyleOptionMenuItem Opcion;
    Ayuda.initStyleOption(&Opcion, Item);
    if (Item == Ventana.N1) {
      EXPECT_EQ(Opcion.menuItemType, QStyleOptionMenuItem::Separator);
      EXPECT_TRUE(Opcion.text.isEmpty()) << Opcion.text.toStdString();
    } else {
      EXPECT_EQ(Opcion.menuItemType, QStyleOptionMenuItem::Normal);
      EXPECT_FALSE(Opcion.text.isEmpty());
    }
  }
}

// Alt with a letter that no access key takes types nothing into the focused
// edit box; the access keys still work from there, and so do plain letters.
TEST_F(Menu, AltConUnaLetraSinTeclaDeAccesoNoEscribe) {
  TForm1 Ventana;
  Ventana.show();
  Ventana.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Ventana));
  Ventana.PageControl1->setCurrentWidget(Ventana.VariasVeces);
  for (QLineEdit* Caja : {Ventana.ENTiradasVer, Ventana.ETiradasRealizar}) {
    SCOPED_TRACE(Caja->objectName().toStdString());
    Ventana.PageControl1->setCurrentWidget(Caja->parentWidget());
    Caja->setFocus();
    QTest::keyClick(Caja, Qt::Key_5);
    for (Qt::Key Letra : {Qt::Key_Y, Qt::Key_U, Qt::Key_H, Qt::Key_F})
      QTest::keyClick(Caja, Letra, Qt::AltModifier);
    QTest::keyClick(Caja, Qt::Key_7, Qt::AltModifier | Qt::ShiftModifier);
    QTest::keyClick(Caja, Qt::Key_2);
    QCoreApplication::processEvents();
    EXPECT_EQ(Caja->text(), "52");
    EXPECT_FALSE(Ventana.Ayuda1->isVisible());
  }
  QTest::keyClick(Ventana.ETiradasRealizar, Qt::Key_A, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Ventana.Archivo1->isVisible(); }, 2000));
  Ventana.Archivo1->close();
  EXPECT_EQ(Ventana.ETiradasRealizar->text(), "52");
}

// Every way of closing the main window asks the program to end and leaves the
// window up; the mark is set by whichever pump takes the quit event.
TEST_F(Menu, CerrarMarcaElFinSinOcultarLaVentana) {
  const std::function<void(TForm1&)> Maneras[] = {
      [](TForm1& V) { V.Salir1->trigger(); },
      [](TForm1& V) { V.close(); },
      [](TForm1& V) { V.Salir1Click(nullptr); },
  };
  for (const auto& Cerrar : Maneras) {
    ProgramaEnMarcha();
    TForm1 Ventana;
    Ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Ventana));
    Cerrar(Ventana);
    EXPECT_FALSE(Aplicacion->Terminando());  // posted, not yet taken
    EXPECT_TRUE(Ventana.isVisible());
    Aplicacion->ProcesaMensajes();  // a nested message pass, as a batch run makes
    EXPECT_TRUE(Aplicacion->Terminando());
    EXPECT_TRUE(Ventana.isVisible());
    EXPECT_TRUE(Ventana.isEnabled());
  }
}

TEST_F(Menu, ElBucleDelProgramaTerminaCuandoSeCierraLaVentana) {
  auto* Ventana = new TForm1;
  QPointer<TForm1> Vigia = Ventana;
  bool Cerrada = false;
  QTimer::singleShot(0, Ventana, [&] {
    Cerrada = true;
    Ventana->close();
  });
  Aplicacion->Ejecuta();  // returns only once the close request has been taken
  EXPECT_TRUE(Cerrada);
  EXPECT_TRUE(Aplicacion->Terminando());
  ASSERT_FALSE(Vigia.isNull());  // destroyed at shut-down, not by closing
  EXPECT_TRUE(Ventana->isVisible());
  delete Ventana;
}

// The program's loop is not QApplication::exec(), yet objects handed to
// deleteLater (Qt's own menus and tooltips do it) still go as it runs.
TEST_F(Menu, ElBucleDelProgramaBorraLoQueSeDejaParaLuego) {
  auto* Ventana = new TForm1;
  QPointer<QObject> Pendiente;
  QTimer::singleShot(0, Ventana, [&] {
    Pendiente = new QObject;
    Pendiente->deleteLater();
    QTimer::singleShot(0, Ventana, [&] { Ventana->close(); });
  });
  Aplicacion->Ejecuta();
  EXPECT_TRUE(Pendiente.isNull());
  delete Ventana;
}

// The main loop keeps running handlers that pump messages themselves; a close
// request taken inside them ends the program only once they return.
TEST_F(Menu, UnCierreDuranteUnaPasadaAnidadaEsperaASuFin) {
  auto* Ventana = new TForm1;
  int PasadasTrasCierre = -1;
  QTimer::singleShot(0, Ventana, [&] {
    Ventana->close();
    for (int i = 0; i < 5; ++i) {
      Aplicacion->ProcesaMensajes();
      if (Aplicacion->Terminando() && PasadasTrasCierre < 0) PasadasTrasCierre = 0;
      if (PasadasTrasCierre >= 0) ++PasadasTrasCierre;
      EXPECT_TRUE(Ventana->isVisible());
    }
  });
  Aplicacion->Ejecuta();
  EXPECT_EQ(PasadasTrasCierre, 5);  // the handler went on to its end
  delete Ventana;
}

}  // namespace
