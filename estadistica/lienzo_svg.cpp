/*
 * Builds an SVG document as text. The constructor writes the heading with its title, description
 * and white background into Cabecera, each drawing call appends its markup to Cuerpo, so later
 * shapes cover earlier ones, and Documento joins both and closes the root element. Coordinates and
 * sizes go through N and free text through Escapa, which keeps the markup well formed. A clip
 * opened by Recorta is a group that FinRecorte has to close before Documento is called. The two
 * free functions at the end estimate a text's width and write decimals with a comma.
 */
#include "lienzo_svg.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace {

// Coordinates to a hundredth of a pixel, without trailing zeros, onto r: a path of
// a hundred thousand needles is written number by number.
void N(std::string& r, double v) {
  // "nan" or "inf" would make the attribute or the path invalid, so such a value is written as 0.
  if (!std::isfinite(v)) v = 0;
  char t[32];
  int n = std::snprintf(t, sizeof t, "%.2f", v);
  while (n > 0 && t[n - 1] == '0') --n;
  // The point stops the loop above from eating a whole number's zeros: 100.00 becomes "100." and
  // then "100", not "1".
  if (n > 0 && t[n - 1] == '.') --n;
  // A small negative such as -0.001 prints as "-0.00" and is stripped to "-0"; it is written as a
  // plain 0.
  if (n == 0 || std::string_view(t, static_cast<size_t>(n)) == "-0") {
    r += '0';
    return;
  }
  r.append(t, static_cast<size_t>(n));
}

std::string N(double v) {
  std::string r;
  N(r, v);
  return r;
}

std::string Rgb(Color c) {
  char t[16];
  std::snprintf(t, sizeof t, "#%02x%02x%02x", c.R, c.G, c.B);
  return t;
}

// Empty for an opaque colour, since SVG's default opacity is 1; otherwise the attribute brings its
// own leading space. Alpha 128 gives 128 / 255 = 0.50, written "0.5".
std::string Opacidad(const char* Atributo, Color c) {
  if (c.A == 255) return {};
  return std::string(" ") + Atributo + "=\"" + N(c.A / 255.0) + "\"";
}

// One pass over the input, so the ampersand of an entity just written is not escaped again. UTF-8
// bytes pass through unchanged.
std::string Escapa(const std::string& t) {
  std::string r;
  for (char c : t) {
    switch (c) {
      case '&':
        r += "&amp;";
        break;
      case '<':
        r += "&lt;";
        break;
      case '>':
        r += "&gt;";
        break;
      case '"':
        r += "&quot;";
        break;
      default:
        r += c;
    }
  }
  return r;
}

std::string Puntos(const std::vector<PuntoDibujo>& p) {
  std::string r;
  for (const PuntoDibujo& q : p) {
    if (!r.empty()) r += ' ';
    r += N(q.X) + "," + N(q.Y);
  }
  return r;
}

}  // namespace

LienzoSvg::LienzoSvg(int Ancho, int Alto, const std::string& Titulo,
                     const std::string& Descripcion) {
  const std::string w = std::to_string(Ancho), h = std::to_string(Alto);
  Cabecera = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
             "\" viewBox=\"0 0 " + w + " " + h +
             "\" font-family=\"DejaVu Sans, Verdana, sans-serif\" font-size=\"14\">\n<title>" +
             Escapa(Titulo) + "</title>\n<desc>" + Escapa(Descripcion) + "</desc>\n<rect width=\"" +
             w + "\" height=\"" + h + "\" fill=\"#ffffff\"/>\n";
}

// Dashes scale with the stroke, four widths drawn and two left blank: a Grosor of 1.5 gives "6,3".
void LienzoSvg::Linea(PuntoDibujo a, PuntoDibujo b, Color c, double g, bool Nitida, bool Rayas) {
  Cuerpo += "<line x1=\"" + N(a.X) + "\" y1=\"" + N(a.Y) + "\" x2=\"" + N(b.X) + "\" y2=\"" +
            N(b.Y) + "\" stroke=\"" + Rgb(c) + "\"" + Opacidad("stroke-opacity", c) +
            " stroke-width=\"" + N(g) + "\"" + (Nitida ? " shape-rendering=\"crispEdges\"" : "") +
            (Rayas ? " stroke-dasharray=\"" + N(4 * g) + "," + N(2 * g) + "\"" : "") + "/>\n";
}

