// The two windows to a screen reader: walking the accessibility tree from each,
// every control of the form is reached and has a name, and every one but the
// menu's items a description; the images are pictures, the links links that a
// press opens, and the verdict box says its verdict.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QWidget>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "acercade.h"
#include "ayuda.h"
#include "cuentas.h"
#include "lanzil.h"
#include "util_ventana.h"

namespace {

struct Recorrido {
  QSet<QObject*> Vistos;
  std::vector<std::string> SinNombre, SinDescripcion;
};

std::string Quien(QAccessibleInterface* I) {
  QObject* O = I->object();
  return (O ? O->metaObject()->className() + std::string(" ") + O->objectName().toStdString()
            : std::string("(sin objeto)")) +
         " rol " + std::to_string(I->role());
}

// The names of the widgets that a form declares: its controls, as opposed to
// Qt's inner parts of them (the tab bar, its scroll buttons, the page stack),
// which answer through their control or its items.
QSet<QString> WidgetsDeLaForma(const char* Forma) {
  QFile Fichero(QStringLiteral(LANZIL_RECURSOS "/") + Forma);
  EXPECT_TRUE(Fichero.open(QIODevice::ReadOnly)) << Forma;
  QSet<QString> Nombres;
  QXmlStreamReader Xml(&Fichero);
  while (!Xml.atEnd())
    if (Xml.readNext() == QXmlStreamReader::StartElement && Xml.name() == QLatin1String("widget"))
      Nombres.insert(Xml.attributes().value(QLatin1String("name")).toString());
  EXPECT_FALSE(Xml.hasError()) << Forma;
  return Nombres;
}

void Recorre(QAccessibleInterface* I, const QSet<QString>& DeLaForma, Recorrido& R) {
  if (!I || !I->isValid()) return;
  QObject* O = I->object();
  const QAccessible::Role Rol = I->role();
  const bool Control = O && O->isWidgetType() && DeLaForma.contains(O->objectName());
  const bool Elemento = Rol == QAccessible::MenuItem || Rol == QAccessible::PageTab;
  if (Control) R.Vistos.insert(O);
  if (Control || Elemento) {
    if (I->text(QAccessible::Name).trimmed().isEmpty()) R.SinNombre.push_back(Quien(I));
    if (Control && I->text(QAccessible::Description).trimmed().isEmpty())
      R.SinDescripcion.push_back(Quien(I));
  }
  for (int i = 0; i < I->childCount(); ++i) Recorre(I->child(i), DeLaForma, R);
}

// Walks the tree of Ventana: every control of its form is on it, with a name
// and a description, and so is every item of its menu and of its page control.
void CompruebaVentana(QWidget* Ventana, const char* Forma) {
  const QSet<QString> DeLaForma = WidgetsDeLaForma(Forma);
  Recorrido R;
  Recorre(QAccessible::queryAccessibleInterface(Ventana), DeLaForma, R);
  EXPECT_TRUE(R.SinNombre.empty()) << ::testing::PrintToString(R.SinNombre);
  EXPECT_TRUE(R.SinDescripcion.empty()) << ::testing::PrintToString(R.SinDescripcion);
  QStringList Fuera;
  for (const QString& Nombre : DeLaForma)
    if (!std::any_of(R.Vistos.begin(), R.Vistos.end(),
                     [&](QObject* O) { return O->objectName() == Nombre; }))
      Fuera << Nombre;
  EXPECT_TRUE(Fuera.isEmpty()) << "fuera del árbol: " << Fuera.join(' ').toStdString();
}

// The names of the menu items under I, in order, separators left out.
void ElementosDeMenu(QAccessibleInterface* I, QStringList& Nombres) {
  for (int i = 0; i < I->childCount(); ++i) {
    QAccessibleInterface* Hijo = I->child(i);
    if (Hijo->role() == QAccessible::MenuItem) Nombres << Hijo->text(QAccessible::Name);
    ElementosDeMenu(Hijo, Nombres);
  }
}

QAccessibleInterface* De(QObject* O) {
  return QAccessible::queryAccessibleInterface(O);
}

class Accesible : public ::testing::Test {
 protected:
  void SetUp() override { ProgramaEnMarcha(); }
  void TearDown() override { ProgramaEnMarcha(); }
};

TEST_F(Accesible, VentanaPrincipalConNombres) {
  TForm1 Ventana;
  CompruebaVentana(&Ventana, "lanzil.ui");
  // The menu's items are named by their captions, without the access key's mark.
  QStringList Elementos;
  ElementosDeMenu(De(Ventana.MainMenu1), Elementos);
  EXPECT_EQ(Elementos, (QStringList{"Archivo", "Salir", "Ayuda", "Un poco de historia",
                                    "Como funciona el programa", "Acerca de Lanzil"}));
}

TEST_F(Accesible, CajaAcercaDeConNombres) {
  TAboutBox Caja;
  CompruebaVentana(&Caja, "acercade.ui");
}

TEST_F(Accesible, ImagenesYEnlaces) {
  TForm1 Ventana;
  TAboutBox Caja;
  for (QWidget* Imagen :
       std::initializer_list<QWidget*>{Ventana.Image1, Ventana.Image2, Caja.ProgramIcon})
    EXPECT_EQ(De(Imagen)->role(), QAccessible::Graphic) << Imagen->objectName().toStdString();
  EXPECT_EQ(De(Ventana.Image1)->text(QAccessible::Name), "Tablero");

  GrabaShell Shell;
  QAccessibleInterface* Correo = De(Caja.Mailit1);
  QAccessibleInterface* Web = De(Caja.KURL1);
  EXPECT_EQ(Correo->role(), QAccessible::Link);
  EXPECT_EQ(Web->role(), QAccessible::Link);
  EXPECT_EQ(Correo->text(QAccessible::Name), "lanzil@example.com");
  EXPECT_EQ(Web->text(QAccessible::Name), "Página de Morvasta");
  EXPECT_EQ(Web->text(QAccessible::Value), "http://www.example.org/morvasta");
  // A press through the accessibility layer makes the click's own request.
  ASSERT_TRUE(Correo->actionInterface());
  ASSERT_TRUE(Web->actionInterface());
  Correo->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  Web->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  // Made from the queue, once the press has been answered.
  EXPECT_TRUE(Shell.Llamadas.empty());
  QCoreApplication::processEvents();
  ASSERT_EQ(Shell.Llamadas.size(), 2u);
  EXPECT_EQ(Shell.Llamadas[0].Fichero, "mailto:lanzil@example.com");
  EXPECT_EQ(Shell.Llamadas[1].Fichero, "http://www.example.org/morvasta");
  EXPECT_EQ(Shell.Llamadas[1].Verbo, "open");
}

TEST_F(Accesible, ElVeredictoEnElNombre) {
  TForm1 Ventana;
  QAccessibleInterface* Caja = De(Ventana.LCorta);
  EXPECT_EQ(Caja->text(QAccessible::Name), "¿Corta una línea?");
  Ventana.SBTirarVerClick(nullptr);
  const QString Veredicto = Ventana.LCorta->text();
  ASSERT_TRUE(Veredicto == "SI" || Veredicto == "NO");
  EXPECT_EQ(Caja->text(QAccessible::Name), "¿Corta una línea? " + Veredicto);
  Ventana.SBResetVerClick(nullptr);
  EXPECT_EQ(Caja->text(QAccessible::Name), "¿Corta una línea?");
}

// A press through the accessibility layer answers before its click runs: a
// speed button's, a menu item's. The click then comes from
// the queue, as a user's would.
TEST_F(Accesible, UnaPulsacionAccesibleRespondeAntesDeSuClic) {
  TForm1 Ventana;
  Ventana.show();
  auto Pulsa = [](QAccessibleInterface* I) {
    ASSERT_TRUE(I && I->actionInterface());
    ASSERT_TRUE(
        I->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    I->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  };
  Ventana.ETiradasRealizar->setText("5");
  const int32_t Antes = TiradasSV;
  Pulsa(De(Ventana.SBTirarSV));
  EXPECT_EQ(TiradasSV, Antes);
  QCoreApplication::processEvents();
  EXPECT_EQ(TiradasSV, Antes + 5);

  // The speed button as a screen reader knows it.
  EXPECT_EQ(De(Ventana.SBTirarSV)->role(), QAccessible::Button);
  EXPECT_EQ(De(Ventana.SBTirarSV)->text(QAccessible::Name), "Empezar");

  GrabaAyuda Ayuda;
  QAccessibleInterface* Historia = nullptr;
  QAccessibleInterface* Barra = De(Ventana.MainMenu1);
  for (int i = 0; i < Barra->childCount() && !Historia; ++i) {
    QAccessibleInterface* Menu =
        Barra->child(i)->childCount() ? Barra->child(i)->child(0) : nullptr;
    for (int j = 0; Menu && j < Menu->childCount(); ++j)
      if (Menu->child(j)->text(QAccessible::Name) == "Un poco de historia")
        Historia = Menu->child(j);
  }
  Pulsa(Historia);
  EXPECT_TRUE(Ayuda.Llamadas.empty());
  QCoreApplication::processEvents();
  ASSERT_FALSE(Ayuda.Llamadas.empty());
  EXPECT_EQ(Ayuda.Llamadas.back().Macro, R"(JumpID("","historia"))");
}

// The program itself: named "Lanzil" and described in Spanish, not by the name
// it files its data under and the path of its binary.
TEST_F(Accesible, ElProgramaSeLlamaLanzilYSeDescribeEnEspanol) {
  QAccessibleInterface* Programa = De(qApp);
  ASSERT_NE(Programa, nullptr);
  EXPECT_EQ(Programa->role(), QAccessible::Application);
  EXPECT_EQ(Programa->text(QAccessible::Name), "Lanzil");
  EXPECT_EQ(Programa->text(QAccessible::Description),
            "Estima pi dejando caer agujas sobre un suelo rayado");
  TForm1 Ventana;
  Ventana.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Ventana));
  // Its windows are still its children.
  bool Hallada = false;
  for (int i = 0; i < Programa->childCount(); ++i)
    Hallada = Hallada || Programa->child(i)->object() == &Ventana;
  EXPECT_TRUE(Hallada);
}

