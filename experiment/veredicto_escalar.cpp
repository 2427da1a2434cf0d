// The portable path: one throw after another, as CortaSV makes them.
#include "veredicto_escalar.h"

#include "azar.h"
#include "camino_veredicto.h"

namespace {

// Plain double arithmetic needs no processor feature, so there is nothing to ask at run time.
bool Siempre() {
  return true;
}

// The same AlcanceEscalar that the verdict uses, so an error measured here is the verdict's own.
void Alcances(const uint32_t* K2, double* Alcance, size_t n) {
  for (size_t i = 0; i < n; ++i) Alcance[i] = AlcanceEscalar(K2[i]);
}

void Veredictos(const uint32_t* K1, const uint32_t* K2, bool* Corta, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const VeredictoRapido v = VeredictoEscalarDe(K1[i], K2[i]);
    Corta[i] = v.Dudoso ? CortaSVExactaDe(K1[i], K2[i]) : v.Corta;
  }
}

int32_t Cuenta(uint32_t& Semilla, int32_t Tiradas, int64_t& Dudosas) {
  uint32_t s = Semilla;
  int32_t cortes = 0;
  for (int32_t i = 0; i < Tiradas; ++i) {
    const uint32_t k1 = SiguienteSemilla(s);
    // The angle state is also where the next throw starts: two draws a throw.
    s = SiguienteSemilla(k1);
    const VeredictoRapido v = VeredictoEscalarDe(k1, s);
    // Branching only on the rare full throw, never on the verdict itself.
    cortes += v.Corta;
    if (v.Dudoso) [[unlikely]] {
      // v.Corta is already in the sum, so only the difference goes in: approximate 1, full 0 adds
      // -1 and nets 0.
      cortes += CortaSVExactaDe(k1, s) - v.Corta;
      ++Dudosas;
    }
  }
  Semilla = s;
  return cortes;
}

}  // namespace

// Without extern a namespace-scope const has internal linkage by default; the initialisers are
// positional, in CaminoVeredicto's field order.
extern const CaminoVeredicto CaminoEscalar{"escalar",
                                           veredicto_detalle::MargenEscalar,
                                           veredicto_detalle::RedondeoEscalar,
                                           Siempre,
                                           Alcances,
                                           Veredictos,
                                           Cuenta,
                                           MarcasEscalares};
