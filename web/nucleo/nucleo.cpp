// The C interface over the experiment: each entry point runs its routine inside
// Frontera::Protege (frontera.h), which turns an escaping error into a status and a message.
#include "nucleo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "azar.h"
#include "cuentas.h"
#include "error.h"
#include "frontera.h"
#include "textos.h"
#include "tirada.h"
#include "veredicto.h"

namespace {

// This part's boundary: the last error's message and the last text given out.
Frontera Borde;

const CaminoVeredicto* CaminoDeNombre(const char* Nombre) {
  for (const CaminoVeredicto* c : CaminosVeredicto())
    if (std::string_view(c->Nombre) == Nombre && c->Disponible()) return c;
  return nullptr;
}

// The experiment's path for a way of counting; null for the exact count
// and for a way this module lacks.
const CaminoVeredicto* CaminoDeNucleo(int32_t Camino) {
  switch (Camino) {
    case NucleoCaminoElegido:
      return &CaminoElegido();
    case NucleoCaminoEscalar:
      return CaminoDeNombre("escalar");
    case NucleoCaminoSimd:
      return CaminoDeNombre("simd128");
    default:
      return nullptr;
  }
}

int32_t CortesExactos(uint32_t& Semilla, int32_t Tiradas) {
  int32_t cortes = 0;
  for (int32_t i = 0; i < Tiradas; ++i) {
    const uint32_t k1 = Semilla = SiguienteSemilla(Semilla);
    const uint32_t k2 = Semilla = SiguienteSemilla(Semilla);
    cortes += CortaSVExactaDe(k1, k2);
  }
  return cortes;
}

constexpr int32_t LadoMaximo = 1 << 24;

// A page's tallies as a page can hold them: no more crossings than throws.
void CompruebaPagina(const NucleoPagina& p) {
  if (p.Tiradas < 0 || p.Cortes < 0 || p.Cortes > p.Tiradas)
    throw ErrorLanzil("Cuentas no v\xE1lidas: " + TextoEntero(p.Cortes) + " cortes en " +
                      TextoEntero(p.Tiradas) + " tiradas");
}

}  // namespace