// The help viewer: a window named by its title that holds one document, whose
// text a screen reader reads whole, by offsets, and from the caret.
TEST_F(Accesible, LaAyudaEsUnaVentanaConUnDocumento) {
  ASSERT_EQ(VisorAyuda(nullptr, "lanzil.hlp", HELP_CONTENTS, 0), 1);
  QTextBrowser* Texto = TextoDelVisorAbierto();
  ASSERT_NE(Texto, nullptr);
  QAccessibleInterface* Ventana = De(Texto->window());
  EXPECT_EQ(Ventana->role(), QAccessible::Window);
  EXPECT_EQ(Ventana->text(QAccessible::Name), "Ayuda de Lanzil");
  ASSERT_EQ(Ventana->childCount(), 1);
  QAccessibleInterface* Documento = Ventana->child(0);
  EXPECT_EQ(Documento, De(Texto));
  EXPECT_EQ(Documento->role(), QAccessible::Document);
  EXPECT_FALSE(Documento->text(QAccessible::Name).isEmpty());
  EXPECT_TRUE(Documento->state().readOnly);
  QAccessibleTextInterface* Lectura = Documento->textInterface();
  ASSERT_NE(Lectura, nullptr);
  const QString Todo = Texto->document()->toPlainText();
  ASSERT_EQ(Lectura->characterCount(), Todo.size());
  EXPECT_EQ(Lectura->text(0, Lectura->characterCount()), Todo);
  EXPECT_TRUE(Todo.contains("Un poco de historia"));
  const int Historia = static_cast<int>(Todo.indexOf("Un poco de historia"));
  EXPECT_EQ(Lectura->text(Historia, Historia + 19), "Un poco de historia");
  Lectura->setCursorPosition(Historia);
  EXPECT_EQ(Lectura->cursorPosition(), Historia);
  EXPECT_EQ(Texto->textCursor().position(), Historia);
  Lectura->setSelection(0, Historia, Historia + 7);
  int Desde = -1, Hasta = -1;
  Lectura->selection(0, &Desde, &Hasta);
  EXPECT_EQ(Lectura->selectionCount(), 1);
  EXPECT_EQ(std::pair(Desde, Hasta), std::pair(Historia, Historia + 7));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Texto->window()));
  const QRect Letra = Lectura->characterRect(Historia);
  EXPECT_FALSE(Letra.isEmpty());
  EXPECT_EQ(Lectura->offsetAtPoint(Letra.center()), Historia);
  VisorAyuda(nullptr, "lanzil.hlp", HELP_QUIT, 0);
}

