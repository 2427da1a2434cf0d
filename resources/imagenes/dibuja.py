#!/usr/bin/env python3
"""Draws the program's pictures as XPM files: the five speed-button glyphs, the
pi sign of the batch page and the program icon; and, from the same pi, the
desktop icons of the hicolor theme (PNG at every size and a scalable SVG). The
files written are the sources that the build takes; run this script again only
to change them.

    dibuja.py [CARPETA]   writes into CARPETA/imagenes and CARPETA/iconos
                          (by default the resources folder above this script)
"""
import os
import struct
import sys
import zlib

AQUI = os.path.dirname(os.path.abspath(__file__))
RAIZ = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(AQUI)
IMAGENES = os.path.join(RAIZ, 'imagenes')
ICONOS = os.path.join(RAIZ, 'iconos', 'hicolor')
ID = 'org.example.Lanzil'
TAMANOS = (16, 22, 24, 32, 48, 64, 128, 256)
AZUL = (0, 0, 255)

COLORES = {
    'o': '#808000',  # olive: the glyphs' transparent colour (bottom-left pixel)
    'a': '#00FFFF',  # aqua
    'k': '#000000',
    'w': '#FFFFFF',
    'g': '#808080',
    's': '#C0C0C0',  # silver
    'b': '#0000FF',
    ' ': 'None',
}


def escribe(nombre, filas):
    usados = sorted({c for f in filas for c in f})
    alto, ancho = len(filas), len(filas[0])
    lineas = ['/* XPM */', f'static const char* {nombre.replace(".", "_")}[] = {{',
              f'"{ancho} {alto} {len(usados)} 1",']
    lineas += [f'"{c} c {COLORES[c]}",' for c in usados]
    lineas += [f'"{f}",' for f in filas]
    lineas[-1] = lineas[-1].rstrip(',')
    lineas.append('};')
    os.makedirs(IMAGENES, exist_ok=True)
    with open(os.path.join(IMAGENES, nombre), 'w') as s:
        s.write('\n'.join(lineas) + '\n')


def lienzo(ancho, alto, fondo):
    return [[fondo] * ancho for _ in range(alto)]


def marco(m, x0, y0, x1, y1, c):
    for x in range(x0, x1 + 1):
        m[y0][x] = m[y1][x] = c
    for y in range(y0, y1 + 1):
        m[y][x0] = m[y][x1] = c


def rellena(m, x0, y0, x1, y1, c):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            m[y][x] = c


def triangulo(m, dx, dy, c):
    # Pointing right: columns 6..10, rows 4..11 of the field.
    for i in range(5):
        rellena(m, 6 + i + dx, 4 + i + dy, 6 + i + dx, 11 - i + dy, c)


def cuadrado(m, dx, dy, c):
    rellena(m, 5 + dx, 5 + dy, 10 + dx, 10 + dy, c)


def barras(m, dx, dy, c):
    rellena(m, 5 + dx, 5 + dy, 6 + dx, 10 + dy, c)
    rellena(m, 9 + dx, 5 + dy, 10 + dx, 10 + dy, c)


def glifo(simbolo):
    m = lienzo(32, 16, 'o')
    # Normal image, left half.
    marco(m, 0, 0, 15, 15, 'o')
    marco(m, 1, 1, 14, 14, 'a')
    marco(m, 2, 2, 13, 13, 'k')
    marco(m, 3, 3, 12, 12, 'g')
    for i in range(3, 12):  # bevel: light on top and left
        m[3][i] = m[i][3] = 'w'
    simbolo(m, 0, 0, 'k')
    # Disabled image, right half: grey square and symbol with a white shadow.
    d = lienzo(16, 16, 'o')
    marco(d, 2, 2, 13, 13, 'g')
    marco(d, 3, 3, 14, 14, 'w')
    marco(d, 2, 2, 13, 13, 'g')
    simbolo(d, 1, 1, 'w')
    simbolo(d, 0, 0, 'g')
    for y in range(16):
        for x in range(16):
            m[y][16 + x] = d[y][x]
    m[15][0] = 'o'
    return [''.join(f) for f in m]


