// The estimate boxes keep their 96 pixels and their text, and give the whole
// text to whoever asks: the hint while it does not fit, the accessible value
// always. On both pages.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QHelpEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

#include "cajas.h"
#include "lanzil.h"
#include "textoentero.h"
#include "util_ventana.h"

namespace {

// What the hint shows when the pointer rests on the box's middle: empty when
// no hint comes up.
QString PistaDe(QLineEdit* Caja) {
  // A hint hides a moment after it is told to.
  QToolTip::hideText();
  if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000))
    return QStringLiteral("(sin ocultar)");
  const QPoint Centro = Caja->rect().center();
  QHelpEvent Pide(QEvent::ToolTip, Centro, Caja->mapToGlobal(Centro));
  QCoreApplication::sendEvent(Caja, &Pide);
  const QString Vista = QToolTip::isVisible() ? QToolTip::text() : QString();
  QToolTip::hideText();
  return Vista;
}

class CajaDelValor : public ::testing::Test {
 protected:
  void SetUp() override { ProgramaEnMarcha(); }
};

TEST_F(CajaDelValor, LaPistaYElValorAccesibleDanElTextoEnteroEnLasDosPaginas) {
  TForm1 Ventana;
  Ventana.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Ventana));
  // The estimate of 5 throws and 1 crossing, which the box shows as
  // "1.0000000000000", and a text that fits.
  const QString Diez = QStringLiteral(" 1.00000000000000E+0001");
  const QString Corto = QStringLiteral("3");
  const struct {
    QWidget* Pagina;
    QLineEdit* Caja;
  } Cajas[] = {{Ventana.DeUnaEnUna, Ventana.EValorPIActualVer},
               {Ventana.VariasVeces, Ventana.EValorPiActualSV}};
  for (const auto& C : Cajas) {
    SCOPED_TRACE(C.Caja->objectName().toStdString());
    Ventana.PageControl1->setCurrentWidget(C.Pagina);
    QCoreApplication::processEvents();
    PonTextoCaja(C.Caja, Diez);
    EXPECT_FALSE(CabeEnCaja(C.Caja, Diez));
    EXPECT_EQ(PistaDe(C.Caja), Diez);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(C.Caja)->text(QAccessible::Value), Diez);
    // The box and its text stay as they were.
    EXPECT_EQ(C.Caja->size(), QSize(96, 21));
    EXPECT_EQ(C.Caja->text(), Diez);
    EXPECT_EQ(C.Caja->cursorPosition(), 0);
    EXPECT_TRUE(C.Caja->toolTip().isEmpty());

    PonTextoCaja(C.Caja, Corto);
    EXPECT_TRUE(CabeEnCaja(C.Caja, Corto));
    EXPECT_EQ(PistaDe(C.Caja), QString());
    C.Caja->clear();
    EXPECT_EQ(PistaDe(C.Caja), QString());
  }
}

// The hint reads the box when it is asked, so it follows whatever wrote the
// box, the user typing included; and where the text fits, a box's own hint
// stays.
TEST_F(CajaDelValor, LaPistaSigueAlTextoYDejaLaPropiaSiCabe) {
  QLineEdit Caja;
  Caja.setFixedWidth(96);
  Caja.setToolTip(QStringLiteral("propia"));
  PistaConTextoEntero(&Caja);
  Caja.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Caja));
  Caja.setText(QStringLiteral("12"));
  EXPECT_EQ(PistaDe(&Caja), QStringLiteral("propia"));
  QTest::keyClicks(&Caja, QStringLiteral("345678901234567890123456"));
  EXPECT_EQ(PistaDe(&Caja), Caja.text());
  // Wider, the same text fits again.
  Caja.setFixedWidth(400);
  EXPECT_EQ(PistaDe(&Caja), QStringLiteral("propia"));
}

}  // namespace
