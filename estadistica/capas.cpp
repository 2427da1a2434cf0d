/*
 * Writes a picture's list of layers out as an SVG document or as a flat list of numbers, and can
 * merge one picture into another. Layers are drawn in list order, so later ones cover earlier
 * ones, and a clip holds from its Recorte to the matching FinRecorte. How a layer's coordinates
 * are grouped depends on its type, and Junta, SvgDeCapas and PlanoDeCapas must agree on it. In the
 * SVG, numbers go through N and texts through Escapa.
 */
#include "capas.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace {

// Coordinates to a hundredth of a pixel, without trailing zeros.
void N(std::string& r, double v) {
  // SVG has no way to write infinity or NaN as a coordinate.
  if (!std::isfinite(v)) v = 0;
  char t[32];
  int n = std::snprintf(t, sizeof t, "%.2f", v);
  while (n > 0 && t[n - 1] == '0') --n;
  // The point stops the loop above from eating a whole number's zeros: 100.00 becomes \"100.\" and
  // then 100, and 12.50 becomes 12.5.
  if (n > 0 && t[n - 1] == '.') --n;
  t[n] = 0;
  // A small negative such as -0.004 prints as -0.00 and is trimmed to \"-0\".
  if (std::string_view(t) == "-0" || n == 0) {
    r += '0';
    return;
  }
  r.append(t, static_cast<size_t>(n));
}

std::string Rgb(Color c) {
  char t[16];
  std::snprintf(t, sizeof t, "#%02x%02x%02x", c.R, c.G, c.B);
  return t;
}

std::string Opacidad(const char* Atributo, Color c) {
  // Full opacity is SVG's default, so the attribute is left out; an alpha of 128 gives 0.5.
  if (c.A == 255) return {};
  std::string r = std::string(" ") + Atributo + "=\"";
  N(r, c.A / 255.0);
  return r + "\"";
}

// Goes through the source text once, so the ampersands it writes are not escaped again.
std::string Escapa(const std::string& t) {
  std::string r;
  for (char c : t) {
    if (c == '&')
      r += "&amp;";
    else if (c == '<')
      r += "&lt;";
    else if (c == '>')
      r += "&gt;";
    else if (c == '"')
      r += "&quot;";
    else
      r += c;
  }
  return r;
}

}  // namespace

void Capas::Junta(const Capas& Otra, float Dx, float Dy) {
  // Each layer is copied, so Otra keeps its own coordinates.
  for (Capa c : Otra.Lista) {
    if (c.Tipo == TipoCapa::FinRecorte) {
      Lista.push_back(std::move(c));
      continue;
    }
    // In these types each pair of coordinates is a point, so all of them move.
    const bool Pares = c.Tipo == TipoCapa::Segmentos || c.Tipo == TipoCapa::Poligono ||
                       c.Tipo == TipoCapa::Cuadros;
    // Moving by (5, 7) turns the rectangle 10, 20, 30, 40 into 15, 27, 30, 40. A text has only two
    // coordinates, so both move.
    for (size_t i = 0; i < c.Coordenadas.size(); ++i) {
      // Rectangles and clips move their corner only, not their size.
      if (!Pares && (i % 4) >= 2) continue;
      c.Coordenadas[i] += (i % 2 == 0) ? Dx : Dy;
    }
    Lista.push_back(std::move(c));
  }
}

