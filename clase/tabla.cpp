/*
 * Turns the teacher's typed figures into checked rows and those rows into the texts shown on the
 * page. PonFila reads the boxes, has CompruebaFila judge the whole row against the others, and
 * only then stores it. TextosDe walks the stored rows, formats each one through BandaDeFila, and
 * pools them with Juntas for the total. The needle from Medidas() decides throughout whether lines
 * crossed are a figure of their own or just the crossings.
 */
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
#include "medida.h"
#include "teoria_aguja.h"
#include "textos.h"

namespace {

std::string DelGrupo(int32_t g) {
  return " del grupo " + std::to_string(g);
}

// Decimals of the bands on the page; the spreadsheet file has them all.
constexpr int DecimalesBanda = 4;

TextosFila TextosDeFila(int32_t Grupo, const std::optional<Hito>& f, const TablaClase& Tabla) {
  TextosFila t;
  t.Grupo = Grupo;
  // An empty row keeps its group number, so the page can still place it.
  if (!f) return t;
  t.Tiradas = TextoEntero(f->Tiradas);
  t.Cortes = TextoEntero(f->Cortes);
  if (Tabla.Medidas().EsLarga()) t.Lineas = std::to_string(f->Lineas);
  if (const auto b = BandaDeFila(Tabla, *f)) {
    t.Estimacion = TextoReal(b->Estimacion);
    t.Bajo = TextoDecimal(static_cast<double>(b->Bajo), DecimalesBanda);
    t.Alto = TextoDecimal(static_cast<double>(b->Alto), DecimalesBanda);
    // Compares the extended bounds, not the printed ones: a lower bound of 3.14161 prints as
    // 3,1416, as pi would, yet leaves pi outside.
    t.PiDentro = b->Bajo <= PiExtended && PiExtended <= b->Alto;
  }
  return t;
}

// The most lines one throw can cross: floor(L/D) + 1 (one for L <= D).
int64_t LineasPorTirada(const MedidasAguja& m) {
  if (!m.EsLarga()) return 1;
  // The cast drops the fraction, which is floor for a positive ratio: L/D = 2.5 gives 2 + 1 = 3
  // lines.
  return static_cast<int64_t>(static_cast<double>(RazonAguja(m.Longitud, m.Separacion))) + 1;
}

}  // namespace

bool LineasEnRango(const TablaClase& Tabla, const Hito& f) {
  const MedidasAguja m = Tabla.Medidas();
  // With L/D = 2.5, 10 crossings allow from 10 to 30 lines. The product is taken in 64 bits
  // because LineasPorTirada returns int64_t.
  return !m.EsLarga() || (f.Lineas >= f.Cortes && f.Lineas <= f.Cortes * LineasPorTirada(m));
}

// Returns the sentence for the first rule broken, or nothing when the row may go in. It leaves the
// table alone, so the caller does the storing.
std::optional<std::string> CompruebaFila(const TablaClase& Tabla, int32_t Grupo, Hito f) {
  if (Grupo < 1 || Grupo > static_cast<int32_t>(Tabla.Filas.size()))
    return "No hay grupo " + std::to_string(Grupo);
  if (f.Tiradas < 1)
    return "El número de tiradas" + DelGrupo(Grupo) + " debe estar entre 1 y " +
           std::to_string(TopeTiradas) + ": «" + std::to_string(f.Tiradas) + "»";
  if (f.Cortes < 0 || f.Cortes > f.Tiradas)
    return "El número de cortes" + DelGrupo(Grupo) + " debe estar entre 0 y las tiradas, " +
           std::to_string(f.Tiradas) + ": «" + std::to_string(f.Cortes) + "»";
  const MedidasAguja m = Tabla.Medidas();
  if (!LineasEnRango(Tabla, f)) {
    const int64_t tope = f.Cortes * LineasPorTirada(m);
    return "El número de líneas cruzadas" + DelGrupo(Grupo) + " debe estar entre " +
           std::to_string(f.Cortes) + " y " + std::to_string(tope) +
           " (los cortes, y cada aguja que corta cruza a lo sumo " +
           std::to_string(LineasPorTirada(m)) + "): «" + std::to_string(f.Lineas) + "»";
  }
  // Adds in 64 bits and skips the row being replaced, so correcting a group's figures does not
  // count its old throws as well.
  int64_t otras = 0;
  for (size_t k = 0; k < Tabla.Filas.size(); ++k)
    if (Tabla.Filas[k] && static_cast<int32_t>(k) + 1 != Grupo) otras += Tabla.Filas[k]->Tiradas;
  if (otras + f.Tiradas > TopeTiradas)
    return "Demasiadas tiradas: los grupos juntos tendrían " + std::to_string(otras + f.Tiradas) +
           ", y el total no puede pasar de " + std::to_string(TopeTiradas);
  return std::nullopt;
}

