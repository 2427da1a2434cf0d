#include "laboratorio_dibujos.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "extended.h"

namespace {

// The verdicts' colours (blue and vermilion, told apart by every kind of colour
// sight), and the paler ones of the throws before the last press.
constexpr Color Corta{213, 94, 0}, NoCorta{0, 114, 178};
constexpr Color CortaAntes{236, 178, 133}, NoCortaAntes{133, 188, 219};
constexpr Color Raya{32, 32, 32}, Negro{0, 0, 0}, Curva{40, 40, 40};
constexpr Color Densas{200, 200, 200}, Blanco{255, 255, 255};

double Valor(Real6 x) {
  return static_cast<double>(LeeReal6(x));
}

constexpr double PiD = 3.14159265358979323846;

// A measure as the axes label it: up to six decimals, a decimal comma.
std::string TextoMedida(double x) {
  char t[48];
  std::snprintf(t, sizeof t, "%.6f", x);
  std::string r = t;
  while (r.back() == '0') r.pop_back();
  if (r.back() == '.') r.pop_back();
  for (char& c : r)
    if (c == '.') c = ',';
  return r;
}

// A one-pixel line along a row or a column covers whole pixels: its path on a
// pixel's centre line. The layouts' figures are floats, the precision of a page's
// canvas, so that its SVG and its canvas have the same points.
float Nitida(double v, double Grosor) {
  const double g = std::max(1.0, std::round(Grosor));
  return static_cast<float>(static_cast<int>(g) % 2 ? std::floor(v) + 0.5 : std::round(v));
}

}  // namespace

int64_t FranjasDelSuelo(Real6 Longitud, Real6 Separacion) {
  const double r = Valor(Longitud) / Valor(Separacion);
  return std::max<int64_t>(4, static_cast<int64_t>(std::ceil(2 * r)) + 2);
}

SitioAguja SitioEnElSuelo(int64_t Numero, int64_t Franjas) {
  // 1/g and 1/g^2; n / g modulo 1 to some 2^-53 n, far below a pixel for every
  // number a throw can have.
  constexpr double a1 = 0.75487766624669276005, a2 = 0.56984029099805326591;
  const double n = static_cast<double>(Numero);
  const auto Frac = [](double v) { return v - std::floor(v); };
  const double x = Frac(0.5 + Frac(n * a1)), v = Frac(0.5 + Frac(n * a2));
  const int64_t f = std::min(Franjas - 1, static_cast<int64_t>(v * static_cast<double>(Franjas)));
  return {x, f};
}

namespace {

// The stretches of throws that a part draws: [desde, hasta) pale, then [desde,
// hasta) strong.
struct Tramos {
  size_t DesdePalidas, HastaPalidas, DesdeVivas, HastaVivas;
};

Tramos TramosDe(size_t n, Tandas t, ParteDibujo Parte) {
  const size_t u = std::min(t.Ultima, n), a = std::min(t.Anterior, u);
  switch (Parte) {
    case ParteDibujo::Todo:
      return {0, u, u, n};
    case ParteDibujo::Fondo:
      return {0, u, n, n};
    case ParteDibujo::Ultima:
      return {0, 0, u, n};
    case ParteDibujo::Anterior:
      return {a, u, n, n};
  }
  return {0, 0, 0, 0};
}

bool ConFondo(ParteDibujo Parte) {
  return Parte == ParteDibujo::Todo || Parte == ParteDibujo::Fondo;
}

}  // namespace

