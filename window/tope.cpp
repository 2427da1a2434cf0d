/*
 * Turns the experiment's full-tally texts into QString and hands notices to the application.
 */
#include "tope.h"

#include "aplicacion.h"
#include "avisos.h"
#include "cajas.h"

QString TextoTopeSV(int32_t Hechas, int32_t Pedidas) {
  return Texto8(AvisoTopeSV(Hechas, Pedidas));
}

QString TextoTopeVer() {
  return Texto8(AvisoTopeVer());
}

// While Aplicacion is null, the notice is silently dropped.
void AvisaTope(const QString& Texto) {
  if (Aplicacion && !Aplicacion->Terminando()) Aplicacion->MuestraAviso(Texto);
}
