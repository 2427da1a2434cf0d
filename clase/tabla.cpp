#include "tabla.h"

#include <map>

#include "argumentos.h"
#include "banda.h"
#include "calculo.h"
#include "cifras.h"
#include "cuentas.h"
#include "experimentos.h"
#include "informe.h"
#include "lienzo_svg.h"
#include "textos.h"

namespace {

std::string DelGrupo(int32_t g) {
  return " del grupo " + std::to_string(g);
}

// Decimals of the bands on the page; the spreadsheet file has them all.
constexpr int DecimalesBanda = 4;

TextosFila TextosDeFila(int32_t Grupo, const std::optional<Hito>& f) {
  TextosFila t;
  t.Grupo = Grupo;
  if (!f) return t;
  t.Tiradas = TextoEntero(f->Tiradas);
  t.Cortes = TextoEntero(f->Cortes);
  if (f->Cortes > 0) {
    const Banda95 b = BandaDe(f->Tiradas, f->Cortes);
    t.Estimacion = TextoReal(b.Estimacion);
    t.Bajo = TextoDecimal(static_cast<double>(b.Bajo), DecimalesBanda);
    t.Alto = TextoDecimal(static_cast<double>(b.Alto), DecimalesBanda);
    t.PiDentro = b.Bajo <= PiExtended && PiExtended <= b.Alto;
  }
  return t;
}

}  // namespace

std::optional<std::string> CompruebaFila(const TablaClase& Tabla, int32_t Grupo, Hito f) {
  if (Grupo < 1 || Grupo > static_cast<int32_t>(Tabla.Filas.size()))
    return "No hay grupo " + std::to_string(Grupo);
  if (f.Tiradas < 1)
    return "El número de tiradas" + DelGrupo(Grupo) + " debe estar entre 1 y " +
           std::to_string(TopeTiradas) + ": «" + std::to_string(f.Tiradas) + "»";
  if (f.Cortes < 0 || f.Cortes > f.Tiradas)
    return "El número de cortes" + DelGrupo(Grupo) + " debe estar entre 0 y las tiradas, " +
           std::to_string(f.Tiradas) + ": «" + std::to_string(f.Cortes) + "»";
  int64_t otras = 0;
  for (size_t k = 0; k < Tabla.Filas.size(); ++k)
    if (Tabla.Filas[k] && static_cast<int32_t>(k) + 1 != Grupo) otras += Tabla.Filas[k]->Tiradas;
  if (otras + f.Tiradas > TopeTiradas)
    return "Demasiadas tiradas: los grupos juntos tendrían " + std::to_string(otras + f.Tiradas) +
           ", y el total no puede pasar de " + std::to_string(TopeTiradas);
  return std::nullopt;
}

std::optional<std::string> PonFila(TablaClase& Tabla, int32_t Grupo,
                                   const std::string& TextoTiradas,
                                   const std::string& TextoCortes) {
  const auto blanco = [](const std::string& t) {
    return t.find_first_not_of(" \t") == std::string::npos;
  };
  if (Grupo < 1 || Grupo > static_cast<int32_t>(Tabla.Filas.size()))
    return "No hay grupo " + std::to_string(Grupo);
  if (blanco(TextoTiradas) && blanco(TextoCortes)) {
    Tabla.Filas[Grupo - 1].reset();
    return std::nullopt;
  }
  const LecturaCuenta n =
      LeeCuenta("El número de tiradas" + DelGrupo(Grupo), TextoTiradas, 1, TopeTiradas);
  if (!n.Valor) return n.Mensaje;
  const LecturaCuenta c =
      LeeCuenta("El número de cortes" + DelGrupo(Grupo), TextoCortes, 0, TopeTiradas);
  if (!c.Valor) return c.Mensaje;
  const Hito f{*n.Valor, *c.Valor};
  if (auto mal = CompruebaFila(Tabla, Grupo, f)) return mal;
  Tabla.Filas[Grupo - 1] = f;
  return std::nullopt;
}

Hito Juntas(const TablaClase& Tabla) {
  Hito t;
  for (const auto& f : Tabla.Filas)
    if (f) {
      t.Tiradas += f->Tiradas;
      t.Cortes += f->Cortes;
    }
  return t;
}

TextosTabla TextosDe(const TablaClase& Tabla) {
  TextosTabla t;
  std::optional<int32_t> iguales;
  bool todasIguales = true, alguna = false;
  FrecuenciaCortes frecuencia;
  for (size_t k = 0; k < Tabla.Filas.size(); ++k) {
    const auto& f = Tabla.Filas[k];
    t.Filas.push_back(TextosDeFila(static_cast<int32_t>(k) + 1, f));
    if (!f) continue;
    alguna = true;
    if (iguales && *iguales != f->Tiradas) todasIguales = false;
    iguales = f->Tiradas;
    ++frecuencia[f->Cortes];
  }
  if (!alguna) return t;
  const Hito juntas = Juntas(Tabla);
  t.Total = TextosDeFila(0, juntas);
  t.Lineas = TresLineas(juntas);
  if (todasIguales) t.Lineas += TextoResumen(ResumeBloques(*iguales, frecuencia));
  const double s = DesviacionTeorica(juntas.Tiradas);
  t.Teorica = "Desviación típica teórica del total: " + TextoCifras(s, 4) + "; banda teórica π ± " +
              TextoCifras(static_cast<double>(Z95 * Extended(s)), 4);
  return t;
}
