// The browser's board against the desktop's canvas. The browser draws the
// needle (a line 2 wide) as the pixels whose centre lies less than 1 from its
// path, and corrects, for each offset from one end to the other, the few
// pixels where the desktop's wide line (its rounded ends, its edges) decides
// otherwise: web/sitio/retoques.js. Here every offset a needle can have is
// drawn with the desktop's own canvas from every row its first end can take,
// and the rule with those corrections must give the same pixels, clipped to
// the board as the desktop clips. tests/web/navegador/agujas.json holds the desktop's
// pixels of the first ten needles, and tests/web/navegador/huellas-agujas.json a
// fingerprint of every needle from every row, for the browser's tests.
//
// LANZIL_ESCRIBE_WEB=1 in the environment writes both files afresh.
#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "lienzo.h"

namespace {

using Pixel = std::pair<int, int>;  // x, y
using Conjunto = std::set<Pixel>;

constexpr int W = 189, H = 184, P = H - 120;

// Every (dx, dy) that trunc(P cos t), trunc(P sin t) can give: each truncation
// takes less than 1 off its axis, so the offset lies within sqrt(2) of the
// circle of radius P, and no further out than it.
std::vector<Pixel> Desplazamientos() {
  std::vector<Pixel> D;
  for (int dy = -P; dy <= P; ++dy)
    for (int dx = -P; dx <= P; ++dx) {
      const int L = dx * dx + dy * dy;
      if (L <= P * P && 4 * L > (2 * P - 3) * (2 * P - 3)) D.emplace_back(dx, dy);
    }
  return D;
}

// The offsets checked: every one where the build is optimised. Under the
// sanitizers, which slow the sets of pixels some fiftyfold, one in eight, evenly
// round the circle, each from every row, against the same committed files: the
// same drawing and the same code on the same kinds of needle, for their memory
// and undefined-behaviour checks; the optimised build checks them all.
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t UnoDeCada = 8;
#else
constexpr size_t UnoDeCada = 1;
#endif

std::vector<Pixel> Comprobados() {
  const std::vector<Pixel> Todos = Desplazamientos();
  std::vector<Pixel> D;
  for (size_t i = 0; i < Todos.size(); i += UnoDeCada) D.push_back(Todos[i]);
  return D;
}

// The browser's rule, relative to the first end (0, 0): the centre of the
// pixel less than 1 from the segment to (dx, dy), in integers; at exactly 1
// (only along a row or a column) the row below or the column to the right.
bool Cerca(int x, int y, int dx, int dy) {
  if ((x == 0 && y == 0) || (x == dx && y == dy)) return true;
  const long long L = 1LL * dx * dx + 1LL * dy * dy;
  const long long a = 1LL * x * dx + 1LL * y * dy;
  const long long c = 1LL * x * dy - 1LL * y * dx;
  return a >= 0 && a <= L && (c * c < L || (c * c == L && (dx == 0 ? x == 1 : dy == 0 && y == 1)));
}

// The desktop's needle, drawn alone on a white bitmap, as pixels relative to (X0, Y0).
Conjunto Escritorio(QImage& Mapa, int X0, int Y0, int dx, int dy) {
  Mapa.fill(Qt::white);
  TrazaLinea(Mapa, QPoint(X0, Y0), QPoint(X0 + dx, Y0 + dy), {clOlive, 2});
  Conjunto S;
  for (int y = std::max(0, Y0 + std::min(0, dy) - 3);
       y <= std::min(Mapa.height() - 1, Y0 + std::max(0, dy) + 3); ++y)
    for (int x = std::max(0, X0 + std::min(0, dx) - 3);
         x <= std::min(Mapa.width() - 1, X0 + std::max(0, dx) + 3); ++x)
      if (Mapa.pixel(x, y) != qRgb(255, 255, 255)) S.emplace(x - X0, y - Y0);
  return S;
}

Conjunto Regla(int dx, int dy) {
  Conjunto S;
  for (int y = std::min(0, dy) - 3; y <= std::max(0, dy) + 3; ++y)
    for (int x = std::min(0, dx) - 3; x <= std::max(0, dx) + 3; ++x)
      if (Cerca(x, y, dx, dy)) S.emplace(x, y);
  return S;
}

// The pixels where two sets differ.
std::vector<Pixel> Diferencia(const Conjunto& A, const Conjunto& B) {
  std::vector<Pixel> D;
  std::set_symmetric_difference(A.begin(), A.end(), B.begin(), B.end(), std::back_inserter(D));
  return D;
}

// Pixels toggled, by offset (dx, dy) and, for the exceptions, by the first end's row.
using Retoques = std::map<Pixel, std::vector<Pixel>>;
using Excepciones = std::map<std::tuple<int, int, int>, std::vector<Pixel>>;

// The corrections, from each needle drawn whole in the middle of a bitmap big
// enough for any of them.
Retoques CalculaRetoques() {
  QImage Grande(3 * P, 3 * P, QImage::Format_ARGB32_Premultiplied);
  Retoques R;
  for (const auto& [dx, dy] : Comprobados()) {
    const auto D = Diferencia(Escritorio(Grande, 3 * P / 2, 3 * P / 2, dx, dy), Regla(dx, dy));
    if (!D.empty()) R[{dx, dy}] = D;
  }
  return R;
}

// The browser's pixels of a needle from (W/2, Y0) on the board, clipped; Base
// is Regla(dx, dy), the same from every row.
Conjunto Navegador(const Retoques& R, const Excepciones& E, int dx, int dy, int Y0,
                   const Conjunto& Base) {
  Conjunto S = Base;
  const auto Cambia = [&S](const std::vector<Pixel>& Px) {
    for (const Pixel& p : Px)
      if (!S.erase(p)) S.insert(p);
  };
  if (auto i = R.find({dx, dy}); i != R.end()) Cambia(i->second);
  if (auto i = E.find({dx, dy, Y0}); i != E.end()) Cambia(i->second);
  Conjunto Cortado;
  for (const auto& [x, y] : S)
    if (W / 2 + x >= 0 && W / 2 + x < W && Y0 + y >= 0 && Y0 + y < H) Cortado.emplace(x, y);
  return Cortado;
}

// Where the desktop's wide line is not the same from every row (a handful of
// needles along a row), the pixels it differs by, on the board itself.
Excepciones CalculaExcepciones(const Retoques& R) {
  QImage Tablero(W, H, QImage::Format_ARGB32_Premultiplied);
  Excepciones E;
  for (const auto& [dx, dy] : Comprobados()) {
    const Conjunto Base = Regla(dx, dy);
    for (int Y0 = 60; Y0 < 60 + P; ++Y0) {
      const auto D =
          Diferencia(Escritorio(Tablero, W / 2, Y0, dx, dy), Navegador(R, {}, dx, dy, Y0, Base));
      if (!D.empty()) E[{dx, dy, Y0}] = D;
    }
  }
  return E;
}

void EscribePixeles(std::ostream& s, const std::vector<Pixel>& Px) {
  s << '[';
  for (size_t i = 0; i < Px.size(); ++i)
    s << (i ? ", " : "") << '[' << Px[i].first << ", " << Px[i].second << ']';
  s << "]]";
}

std::string TextoRetoques(const Retoques& R, const Excepciones& E) {
  std::ostringstream s;
  s << "// Generated by tests/web/tablero.cpp from the desktop's canvas "
       "(LANZIL_ESCRIBE_WEB=1): for each\n"
       "// offset (dx, dy) of a needle, the pixels, relative to its first end, where the\n"
       "// desktop's line 2 wide differs from the rule of tablero.js.\n"
       "export const RETOQUES = new Map([\n";
  for (const auto& [d, Px] : R) {
    s << "  ['" << d.first << ',' << d.second << "', ";
    EscribePixeles(s, Px);
    s << ",\n";
  }
  s << "]);\n\n"
       "// The same, on top of those, for a needle whose first end is on row y0: 'dx,dy,y0'.\n"
       "export const EXCEPCIONES = new Map([\n";
  for (const auto& [d, Px] : E) {
    s << "  ['" << std::get<0>(d) << ',' << std::get<1>(d) << ',' << std::get<2>(d) << "', ";
    EscribePixeles(s, Px);
    s << ",\n";
  }
  s << "]);\n";
  return s.str();
}

std::vector<Pixel> LeePixeles(const char* c) {
  std::vector<Pixel> Px;
  int x, y, m;
  while (std::sscanf(c, "[%d, %d]%n", &x, &y, &m) == 2) {
    Px.emplace_back(x, y);
    c += m;
    if (*c == ',') c += 2;
  }
  return Px;
}

// retoques.js read back: the tables as written above.
std::pair<Retoques, Excepciones> LeeRetoques(const std::string& Texto) {
  Retoques R;
  Excepciones E;
  std::istringstream s(Texto);
  std::string Linea;
  while (std::getline(s, Linea)) {
    int dx, dy, y0, n = 0;
    if (std::sscanf(Linea.c_str(), "  ['%d,%d,%d', [%n", &dx, &dy, &y0, &n) == 3 && n)
      E[{dx, dy, y0}] = LeePixeles(Linea.c_str() + n);
    else if (n = 0; std::sscanf(Linea.c_str(), "  ['%d,%d', [%n", &dx, &dy, &n) == 2 && n)
      R[{dx, dy}] = LeePixeles(Linea.c_str() + n);
  }
  return {R, E};
}

std::string Lee(const std::string& Ruta) {
  std::ifstream f(Ruta);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

bool Escribe() {
  const char* v = std::getenv("LANZIL_ESCRIBE_WEB");
  return v && std::string(v) == "1";
}

const std::string Web = LANZIL_WEB;
const std::string CarpetaNavegador = LANZIL_PRUEBAS_NAVEGADOR;

TEST(TableroWeb, LosRetoquesSonLosDelLienzoDelEscritorio) {
  const Retoques R = CalculaRetoques();
  const Excepciones E = CalculaExcepciones(R);
  const std::string Texto = TextoRetoques(R, E);
  EXPECT_EQ(LeeRetoques(Texto), std::make_pair(R, E));
  if (UnoDeCada > 1) {
    // The committed tables' entries for the offsets checked.
    const auto [TodosR, TodosE] = LeeRetoques(Lee(Web + "/sitio/retoques.js"));
    Retoques SuyosR;
    Excepciones SuyosE;
    for (const Pixel& d : Comprobados()) {
      if (auto i = TodosR.find(d); i != TodosR.end()) SuyosR.insert(*i);
      for (auto i = TodosE.lower_bound({d.first, d.second, 0});
           i != TodosE.end() && std::get<0>(i->first) == d.first &&
           std::get<1>(i->first) == d.second;
           ++i)
        SuyosE.insert(*i);
    }
    EXPECT_EQ(SuyosR, R) << "web/sitio/retoques.js is not what the desktop's canvas gives";
    EXPECT_EQ(SuyosE, E) << "web/sitio/retoques.js is not what the desktop's canvas gives";
    return;
  }
  if (Escribe()) std::ofstream(Web + "/sitio/retoques.js") << Texto;
  EXPECT_EQ(Lee(Web + "/sitio/retoques.js"), Texto)
      << "web/sitio/retoques.js is not what the desktop's canvas gives; "
         "LANZIL_ESCRIBE_WEB=1 writes it";
}

// On the board itself, from (W/2, every row of the first end), clipped as the
// desktop clips: the rule and the corrections give the desktop's pixels.
TEST(TableroWeb, CadaAgujaDesdeCadaFilaComoEnElEscritorio) {
  const auto [R, E] = LeeRetoques(Lee(Web + "/sitio/retoques.js"));
  QImage Tablero(W, H, QImage::Format_ARGB32_Premultiplied);
  int Distintas = 0;
  for (const auto& [dx, dy] : Comprobados()) {
    const Conjunto Base = Regla(dx, dy);
    for (int Y0 = 60; Y0 < 60 + P; ++Y0) {
      const Conjunto Cortado = Navegador(R, E, dx, dy, Y0, Base);
      const Conjunto Suyo = Escritorio(Tablero, W / 2, Y0, dx, dy);
      if (Suyo != Cortado && ++Distintas <= 5) {
        std::ostringstream d;
        for (const auto& [x, y] : Diferencia(Suyo, Cortado))
          d << " (" << x << ", " << y << (Suyo.count({x, y}) ? ") desktop only" : ") browser only");
        ADD_FAILURE() << "needle (" << dx << ", " << dy << ") from (" << W / 2 << ", " << Y0
                      << "):" << d.str();
      }
    }
  }
  EXPECT_EQ(Distintas, 0);
}

// A fingerprint of the desktop's needles of one offset from every row, for
// the browser's own check of its rule: FNV-1a over "x,y;" for each pixel,
// relative to the first end and in order of x then y, and "|" after each row.
uint32_t Huella(const std::vector<Conjunto>& PorFila) {
  uint32_t h = 2166136261u;
  const auto Suma = [&h](const std::string& t) {
    for (unsigned char c : t) h = (h ^ c) * 16777619u;
  };
  for (const Conjunto& S : PorFila) {
    for (const auto& [x, y] : S) Suma(std::to_string(x) + ',' + std::to_string(y) + ';');
    Suma("|");
  }
  return h;
}

TEST(TableroWeb, LasHuellasDeCadaAgujaParaLasPruebasDelNavegador) {
  QImage Tablero(W, H, QImage::Format_ARGB32_Premultiplied);
  const std::string Guardadas = Lee(CarpetaNavegador + "/huellas-agujas.json");
  std::ostringstream s;
  s << "{\n";
  bool Primero = true;
  for (const auto& [dx, dy] : Comprobados()) {
    std::vector<Conjunto> PorFila;
    for (int Y0 = 60; Y0 < 60 + P; ++Y0) PorFila.push_back(Escritorio(Tablero, W / 2, Y0, dx, dy));
    char Hex[9];
    std::snprintf(Hex, sizeof Hex, "%08x", Huella(PorFila));
    std::ostringstream Linea;
    Linea << "  \"" << dx << ',' << dy << "\": \"" << Hex << '"';
    // A sample: each of its lines as the committed file has it.
    if (UnoDeCada > 1) {
      EXPECT_NE(Guardadas.find("\n" + Linea.str()), std::string::npos)
          << Linea.str() << ": not in tests/web/navegador/huellas-agujas.json";
    }
    s << (Primero ? "" : ",\n") << Linea.str();
    Primero = false;
  }
  s << "\n}\n";
  if (UnoDeCada > 1) return;
  if (Escribe()) std::ofstream(CarpetaNavegador + "/huellas-agujas.json") << s.str();
  EXPECT_EQ(Escribe() ? Lee(CarpetaNavegador + "/huellas-agujas.json") : Guardadas, s.str())
      << "tests/web/navegador/huellas-agujas.json is not what the desktop's canvas gives; "
         "LANZIL_ESCRIBE_WEB=1 writes it";
}

// The first ten throws' needles from start-up (their end points are the
// single-throw page's reference figures), as the desktop draws them.
struct Aguja {
  QPoint Inicio, Fin;
};
const Aguja PrimerasDiez[] = {
    {{94, 60}, {156, 72}},  {{94, 115}, {112, 176}}, {{94, 77}, {64, 21}},  {{94, 80}, {127, 134}},
    {{94, 83}, {37, 111}},  {{94, 65}, {31, 75}},    {{94, 64}, {128, 11}}, {{94, 63}, {77, 124}},
    {{94, 118}, {51, 165}}, {{94, 109}, {64, 165}},
};

TEST(TableroWeb, LasDiezPrimerasAgujasParaLasPruebasDelNavegador) {
  QImage Tablero(W, H, QImage::Format_ARGB32_Premultiplied);
  std::ostringstream s;
  s << "[\n";
  for (size_t k = 0; k < std::size(PrimerasDiez); ++k) {
    const Aguja& A = PrimerasDiez[k];
    const Conjunto Px = Escritorio(Tablero, A.Inicio.x(), A.Inicio.y(), A.Fin.x() - A.Inicio.x(),
                                   A.Fin.y() - A.Inicio.y());
    s << "  {\"inicio\": [" << A.Inicio.x() << ", " << A.Inicio.y() << "], \"fin\": [" << A.Fin.x()
      << ", " << A.Fin.y() << "], \"pixeles\": [";
    bool Primero = true;
    for (const auto& [x, y] : Px) {
      s << (Primero ? "" : ", ") << '[' << A.Inicio.x() + x << ", " << A.Inicio.y() + y << ']';
      Primero = false;
    }
    s << "]}" << (k + 1 < std::size(PrimerasDiez) ? "," : "") << "\n";
  }
  s << "]\n";
  if (Escribe()) std::ofstream(CarpetaNavegador + "/agujas.json") << s.str();
  EXPECT_EQ(Lee(CarpetaNavegador + "/agujas.json"), s.str())
      << "tests/web/navegador/agujas.json is not what the desktop's canvas gives; "
         "LANZIL_ESCRIBE_WEB=1 writes it";
}

}  // namespace