void LienzoSvg::Rectangulo(double x, double y, double w, double h, Color c) {
  Cuerpo += "<rect x=\"" + N(x) + "\" y=\"" + N(y) + "\" width=\"" + N(w) + "\" height=\"" + N(h) +
            "\" fill=\"" + Rgb(c) + "\"" + Opacidad("fill-opacity", c) +
            " shape-rendering=\"crispEdges\"/>\n";
}

// Relleno's alpha only chooses between a fill and none.
void LienzoSvg::Marco(double x, double y, double w, double h, Color Trazo, Color Relleno) {
  // Qt's one-pixel outline covers the pixels right and below its path: half a pixel in.
  Cuerpo += "<rect x=\"" + N(x + 0.5) + "\" y=\"" + N(y + 0.5) + "\" width=\"" + N(w) +
            "\" height=\"" + N(h) + "\" fill=\"" + (Relleno.A ? Rgb(Relleno) : "none") +
            "\" stroke=\"" + Rgb(Trazo) +
            "\" stroke-width=\"1\" shape-rendering=\"crispEdges\"/>\n";
}

// SVG fills a polyline by default, hence the explicit fill="none".
void LienzoSvg::Polilinea(const std::vector<PuntoDibujo>& p, Color c, double g) {
  if (p.empty()) return;
  Cuerpo += "<polyline points=\"" + Puntos(p) + "\" fill=\"none\" stroke=\"" + Rgb(c) + "\"" +
            Opacidad("stroke-opacity", c) + " stroke-width=\"" + N(g) +
            "\" stroke-linejoin=\"round\"/>\n";
}

void LienzoSvg::Poligono(const std::vector<PuntoDibujo>& p, Color c) {
  if (p.empty()) return;
  Cuerpo += "<polygon points=\"" + Puntos(p) + "\" fill=\"" + Rgb(c) + "\"" +
            Opacidad("fill-opacity", c) + "/>\n";
}

void LienzoSvg::Circulo(PuntoDibujo c, double r, Color Relleno) {
  Cuerpo += "<circle cx=\"" + N(c.X) + "\" cy=\"" + N(c.Y) + "\" r=\"" + N(r) + "\" fill=\"" +
            Rgb(Relleno) + "\"/>\n";
}

void LienzoSvg::Segmentos(std::span<const PuntoDibujo> p, Color c, double g) {
  if (p.size() < 2) return;
  Cuerpo += "<path fill=\"none\" stroke=\"" + Rgb(c) + "\"" + Opacidad("stroke-opacity", c) +
            " stroke-width=\"" + N(g) + "\" d=\"";
  // Points are taken in pairs, and an odd one at the end is left out: five points give two
  // segments.
  for (size_t i = 0; i + 2 <= p.size(); i += 2) {
    Cuerpo += 'M';
    N(Cuerpo, p[i].X);
    Cuerpo += ' ';
    N(Cuerpo, p[i].Y);
    Cuerpo += 'L';
    N(Cuerpo, p[i + 1].X);
    Cuerpo += ' ';
    N(Cuerpo, p[i + 1].Y);
  }
  Cuerpo += "\"/>\n";
}

void LienzoSvg::Cuadros(std::span<const PuntoDibujo> p, double Lado, Color c) {
  if (p.empty()) return;
  Cuerpo += "<path fill=\"" + Rgb(c) + "\"" + Opacidad("fill-opacity", c) +
            " shape-rendering=\"crispEdges\" d=\"";
  for (const PuntoDibujo& q : p) {
    Cuerpo += 'M';
    // From the top left corner the sides are relative moves: a centre at 10, 10 with Lado 4 gives
    // "M8 8h4v4h-4z".
    N(Cuerpo, q.X - Lado / 2);
    Cuerpo += ' ';
    N(Cuerpo, q.Y - Lado / 2);
    Cuerpo += 'h';
    N(Cuerpo, Lado);
    Cuerpo += 'v';
    N(Cuerpo, Lado);
    Cuerpo += 'h';
    N(Cuerpo, -Lado);
    Cuerpo += 'z';
  }
  Cuerpo += "\"/>\n";
}

