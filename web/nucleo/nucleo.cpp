// The C interface over the experiment: each entry point runs its routine inside
// Frontera::Protege (frontera.h), which turns an escaping error into a status and a message.
#include "nucleo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "avisos.h"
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

// Why a count box's text reads as the count "Empezar" makes, in a line for
// the person who typed it; empty where the text is the count as it is shown.
const char* NucleoExplicaCuenta(const char* Texto_, int32_t Largo) {
  const std::string_view t(Texto_, Largo > 0 ? static_cast<size_t>(Largo) : 0);
  const std::string Una = ": se hace 1 tirada.";
  int32_t n = 0;
  try {
    n = LeeEntero(t);
  } catch (const ErrorLanzil&) {
    size_t i = t.find_first_not_of(' ');
    if (i == std::string_view::npos) return Borde.DaTexto("La caja est\xE1 en blanco" + Una);
    if (t[i] == '+' || t[i] == '-') ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    if (i == t.size() && t.find_first_of("0123456789") != std::string_view::npos)
      return Borde.DaTexto("El n\xFAmero pasa de 2147483647, el mayor que se lee" + Una);
    const char c = i < t.size() ? t[i] : '?';
    if (c == ' ') return Borde.DaTexto("Sobra un espacio tras las cifras" + Una);
    if (c == '.' || c == ',')
      return Borde.DaTexto(
          "Un n\xFAmero con punto o coma no vale (solo cifras, sin separar los miles)" + Una);
    if (c == 'e' || c == 'E') return Borde.DaTexto("Un n\xFAmero con exponente no vale" + Una);
    return Borde.DaTexto("Solo se leen las cifras 0 a 9" + Una);
  }
  if (n < 1) return Borde.DaTexto("Se lee " + TextoEntero(n) + ", menos de 1" + Una);
  if (t == TextoEntero(n)) return Borde.DaTexto("");
  const size_t i = t.find_first_not_of(' ');
  if (t[i] == '$')
    return Borde.DaTexto("Se lee " + TextoEntero(n) + ": tras $, las cifras son hexadecimales.");
  return Borde.DaTexto("Se lee " + TextoEntero(n) + ".");
}

const char* NucleoAvisoTopeSV(int32_t Hechas, int32_t Pedidas) {
  return Borde.DaTexto(AvisoTopeSV(Hechas, Pedidas));
}

const char* NucleoAvisoTopeVer(void) {
  return Borde.DaTexto(AvisoTopeVer());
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