void DibujaSuelo(Lienzo& l, std::span<const AgujaVista> Agujas, Tandas T, Real6 Longitud,
                 Real6 Separacion, int Ancho, int Alto, double Escala, ParteDibujo Parte) {
  const double D = Valor(Separacion), L = Valor(Longitud);
  const int64_t franjas = FranjasDelSuelo(Longitud, Separacion);
  const double ppd = Alto / static_cast<double>(franjas);  // pixels to a spacing D
  if (ConFondo(Parte)) {
    l.Rectangulo(0, 0, Ancho, Alto, Blanco);
    // The lines, unless they lie so close that they would fill the picture: then
    // it is grey.
    const float grosorRaya = static_cast<float>(std::max(2.0, std::round(2 * Escala)));
    if (ppd >= 3 * grosorRaya) {
      std::vector<PuntoDibujo> rayas;
      for (int64_t k = 0; k <= franjas; ++k) {
        // The first and the last whole inside the picture.
        const double m = std::ceil(grosorRaya / 2.0);
        const float y = Nitida(std::clamp(Alto - k * ppd, m, Alto - m), grosorRaya);
        rayas.push_back({0, y});
        rayas.push_back({static_cast<double>(Ancho), y});
      }
      l.Segmentos(rayas, Raya, grosorRaya);
    } else {
      l.Rectangulo(0, 0, Ancho, Alto, Densas);
    }
  }
  // The needles, the pale ones first; each kind in two shapes, by verdict.
  const Tramos t = TramosDe(Agujas.size(), T, Parte);
  const float grosor = static_cast<float>(1.25 * Escala);
  const double r = L / D * ppd;
  const auto Pinta = [&](size_t desde, size_t hasta, Color No, Color Si) {
    if (desde >= hasta) return;
    std::vector<PuntoDibujo> v[2];
    for (auto& x : v) x.reserve(2 * (hasta - desde));
    for (size_t i = desde; i < hasta; ++i) {
      const AgujaVista& a = Agujas[i];
      const SitioAguja s = SitioEnElSuelo(a.Numero, franjas);
      const double x1 = s.X * Ancho;
      const double y1 = Alto - (static_cast<double>(s.Franja) + a.Y / D) * ppd;
      auto& w = v[a.Lineas > 0];
      w.push_back({static_cast<float>(x1), static_cast<float>(y1)});
      w.push_back(
          {static_cast<float>(x1 + r * a.Coseno), static_cast<float>(y1 - a.Alcance / D * ppd)});
    }
    l.Segmentos(v[0], No, grosor);
    l.Segmentos(v[1], Si, grosor);
  };
  Pinta(t.DesdePalidas, t.HastaPalidas, NoCortaAntes, CortaAntes);
  Pinta(t.DesdeVivas, t.HastaVivas, NoCorta, Corta);
}

int AltoEspacio(int Ancho, double Escala) {
  const double izquierda = 56 * Escala, derecha = 14 * Escala, arriba = 12 * Escala,
               abajo = 46 * Escala;
  return static_cast<int>(std::lround((Ancho - izquierda - derecha) * 2 / 3 + arriba + abajo));
}

