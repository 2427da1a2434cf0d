// The "Laboratorio" page's entry points over the laboratory's throw and figures.
#include "nucleo_laboratorio.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cuentas.h"
#include "error.h"
#include "frontera.h"
#include "laboratorio.h"
#include "laboratorio_cifras.h"
#include "laboratorio_dibujos.h"
#include "laboratorio_rapido.h"
#include "lienzo_pixeles.h"
#include "lienzo_plano.h"
#include "lienzo_svg.h"
#include "medida.h"

// One picture as pixels (NucleoLaboratorioPinta), kept between calls.
struct DibujoPixeles {
  Imagen Fondo;  // the ground and the throws before the last press, pale
  Imagen Vista;  // the picture shown: the ground with the last press over it
  // What Fondo was begun for: its size, its scale, the clear it followed and the
  // first throw shown then; and the last throw it holds.
  int Ancho = 0, Alto = 0;
  double Escala = 0;
  uint64_t Borrado = 0;
  int64_t Primera = 0, Palidas = 0;
  bool Empezado = false;
  bool Entera = false;  // Vista is to be made again from Fondo whole
  Zona CambioFondo;     // what changed on Fondo since Vista was made from it
  // The last press on Vista: its first and last throws, and its pixels.
  int64_t VivasDesde = 0, VivasHasta = -1;
  Zona ZonaVivas;
  std::vector<TextoPendiente> Letras;
};

struct NucleoLaboratorio {
  Real6 Longitud = UnoReal6, Separacion = UnoReal6;
  RecuentoLaboratorio Recuento;
  // The throws kept, oldest first: the last AgujasVistas of them are shown, and the
  // older ones go a stretch at a time. The last press's start among them.
  std::vector<AgujaVista> Agujas;
  size_t Anterior = 0, Ultima = 0;
  int64_t UltimaTirada = 0;  // throws in the last press
  // A press's states, lines and reaches, a block at a time.
  std::vector<uint32_t> K1, K2;
  std::vector<int64_t> LineasBloque;
  std::vector<double> AlcanceBloque;
  // The last layout handed out and its texts.
  std::vector<float> Plano;
  std::string Rotulos;
  // The two pictures as pixels, and how many times the figures were cleared.
  DibujoPixeles Pixeles[2];
  uint64_t Borrados = 0;
};

namespace {

// This part's boundary: the last error's message and the last text given out.
Frontera Borde;

[[noreturn]] void Falla(const std::string& Mensaje) {
  throw ErrorLanzil(Mensaje);
}

std::string Texto(const char* p, int32_t n) {
  return std::string(p, n > 0 ? static_cast<size_t>(n) : 0);
}

// The throws shown: the last AgujasVistas kept, and the last press's start among them.
struct Vistas {
  std::span<const AgujaVista> Agujas;
  Tandas T;
  size_t Desde;  // how many kept throws come before them
};

Vistas VistasDe(const NucleoLaboratorio& e) {
  const size_t n = e.Agujas.size(), desde = n > AgujasVistas ? n - AgujasVistas : 0;
  const auto dentro = [&](size_t i) { return i > desde ? i - desde : 0; };
  return {std::span<const AgujaVista>(e.Agujas).subspan(desde),
          {dentro(e.Anterior), dentro(e.Ultima)},
          desde};
}

void Borra(NucleoLaboratorio& e) {
  e.Recuento = {};
  e.Agujas.clear();
  e.Agujas.shrink_to_fit();
  e.Anterior = e.Ultima = 0;
  e.UltimaTirada = 0;
  ++e.Borrados;
}

size_t CuantasCortan(std::span<const AgujaVista> a) {
  return static_cast<size_t>(
      std::count_if(a.begin(), a.end(), [](const AgujaVista& x) { return x.Lineas > 0; }));
}

void Lado(int32_t v, const char* Que) {
  if (v < 16 || v > 8192) Falla(std::string(Que) + " del dibujo fuera de medida: " + std::to_string(v));
}

void EscalaValida(double s) {
  if (!(s >= 0.25 && s <= 8)) Falla("Escala del dibujo fuera de medida");
}

}  // namespace

