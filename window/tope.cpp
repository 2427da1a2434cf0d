#include "tope.h"

#include "aplicacion.h"
#include "cuentas.h"

namespace {

QString Tope() {
  return QStringLiteral("Número de Tiradas ha llegado a %1, lo más que se puede contar")
      .arg(TopeTiradas);
}

const QString Seguir = QStringLiteral("Pulsa «Poner a 0» para seguir tirando.");

}  // namespace

QString TextoTopeSV(int32_t Hechas, int32_t Pedidas) {
  return Tope() +
         QStringLiteral(": la serie se ha parado tras hacer %1 de las %2 tiradas pedidas. ")
             .arg(Hechas)
             .arg(Pedidas) +
         Seguir;
}

QString TextoTopeVer() {
  return Tope() + QStringLiteral(", y no se hacen más tiradas. ") + Seguir;
}

void AvisaTope(const QString& Texto) {
  if (Aplicacion && !Aplicacion->Terminando()) Aplicacion->MuestraAviso(Texto);
}