void DibujaEspacio(Lienzo& l, std::span<const AgujaVista> Agujas, Tandas T, Real6 Longitud,
                   Real6 Separacion, int Ancho, int Alto, double Escala, ParteDibujo Parte) {
  const double D = Valor(Separacion), L = Valor(Longitud), r = L / D;
  const double x0 = std::round(56 * Escala), x1 = Ancho - std::round(14 * Escala);
  const double y0 = std::round(12 * Escala), y1 = Alto - std::round(46 * Escala);
  const double w = x1 - x0, h = y1 - y0;
  const auto X = [&](double grados) { return static_cast<float>(x0 + grados / 360 * w); };
  // y in units of D, up.
  const auto Y = [&](double u) { return static_cast<float>(y1 - u * h); };
  const bool fondo = ConFondo(Parte);
  if (fondo) l.Rectangulo(0, 0, Ancho, Alto, Blanco);
  l.Recorta(x0, y0, w, h);
  if (fondo) {
    // The shades: the throws that cross k lines or more, for k = 1, 2, ..., each
    // deeper over the last. Going up (0 to 180 degrees) the end s = y + L sin(theta)
    // passes the line k D when y > k D - L sin(theta); going down (180 to 360) it
    // passes k lines, 0 to -(k - 1) D, when y < -L sin(theta) - (k - 1) D.
    const int niveles = static_cast<int>(std::clamp<double>(std::ceil(r), 1, NivelesDeCorte));
    constexpr int Pasos = 360;
    std::vector<PuntoDibujo> p;
    for (int k = 1; k <= niveles; ++k) {
      const uint8_t gris = static_cast<uint8_t>(226 - 17 * (k - 1));
      p.clear();
      for (int i = 0; i <= Pasos; ++i) {
        const double g = 180.0 * i / Pasos;
        const double u = std::clamp(k - r * std::sin(g * PiD / 180), 0.0, 1.0);
        p.push_back({X(g), Y(u)});
      }
      p.insert(p.end(), {{X(180), Y(1)}, {X(0), Y(1)}});
      l.Poligono(p, {gris, gris, gris});
      p.clear();
      for (int i = 0; i <= Pasos; ++i) {
        const double g = 180.0 + 180.0 * i / Pasos;
        const double u = std::clamp(-r * std::sin(g * PiD / 180) - (k - 1), 0.0, 1.0);
        p.push_back({X(g), Y(u)});
      }
      p.insert(p.end(), {{X(360), Y(0)}, {X(180), Y(0)}});
      l.Poligono(p, {gris, gris, gris});
    }
    // The two curves that bound the crossings: y = D - L sin(theta) and y = -L sin(theta).
    p.clear();
    for (const double desde : {1.0, 0.0}) {
      for (int i = 0; i < 2 * Pasos; ++i) {
        const double g0 = 360.0 * i / (2 * Pasos), g1 = 360.0 * (i + 1) / (2 * Pasos);
        const double u0 = desde - r * std::sin(g0 * PiD / 180),
                     u1 = desde - r * std::sin(g1 * PiD / 180);
        if ((u0 < -0.05 && u1 < -0.05) || (u0 > 1.05 && u1 > 1.05)) continue;
        p.insert(p.end(), {{X(g0), Y(u0)}, {X(g1), Y(u1)}});
      }
    }
    l.Segmentos(p, Curva, static_cast<float>(1.5 * Escala));
  }
  // The throws as points, the pale ones first.
  const Tramos t = TramosDe(Agujas.size(), T, Parte);
  const float chico = static_cast<float>(std::max(1.0, std::round(2 * Escala)));
  const float grande = static_cast<float>(std::max(2.0, std::round(3 * Escala)));
  const auto Pinta = [&](size_t desde, size_t hasta, Color No, Color Si, float lado) {
    if (desde >= hasta) return;
    std::vector<PuntoDibujo> v[2];
    for (auto& x : v) x.reserve(hasta - desde);
    for (size_t i = desde; i < hasta; ++i) {
      const AgujaVista& a = Agujas[i];
      v[a.Lineas > 0].push_back({X(a.Grados), Y(a.Y / D)});
    }
    l.Cuadros(v[0], lado, No);
    l.Cuadros(v[1], lado, Si);
  };
  Pinta(t.DesdePalidas, t.HastaPalidas, NoCortaAntes, CortaAntes, chico);
  Pinta(t.DesdeVivas, t.HastaVivas, NoCorta, Corta, grande);
  l.FinRecorte();
  if (fondo) {
    // The frame, its ticks and their labels; the frame's segments drawn last, as
    // one shape.
    const float g1 = static_cast<float>(std::max(1.0, std::round(Escala)));
    const float izq = Nitida(x0, g1), der = Nitida(x1, g1), sup = Nitida(y0, g1),
                inf = Nitida(y1, g1);
    std::vector<PuntoDibujo> marco = {{izq, sup}, {der, sup}, {der, sup}, {der, inf},
                                      {der, inf}, {izq, inf}, {izq, inf}, {izq, sup}};
    const float letra = static_cast<float>(12 * Escala), marca = static_cast<float>(5 * Escala);
    for (int g = 0; g <= 360; g += 90) {
      const float x = Nitida(X(g), g1);
      marco.insert(marco.end(), {{x, inf}, {x, inf + marca}});
      l.Texto(x, inf + marca + letra, std::to_string(g), letra, Anclaje::Centro);
    }
    for (const double u : {0.0, 0.5, 1.0}) {
      const float y = Nitida(Y(u), g1);
      marco.insert(marco.end(), {{izq - marca, y}, {izq, y}});
      l.Texto(izq - marca - 2 * static_cast<float>(Escala), y + letra / 3, TextoMedida(u * D),
              letra, Anclaje::Fin);
    }
    l.Texto(static_cast<float>(x0 + w / 2), static_cast<float>(Alto - 6 * Escala),
            "Ángulo θ (grados)", letra, Anclaje::Centro);
    l.Texto(static_cast<float>(14 * Escala), static_cast<float>(y0 + h / 2), "Posición y", letra,
            Anclaje::Centro, 90);
    l.Segmentos(marco, Negro, g1);
  }
}