void LienzoSvg::Texto(double x, double y, const std::string& t, double Pixeles, Anclaje a,
                      double Giro, Color Tono) {
  Cuerpo += "<text x=\"" + N(x) + "\" y=\"" + N(y) + "\"";
  // Black is the document's own.
  if (Tono.R || Tono.G || Tono.B)
    Cuerpo += " fill=\"" + Rgb(Tono) + "\"" + Opacidad("fill-opacity", Tono);
  // 14 is the font-size that the constructor sets on the root element, so the two must change
  // together.
  if (Pixeles != 14) Cuerpo += " font-size=\"" + N(Pixeles) + "\"";
  if (a == Anclaje::Centro) Cuerpo += " text-anchor=\"middle\"";
  if (a == Anclaje::Fin) Cuerpo += " text-anchor=\"end\"";
  // SVG's positive angles turn clockwise, because Y grows downwards. The sign is changed so that a
  // positive Giro turns the text anticlockwise about its own anchor point: 90 makes it read
  // upwards.
  if (Giro != 0) Cuerpo += " transform=\"rotate(" + N(-Giro) + " " + N(x) + " " + N(y) + ")\"";
  // Appended piece by piece: GCC 12 reports a false -Wrestrict for "..." + string at -O3.
  Cuerpo += '>';
  Cuerpo += Escapa(t);
  Cuerpo += "</text>\n";
}

// The counter goes up before use, giving recorte1, recorte2 and so on, so each group refers to its
// own clip. The group stays open: a second call before FinRecorte nests inside it and is cut to
// both rectangles.
void LienzoSvg::Recorta(double x, double y, double w, double h) {
  const std::string id = "recorte" + std::to_string(++Recortes);
  // In defs, so that a renderer without clipping leaves the shape undrawn.
  Cuerpo += "<defs><clipPath id=\"" + id + "\"><rect x=\"" + N(x) + "\" y=\"" + N(y) +
            "\" width=\"" + N(w) + "\" height=\"" + N(h) +
            "\"/></clipPath></defs>\n<g clip-path=\"url(#" + id + ")\">\n";
}

// Closes the innermost open group, with no check that there is one: calls must pair with Recorta.
void LienzoSvg::FinRecorte() {
  Cuerpo += "</g>\n";
}

double LienzoSvg::AnchoDe(const std::string& t, double Pixeles) const {
  return AnchoTexto(t, Pixeles);
}

// Changes nothing, so more shapes can be added afterwards and the document asked for again.
std::string LienzoSvg::Documento() const {
  return Cabecera + Cuerpo + "</svg>\n";
}

double AnchoTexto(const std::string& t, double Pixeles) {
  // DejaVu Sans's advances in ems, by kind of character; a character of several
  // bytes counts once.
  double em = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    const unsigned char c = t[i];
    // Bytes of the form 10xxxxxx continue a UTF-8 character, whose first byte has already been
    // counted: "ñ" adds 0.62 once.
    if ((c & 0xC0) == 0x80) continue;
    if (c == ' ' || c == '.' || c == ',' || c == ':' || c == ';' || c == '|' || c == '(' ||
        c == ')')
      em += 0.36;
    else if (c >= '0' && c <= '9')
      em += 0.64;
    else if (c == 'i' || c == 'l' || c == 'j')
      em += 0.28;
    else if (c == 'm' || c == 'w')
      em += 0.95;
    else if (c == 'f' || c == 't' || c == 'r')
      em += 0.42;
    else if (c >= 'A' && c <= 'Z')
      em += 0.72;
    else
      em += 0.62;
  }
  // "Pi 3" adds 0.72 + 0.28 + 0.36 + 0.64 = 2 ems, 28 pixels at size 14.
  return em * Pixeles;
}

std::string TextoDecimal(double x, int Decimales) {
  char t[64];
  std::snprintf(t, sizeof t, "%.*f", Decimales, x);
  std::string r = t;
  for (char& c : r)
    if (c == '.') c = ',';
  // Drops the sign of a value that rounded to zero: -0.004 with two decimals prints "-0,00" and
  // becomes "0,00", while "-0,05" has another digit and keeps it.
  if (r.rfind("-0", 0) == 0 && r.find_first_not_of("-0,") == std::string::npos) r.erase(0, 1);
  return r;
}
