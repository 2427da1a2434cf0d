#pragma once
// The counts that lanzil-lote takes on its command line and the page of repeated
// experiments in its boxes: read as the batch page reads its box, but where the
// page takes 1 for a text that is no number or a number out of range, these refuse
// it, with the same sentence in both places.
#include <cstdint>
#include <optional>
#include <string>

struct LecturaCuenta {
  std::optional<int32_t> Valor;
  std::string Mensaje;  // without a value: what is wrong, in a sentence
};

// Que names the count at the start of the sentence: "El número de tiradas".
LecturaCuenta LeeCuenta(const std::string& Que, const std::string& Texto, int32_t Minimo,
                        int32_t Maximo);

// The sentence for Experimentos experiments of Tiradas throws each when they pass
// the tallies' limit together; none when they do not.
std::optional<std::string> DemasiadasTiradas(int32_t Tiradas, int32_t Experimentos);

// The throws to leave out before a run (--desde): a whole number from 0 up to
// Maximo, in decimal digits after any leading blanks.
struct LecturaDesde {
  std::optional<int64_t> Valor;
  std::string Mensaje;
};
LecturaDesde LeeDesde(const std::string& Que, const std::string& Texto, int64_t Maximo);

// The sentence when Total throws after the first Desde pass the sequence's last
// numbered throw, Tope; none when they do not.
std::optional<std::string> PasaDelTope(int64_t Desde, int64_t Total, int64_t Tope);