namespace {

// Another picture's place in a larger one: what is drawn on it goes to Base moved
// by (Dx, Dy), each figure kept to a float as the pictures' own are.
class LienzoMovido : public Lienzo {
 public:
  LienzoMovido(Lienzo& Base, double Dx, double Dy) : Base(Base), Dx(Dx), Dy(Dy) {}

  void Linea(PuntoDibujo a, PuntoDibujo b, Color c, double g, bool Nitida, bool Rayas) override {
    Base.Linea(M(a), M(b), c, g, Nitida, Rayas);
  }
  void Rectangulo(double x, double y, double w, double h, Color c) override {
    Base.Rectangulo(F(x + Dx), F(y + Dy), w, h, c);
  }
  void Marco(double x, double y, double w, double h, Color t, Color r) override {
    Base.Marco(F(x + Dx), F(y + Dy), w, h, t, r);
  }
  void Polilinea(const std::vector<PuntoDibujo>& p, Color c, double g) override {
    Base.Polilinea(M(p), c, g);
  }
  void Poligono(const std::vector<PuntoDibujo>& p, Color c) override { Base.Poligono(M(p), c); }
  void Circulo(PuntoDibujo p, double r, Color c) override { Base.Circulo(M(p), r, c); }
  void Segmentos(std::span<const PuntoDibujo> p, Color c, double g) override {
    Base.Segmentos(M(p), c, g);
  }
  void Cuadros(std::span<const PuntoDibujo> p, double Lado, Color c) override {
    Base.Cuadros(M(p), Lado, c);
  }
  void Texto(double x, double y, const std::string& t, double Pixeles, Anclaje a, double Giro,
             Color Tono) override {
    Base.Texto(F(x + Dx), F(y + Dy), t, Pixeles, a, Giro, Tono);
  }
  void Recorta(double x, double y, double w, double h) override {
    Base.Recorta(F(x + Dx), F(y + Dy), w, h);
  }
  void FinRecorte() override { Base.FinRecorte(); }
  double AnchoDe(const std::string& t, double Pixeles) const override {
    return Base.AnchoDe(t, Pixeles);
  }

 private:
  static double F(double v) { return static_cast<float>(v); }
  PuntoDibujo M(PuntoDibujo p) const { return {F(p.X + Dx), F(p.Y + Dy)}; }
  std::vector<PuntoDibujo> M(std::span<const PuntoDibujo> p) const {
    std::vector<PuntoDibujo> r;
    r.reserve(p.size());
    for (const PuntoDibujo& q : p) r.push_back(M(q));
    return r;
  }

  Lienzo& Base;
  double Dx, Dy;
};

constexpr int Margen = 10;

}  // namespace

int AnchoLaboratorio(int Lado) {
  return 2 * Lado + 3 * Margen;
}

int AltoLaboratorio(int Lado) {
  return Lado + 2 * Margen;
}

void DibujaLaboratorio(Lienzo& l, std::span<const AgujaVista> Agujas, Tandas T, Real6 Longitud,
                       Real6 Separacion, int Lado) {
  LienzoMovido suelo(l, Margen, Margen);
  DibujaSuelo(suelo, Agujas, T, Longitud, Separacion, Lado, Lado, 1);
  const int altoEspacio = AltoEspacio(Lado, 1);
  LienzoMovido espacio(l, 2 * Margen + Lado, Margen + (Lado - altoEspacio) / 2.0);
  DibujaEspacio(espacio, Agujas, T, Longitud, Separacion, Lado, altoEspacio, 1);
}
