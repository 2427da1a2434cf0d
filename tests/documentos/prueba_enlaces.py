#!/usr/bin/env python3
"""The link checker on a small tree of its own: which links it takes as good,
which it reports, and GitHub's anchors for headings."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import enlaces  # noqa: E402

PAGINA = """\
# Título de la página

## The road of one throw
## `lanzil-lote` options
## Tirar de una en una
## Repetido
## Repetido
## π and 1/√N: the law

Text with [a good link](docs/otra.md#segunda-parte) and [a folder](tools/).
<a name="propia"></a>

    [inside an indented block](nada.md) is code, not a link

```
[inside a fence](nada.md#tampoco)
```
"""

OTRA = """\
# Otra
## Segunda parte
"""


class Enlaces(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.raiz = pathlib.Path(self.dir.name)
        (self.raiz / "docs").mkdir()
        (self.raiz / "tools").mkdir()
        (self.raiz / "tools" / "run").write_text("")
        (self.raiz / "forms").mkdir()
        (self.raiz / "forms" / "vigia.h").write_text("")
        (self.raiz / "docs" / "otra.md").write_text(OTRA)
        (self.raiz / "docs" / "foto.png").write_bytes(b"")

    def tearDown(self):
        self.dir.cleanup()

    def fallos(self, extra):
        (self.raiz / "README.md").write_text(PAGINA + extra)
        return enlaces.comprueba(self.raiz)[1]

    def test_anclas_como_las_de_github(self):
        anclas = enlaces.anclas_de(PAGINA)
        for esperada in ["título-de-la-página", "the-road-of-one-throw", "lanzil-lote-options",
                         "tirar-de-una-en-una", "repetido", "repetido-1", "π-and-1n-the-law", "propia"]:
            self.assertIn(esperada, anclas)

    def test_buenos(self):
        casos = [
            "[same page](#the-road-of-one-throw)",
            "[duplicate heading](#repetido-1)",
            "[html anchor](#propia)",
            "![a picture](docs/foto.png)",
            "[from docs, up](docs/otra.md)",
            "[web](https://www.example.org/morvasta) and <https://example.com> and [mail](mailto:a@example.com)",
            "`tools/run` and `forms/vigia.h` and `forms/*.h` and `tools/`",
            "`build/test/bench/sine_sweep` and `bin/` and `lanzil_<version>_<arch>.deb` and `tools/run --x y`",
            "[ref]: docs/otra.md#otra",
        ]
        for caso in casos:
            with self.subTest(caso=caso):
                self.assertEqual(self.fallos(caso + "\n"), [])

    def test_malos(self):
        casos = [
            ("[missing file](docs/nada.md)", "no lleva a nada"),
            ("[missing heading](docs/otra.md#tercera)", "no tiene el título #tercera"),
            ("[missing here](#nada)", "no tiene el título #nada"),
            ("![missing picture](docs/capturas/nada.png)", "no lleva a nada"),
            ("[above the root](../fuera.md)", "no lleva a nada"),
            ("[anchor in a picture](docs/foto.png#x)", "no es Markdown"),
            ("`forms/quitado.h` is gone", "no está en el árbol"),
            ("`tools/*.sh` matches nothing", "no casa con nada"),
            ("[ref]: docs/nada.md", "no lleva a nada"),
            ('<img src="docs/nada.png">', "no lleva a nada"),
        ]
        for caso, motivo in casos:
            with self.subTest(caso=caso):
                fallos = self.fallos(caso + "\n")
                self.assertEqual(len(fallos), 1, fallos)
                self.assertIn(motivo, fallos[0])
                self.assertTrue(fallos[0].startswith("README.md:"), fallos[0])

    def test_pagina_de_docs_relativa_a_su_carpeta(self):
        (self.raiz / "docs" / "otra.md").write_text(OTRA + "[back](../README.md#repetido) [wrong](README.md)\n")
        fallos = self.fallos("")
        self.assertEqual(len(fallos), 1, fallos)
        self.assertIn("docs/otra.md:3: el enlace README.md", fallos[0])


if __name__ == "__main__":
    unittest.main()
