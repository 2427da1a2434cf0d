// Every angle the program can draw, through the unit's FSIN and FCOS and through
// the software sine and cosine: deg = 360 k / 2^32 for each 32-bit k, turned into
// theta as the throw does. For each angle it checks what the program keeps of the
// two functions (the held reach dy, and the board offsets trunc(sin * 64) and
// trunc(cos * 64)) and counts the raw 64-bit results that differ.
//
//   sine_sweep [paso [hilos]]    every paso-th k (1: all 2^32), on hilos threads
//
// Exits with 1 when anything the program holds or draws differs.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "extended_soft.h"
#include "tirada.h"

namespace {

struct Cuentas {
  uint64_t Angulos = 0;
  uint64_t ThetaDistinta = 0;               // theta formed with the software operations
  uint64_t SenoCrudo = 0, CosenoCrudo = 0;  // raw 64-bit results
  uint64_t SenoLejos = 0, CosenoLejos = 0;  // more than one unit in the last place
  uint64_t DyDistinto = 0, DesplazaXDistinto = 0, DesplazaYDistinto = 0;
  uint32_t PrimeroDistinto = 0;
  bool HayDistinto = false;

  void Suma(const Cuentas& o) {
    Angulos += o.Angulos;
    ThetaDistinta += o.ThetaDistinta;
    SenoCrudo += o.SenoCrudo;
    CosenoCrudo += o.CosenoCrudo;
    SenoLejos += o.SenoLejos;
    CosenoLejos += o.CosenoLejos;
    DyDistinto += o.DyDistinto;
    DesplazaXDistinto += o.DesplazaXDistinto;
    DesplazaYDistinto += o.DesplazaYDistinto;
    if (o.HayDistinto && (!HayDistinto || o.PrimeroDistinto < PrimeroDistinto)) {
      HayDistinto = true;
      PrimeroDistinto = o.PrimeroDistinto;
    }
  }
};

bool Iguales(BitsExtended a, BitsExtended b) {
  return a.Significando == b.Significando && a.SignoExponente == b.SignoExponente;
}

// One unit in the last place apart, also across a power of two.
bool Vecinos(BitsExtended a, BitsExtended b) {
  const auto siguiente = [](BitsExtended x, BitsExtended y) {
    if (x.SignoExponente == y.SignoExponente) return x.Significando + 1 == y.Significando;
    return y.SignoExponente == x.SignoExponente + 1 && x.Significando == ~uint64_t{0} &&
           y.Significando == uint64_t{1} << 63;
  };
  return siguiente(a, b) || siguiente(b, a);
}

void Barre(uint64_t desde, uint64_t hasta, uint64_t paso, Cuentas& c) {
  IniciaAritmetica();  // the control word belongs to each thread
  const ExtendedSoft piSoft = DeBitsSoft(BitsDe(PiExtended));
  const ExtendedSoft tercioSoft = DeBitsSoft(BitsDe(UnoEntre360));
  const ExtendedSoft sesenta4(64);
  for (uint64_t i = desde; i < hasta; i += paso) {
    const auto k = static_cast<uint32_t>(i);
    ++c.Angulos;
    const Real6 deg = AleatorioDe(AzarDe(k), CeroReal6, CotaAngulo);
    const Real6 theta =
        GuardaReal6(((LeeReal6(deg) * Extended(FactorGrados)) * PiExtended) * UnoEntre360);
    const ExtendedSoft degSoft = DeBitsSoft(BitsDe(LeeReal6(deg)));
    const Real6 thetaSoft = GuardaReal6(
        static_cast<long double>(((degSoft * ExtendedSoft(FactorGrados)) * piSoft) * tercioSoft));
    c.ThetaDistinta += !(theta == thetaSoft);

    const long double x = LeeReal6(theta);
    const ExtendedSoft xs = DeBitsSoft(BitsDe(x));
    const long double sh = Seno(x), ch = Coseno(x);
    const ExtendedSoft ss = Seno(xs), cs = Coseno(xs);
    const BitsExtended bsh = BitsDe(sh), bss = BitsDe(ss), bch = BitsDe(ch), bcs = BitsDe(cs);
    bool distinto = false;
    if (!Iguales(bsh, bss)) {
      ++c.SenoCrudo;
      c.SenoLejos += !Vecinos(bsh, bss);
    }
    if (!Iguales(bch, bcs)) {
      ++c.CosenoCrudo;
      c.CosenoLejos += !Vecinos(bch, bcs);
    }
    // What the throw keeps: dy = sin * Longitud held, and the two offsets of Fin.
    const Real6 dy = GuardaReal6(sh * LeeReal6(LongitudVer));
    const Real6 dySoft =
        GuardaReal6(static_cast<long double>(ss * DeBitsSoft(BitsDe(LeeReal6(LongitudVer)))));
    if (!(dy == dySoft)) {
      ++c.DyDistinto;
      distinto = true;
    }
    if (Trunca(ch * 64.0L) != Trunca(cs * sesenta4)) {
      ++c.DesplazaXDistinto;
      distinto = true;
    }
    if (Trunca(sh * 64.0L) != Trunca(ss * sesenta4)) {
      ++c.DesplazaYDistinto;
      distinto = true;
    }
    if (distinto) {
      if (!c.HayDistinto || k < c.PrimeroDistinto) c.PrimeroDistinto = k;
      c.HayDistinto = true;
      // Few enough to list: k, theta and both sines.
      std::printf(
          "differs at k = %08X: theta %04X %016llX, unit sin %04X %016llX, software %04X %016llX\n",
          k, BitsDe(x).SignoExponente, static_cast<unsigned long long>(BitsDe(x).Significando),
          bsh.SignoExponente, static_cast<unsigned long long>(bsh.Significando), bss.SignoExponente,
          static_cast<unsigned long long>(bss.Significando));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  IniciaAritmetica();
  const uint64_t paso = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1;
  unsigned hilos = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10))
                            : std::thread::hardware_concurrency();
  if (paso == 0 || hilos == 0) {
    std::fprintf(stderr, "uso: sine_sweep [paso [hilos]]\n");
    return 2;
  }
  const uint64_t total = uint64_t{1} << 32;
  const auto inicio = std::chrono::steady_clock::now();

  // Small blocks handed out in turn, so that no thread is left with the slow end.
  constexpr uint64_t Bloque = uint64_t{1} << 22;
  std::atomic<uint64_t> siguiente{0};
  std::mutex cerrojo;
  Cuentas c;
  std::vector<std::thread> trabajo;
  for (unsigned h = 0; h < hilos; ++h)
    trabajo.emplace_back([&] {
      Cuentas propias;
      for (uint64_t b; (b = siguiente.fetch_add(Bloque)) < total;) {
        const uint64_t desde = (b + paso - 1) / paso * paso;  // the multiples of paso
        Barre(desde, b + Bloque, paso, propias);
      }
      std::lock_guard<std::mutex> l(cerrojo);
      c.Suma(propias);
    });
  for (auto& t : trabajo) t.join();
  const double segundos =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();

  std::printf("angles: %llu (every %llu-th k), %u threads, %.1f s\n",
              static_cast<unsigned long long>(c.Angulos), static_cast<unsigned long long>(paso),
              hilos, segundos);
  std::printf("theta formed in software differs: %llu\n",
              static_cast<unsigned long long>(c.ThetaDistinta));
  std::printf("raw 64-bit sine differs: %llu (more than 1 ulp: %llu)\n",
              static_cast<unsigned long long>(c.SenoCrudo),
              static_cast<unsigned long long>(c.SenoLejos));
  std::printf("raw 64-bit cosine differs: %llu (more than 1 ulp: %llu)\n",
              static_cast<unsigned long long>(c.CosenoCrudo),
              static_cast<unsigned long long>(c.CosenoLejos));
  std::printf("held dy differs: %llu\n", static_cast<unsigned long long>(c.DyDistinto));
  std::printf("trunc(cos * 64) differs: %llu\n",
              static_cast<unsigned long long>(c.DesplazaXDistinto));
  std::printf("trunc(sin * 64) differs: %llu\n",
              static_cast<unsigned long long>(c.DesplazaYDistinto));
  if (c.HayDistinto) std::printf("first k that differs: %08X\n", c.PrimeroDistinto);
  return c.ThetaDistinta || c.HayDistinto ? 1 : 0;
}
