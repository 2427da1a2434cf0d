#!/usr/bin/env python3
"""Draws the program's pictures as XPM files: the five speed-button glyphs, the
pi sign of the batch page and the program icon. The XPM files are the sources
that the program compiles in; run this script again only to change them."""
import os

AQUI = os.path.dirname(os.path.abspath(__file__))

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
    with open(os.path.join(AQUI, nombre), 'w') as s:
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


def pi_grande(ancho, alto, x0, y0, escala, fondo, tinta):
    """A pi sign on a 32 x 32 design grid, scaled by escala, at (x0, y0)."""
    m = lienzo(ancho, alto, fondo)
    trazos = [
        (3, 6, 29, 10),   # top bar
        (1, 8, 4, 11),    # its left hook, dropping a little
        (9, 10, 13, 29),  # left leg
        (20, 10, 24, 26),  # right leg
        (24, 24, 28, 27),  # right leg's foot, curling out
        (7, 27, 11, 30),  # left leg's foot, curling in
    ]
    for (a, b, c, d) in trazos:
        rellena(m, x0 + a * escala, y0 + b * escala, x0 + (c + 1) * escala - 1,
                y0 + (d + 1) * escala - 1, tinta)
    return [''.join(f) for f in m]


escribe('tirar.xpm', glifo(triangulo))
escribe('poner_a_0.xpm', glifo(cuadrado))
escribe('parar.xpm', glifo(barras))
escribe('pi.xpm', pi_grande(189, 184, 14, 4, 5, 's', 'k'))
escribe('icono.xpm', pi_grande(32, 32, 0, 0, 1, ' ', 'b'))