std::optional<std::string> PonFila(TablaClase& Tabla, int32_t Grupo,
                                   const std::string& TextoTiradas, const std::string& TextoCortes,
                                   const std::string& TextoLineas) {
  const auto blanco = [](const std::string& t) {
    return t.find_first_not_of(" \t") == std::string::npos;
  };
  if (Grupo < 1 || Grupo > static_cast<int32_t>(Tabla.Filas.size()))
    return "No hay grupo " + std::to_string(Grupo);
  const bool larga = Tabla.Medidas().EsLarga();
  // For a short needle the lines text is ignored, even when it holds something.
  if (blanco(TextoTiradas) && blanco(TextoCortes) && (!larga || blanco(TextoLineas))) {
    Tabla.Filas[Grupo - 1].reset();
    return std::nullopt;
  }
  const LecturaCuenta n =
      LeeCuenta("El número de tiradas" + DelGrupo(Grupo), TextoTiradas, 1, TopeTiradas);
  if (!n.Valor) return n.Mensaje;
  const LecturaCuenta c =
      LeeCuenta("El número de cortes" + DelGrupo(Grupo), TextoCortes, 0, TopeTiradas);
  if (!c.Valor) return c.Mensaje;
  // Lines start equal to the crossings, which is already right for a short needle; a long one
  // overwrites them below.
  Hito f{*n.Valor, *c.Valor, *c.Valor};
  if (larga) {
    const LecturaCuenta x =
        LeeCuenta("El número de líneas cruzadas" + DelGrupo(Grupo), TextoLineas, 0, TopeTiradas);
    if (!x.Valor) return x.Mensaje;
    f.Lineas = *x.Valor;
  }
  // The readings above check each box alone; this checks them against each other and the other
  // groups, before the table is touched.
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
      t.Lineas += f->Lineas;
    }
  return t;
}

std::optional<Banda95> BandaDeFila(const TablaClase& Tabla, const Hito& f) {
  const MedidasAguja m = Tabla.Medidas();
  const int64_t lineas = LineasDeLaEstimacion(f, m);
  // The estimate divides by the lines, so a row without any has no band.
  if (lineas <= 0) return std::nullopt;
  return BandaAguja(f.Tiradas, f.Cortes, lineas, m.Longitud, m.Separacion);
}

TextosTabla TextosDe(const TablaClase& Tabla) {
  TextosTabla t;
  std::optional<int32_t> iguales;
  bool todasIguales = true, alguna = false;
  FrecuenciaCortes frecuencia;
  const MedidasAguja m = Tabla.Medidas();
  if (Tabla.Aguja) {
    t.Longitud = TextoDeMedida(m.Longitud);
    t.Separacion = TextoDeMedida(m.Separacion);
  }
  t.Larga = m.EsLarga();
  for (size_t k = 0; k < Tabla.Filas.size(); ++k) {
    const auto& f = Tabla.Filas[k];
    t.Filas.push_back(TextosDeFila(static_cast<int32_t>(k) + 1, f, Tabla));
    if (!f) continue;
    alguna = true;
    // Comparing with the previous filled row is enough, since one difference settles it: 100, 200,
    // 100 turns false at the second. A single filled row counts as equal.
    if (iguales && *iguales != f->Tiradas) todasIguales = false;
    iguales = f->Tiradas;
    // Maps a count of lines to the number of groups that got it, the form ResumeBloques takes.
    ++frecuencia[LineasDeLaEstimacion(*f, m)];
  }
  // With no filled row there are no throws to pool, so the total and the summaries stay empty.
  if (!alguna) return t;
  const Hito juntas = Juntas(Tabla);
  t.Total = TextosDeFila(0, juntas, Tabla);
  t.Lineas = TresLineas(juntas, m);
  if (todasIguales) t.Lineas += TextoResumen(ResumeBloques(*iguales, frecuencia, m));
  const double s = DesviacionTeoricaAguja(juntas.Tiradas, m.Longitud, m.Separacion);
  // Z95 multiplies the unrounded deviation, so the band can differ in its last digit from the
  // printed deviation times 1.96.
  t.Teorica = "Desviación típica teórica del total: " + TextoCifras(s, 4) + "; banda teórica π ± " +
              TextoCifras(static_cast<double>(Z95 * Extended(s)), 4);
  if (Tabla.Aguja)
    t.Teorica +=
        "; probabilidad teórica de corte de la aguja de " + t.Longitud + " sobre líneas cada " +
        t.Separacion + ": " +
        TextoDecimal(static_cast<double>(ProbabilidadDeCorte(m.Longitud, m.Separacion)), 6);
  return t;
}
