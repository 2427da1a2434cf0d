#!/usr/bin/env python3
"""How the README's commands are read out of its code blocks."""
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import ordenes  # noqa: E402


class Extraccion(unittest.TestCase):
    def test_casos(self):
        casos = [
            ("a block of commands, comments dropped",
             "Text:\n\n    tools/run     # opens it\n    tools/test\n\nMore.\n",
             [("tools/run", None), ("tools/test", None)]),
            ("a session: each command with what it prints, blank lines inside kept",
             "\n    $ lanzil-lote 10\n    uno\n\n    dos\n    $ lanzil-lote 20\n",
             [("lanzil-lote 10", "uno\n\ndos"), ("lanzil-lote 20", "")]),
            ("a fenced block, and a block at the very end of the file",
             "```\ntools/run\n```\ntext\n\n    tools/paquete",
             [("tools/run", None), ("tools/paquete", None)]),
            ("an indented line that continues a paragraph or a list item is no block",
             "- item\n    still the item\ntext\n    still text\n", []),
            ("a # inside a word is not a comment",
             "\n    sudo apt install ./build/paquete/lanzil_*.deb\n",
             [("sudo apt install ./build/paquete/lanzil_*.deb", None)]),
        ]
        for nombre, texto, esperado in casos:
            with self.subTest(nombre):
                self.assertEqual(list(ordenes.ordenes(texto)), esperado)


if __name__ == "__main__":
    unittest.main()
