// The "Clase" page's entry points over the class's figures (clase/).
#include "nucleo_clase.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "azar.h"
#include "dibujo_bosque.h"
#include "csv_clase.h"
#include "error.h"
#include "frontera.h"
#include "grupos.h"
#include "laboratorio.h"
#include "medida.h"
#include "parada.h"
#include "tabla.h"
#include "veredicto.h"

// Carries the page's texts and numbers to the class routines and hands their results back as JSON,
// SVG or CSV text. A NucleoClase handle owns the table, which typed rows, simulated stretches and
// a read file all fill and which the texts, the drawing and the file are made from; a NucleoParada
// handle owns one search. Work that can be refused runs inside Borde.Protege, where Falla leaves
// its message. Borde is shared by all handles, so a caller must copy a text before it calls again.
struct NucleoClase {
  TablaClase Tabla;
  // The group whose stretch is being counted, a piece at a time.
  struct Simulacion {
    // Hechas of the Tiradas throws of group Grupo are in, with their crossings and lines in Cortes
    // and Lineas. Grupo 0 matches no real group, so the first call starts a stretch.
    int32_t Grupo = 0, Tiradas = 0, Hechas = 0, Cortes = 0;
    int64_t Lineas = 0;
    // The generator's state after the Hechas throws, which the next piece starts from.
    uint32_t Semilla = 0;
  } EnCurso;
};

struct NucleoParada {
  BuscaParada Busca;
};

namespace {

// This part's boundary: the last error's message and the last text given out.
Frontera Borde;

// Leaves the body that Borde.Protege is running, so it must be called only from inside one: the
// exception has no other way back to the page.
[[noreturn]] void Falla(const std::string& Mensaje) {
  throw ErrorLanzil(Mensaje);
}

// The length is in bytes and alone marks the end. Zero or a negative length gives an empty text,
// and then p is not read for any character.
std::string Texto(const char* p, int32_t n) {
  return std::string(p, n > 0 ? static_cast<size_t>(n) : 0);
}

// A text that may be absent: a negative length.
std::optional<std::string> TextoSiHay(const char* p, int32_t n) {
  // Absent and blank are kept apart: length -1 gives no text, length 0 gives an empty one.
  if (n < 0) return std::nullopt;
  return Texto(p, n);
}

// A JSON string: the texts are UTF-8 already, so only quotes, backslashes and
// control characters are escaped.
std::string Json(const std::string& t) {
  std::string r = "\"";
  for (const char c : t) {
    if (c == '"' || c == '\\') {
      r += '\\';
      r += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char u[8];
      std::snprintf(u, sizeof u, "\\u%04x", static_cast<unsigned char>(c));
      r += u;
    } else {
      r += c;
    }
  }
  return r + "\"";
}

// Written bare, as a JSON number; a figure that is already a text takes the other overload and
// goes out in quotes.
std::string Json(int64_t n) {
  return std::to_string(n);
}

// The laboratory's measures as the user types them back, or null.
std::string JsonAguja(const std::optional<MedidasAguja>& a) {
  // Both forms begin with a comma, so the caller must have written a field before them.
  if (!a) return ",\"longitud\":null,\"separacion\":null";
  return ",\"longitud\":" + Json(TextoDeMedida(a->Longitud)) +
         ",\"separacion\":" + Json(TextoDeMedida(a->Separacion));
}

std::string JsonFila(const TextosFila& f) {
  return "{\"grupo\":" + Json(f.Grupo) + ",\"tiradas\":" + Json(f.Tiradas) +
         ",\"cortes\":" + Json(f.Cortes) + ",\"lineas\":" + Json(f.Lineas) +
         ",\"estimacion\":" + Json(f.Estimacion) + ",\"bajo\":" + Json(f.Bajo) +
         ",\"alto\":" + Json(f.Alto) + ",\"piDentro\":" + (f.PiDentro ? "true" : "false") + "}";
}

int AnchoDibujo(int32_t Ancho) {
  if (Ancho < 320 || Ancho > 4096)
    Falla("Ancho del dibujo fuera de medida: " + std::to_string(Ancho));
  return Ancho;
}

}  // namespace