// The tab bar lists its tabs, each named, the current one selected and each
// chosen by a press; its scroll buttons only while they are on screen, which
// on the main window is never.
TEST_F(Accesible, LasFlechasDeLasPestanasSoloMientrasSeVen) {
  TForm1 Ventana;
  Ventana.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Ventana));
  QAccessibleInterface* Barra = De(Ventana.PageControl1->tabBar());
  EXPECT_EQ(Barra->role(), QAccessible::PageTabList);
  ASSERT_EQ(Barra->childCount(), 2);
  QStringList Nombres;
  for (int i = 0; i < Barra->childCount(); ++i) {
    QAccessibleInterface* Pestana = Barra->child(i);
    EXPECT_EQ(Pestana->role(), QAccessible::PageTab);
    EXPECT_EQ(Barra->indexOfChild(Pestana), i);
    EXPECT_EQ(Pestana->parent(), Barra);
    EXPECT_EQ(Pestana->state().selected, i == Ventana.PageControl1->currentIndex());
    EXPECT_FALSE(Pestana->state().invisible);
    Nombres << Pestana->text(QAccessible::Name);
  }
  EXPECT_EQ(Nombres, (QStringList{"Tirar de una en una", "Tirar varias veces"}));
  Barra->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(Ventana.PageControl1->currentWidget(), Ventana.VariasVeces);
  EXPECT_TRUE(Barra->child(1)->state().selected);
  const QRect Lugar = Barra->child(1)->rect();
  EXPECT_EQ(Barra->childAt(Lugar.center().x(), Lugar.center().y()), Barra->child(1));

  // A bar too narrow for its tabs shows its scroll buttons, and lists them.
  QTabWidget Estrecha;
  for (int i = 0; i < 12; ++i) Estrecha.addTab(new QWidget, QStringLiteral("Página %1").arg(i));
  Estrecha.resize(160, 100);
  Estrecha.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Estrecha));
  QAccessibleInterface* Otra = De(Estrecha.tabBar());
  ASSERT_EQ(Otra->childCount(), 14);
  for (int i = 12; i < 14; ++i) {
    ASSERT_NE(Otra->child(i), nullptr);
    EXPECT_EQ(Otra->child(i)->role(), QAccessible::Button);
    EXPECT_EQ(Otra->indexOfChild(Otra->child(i)), i);
  }
}

