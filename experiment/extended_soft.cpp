// The software extended operations off their inline path: operands that are not
// finite and normal, results that overflow or fall below the normal range, and
// the conversions from the host's binary formats.
#include "extended_soft.h"

namespace extended_soft_detalle {

namespace {

enum class Clase { Cero, Finito, Infinito, NaNSilencioso, NaNSenalizador, NoSoportado };

// An operand taken apart. A finite non-zero one has its significand shifted
// until the top bit is set, so a denormal gets an exponent below 1.
struct Desempacado {
  Clase Tipo;
  uint16_t Signo;
  int32_t E;
  uint64_t M;
};

Desempacado Desempaca(BitsExtended f) {
  const uint16_t signo = f.SignoExponente & Signo;
  const int32_t campo = f.SignoExponente & 0x7FFF;
  const uint64_t m = f.Significando;
  if (campo == CampoMaximo) {
    if (!(m >> 63)) return {Clase::NoSoportado, signo, campo, m};  // pseudo-infinity, pseudo-NaN
    if ((m << 1) == 0) return {Clase::Infinito, signo, campo, m};
    return {(m >> 62) & 1 ? Clase::NaNSilencioso : Clase::NaNSenalizador, signo, campo, m};
  }
  if (campo == 0) {
    if (m == 0) return {Clase::Cero, signo, 0, 0};
    // A denormal, or a pseudo-denormal (leading bit set), which the unit reads
    // as if its exponent were 1.
    const int z = std::countl_zero(m);
    return {Clase::Finito, signo, 1 - z, m << z};
  }
  if (!(m >> 63)) return {Clase::NoSoportado, signo, campo, m};  // unnormal
  return {Clase::Finito, signo, campo, m};
}

bool EsNaN(const Desempacado& d) {
  return d.Tipo == Clase::NaNSilencioso || d.Tipo == Clase::NaNSenalizador;
}

constexpr uint64_t BitSilencioso = uint64_t{1} << 62;

BitsExtended Silencia(BitsExtended f) {
  return {f.Significando | BitSilencioso, f.SignoExponente};
}

// The unit's choice between NaN operands: a quiet one over a signalling one,
// otherwise the larger significand (on a tie, the first operand's sign is kept
// unless the second is positive); the result is always quiet.
BitsExtended EligeNaN(BitsExtended a, const Desempacado& da, BitsExtended b,
                      const Desempacado& db) {
  if (!EsNaN(db)) return Silencia(a);
  if (!EsNaN(da)) return Silencia(b);
  if (da.Tipo != db.Tipo) return da.Tipo == Clase::NaNSilencioso ? a : b;
  const uint64_t ma = a.Significando | BitSilencioso, mb = b.Significando | BitSilencioso;
  if (ma != mb) return Silencia(ma > mb ? a : b);
  return Silencia((b.SignoExponente & Signo) ? a : b);
}

BitsExtended Infinito(uint16_t signo) {
  return {BitAlto, static_cast<uint16_t>(signo | CampoMaximo)};
}
BitsExtended Cero(uint16_t signo) {
  return {0, signo};
}

// A finite non-zero operand written back in its canonical encoding.
BitsExtended Vuelve(const Desempacado& d) {
  return Redondea(d.Signo, d.E, d.M, 0);
}

}  // namespace

BitsExtended RedondeaFueraDeRango(uint16_t signo, int32_t e, uint64_t alto, uint64_t bajo) {
  if (e >= CampoMaximo) return Infinito(signo);
  // Below the normal range: shift down to the denormal grid (exponent field 0,
  // the same spacing as field 1), keep what falls off as a sticky bit, round once.
  const int s = 1 - e;
  Ancho128 v{alto, bajo};
  bool pegado;
  if (s >= 128) {
    pegado = true;  // alto is not zero
    v = {};
  } else {
    pegado = Izquierda128(v, 128 - s) != Ancho128{};
    v = Derecha128(v, s);
  }
  uint64_t a = v.Alto;
  const uint64_t b = v.Bajo | pegado;
  if ((b >> 63) && ((b << 1) || (a & 1))) ++a;  // a < 2^63, so no carry out
  // A carry into the leading bit makes the smallest normal value.
  return {a, static_cast<uint16_t>(signo | (a >> 63))};
}

BitsExtended SumaEspecial(BitsExtended a, BitsExtended b, uint16_t resta) {
  Desempacado da = Desempaca(a), db = Desempaca(b);
  if (da.Tipo == Clase::NoSoportado || db.Tipo == Clase::NoSoportado) return Indefinido;
  if (EsNaN(da) || EsNaN(db)) return EligeNaN(a, da, b, db);
  db.Signo ^= resta;
  if (da.Tipo == Clase::Infinito) {
    if (db.Tipo == Clase::Infinito && da.Signo != db.Signo) return Indefinido;
    return Infinito(da.Signo);
  }
  if (db.Tipo == Clase::Infinito) return Infinito(db.Signo);
  if (da.Tipo == Clase::Cero) {
    // +0 + -0 is +0 when rounding to nearest; -0 + -0 keeps its sign.
    if (db.Tipo == Clase::Cero) return Cero(da.Signo & db.Signo);
    return Vuelve(db);
  }
  if (db.Tipo == Clase::Cero) return Vuelve(da);
  return SumaNormal(da.Signo, da.E, da.M, db.Signo, db.E, db.M);
}

BitsExtended ProductoEspecial(BitsExtended a, BitsExtended b) {
  const Desempacado da = Desempaca(a), db = Desempaca(b);
  const uint16_t signo = da.Signo ^ db.Signo;
  if (da.Tipo == Clase::NoSoportado || db.Tipo == Clase::NoSoportado) return Indefinido;
  if (EsNaN(da) || EsNaN(db)) return EligeNaN(a, da, b, db);
  if (da.Tipo == Clase::Infinito || db.Tipo == Clase::Infinito) {
    if (da.Tipo == Clase::Cero || db.Tipo == Clase::Cero) return Indefinido;
    return Infinito(signo);
  }
  if (da.Tipo == Clase::Cero || db.Tipo == Clase::Cero) return Cero(signo);
  return ProductoNormal(signo, da.E, da.M, db.E, db.M);
}

BitsExtended CocienteEspecial(BitsExtended a, BitsExtended b) {
  const Desempacado da = Desempaca(a), db = Desempaca(b);
  const uint16_t signo = da.Signo ^ db.Signo;
  if (da.Tipo == Clase::NoSoportado || db.Tipo == Clase::NoSoportado) return Indefinido;
  if (EsNaN(da) || EsNaN(db)) return EligeNaN(a, da, b, db);
  if (da.Tipo == Clase::Infinito) return db.Tipo == Clase::Infinito ? Indefinido : Infinito(signo);
  if (db.Tipo == Clase::Infinito) return Cero(signo);
  if (db.Tipo == Clase::Cero) return da.Tipo == Clase::Cero ? Indefinido : Infinito(signo);
  if (da.Tipo == Clase::Cero) return Cero(signo);
  return CocienteNormal(signo, da.E, da.M, db.E, db.M);
}

int ComparaEspecial(BitsExtended a, BitsExtended b) {
  const Desempacado da = Desempaca(a), db = Desempaca(b);
  if (da.Tipo == Clase::NoSoportado || db.Tipo == Clase::NoSoportado || EsNaN(da) || EsNaN(db))
    return 2;
  // Magnitudes ranked zero < finite (by exponent, then significand) < infinity.
  const auto compara = [](const Desempacado& x, const Desempacado& y) {
    const int rx = x.Tipo == Clase::Cero ? 0 : x.Tipo == Clase::Finito ? 1 : 2;
    const int ry = y.Tipo == Clase::Cero ? 0 : y.Tipo == Clase::Finito ? 1 : 2;
    if (rx != ry) return rx < ry ? -1 : 1;
    if (rx != 1) return 0;
    if (x.E != y.E) return x.E < y.E ? -1 : 1;
    if (x.M != y.M) return x.M < y.M ? -1 : 1;
    return 0;
  };
  if (da.Tipo == Clase::Cero && db.Tipo == Clase::Cero) return 0;
  if (da.Signo != db.Signo) return da.Signo ? -1 : 1;
  const int c = compara(da, db);
  return da.Signo ? -c : c;
}

BitsExtended DeLongDouble(long double x) {
  // A host whose long double is another format: take it apart arithmetically.
  const uint16_t signo = std::signbit(x) ? Signo : 0;
  if (std::isnan(x)) return {BitAlto | BitSilencioso, static_cast<uint16_t>(signo | CampoMaximo)};
  if (std::isinf(x)) return Infinito(signo);
  if (x == 0) return Cero(signo);
  int e;
  const long double f = std::frexp(std::fabs(x), &e);  // in [0.5, 1)
  const long double escalada = std::ldexp(f, 64);      // in [2^63, 2^64)
  uint64_t m = static_cast<uint64_t>(escalada);
  const long double resto = escalada - static_cast<long double>(m);
  // A wider host format rounds to nearest, ties to even.
  if (resto > 0.5L || (resto == 0.5L && (m & 1))) {
    if (++m == 0) {
      m = BitAlto;
      ++e;
    }
  }
  return Redondea(signo, e - 1 + Sesgo, m, 0);
}

long double ALongDouble(BitsExtended f) {
  if constexpr (std::numeric_limits<long double>::digits == 64 &&
                std::numeric_limits<long double>::max_exponent == 16384) {
    return LongDoubleX87DeBits(f);
  } else {
    const Desempacado d = Desempaca(f);
    const long double uno = d.Signo ? -1.0L : 1.0L;
    switch (d.Tipo) {
      case Clase::Cero:
        return uno * 0.0L;
      case Clase::Infinito:
        return uno * std::numeric_limits<long double>::infinity();
      case Clase::Finito:
        return uno * std::ldexp(static_cast<long double>(d.M), d.E - Sesgo - 63);
      default:
        return std::numeric_limits<long double>::quiet_NaN();
    }
  }
}

double ADouble(BitsExtended f) {
  const Desempacado d = Desempaca(f);
  const double uno = d.Signo ? -1.0 : 1.0;
  switch (d.Tipo) {
    case Clase::Cero:
      return uno * 0.0;
    case Clase::Infinito:
      return uno * std::numeric_limits<double>::infinity();
    case Clase::Finito: {
      // The value is M * 2^e. A normal double takes M rounded once to 53 bits, and
      // the scaling is exact (or overflows, as the rounding should); below 2^-1022
      // M is rounded once, ties to even, onto the denormals' grid of 2^-1074.
      int e = d.E - Sesgo - 63;
      uint64_t m = d.M;
      if (e + 63 < -1022) {
        const int fuera = -1074 - e;  // bits of M below the grid, 12 or more
        if (fuera > 64) return uno * 0.0;
        const uint64_t resto = fuera == 64 ? m : m & ((uint64_t{1} << fuera) - 1);
        const uint64_t mitad = uint64_t{1} << (fuera - 1);
        m = fuera == 64 ? 0 : m >> fuera;
        if (resto > mitad || (resto == mitad && (m & 1))) ++m;
        e = -1074;
      }
      return uno * std::ldexp(static_cast<double>(m), e);
    }
    default:
      return std::numeric_limits<double>::quiet_NaN();
  }
}

}  // namespace extended_soft_detalle