extern "C" {

const char* NucleoLaboratorioMensaje(void) {
  return Borde.MensajeError.c_str();
}

NucleoLaboratorio* NucleoLaboratorioNuevo(void) {
  NucleoLaboratorio* r = nullptr;
  Borde.Protege([&] { r = new NucleoLaboratorio(); });
  return r;
}

void NucleoLaboratorioLibera(NucleoLaboratorio* E) {
  delete E;
}

int32_t NucleoLaboratorioMedidas(NucleoLaboratorio* E, const char* TextoLongitud,
                                 int32_t LargoLongitud, const char* TextoSeparacion,
                                 int32_t LargoSeparacion, int32_t* Borradas) {
  return Borde.Protege([&] {
    const LecturaMedida l = LeeMedida(QueLongitud, Texto(TextoLongitud, LargoLongitud));
    if (!l.Valor) Falla(l.Mensaje);
    const LecturaMedida d = LeeMedida(QueSeparacion, Texto(TextoSeparacion, LargoSeparacion));
    if (!d.Valor) Falla(d.Mensaje);
    const bool cambia = !(*l.Valor == E->Longitud) || !(*d.Valor == E->Separacion);
    E->Longitud = *l.Valor;
    E->Separacion = *d.Valor;
    if (cambia) Borra(*E);
    *Borradas = cambia;
  });
}

void NucleoLaboratorioPonACero(NucleoLaboratorio* E) {
  Borra(*E);
}

int32_t NucleoLaboratorioTira(NucleoLaboratorio* E, uint32_t Semilla, int32_t Tiradas,
                              int32_t Guarda, int32_t* Hechas, uint32_t* SemillaTras) {
  return Borde.Protege([&] {
    if (Tiradas < 0) Falla("Número de tiradas negativo: " + std::to_string(Tiradas));
    NucleoLaboratorio& e = *E;
    const int64_t n = std::min<int64_t>(Tiradas, TopeTiradas - e.Recuento.Tiradas);
    const int64_t guardadas = Guarda ? std::min<int64_t>(n, AgujasVistas) : 0;
    uint32_t s = Semilla;
    // Figures into a copy, the page's only once the press is whole.
    RecuentoLaboratorio r = e.Recuento;
    if (n > guardadas) r += CuentaLaboratorio(s, n - guardadas, e.Longitud, e.Separacion);
    if (guardadas > 0) {
      // The oldest go once twice as many are kept as are shown.
      size_t anterior = e.Ultima;
      if (e.Agujas.size() + static_cast<size_t>(guardadas) > 2 * AgujasVistas) {
        const size_t quita = e.Agujas.size() - std::min(e.Agujas.size(), AgujasVistas);
        e.Agujas.erase(e.Agujas.begin(), e.Agujas.begin() + static_cast<ptrdiff_t>(quita));
        anterior = anterior > quita ? anterior - quita : 0;
      }
      e.Anterior = anterior;
      e.Ultima = e.Agujas.size();
      e.Agujas.reserve(e.Agujas.size() + static_cast<size_t>(guardadas));
      // The lines of each by the fastest path, which gives the exact throw's; the
      // rest, for drawing, from the states (the CSV makes each throw again).
      const double D = DobleDeReal6(e.Separacion);
      constexpr size_t Bloque = 2048;
      e.K1.resize(Bloque);
      e.K2.resize(Bloque);
      e.LineasBloque.resize(Bloque);
      e.AlcanceBloque.resize(Bloque);
      for (int64_t hechas = 0; hechas < guardadas;) {
        const size_t m = static_cast<size_t>(std::min<int64_t>(Bloque, guardadas - hechas));
        for (size_t i = 0; i < m; ++i) {
          e.K1[i] = s = SiguienteSemilla(s);
          e.K2[i] = s = SiguienteSemilla(s);
        }
        LineasLaboratorio(e.K1.data(), e.K2.data(), e.LineasBloque.data(), e.AlcanceBloque.data(),
                          m, e.Longitud, e.Separacion);
        for (size_t i = 0; i < m; ++i) {
          const int64_t lineas = e.LineasBloque[i];
          ++r.Tiradas;
          r.Cortes += lineas != 0;
          r.Lineas += lineas;
          const double grados = e.K2[i] * 0x1p-32 * 360;
          e.Agujas.push_back({r.Tiradas, e.K1[i] * 0x1p-32 * D, grados, e.AlcanceBloque[i] * D,
                              static_cast<int32_t>(std::min<int64_t>(lineas, INT32_MAX)),
                              std::cos(grados * (3.14159265358979323846 / 180)), e.K1[i], e.K2[i]});
        }
        hechas += static_cast<int64_t>(m);
      }
    }
    e.Recuento = r;
    e.UltimaTirada = n;
    *Hechas = static_cast<int32_t>(n);
    *SemillaTras = s;
  });
}

void NucleoLaboratorioRecuento(const NucleoLaboratorio* E, double* Cinco) {
  Cinco[0] = static_cast<double>(E->Recuento.Tiradas);
  Cinco[1] = static_cast<double>(E->Recuento.Cortes);
  Cinco[2] = static_cast<double>(E->Recuento.Lineas);
  const Vistas v = VistasDe(*E);
  Cinco[3] = static_cast<double>(v.Agujas.size());
  // Where the throws shown begin, by number: a page whose ground began elsewhere
  // draws it again whole.
  Cinco[4] = v.Agujas.empty() ? 0 : static_cast<double>(v.Agujas.front().Numero);
}

const char* NucleoLaboratorioTextos(const NucleoLaboratorio* E) {
  const char* r = nullptr;
  Borde.Protege([&] {
    const CifrasLaboratorio c = TextosLaboratorio(E->Recuento, E->Longitud, E->Separacion);
    const Vistas v = VistasDe(*E);
    const size_t cortan = CuantasCortan(v.Agujas);
    const std::string textos[] = {
        c.Tiradas,
        c.Cortes,
        c.Lineas,
        c.Estima,
        c.Proporcion,
        c.Probabilidad,
        c.Banda,
        AnuncioLaboratorio(c, E->UltimaTirada),
        DescripcionSuelo(E->Longitud, E->Separacion, v.Agujas.size(), cortan,
                         v.Agujas.size() - v.T.Ultima),
        DescripcionEspacio(E->Longitud, E->Separacion, v.Agujas.size(), cortan)};
    // One a line, appended in a loop: a chain of + would be inlined many times over.
    std::string t;
    for (const std::string& x : textos) {
      t += x;
      t += '\n';
    }
    r = Borde.DaTexto(std::move(t));
  });
  return r;
}

int32_t NucleoLaboratorioAguja(const NucleoLaboratorio* E, int32_t I, double* Cinco) {
  return Borde.Protege([&] {
    const Vistas v = VistasDe(*E);
    if (I < 0 || static_cast<size_t>(I) >= v.Agujas.size())
      Falla("No hay aguja " + std::to_string(I));
    const AgujaVista& a = v.Agujas[static_cast<size_t>(I)];
    // The held values, of the throw made again.
    const TiradaLaboratorio t = TiraLaboratorioDeEstados(a.K1, a.K2, E->Longitud, E->Separacion);
    Cinco[0] = static_cast<double>(a.Numero);
    Cinco[1] = static_cast<double>(LeeReal6(t.Y));
    Cinco[2] = static_cast<double>(LeeReal6(t.Deg));
    Cinco[3] = static_cast<double>(LeeReal6(t.Dy));
    Cinco[4] = static_cast<double>(t.Lineas);
  });
}

int32_t NucleoLaboratorioCapas(NucleoLaboratorio* E, int32_t Que, int32_t Parte, int32_t Ancho,
                               int32_t Alto, double Escala) {
  int32_t r = -1;
  Borde.Protege([&] {
    Lado(Ancho, "Ancho");
    Lado(Alto, "Alto");
    EscalaValida(Escala);
    if (Que != 0 && Que != 1) Falla("Dibujo " + std::to_string(Que) + " desconocido");
    if (Parte < 0 || Parte > 3) Falla("Parte " + std::to_string(Parte) + " del dibujo desconocida");
    const Vistas v = VistasDe(*E);
    const auto parte = static_cast<ParteDibujo>(Parte);
    LienzoPlano l;
    (Que == 0 ? DibujaSuelo : DibujaEspacio)(l, v.Agujas, v.T, E->Longitud, E->Separacion, Ancho,
                                             Alto, Escala, parte);
    E->Plano = std::move(l.Plano);
    E->Rotulos = std::move(l.Rotulos);
    r = static_cast<int32_t>(E->Plano.size());
  });
  return r;
}

const float* NucleoLaboratorioPlano(const NucleoLaboratorio* E) {
  return E->Plano.data();
}

const char* NucleoLaboratorioRotulos(const NucleoLaboratorio* E) {
  return E->Rotulos.c_str();
}

int32_t NucleoLaboratorioPinta(NucleoLaboratorio* E, int32_t Que, int32_t Ancho, int32_t Alto,
                               double Escala, int32_t Tope, int32_t* Cambio) {
  int32_t r = -1;
  Borde.Protege([&] {
    Lado(Ancho, "Ancho");
    Lado(Alto, "Alto");
    EscalaValida(Escala);
    if (Que != 0 && Que != 1) Falla("Dibujo " + std::to_string(Que) + " desconocido");
    if (Tope < 0) Falla("Tope de agujas negativo: " + std::to_string(Tope));
    NucleoLaboratorio& e = *E;
    DibujoPixeles& d = e.Pixeles[Que];
    const Vistas v = VistasDe(e);
    const std::span<const AgujaVista> agujas = v.Agujas;
    const size_t n = agujas.size(), u = std::min(v.T.Ultima, n);
    const auto Dibuja = [&](LienzoPixeles& l, std::span<const AgujaVista> a, Tandas t,
                            ParteDibujo p) {
      (Que == 0 ? DibujaSuelo : DibujaEspacio)(l, a, t, e.Longitud, e.Separacion, Ancho, Alto,
                                               Escala, p);
      l.Termina();
    };
    std::fill(Cambio, Cambio + 7, 0);
    const int64_t primera = n ? agujas[0].Numero : 0;
    if (!d.Empezado || d.Ancho != Ancho || d.Alto != Alto || d.Escala != Escala ||
        d.Borrado != e.Borrados || d.Primera != primera) {
      // Begun again: the ground alone, then the throws onto it.
      d.Fondo.Dimensiona(Ancho, Alto);
      LienzoPixeles l(d.Fondo);
      Dibuja(l, {}, {}, ParteDibujo::Fondo);
      d.Letras = l.Textos();
      d.Ancho = Ancho;
      d.Alto = Alto;
      d.Escala = Escala;
      d.Borrado = e.Borrados;
      d.Primera = primera;
      d.Palidas = primera - 1;
      d.Empezado = d.Entera = true;
    }
    // The throws before the last press onto the ground, pale, in throw order, at
    // most Tope of them on this call.
    const int64_t hastaPalidas = u > 0 ? agujas[u - 1].Numero : d.Palidas;
    size_t hechas = 0;
    while (d.Palidas < hastaPalidas) {
      if (Tope > 0 && hechas >= static_cast<size_t>(Tope)) {
        r = 0;
        return;
      }
      const size_t i0 = static_cast<size_t>(
          std::partition_point(agujas.begin(), agujas.begin() + static_cast<ptrdiff_t>(u),
                               [&](const AgujaVista& a) { return a.Numero <= d.Palidas; }) -
          agujas.begin());
      size_t k = u - i0;
      if (Tope > 0) k = std::min(k, static_cast<size_t>(Tope) - hechas);
      LienzoPixeles l(d.Fondo);
      Dibuja(l, agujas.subspan(i0, k), {0, k}, ParteDibujo::Anterior);
      d.CambioFondo.Junta(l.Tocada());
      d.Palidas = agujas[i0 + k - 1].Numero;
      hechas += k;
    }
    // The picture shown: the ground where it changed or the last press was, and
    // the last press over it.
    const int64_t vivasDesde = u < n ? agujas[u].Numero : 0, vivasHasta = u < n ? agujas[n - 1].Numero : -1;
    Zona cambio;
    if (d.Entera) {
      d.Vista = d.Fondo;
      cambio = {0, 0, Ancho, Alto};
    } else if (d.CambioFondo.X0 < d.CambioFondo.X1 || vivasDesde != d.VivasDesde ||
               vivasHasta != d.VivasHasta) {
      cambio = d.CambioFondo;
      cambio.Junta(d.ZonaVivas);
      for (int y = cambio.Y0; y < cambio.Y1; ++y) {
        const size_t i = (static_cast<size_t>(y) * Ancho + cambio.X0) * 4;
        std::copy_n(d.Fondo.Rgba.begin() + static_cast<ptrdiff_t>(i), (cambio.X1 - cambio.X0) * 4,
                    d.Vista.Rgba.begin() + static_cast<ptrdiff_t>(i));
      }
    } else {
      Cambio[5] = Ancho;
      Cambio[6] = Alto;
      r = 1;
      return;
    }
    d.ZonaVivas = {};
    if (u < n) {
      LienzoPixeles l(d.Vista);
      Dibuja(l, agujas.subspan(u), {0, 0}, ParteDibujo::Ultima);
      d.ZonaVivas = l.Tocada();
      cambio.Junta(d.ZonaVivas);
    }
    d.VivasDesde = vivasDesde;
    d.VivasHasta = vivasHasta;
    d.CambioFondo = {};
    Cambio[0] = cambio.X0;
    Cambio[1] = cambio.Y0;
    Cambio[2] = cambio.X1;
    Cambio[3] = cambio.Y1;
    Cambio[4] = d.Entera;
    Cambio[5] = Ancho;
    Cambio[6] = Alto;
    d.Entera = false;
    r = 1;
  });
  return r;
}

const uint8_t* NucleoLaboratorioPixeles(const NucleoLaboratorio* E, int32_t Que) {
  return Que == 0 || Que == 1 ? E->Pixeles[Que].Vista.Rgba.data() : nullptr;
}

int32_t NucleoLaboratorioLetras(NucleoLaboratorio* E, int32_t Que) {
  int32_t r = -1;
  Borde.Protege([&] {
    if (Que != 0 && Que != 1) Falla("Dibujo " + std::to_string(Que) + " desconocido");
    LienzoPlano l;
    for (const TextoPendiente& t : E->Pixeles[Que].Letras)
      l.Texto(t.X, t.Y, t.Texto, t.Pixeles, t.Ancla, t.Giro, t.Tono);
    E->Plano = std::move(l.Plano);
    E->Rotulos = std::move(l.Rotulos);
    r = static_cast<int32_t>(E->Plano.size());
  });
  return r;
}

int32_t NucleoLaboratorioAltoEspacio(int32_t Ancho, double Escala) {
  if (Ancho < 16 || Ancho > 8192 || !(Escala >= 0.25 && Escala <= 8)) return 0;
  return std::max(16, AltoEspacio(Ancho, Escala));
}

const char* NucleoLaboratorioSvg(const NucleoLaboratorio* E, int32_t Lado_, int32_t* Tamano) {
  const char* r = nullptr;
  Borde.Protege([&] {
    if (Lado_ < 200 || Lado_ > 4096) Falla("Lado del dibujo fuera de medida: " + std::to_string(Lado_));
    const Vistas v = VistasDe(*E);
    const size_t cortan = CuantasCortan(v.Agujas);
    std::string descripcion = DescripcionSuelo(E->Longitud, E->Separacion, v.Agujas.size(), cortan,
                                               v.Agujas.size() - v.T.Ultima);
    descripcion += ' ';
    descripcion += DescripcionEspacio(E->Longitud, E->Separacion, v.Agujas.size(), cortan);
    Tamano[0] = AnchoLaboratorio(Lado_);
    Tamano[1] = AltoLaboratorio(Lado_);
    LienzoSvg l(Tamano[0], Tamano[1], "Laboratorio de Lanzil: el suelo y el espacio muestral",
                descripcion);
    DibujaLaboratorio(l, v.Agujas, v.T, E->Longitud, E->Separacion, Lado_);
    r = Borde.DaTexto(l.Documento());
  });
  return r;
}

const char* NucleoLaboratorioCsv(const NucleoLaboratorio* E) {
  const char* r = nullptr;
  Borde.Protege(
      [&] { r = Borde.DaTexto(CsvLaboratorio(VistasDe(*E).Agujas, E->Longitud, E->Separacion)); });
  return r;
}

}  // extern "C"