// Every name and description on the tree of a window, and every item of a menu
// below it, each as "what: text".
void TextosDelArbol(QAccessibleInterface* I, QStringList& Textos) {
  if (!I) return;
  for (QAccessible::Text Que : {QAccessible::Name, QAccessible::Description}) {
    const QString Texto = I->text(Que);
    if (!Texto.isEmpty()) Textos << Texto;
  }
  for (int i = 0; i < I->childCount(); ++i) TextosDelArbol(I->child(i), Textos);
}

// Qt's own words are Spanish whatever the locale (this suite runs once more
// under LANG=C): the names that Qt gives the tab bar's scroll buttons, the count
// box's context menu, a message box's button, and nothing on either window's
// tree in Qt's English.
TEST_F(Accesible, LasPalabrasDeQtEnEspanol) {
  const QSet<QString> Ingles = {"Scroll Left", "Scroll Right", "&Undo",  "&Redo",      "Cu&t",
                                "&Copy",       "&Paste",       "Delete", "Select All", "Close",
                                "Minimize",    "Maximize",     "Restore"};
  TForm1 Ventana;
  TAboutBox Caja;

  QStringList Flechas;
  for (QToolButton* Flecha : Ventana.PageControl1->tabBar()->findChildren<QToolButton*>())
    Flechas << Flecha->accessibleName();
  EXPECT_EQ(Flechas.size(), 2);
  for (const QString& Nombre : Flechas) {
    EXPECT_FALSE(Nombre.isEmpty());
    EXPECT_FALSE(Ingles.contains(Nombre)) << Nombre.toStdString();
  }

  for (QLineEdit* Caja : Ventana.findChildren<QLineEdit*>()) {
    SCOPED_TRACE(Caja->objectName().toStdString());
    const std::unique_ptr<QMenu> Menu(Caja->createStandardContextMenu());
    int Textos = 0;
    for (QAction* Item : Menu->actions()) {
      if (Item->isSeparator()) continue;
      ++Textos;
      EXPECT_FALSE(Ingles.contains(Item->text())) << Item->text().toStdString();
    }
    EXPECT_GE(Textos, 6);
  }

  QMessageBox Mensaje(QMessageBox::Critical, "Lanzil", "Texto", QMessageBox::Ok);
  const QString Aceptar = Mensaje.button(QMessageBox::Ok)->text();
  EXPECT_NE(Aceptar, "&OK");
  EXPECT_NE(Aceptar, "OK");

  for (QWidget* W : std::initializer_list<QWidget*>{&Ventana, &Caja}) {
    QStringList Textos;
    TextosDelArbol(De(W), Textos);
    for (const QString& Texto : Textos) EXPECT_FALSE(Ingles.contains(Texto)) << Texto.toStdString();
  }
  // What a screen reader hears of the scroll buttons.
  std::printf("flechas: %s; aceptar: %s\n", qPrintable(Flechas.join(", ")), qPrintable(Aceptar));
}

}  // namespace
