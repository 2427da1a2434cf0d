// The same bits on every target: a fingerprint of everything the experiment holds
// over many throws, and of the raw sine and cosine over a spread of the angles the
// program draws. The expected fingerprints are those of the x87 unit on x86-64;
// every other processor, system, compiler and the software arithmetic must give
// them too, so a single bit that differs anywhere shows here.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cuentas.h"
#include "textos.h"
#include "tirada.h"

namespace {

// FNV-1a over 64 bits: enough to tell any difference, with no dependency.
class Huella {
 public:
  void Suma(uint64_t v, int bytes = 8) {
    for (int i = 0; i < bytes; ++i, v >>= 8) {
      h_ ^= v & 0xFF;
      h_ *= 0x100000001B3u;
    }
  }
  void Suma(const Real6& r) {
    for (uint8_t b : r.Bytes) Suma(b, 1);
  }
  void Suma(Extended x) {
    const BitsExtended f = BitsDe(x);
    Suma(f.Significando);
    Suma(f.SignoExponente, 2);
  }
  void Suma(const std::string& s) {
    for (unsigned char c : s) Suma(c, 1);
  }
  std::string Hex() const {
    char s[17];
    std::snprintf(s, sizeof s, "%016llX", static_cast<unsigned long long>(h_));
    return s;
  }

 private:
  uint64_t h_ = 0xCBF29CE484222325u;
};

// The first 200000 throws of the single-throw page from start-up, every quantity
// held on the way, the end points on the board of the design size, and the
// estimate's text after each throw.
TEST(Huella, LasTiradasDesdeElInicio) {
  Semilla = 0;
  Huella h;
  int32_t cortes = 0;
  for (int32_t n = 1; n <= 200000; ++n) {
    const Extended r1 = Azar();
    const Extended r2 = Azar();
    const Tirada t = TiraDe(r1, r2, LongitudVer, SeparacionVer);
    Punto inicio, fin;
    ExtremosAguja(t, SeparacionVer, 189, 184, inicio, fin);
    h.Suma(t.Y);
    h.Suma(t.Deg);
    h.Suma(t.Theta);
    h.Suma(t.Dy);
    h.Suma(t.S);
    h.Suma(t.Corta, 1);
    for (int32_t c : {inicio.X, inicio.Y, fin.X, fin.Y}) h.Suma(static_cast<uint32_t>(c), 4);
    cortes += t.Corta;
    if (cortes) h.Suma(TextoReal(LeeReal6(EstimaPi(n, cortes))));
  }
  EXPECT_EQ(cortes, 127217);
  EXPECT_EQ(h.Hex(), "D70E110279562EEE");
}

// What the program keeps of the sine and cosine of every 4096th angle it can draw,
// the argument formed as the throw forms it: the held dy and the board's offsets
// on the design board (64 pixels between the lines). The raw 64-bit results are
// the unit's own on the x87 targets and the software's elsewhere; those two differ
// in the last bit at about one angle in a hundred, never in what is kept, so their
// fingerprints are printed to be set side by side across targets, not checked.
TEST(Huella, SenoYCosenoDeLosAngulos) {
  Huella guardado, crudo;
  for (uint64_t k = 0; k < (uint64_t{1} << 32); k += 4096) {
    const Real6 deg = AleatorioDe(AzarDe(static_cast<uint32_t>(k)), CeroReal6, CotaAngulo);
    const Extended theta = ((LeeReal6(deg) * Extended(FactorGrados)) * PiExtended) * UnoEntre360;
    const Extended seno = Seno(theta), coseno = Coseno(theta);
    guardado.Suma(GuardaReal6(seno * LeeReal6(LongitudVer)));
    guardado.Suma(static_cast<uint32_t>(Trunca(seno * Extended(64))), 4);
    guardado.Suma(static_cast<uint32_t>(Trunca(coseno * Extended(64))), 4);
    crudo.Suma(seno);
    crudo.Suma(coseno);
  }
  EXPECT_EQ(guardado.Hex(), "6F9A5C996CD21FD3");
  std::printf("raw sine and cosine, %s arithmetic: %s\n",
#if defined(LANZIL_EXTENDED_SOFTWARE)
              "software",
#else
              "x87",
#endif
              crudo.Hex().c_str());
}

}  // namespace