extern "C" {

const char* NucleoClaseMensaje(void) {
  return Borde.MensajeError.c_str();
}

// The result is set last inside the guarded body, so any refusal leaves it null.
const char* NucleoLeeClase(const char* TextoGrupos, int32_t LargoGrupos, const char* TextoTiradas,
                           int32_t LargoTiradas, const char* TextoLongitud, int32_t LargoLongitud,
                           const char* TextoSeparacion, int32_t LargoSeparacion) {
  const char* r = nullptr;
  Borde.Protege([&] {
    const LecturaClase c =
        LeeClase(Texto(TextoGrupos, LargoGrupos), Texto(TextoTiradas, LargoTiradas),
                 Texto(TextoLongitud, LargoLongitud), Texto(TextoSeparacion, LargoSeparacion));
    if (!c.Valor) Falla(c.Mensaje);
    r = Borde.DaTexto("{\"grupos\":" + Json(c.Valor->Grupos) +
                      ",\"tiradas\":" + Json(c.Valor->Tiradas) + JsonAguja(c.Valor->Aguja) + "}");
  });
  return r;
}

const char* NucleoLeeEnlaceGrupo(const char* TextoGrupo, int32_t LargoGrupo,
                                 const char* TextoGrupos, int32_t LargoGrupos,
                                 const char* TextoTiradas, int32_t LargoTiradas,
                                 const char* TextoLongitud, int32_t LargoLongitud,
                                 const char* TextoSeparacion, int32_t LargoSeparacion) {
  const char* r = nullptr;
  Borde.Protege([&] {
    const LecturaEnlace l =
        LeeEnlaceGrupo(Texto(TextoGrupo, LargoGrupo), Texto(TextoGrupos, LargoGrupos),
                       Texto(TextoTiradas, LargoTiradas), TextoSiHay(TextoLongitud, LargoLongitud),
                       TextoSiHay(TextoSeparacion, LargoSeparacion));
    if (!l.Valor) Falla(l.Mensaje);
    const EnlaceGrupo& e = *l.Valor;
    // Two draws a throw: with 2000 throws before the group, its state lies 4000 draws after state
    // 0.
    const uint32_t semilla = SaltaSemilla(0, 2 * static_cast<uint64_t>(e.Desde));
    // The state is widened to 64 bits before it is written, so one above 2147483647 does not come
    // out negative.
    r = Borde.DaTexto("{\"grupo\":" + Json(e.Grupo) + ",\"grupos\":" + Json(e.De.Grupos) +
                      ",\"tiradas\":" + Json(e.De.Tiradas) + ",\"desde\":" + Json(e.Desde) +
                      ",\"semilla\":" + Json(int64_t{semilla}) + ",\"titulo\":" + Json(e.Titulo) +
                      JsonAguja(e.De.Aguja) + "}");
  });
  return r;
}

NucleoClase* NucleoClaseNueva(int32_t Grupos, const char* TextoLongitud, int32_t LargoLongitud,
                              const char* TextoSeparacion, int32_t LargoSeparacion) {
  NucleoClase* r = nullptr;
  Borde.Protege([&] {
    if (Grupos < 1 || Grupos > MaximoGrupos)
      Falla("El número de grupos debe estar entre 1 y " + std::to_string(MaximoGrupos) + ": «" +
            std::to_string(Grupos) + "»");
    const LecturaAguja a = LeeAguja(TextoSiHay(TextoLongitud, LargoLongitud),
                                    TextoSiHay(TextoSeparacion, LargoSeparacion));
    // The message is what tells a refusal. An empty Valor without a message is a valid answer: the
    // table is then for the seed's needle.
    if (!a.Mensaje.empty()) Falla(a.Mensaje);
    auto c = std::make_unique<NucleoClase>();
    c->Tabla.Filas.resize(static_cast<size_t>(Grupos));
    c->Tabla.Aguja = a.Valor;
    // From here the caller owns the object and must give it to NucleoClaseLibera; until here a
    // failure frees it.
    r = c.release();
  });
  return r;
}

void NucleoClaseLibera(NucleoClase* C) {
  delete C;
}

int32_t NucleoClaseGrupos(const NucleoClase* C) {
  return static_cast<int32_t>(C->Tabla.Filas.size());
}

int32_t NucleoClasePonFila(NucleoClase* C, int32_t Grupo, const char* TextoTiradas,
                           int32_t LargoTiradas, const char* TextoCortes, int32_t LargoCortes,
                           const char* TextoLineas, int32_t LargoLineas) {
  return Borde.Protege([&] {
    if (auto mal = PonFila(C->Tabla, Grupo, Texto(TextoTiradas, LargoTiradas),
                           Texto(TextoCortes, LargoCortes), Texto(TextoLineas, LargoLineas)))
      Falla(*mal);
  });
}

int32_t NucleoClaseSimulaGrupo(NucleoClase* C, int32_t Grupo, int32_t Tiradas, int32_t Cuantas,
                               int32_t* Hechas) {
  return Borde.Protege([&] {
    const Clase clase{NucleoClaseGrupos(C), Tiradas, C->Tabla.Aguja};
    if (Grupo < 1 || Grupo > clase.Grupos) Falla("No hay grupo " + std::to_string(Grupo));
    // The product is taken in 64 bits because it can pass the 32-bit range before it is refused:
    // 100 groups of 30000000 throws make 3000000000.
    if (Tiradas < 1 || int64_t{clase.Grupos} * Tiradas > int64_t{2147483647})
      Falla("Tiradas por grupo fuera de medida: " + std::to_string(Tiradas));
    if (Cuantas < 1) Falla("Tiradas fuera de medida: " + std::to_string(Cuantas));
    auto& s = C->EnCurso;
    // Another group, another count or a stretch already finished starts afresh, dropping any
    // unfinished tallies. Group 3 with 1000 throws a group starts after 2000 throws, 4000 draws
    // from state 0.
    if (s.Grupo != Grupo || s.Tiradas != Tiradas || s.Hechas == s.Tiradas)
      s = {Grupo, Tiradas, 0,
           0,     0,       SaltaSemilla(0, 2 * static_cast<uint64_t>(DesdeDelGrupo(clase, Grupo)))};
    // The last piece takes only what is left: 2500 throws at 1000 a call go as 1000, 1000 and 500.
    const int32_t n = std::min(Cuantas, s.Tiradas - s.Hechas);
    // The seed's needle on its own paths; the laboratory's on its.
    if (const auto& a = C->Tabla.Aguja) {
      const RecuentoLaboratorio r = CuentaLaboratorio(s.Semilla, n, a->Longitud, a->Separacion);
      // Crossings and lines are added apart, since a needle longer than the spacing can cross
      // several lines in one throw.
      s.Cortes += static_cast<int32_t>(r.Cortes);
      s.Lineas += r.Lineas;
    } else {
      const int32_t c = CuentaCortesSV(s.Semilla, n);
      s.Cortes += c;
      // The seed's needle has one figure for both: a crossing counts as one line.
      s.Lineas += c;
    }
    s.Hechas += n;
    *Hechas = s.Hechas;
    // Until the stretch is complete the group's row stays as it was.
    if (s.Hechas < s.Tiradas) return;
    const Hito f{Tiradas, s.Cortes, s.Lineas};
    // Checked before it is stored, so a refused row leaves the table untouched. The stretch is
    // finished by then, and a further call for it counts it again from its start.
    if (auto mal = CompruebaFila(C->Tabla, Grupo, f)) Falla(*mal);
    C->Tabla.Filas[static_cast<size_t>(Grupo - 1)] = f;
  });
}

const char* NucleoClaseTabla(const NucleoClase* C) {
  const char* r = nullptr;
  Borde.Protege([&] {
    const TextosTabla t = TextosDe(C->Tabla);
    std::string j = "{\"filas\":[";
    for (size_t k = 0; k < t.Filas.size(); ++k) j += (k ? "," : "") + JsonFila(t.Filas[k]);
    j += "],\"total\":";
    // A pooled row without throws goes out as null, so the page need not look inside it.
    j += t.Total.Tiradas.empty() ? "null" : JsonFila(t.Total);
    j += ",\"lineas\":" + Json(t.Lineas) + ",\"teorica\":" + Json(t.Teorica) +
         JsonAguja(C->Tabla.Aguja) + ",\"larga\":" + (t.Larga ? "true" : "false") + "}";
    r = Borde.DaTexto(j);
  });
  return r;
}

const char* NucleoClaseSvg(const NucleoClase* C, int32_t Ancho) {
  const char* r = nullptr;
  // The width is checked inside the guard, so a bad one gives null and a message.
  // NucleoClaseAltoSvg needs the same width for its height to match.
  Borde.Protege([&] { r = Borde.DaTexto(SvgBosque(C->Tabla, AnchoDibujo(Ancho))); });
  return r;
}

int32_t NucleoClaseAltoSvg(const NucleoClase* C, int32_t Ancho) {
  int32_t r = 0;
  Borde.Protege([&] { r = AltoBosque(C->Tabla, AnchoDibujo(Ancho)); });
  return r;
}

const char* NucleoClaseCsv(const NucleoClase* C) {
  const char* r = nullptr;
  Borde.Protege([&] { r = Borde.DaTexto(CsvClase(C->Tabla)); });
  return r;
}

int32_t NucleoClaseLeeCsv(NucleoClase* C, const char* Texto_, int32_t Largo) {
  return Borde.Protege([&] {
    auto leida = LeeCsvClase(Texto(Texto_, Largo));
    if (auto* mal = std::get_if<std::string>(&leida)) Falla(*mal);
    // The file's table replaces the old one whole, needle included, and only once it has been read
    // without a complaint.
    C->Tabla = std::get<TablaClase>(std::move(leida));
  });
}

NucleoParada* NucleoParadaNueva(int32_t Tiradas, const NucleoClase* C) {
  NucleoParada* r = nullptr;
  Borde.Protege([&] {
    auto p = std::make_unique<NucleoParada>();
    // Without a class the default measures stand for the seed's needle.
    p->Busca = EmpiezaParada(Tiradas, C ? C->Tabla.Medidas() : MedidasAguja{});
    r = p.release();
  });
  return r;
}

void NucleoParadaLibera(NucleoParada* P) {
  delete P;
}

int32_t NucleoParadaAvanza(NucleoParada* P, int32_t Cuantas, double* Cifras) {
  return Borde.Protege([&] {
    if (Cuantas < 1) Falla("Tiradas fuera de medida: " + std::to_string(Cuantas));
    const bool acabada = AvanzaParada(P->Busca, Cuantas);
    // Cifras must have room for two doubles; a count of 32 bits is exact in a double.
    Cifras[0] = P->Busca.Tiradas;
    Cifras[1] = acabada ? 1 : 0;
  });
}

const char* NucleoParadaResultado(const NucleoParada* P) {
  const char* r = nullptr;
  Borde.Protege([&] {
    const BuscaParada& b = P->Busca;
    const std::string texto = TextoParada(b);
    r = Borde.DaTexto(
        "{\"mejorTiradas\":" + Json(b.MejorTiradas) + ",\"mejorCortes\":" + Json(b.MejorCortes) +
        ",\"mejorLineas\":" + Json(b.MejorLineas) + ",\"tiradas\":" + Json(b.Tiradas) +
        ",\"cortes\":" + Json(b.Cortes) + ",\"lineas\":" + Json(b.Lineas) +
        ",\"completas\":" + Json(b.Completas) + ",\"texto\":" + Json(texto) + "}");
  });
  return r;
}

}  // extern "C"
