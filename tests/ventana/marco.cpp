// The main window's frame: the form built from its description.
#include <gtest/gtest.h>

#include "lanzil.h"

TEST(VentanaPrincipal, TieneSusDosPaginas) {
  TForm1 Ventana;
  EXPECT_EQ(Ventana.objectName(), "Form1");
  EXPECT_EQ(Ventana.PageControl1->count(), 2);
  EXPECT_EQ(Ventana.PageControl1->currentWidget(), Ventana.DeUnaEnUna);
}
