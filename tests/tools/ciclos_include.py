#!/usr/bin/env python3
# tools/ciclos-include over small planted trees: a circle of three modules is
# found and named in order, the same tree with one include taken out passes, and
# an include that resolves by its name from another folder counts as well.
import os
import subprocess
import sys
import tempfile

herramienta = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'tools',
                           'ciclos-include')
fallos = []


def corre(arbol):
    with tempfile.TemporaryDirectory() as raiz:
        for nombre, texto in arbol.items():
            os.makedirs(os.path.dirname(os.path.join(raiz, nombre)), exist_ok=True)
            with open(os.path.join(raiz, nombre), 'w') as f:
                f.write(texto)
        r = subprocess.run([sys.executable, herramienta, raiz], capture_output=True, text=True)
        return r.returncode, r.stdout


def espera(nombre, arbol, codigo, salida):
    obtenido = corre(arbol)
    if obtenido != (codigo, salida):
        fallos.append(f'{nombre}: {obtenido!r}, no {(codigo, salida)!r}')


# a.h -> b.h, b.cpp -> c.h, c.cpp -> a.h: each pair runs one way, the three close
# a circle only through the modules' .cpp files.
tres = {
    'p/a.h': '#pragma once\n#include "b.h"\n',
    'p/b.h': '#pragma once\n',
    'p/b.cpp': '#include "b.h"\n#include "c.h"\n',
    'p/c.h': '#pragma once\n#include <vector>\n',
    'p/c.cpp': '#include "c.h"\n#include "a.h"\n',
}
espera('tres', tres, 1, 'p/a -> p/b -> p/c -> p/a\n')
espera('tres sin la vuelta', {**tres, 'p/c.cpp': '#include "c.h"\n'}, 0, '')
# The same circle across folders, c.cpp naming a.h by its bare name.
carpetas = {**tres, 'p/c.h': '', 'p/c.cpp': '', 'q/c.h': '', 'q/c.cpp': '#include "a.h"\n',
            'p/b.cpp': '#include "../q/c.h"\n'}
espera('entre carpetas', carpetas, 1, 'p/a -> p/b -> q/c -> p/a\n')
# A bare name that the tree holds twice resolves to neither.
espera('nombre doble', {**carpetas, 'r/a.h': ''}, 0, '')

for f in fallos:
    print(f)
sys.exit(1 if fallos else 0)