# The pi sign on a 32 x 32 design grid: cells (x0, y0) to (x1, y1), both ends
# included. Every picture of it, at any size, is drawn from these strokes.
TRAZOS = [
    (3, 6, 29, 10),   # top bar
    (1, 8, 4, 11),    # its left hook, dropping a little
    (9, 10, 13, 29),  # left leg
    (20, 10, 24, 26),  # right leg
    (24, 24, 28, 27),  # right leg's foot, curling out
    (7, 27, 11, 30),  # left leg's foot, curling in
]


def pi_grande(ancho, alto, x0, y0, escala, fondo, tinta):
    """The pi sign scaled by a whole factor escala, at (x0, y0)."""
    m = lienzo(ancho, alto, fondo)
    for (a, b, c, d) in TRAZOS:
        rellena(m, x0 + a * escala, y0 + b * escala, x0 + (c + 1) * escala - 1,
                y0 + (d + 1) * escala - 1, tinta)
    return [''.join(f) for f in m]


def celdas_pi():
    """The design grid's cells that the pi covers (the strokes overlap)."""
    return {(x, y) for (a, b, c, d) in TRAZOS
            for y in range(b, d + 1) for x in range(a, c + 1)}


def cobertura(lado):
    """How much of each pixel of a lado x lado icon the pi covers, 0 to 1, by
    exact area: at 32 and its multiples every pixel is wholly in or out, so the
    icon matches the program's own; at other sizes the edges are shaded."""
    celdas = celdas_pi()
    paso = 32 / lado  # design units per pixel
    m = [[0.0] * lado for _ in range(lado)]
    for (cx, cy) in celdas:
        # The pixels that this cell touches, and how much of each.
        for py in range(int(cy / paso), min(lado, int((cy + 1) / paso) + 1)):
            dy = min(cy + 1, (py + 1) * paso) - max(cy, py * paso)
            if dy <= 0:
                continue
            for px in range(int(cx / paso), min(lado, int((cx + 1) / paso) + 1)):
                dx = min(cx + 1, (px + 1) * paso) - max(cx, px * paso)
                if dx > 0:
                    m[py][px] += dx * dy / (paso * paso)
    return m


def escribe_png(ruta, lado):
    """A blue pi on a transparent ground, 8-bit RGBA, with no time stamp or
    other chunk that would change between runs."""
    filas = b''
    for fila in cobertura(lado):
        filas += b'\0' + b''.join(
            bytes(AZUL + (min(255, round(255 * c)),)) for c in fila)

    def trozo(tipo, datos):
        return (struct.pack('>I', len(datos)) + tipo + datos +
                struct.pack('>I', zlib.crc32(tipo + datos)))

    png = (b'\x89PNG\r\n\x1a\n' +
           trozo(b'IHDR', struct.pack('>IIBBBBB', lado, lado, 8, 6, 0, 0, 0)) +
           trozo(b'IDAT', zlib.compress(filas, 9)) + trozo(b'IEND', b''))
    os.makedirs(os.path.dirname(ruta), exist_ok=True)
    with open(ruta, 'wb') as s:
        s.write(png)


def escribe_svg(ruta):
    """The same strokes as one path on the 32-unit grid."""
    trazos = ''.join(f'M{a} {b}h{c + 1 - a}v{d + 1 - b}h{a - c - 1}z'
                     for (a, b, c, d) in TRAZOS)
    os.makedirs(os.path.dirname(ruta), exist_ok=True)
    with open(ruta, 'w') as s:
        s.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" '
                'viewBox="0 0 32 32">\n'
                '  <title>Lanzil</title>\n'
                f'  <path fill="#0000ff" d="{trazos}"/>\n'
                '</svg>\n')


escribe('tirar.xpm', glifo(triangulo))
escribe('poner_a_0.xpm', glifo(cuadrado))
escribe('parar.xpm', glifo(barras))
escribe('pi.xpm', pi_grande(189, 184, 14, 4, 5, 's', 'k'))
escribe('icono.xpm', pi_grande(32, 32, 0, 0, 1, ' ', 'b'))
for lado in TAMANOS:
    escribe_png(os.path.join(ICONOS, f'{lado}x{lado}', 'apps', ID + '.png'), lado)
escribe_svg(os.path.join(ICONOS, 'scalable', 'apps', ID + '.svg'))