std::string SvgDeCapas(const Capas& C) {
  std::string r = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(C.Ancho) +
                  "\" height=\"" + std::to_string(C.Alto) + "\" viewBox=\"0 0 " +
                  std::to_string(C.Ancho) + " " + std::to_string(C.Alto) +
                  "\" font-family=\"DejaVu Sans, Verdana, sans-serif\">\n<title>" +
                  Escapa(C.Titulo) + "</title>\n<desc>" + Escapa(C.Descripcion) +
                  "</desc>\n<rect width=\"" + std::to_string(C.Ancho) + "\" height=\"" +
                  std::to_string(C.Alto) + "\" fill=\"#ffffff\"/>\n";
  // Numbers the clips so that each gets its own id within the document.
  int recortes = 0;
  for (const Capa& c : C.Lista) {
    const auto& v = c.Coordenadas;
    switch (c.Tipo) {
      case TipoCapa::Rectangulos:
      case TipoCapa::Cuadros: {
        if (v.empty()) break;
        r += "<path fill=\"" + Rgb(c.Tinta) + "\"" + Opacidad("fill-opacity", c.Tinta) +
             " shape-rendering=\"crispEdges\" d=\"";
        const bool cuadros = c.Tipo == TipoCapa::Cuadros;
        const size_t paso = cuadros ? 2 : 4;
        for (size_t i = 0; i + paso <= v.size(); i += paso) {
          const double w = cuadros ? c.Grosor : v[i + 2], h = cuadros ? c.Grosor : v[i + 3];
          // Squares are given by their centre and the path starts at a corner: centre (10, 10)
          // with Grosor 4 gives M8 8h4v4h-4z.
          const double x = cuadros ? v[i] - w / 2 : v[i], y = cuadros ? v[i + 1] - h / 2 : v[i + 1];
          r += 'M';
          N(r, x);
          r += ' ';
          N(r, y);
          r += 'h';
          N(r, w);
          r += 'v';
          N(r, h);
          r += 'h';
          N(r, -w);
          r += 'z';
        }
        r += "\"/>\n";
        break;
      }
      case TipoCapa::Segmentos: {
        if (v.empty()) break;
        r += "<path fill=\"none\" stroke=\"" + Rgb(c.Tinta) + "\"" +
             Opacidad("stroke-opacity", c.Tinta) + " stroke-width=\"";
        N(r, c.Grosor);
        r += "\" d=\"";
        // All the segments share one path, so where they cross, a translucent ink is not laid down
        // twice.
        for (size_t i = 0; i + 4 <= v.size(); i += 4) {
          r += 'M';
          N(r, v[i]);
          r += ' ';
          N(r, v[i + 1]);
          r += 'L';
          N(r, v[i + 2]);
          r += ' ';
          N(r, v[i + 3]);
        }
        r += "\"/>\n";
        break;
      }
      case TipoCapa::Poligono: {
        // Fewer than three corners enclose nothing.
        if (v.size() < 6) break;
        r += "<polygon fill=\"" + Rgb(c.Tinta) + "\"" + Opacidad("fill-opacity", c.Tinta) +
             " points=\"";
        for (size_t i = 0; i + 2 <= v.size(); i += 2) {
          if (i) r += ' ';
          N(r, v[i]);
          r += ',';
          N(r, v[i + 1]);
        }
        r += "\"/>\n";
        break;
      }
      case TipoCapa::Texto: {
        r += "<text x=\"";
        // Needs both coordinates present, as Rotulo sets them.
        N(r, v[0]);
        r += "\" y=\"";
        N(r, v[1]);
        r += "\" font-size=\"";
        N(r, c.Grosor);
        r += "\" fill=\"" + Rgb(c.Tinta) + "\"";
        if (c.Ancla == Anclaje::Centro) r += " text-anchor=\"middle\"";
        if (c.Ancla == Anclaje::Fin) r += " text-anchor=\"end\"";
        if (c.Giro != 0) {
          r += " transform=\"rotate(";
          // SVG turns clockwise for positive angles and Giro counts counterclockwise, hence the
          // sign: a Giro of 90 gives rotate(-90 x y).
          N(r, -c.Giro);
          r += ' ';
          N(r, v[0]);
          r += ' ';
          N(r, v[1]);
          r += ")\"";
        }
        r += '>';
        r += Escapa(c.Texto);
        r += "</text>\n";
        break;
      }
      case TipoCapa::Recorte: {
        const std::string id = "recorte" + std::to_string(++recortes);
        r += "<defs><clipPath id=\"" + id + "\"><rect x=\"";
        N(r, v[0]);
        r += "\" y=\"";
        N(r, v[1]);
        r += "\" width=\"";
        N(r, v[2]);
        r += "\" height=\"";
        N(r, v[3]);
        // The group opened here is closed only by a FinRecorte layer, so the two must come in
        // pairs or the document is malformed.
        r += "\"/></clipPath></defs>\n<g clip-path=\"url(#" + id + ")\">\n";
        break;
      }
      case TipoCapa::FinRecorte:
        r += "</g>\n";
        break;
    }
  }
  return r + "</svg>\n";
}

std::vector<float> PlanoDeCapas(const Capas& C, std::string& Textos) {
  size_t n = 0;
  // Nine header numbers plus the coordinates for each layer, so the list is reserved once.
  for (const Capa& c : C.Lista) n += 9 + c.Coordenadas.size();
  std::vector<float> r;
  r.reserve(n);
  Textos.clear();
  for (const Capa& c : C.Lista) {
    // A reader walks the list by these positions: the seventh number says how many coordinates to
    // take before the next layer starts. Changing the order or the count means changing the reader
    // and the 9 above.
    r.insert(r.end(), {static_cast<float>(c.Tipo), static_cast<float>(c.Tinta.R),
                       static_cast<float>(c.Tinta.G), static_cast<float>(c.Tinta.B),
                       static_cast<float>(c.Tinta.A), c.Grosor,
                       static_cast<float>(c.Coordenadas.size()),
                       static_cast<float>(c.Ancla == Anclaje::Inicio  ? 0
                                          : c.Ancla == Anclaje::Centro ? 1
                                                                       : 2),
                       c.Giro});
    r.insert(r.end(), c.Coordenadas.begin(), c.Coordenadas.end());
    // The line break separates one text from the next, so a text containing one would shift all
    // those after it.
    if (c.Tipo == TipoCapa::Texto) Textos += c.Texto + "\n";
  }
  return r;
}
