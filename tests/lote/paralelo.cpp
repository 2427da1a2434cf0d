// Counting in blocks on many workers gives the figures of one sequential run, at
// the end and at every count of the curve, whatever the number of workers.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "cuentas.h"
#include "hitos.h"
#include "programa.h"
#include "recorrido.h"
#include "tirada.h"
#include "veredicto_escalar.h"

namespace {

// The reference: the batch page's own throw, one after another from start-up on
// the process-wide generator, noting the crossings at each count; the seed's needle
// crosses one line at most, so the lines crossed are the crossings.
ResultadoLote UnaTrasOtra(int32_t Tiradas, const std::vector<int32_t>& Hitos) {
  Semilla = 0;
  ResultadoLote r;
  int32_t cortes = 0;
  size_t hito = 0;
  for (int32_t i = 1; i <= Tiradas; ++i) {
    cortes += CortaSV();
    if (hito < Hitos.size() && Hitos[hito] == i) {
      r.Curva.push_back({i, cortes, cortes});
      ++hito;
    }
  }
  r.Final = {Tiradas, cortes, cortes};
  return r;
}

TEST(RecorreLote, IgualQueUnaTrasOtra) {
  // Counts below, at and above the size of a block, primes among them, and
  // workers from one to more than there are throws.
  for (int32_t n : {1, 2, 3, 5, 7, 64, 1000, 65536, 65537, 196613, 1000003}) {
    const std::vector<int32_t> hitos = HitosDe(n);
    const ResultadoLote referencia = UnaTrasOtra(n, hitos);
    for (int k : {1, 2, 3, 4, 7, 15, 16, 100}) {
      const ResultadoLote r = RecorreLote(n, k, hitos);
      EXPECT_EQ(r.Final, referencia.Final) << "n " << n << ", k " << k;
      EXPECT_EQ(r.Curva, referencia.Curva) << "n " << n << ", k " << k;
    }
  }
}

// Counts that the blocks' boundaries would not find by themselves: every throw
// of a short run, one of them on the very last throw.
TEST(RecorreLote, CadaTiradaUnHito) {
  std::vector<int32_t> hitos(300);
  for (int32_t i = 0; i < 300; ++i) hitos[i] = i + 1;
  const ResultadoLote referencia = UnaTrasOtra(300, hitos);
  for (int k : {1, 7, 300, 1000}) EXPECT_EQ(RecorreLote(300, k, hitos).Curva, referencia.Curva);
}

TEST(RecorreLote, AvisaDelProgreso) {
  std::vector<int64_t> avisos;
  AvisosLote a;
  a.Periodo = 1;
  a.Progreso = [&](int64_t hechas) { avisos.push_back(hechas); };
  // The whole cycle, so that the run outlasts the period however fast the
  // machine counts.
  const int32_t n = 2147483647;
  RecorreLote(n, 2, {}, a);
  ASSERT_FALSE(avisos.empty());
  for (size_t i = 0; i < avisos.size(); ++i) {
    EXPECT_LE(avisos[i], n);
    if (i > 0) {
      EXPECT_GE(avisos[i], avisos[i - 1]);
    }
  }
}

TEST(Hitos, UnoDosCincoYLaCuenta) {
  EXPECT_EQ(HitosDe(1), (std::vector<int32_t>{1}));
  EXPECT_EQ(HitosDe(2), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(HitosDe(7), (std::vector<int32_t>{1, 2, 5, 7}));
  EXPECT_EQ(HitosDe(100), (std::vector<int32_t>{1, 2, 5, 10, 20, 50, 100}));
  const std::vector<int32_t> todo = HitosDe(2147483647);
  EXPECT_EQ(todo.size(), 30u);  // 1, 2, 5 to 5 * 10^8, then 10^9, 2 * 10^9 and the count
  EXPECT_EQ(todo[todo.size() - 2], 2000000000);
  EXPECT_EQ(todo.back(), 2147483647);
}

// The picture's counts: the table's among them, ascending, about twenty a decade.
TEST(Hitos, DensosParaElDibujo) {
  const std::vector<int32_t> densos = HitosDensos(2147483647);
  EXPECT_TRUE(std::is_sorted(densos.begin(), densos.end()));
  EXPECT_EQ(std::adjacent_find(densos.begin(), densos.end()), densos.end());
  for (int32_t n : HitosDe(2147483647))
    EXPECT_TRUE(std::binary_search(densos.begin(), densos.end(), n)) << n;
  EXPECT_EQ(densos.front(), 1);
  EXPECT_EQ(densos.back(), 2147483647);
  EXPECT_GT(densos.size(), 150u);
  EXPECT_LT(densos.size(), 220u);
}

// The same through the program: its whole output, curve rows included, does not
// depend on the number of workers.
TEST(Programa, LaSalidaNoDependeDeLosHilos) {
  for (const char* n : {"5", "1000", "100003"}) {
    const Salida una = Ejecuta({QStringLiteral("--csv"), QStringLiteral("--hilos"),
                                QStringLiteral("1"), QString::fromLatin1(n)});
    ASSERT_EQ(una.Codigo, 0);
    for (const char* k : {"2", "7", "15", "64"}) {
      const Salida varias = Ejecuta({QStringLiteral("--csv"), QStringLiteral("--hilos"),
                                     QString::fromLatin1(k), QString::fromLatin1(n)});
      ASSERT_EQ(varias.Codigo, 0);
      EXPECT_EQ(varias.Estandar, una.Estandar) << "n " << n << ", hilos " << k;
    }
    // Every core, the default.
    const Salida todos = Ejecuta({QStringLiteral("--csv"), QString::fromLatin1(n)});
    EXPECT_EQ(todos.Estandar, una.Estandar) << "n " << n;
  }
}

// Workers that the system will not make: a limit on address space with a large
// stack for each thread refuses some of them, or every one. The program goes on
// with those it has, or alone, and its figures are the same; it says why it was slow.
TEST(Programa, ConLosHilosQueElSistemaDeje) {
  const Salida referencia = Ejecuta({QStringLiteral("--csv"), QStringLiteral("--hilos"),
                                     QStringLiteral("1"), QStringLiteral("1000003")});
  ASSERT_EQ(referencia.Codigo, 0);
  struct Limite {
    rlim_t Pila;
    rlim_t Memoria;
  };
  constexpr rlim_t MiB = 1 << 20;
  // 64 stacks of 256 MiB cannot all fit in 1000 MiB; one of 4 GiB never fits in 2000 MiB.
  for (const Limite l : {Limite{256 * MiB, 1000 * MiB}, Limite{4096 * MiB, 2000 * MiB}}) {
    const Salida s = Ejecuta({QStringLiteral("--csv"), QStringLiteral("--hilos"),
                              QStringLiteral("64"), QStringLiteral("1000003")},
                             [l] {
                               const rlimit pila{l.Pila, l.Pila}, memoria{l.Memoria, l.Memoria};
                               setrlimit(RLIMIT_STACK, &pila);
                               setrlimit(RLIMIT_AS, &memoria);
                             });
    EXPECT_EQ(s.Codigo, 0) << l.Pila / MiB << " MiB stacks: " << s.Errores.toStdString();
    EXPECT_EQ(s.Estandar, referencia.Estandar) << l.Pila / MiB << " MiB stacks";
    EXPECT_TRUE(s.Errores.contains(QStringLiteral("el sistema no dejó crear")))
        << s.Errores.toStdString();
  }
}

}  // namespace