extern "C" {

const char* NucleoMensajeError(void) {
  return Borde.MensajeError.c_str();
}

void* NucleoReserva(int32_t Bytes) {
  return Bytes > 0 ? std::malloc(static_cast<size_t>(Bytes)) : nullptr;
}

void NucleoLibera(void* Bloque) {
  std::free(Bloque);
}

int32_t NucleoCortaVer(uint32_t Semilla_, int32_t Ancho, int32_t Alto, NucleoTiradaVer* Tirada) {
  return Borde.Protege([&] {
    if (Ancho < 0 || Ancho > LadoMaximo || Alto < 0 || Alto > LadoMaximo)
      throw ErrorLanzil("Tablero de " + TextoEntero(Ancho) + " x " + TextoEntero(Alto) +
                        " p\xEDxeles fuera de medida");
    // CortaVer draws from the process-wide state: set it, throw, read it back.
    Semilla = Semilla_;
    Punto Inicio, Fin;
    const bool corta = CortaVer(Ancho, Alto, Inicio, Fin);
    *Tirada = {Semilla, corta, Inicio.X, Inicio.Y, Fin.X, Fin.Y};
  });
}

int32_t NucleoTiraVer(NucleoPagina* Pagina, int32_t Ancho, int32_t Alto, NucleoTiradaVer* Tirada,
                      int32_t* Hecha) {
  return Borde.Protege([&] {
    NucleoPagina p = *Pagina;
    CompruebaPagina(p);
    *Hecha = 0;
    if (!SumaTirada(p.Tiradas)) return;
    NucleoTiradaVer t;
    if (NucleoCortaVer(p.Semilla, Ancho, Alto, &t)) throw ErrorLanzil(Borde.MensajeError);
    p.Semilla = t.Semilla;
    p.Cortes += t.Corta;
    // Written only once the whole throw is made: an error leaves the page as it was.
    *Pagina = p;
    *Tirada = t;
    *Hecha = 1;
  });
}

int32_t NucleoHayCamino(int32_t Camino) {
  return Camino == NucleoCaminoExacto || CaminoDeNucleo(Camino) != nullptr;
}

int32_t NucleoCaminoDeModulo(void) {
  return CaminoDeNucleo(NucleoCaminoSimd) == &CaminoElegido() ? NucleoCaminoSimd
                                                              : NucleoCaminoEscalar;
}

int32_t NucleoCuentaCortes(uint32_t Semilla_, int32_t Tiradas, int32_t Camino,
                           NucleoCuenta* Cuenta) {
  return Borde.Protege([&] {
    if (Tiradas < 0) throw ErrorLanzil("N\xFAmero de tiradas negativo: " + TextoEntero(Tiradas));
    uint32_t s = Semilla_;
    int64_t completas = 0;
    int32_t cortes;
    if (Camino == NucleoCaminoExacto) {
      cortes = CortesExactos(s, Tiradas);
      completas = Tiradas;
    } else if (const CaminoVeredicto* c = CaminoDeNucleo(Camino)) {
      cortes = c->Cuenta(s, Tiradas, completas);
    } else {
      throw ErrorLanzil("Camino de cuenta " + TextoEntero(Camino) + " no disponible");
    }
    *Cuenta = {s, cortes, static_cast<double>(completas)};
  });
}

int32_t NucleoTiraSV(NucleoPagina* Pagina, int32_t Tiradas, int32_t* Hechas) {
  return Borde.Protege([&] {
    if (Tiradas < 0) throw ErrorLanzil("N\xFAmero de tiradas negativo: " + TextoEntero(Tiradas));
    NucleoPagina p = *Pagina;
    CompruebaPagina(p);
    // Every throw counted on the tally until its top, as SumaTirada stops it.
    const int32_t n = std::min(Tiradas, TopeTiradas - p.Tiradas);
    p.Cortes += CuentaCortesSV(p.Semilla, n);
    p.Tiradas += n;
    *Pagina = p;
    *Hechas = n;
  });
}

int32_t NucleoLeeCuenta(const char* Texto_, int32_t Largo) {
  int32_t Cuenta = 1;
  if (NucleoLeeEntero(Texto_, Largo, &Cuenta)) Cuenta = 1;
  return Cuenta < 1 ? 1 : Cuenta;
}

int32_t NucleoSaltaSemilla(uint32_t Semilla_, double Pasos, uint32_t* Nueva) {
  return Borde.Protege([&] {
    if (!(Pasos >= 0 && Pasos <= 0x1p53) || std::trunc(Pasos) != Pasos)
      throw ErrorLanzil("N\xFAmero de pasos no v\xE1lido");
    *Nueva = SaltaSemilla(Semilla_, static_cast<uint64_t>(Pasos));
  });
}

int32_t NucleoEstimaPi(int32_t Tiradas, int32_t Cortes, double* Valor) {
  return Borde.Protege([&] {
    if (Cortes <= 0 || Cortes > Tiradas)
      throw ErrorLanzil("Sin estimaci\xF3n para " + TextoEntero(Cortes) + " cortes en " +
                        TextoEntero(Tiradas) + " tiradas");
    *Valor = static_cast<double>(LeeReal6(EstimaPi(Tiradas, Cortes)));
  });
}

const char* NucleoTextoEstimaPi(int32_t Tiradas, int32_t Cortes) {
  double v;
  if (NucleoEstimaPi(Tiradas, Cortes, &v)) return nullptr;
  const char* r = nullptr;
  Borde.Protege([&] { r = Borde.DaTexto(TextoReal(LeeReal6(EstimaPi(Tiradas, Cortes)))); });
  return r;
}

const char* NucleoTextoEntero(int32_t n) {
  return Borde.DaTexto(TextoEntero(n));
}

int32_t NucleoLeeEntero(const char* Texto_, int32_t Largo, int32_t* Valor) {
  return Borde.Protege([&] {
    *Valor = LeeEntero(std::string_view(Texto_, Largo > 0 ? static_cast<size_t>(Largo) : 0));
  });
}

}  // extern "C"
