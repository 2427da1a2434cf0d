// The laboratory's portable path: one throw after another in double.
#include "laboratorio_escalar.h"

#include "azar.h"

namespace {

using namespace laboratorio_detalle;

bool Siempre() {
  return true;
}

void Alcances(const uint32_t* K2, double* Alcance, size_t n, const AgujaRapida& Aguja) {
  for (size_t i = 0; i < n; ++i) Alcance[i] = AlcanceLaboratorio(K2[i], Aguja);
}

void Lineas(const uint32_t* K1, const uint32_t* K2, int64_t* Lineas_, size_t n,
            const AgujaRapida& Aguja) {
  for (size_t i = 0; i < n; ++i) {
    const LineasRapidas v =
        Aguja.Larga ? LineasLargaDe(K1[i], K2[i], Aguja) : LineasCortaDe(K1[i], K2[i], Aguja);
    Lineas_[i] =
        v.Dudosa ? LineasExactasDe(K1[i], K2[i], Aguja.Longitud, Aguja.Separacion) : v.Lineas;
  }
}

template <bool Larga>
CuentaRapida CuentaDe(uint32_t& Semilla, int32_t Tiradas, const AgujaRapida& Aguja,
                      int64_t& Dudosas) {
  uint32_t s = Semilla;
  CuentaRapida c;
  for (int32_t i = 0; i < Tiradas; ++i) {
    const uint32_t k1 = SiguienteSemilla(s);
    s = SiguienteSemilla(k1);
    LineasRapidas v = LineasDe<Larga>(k1, s, Aguja);
    // Branching only on the rare exact throw, never on the verdict itself.
    if (v.Dudosa) [[unlikely]] {
      v.Lineas = LineasExactasDe(k1, s, Aguja.Longitud, Aguja.Separacion);
      ++Dudosas;
    }
    c.Cortes += v.Lineas != 0;
    c.Lineas += v.Lineas;
  }
  Semilla = s;
  return c;
}

CuentaRapida Cuenta(uint32_t& Semilla, int32_t Tiradas, const AgujaRapida& Aguja,
                    int64_t& Dudosas) {
  return Aguja.Larga ? CuentaDe<true>(Semilla, Tiradas, Aguja, Dudosas)
                     : CuentaDe<false>(Semilla, Tiradas, Aguja, Dudosas);
}

}  // namespace

// Its CotaAlcance is that of the seed's double reach, which it shares.
extern const CaminoLaboratorio LaboratorioEscalar{
    "escalar", 7.1e-11, UnidadDoble, false, UmbralDoble, Siempre, Alcances, Lineas, Cuenta};
