// The program entry: start-up, the message loop and shut-down.
#include "acercade.h"
#include "aplicacion.h"
#include "extended.h"
#include "lanzil.h"

int main(int argc, char** argv) {
  IniciaAritmetica();
  TAplicacion Lanzil(argc, argv);
  Lanzil.PonTitulo("Lanzil");
  Lanzil.PonFicheroAyuda("lanzil.hlp");
  // The main window first: it becomes the application's main window, and its
  // FormCreate runs while it is built. Then the about box, hidden.
  Lanzil.Posee(new TForm1);
  AboutBox = new TAboutBox;
  Lanzil.Posee(AboutBox);
  Lanzil.Ejecuta();
  Lanzil.Cierra();
  return 0;
}
