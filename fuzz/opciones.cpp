// lanzil-lote's command line on any arguments (the input cut at its NUL bytes):
// the reading ends, with options inside their ranges or a sentence that says
// what is wrong; options that it accepts, written again in a plain form, read
// back the same; and what the messages show of the arguments is valid UTF-8
// free of control characters.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "cuentas.h"
#include "medida.h"
#include "opciones.h"
#include "textos.h"
#include "visible.h"

namespace {

void Exige(bool Cierto) {
  if (!Cierto) std::abort();
}

// Whether t is valid UTF-8 (shortest forms, no surrogates) with no C0 or C1
// control and no DEL.
bool Imprimible(const std::string& t) {
  for (size_t i = 0; i < t.size();) {
    const auto c = static_cast<unsigned char>(t[i]);
    size_t largo = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (largo == 0 || i + largo > t.size()) return false;
    uint32_t punto = largo == 1 ? c : c & (0x7F >> largo);
    for (size_t k = 1; k < largo; ++k) {
      const auto d = static_cast<unsigned char>(t[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      punto = punto << 6 | (d & 0x3F);
    }
    const uint32_t minimo[] = {0, 0, 0x80, 0x800, 0x10000};
    if (punto < minimo[largo] || punto > 0x10FFFF || (punto >= 0xD800 && punto <= 0xDFFF))
      return false;
    if (punto < 0x20 || punto == 0x7F || (punto >= 0x80 && punto <= 0x9F)) return false;
    i += largo;
  }
  return true;
}

bool Iguales(const OpcionesLote& a, const OpcionesLote& b) {
  return a.Tiradas == b.Tiradas && a.Hilos == b.Hilos && a.Curva == b.Curva && a.Csv == b.Csv &&
         a.Bloques == b.Bloques && a.Medidas == b.Medidas && a.Desde == b.Desde;
}

// A measure written again with 6 decimals and a comma: of the texts next to its value,
// the one that reads back to it (the text it was read from is among them).
std::string TextoMedida(Real6 r) {
  const long long millonesimas = std::llround(static_cast<double>(LeeReal6(r)) * 1e6);
  for (const long long m : {millonesimas, millonesimas - 1, millonesimas + 1}) {
    std::string t = std::to_string(m / 1000000) + ",";
    const std::string decimales = std::to_string(m % 1000000);
    t += std::string(6 - decimales.size(), '0') + decimales;
    const LecturaMedida l = LeeMedida("L", t);
    if (l.Valor && *l.Valor == r) return t;
  }
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Datos, size_t Tamano) {
  std::vector<std::string> argumentos;
  const std::string todo(reinterpret_cast<const char*>(Datos), Tamano);
  for (size_t inicio = 0; inicio <= todo.size();) {
    const size_t fin = std::min(todo.find('\0', inicio), todo.size());
    argumentos.push_back(todo.substr(inicio, fin - inicio));
    inicio = fin + 1;
  }

  const LecturaOpciones l = LeeOpciones(argumentos);
  switch (l.Accion) {
    case AccionLote::Ayuda:
    case AccionLote::Version:
      return 0;
    case AccionLote::Error:
      Exige(!l.Mensaje.empty());
      Exige(Imprimible(TextoVisible(l.Mensaje)));
      return 0;
    case AccionLote::Ejecutar:
      break;
  }
  const OpcionesLote& o = l.Opciones;
  Exige(o.Tiradas >= 1 && o.Tiradas <= TopeTiradas);
  Exige(o.Hilos >= 0 && o.Hilos <= MaximoHilos);
  Exige(o.Bloques >= 0 && int64_t{o.Bloques} * o.Tiradas <= TopeTiradas);
  Exige(Imprimible(TextoVisible(o.Curva)));
  for (const Real6 m : {o.Medidas.Longitud, o.Medidas.Separacion})
    Exige(LeeReal6(m) > Extended(0.00099) && LeeReal6(m) <= Extended(1000000));
  Exige(o.Desde >= 0 && o.Desde < TopeTirada &&
        o.Desde + int64_t{o.Tiradas} * std::max(o.Bloques, 1) <= TopeTirada);

  std::vector<std::string> otra;
  if (o.Hilos) otra.insert(otra.end(), {"--hilos", TextoEntero(o.Hilos)});
  if (!o.Curva.empty()) otra.insert(otra.end(), {"--curva", o.Curva});
  if (o.Csv) otra.push_back("--csv");
  if (o.Bloques) otra.push_back("--bloques=" + TextoEntero(o.Bloques));
  if (o.Medidas.Longitud != MedidasAguja{}.Longitud)
    otra.insert(otra.end(), {"--longitud", TextoMedida(o.Medidas.Longitud)});
  if (o.Medidas.Separacion != MedidasAguja{}.Separacion)
    otra.push_back("--separacion=" + TextoMedida(o.Medidas.Separacion));
  if (o.Desde) otra.insert(otra.end(), {"--desde", std::to_string(o.Desde)});
  otra.insert(otra.end(), {"--", TextoEntero(o.Tiradas)});
  const LecturaOpciones de_nuevo = LeeOpciones(otra);
  Exige(de_nuevo.Accion == AccionLote::Ejecutar && Iguales(de_nuevo.Opciones, o));
  return 0;
}
