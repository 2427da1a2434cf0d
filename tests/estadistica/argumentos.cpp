// The counts of lanzil-lote's command line and of the page of repeated experiments:
// what is taken, and the sentence for what is not.
#include "argumentos.h"

#include <gtest/gtest.h>

#include "cita.h"

namespace {

TEST(Argumentos, Cuentas) {
  struct Caso {
    const char* Texto;
    int32_t Valor;        // 0: refused
    const char* Mensaje;  // the sentence's end, after "El número de tiradas debe "
  };
  const Caso casos[] = {
      {"1", 1, ""},
      {"2147483647", 2147483647, ""},
      {"  42", 42, ""},
      {"$10", 16, ""},
      {"0", 0, "estar entre 1 y 2147483647: «0»"},
      {" -3", 0, "estar entre 1 y 2147483647: « -3»"},
      {"2147483648", 0, "estar entre 1 y 2147483647: «2147483648»"},
      {"99999999999", 0, "estar entre 1 y 2147483647: «99999999999»"},
      {"$FFFFFFFF", 0, "estar entre 1 y 2147483647: «$FFFFFFFF»"},  // -1
      {"5\n", 0, "ser un número entero: «5\n»"},
      {"", 0, "ser un número entero: «»"},
      {"+", 0, "ser un número entero: «+»"},
      {"abc", 0, "ser un número entero: «abc»"},
      {" 12x", 0, "ser un número entero: « 12x»"},
      {"1e3", 0, "ser un número entero: «1e3»"},
      {"٣", 0, "ser un número entero: «٣»"},
  };
  for (const Caso& c : casos) {
    const LecturaCuenta l = LeeCuenta("El número de tiradas", c.Texto, 1, 2147483647);
    if (c.Valor) {
      EXPECT_EQ(l.Valor, c.Valor) << c.Texto;
    } else {
      EXPECT_FALSE(l.Valor) << c.Texto;
      EXPECT_EQ(l.Mensaje, std::string("El número de tiradas debe ") + c.Mensaje);
    }
  }
}

// A pasted giant is quoted by its first 40 characters and an ellipsis, cut between
// two characters however many bytes each takes.
TEST(Argumentos, CitaCortada) {
  const std::string cuarenta(40, 'x');
  std::string arabes;
  for (int i = 0; i < 41; ++i) arabes += "٣";
  const struct {
    std::string Texto, Cita;
  } casos[] = {
      {"", "«»"},
      {cuarenta, "«" + cuarenta + "»"},
      {cuarenta + "y", "«" + cuarenta + "…»"},
      {arabes, "«" + arabes.substr(0, arabes.size() - 2) + "…»"},
      {std::string(39, 'x') + "πω", "«" + std::string(39, 'x') + "π…»"},
  };
  for (const auto& c : casos) EXPECT_EQ(Cita(c.Texto), c.Cita) << c.Texto;
  // Ten megabytes of digits, out of range; letters, no number; the throws to leave out.
  const std::string nueves = "«" + std::string(40, '9') + "…»";
  EXPECT_EQ(LeeCuenta("El número de tiradas", std::string(10 << 20, '9'), 1, 2147483647).Mensaje,
            "El número de tiradas debe estar entre 1 y 2147483647: " + nueves);
  EXPECT_EQ(LeeCuenta("El número de tiradas", std::string(50, 'x'), 1, 2147483647).Mensaje,
            "El número de tiradas debe ser un número entero: «" + cuarenta + "…»");
  EXPECT_EQ(LeeDesde("--desde", std::string(50, '9'), 100).Mensaje,
            "--desde debe estar entre 0 y 100: " + nueves);
}

TEST(Argumentos, TodasLasTiradas) {
  EXPECT_FALSE(DemasiadasTiradas(1, 2147483647));
  EXPECT_FALSE(DemasiadasTiradas(2147483647, 1));
  EXPECT_FALSE(DemasiadasTiradas(65536, 32767));
  EXPECT_EQ(DemasiadasTiradas(2, 1073741824),
            "Demasiadas tiradas: 1073741824 experimentos de 2 tiradas son 2147483648, y el total "
            "no puede pasar de 2147483647");
  EXPECT_EQ(DemasiadasTiradas(2147483647, 2147483647),
            "Demasiadas tiradas: 2147483647 experimentos de 2147483647 tiradas son "
            "4611686014132420609, y el total no puede pasar de 2147483647");
}

}  // namespace
