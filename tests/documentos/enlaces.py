#!/usr/bin/env python3
"""Every link of the README and of docs/ leads somewhere in the tree.

A link (or picture) to a relative path must name a file or folder that the
repository holds, and its #fragment a heading of that Markdown file, as GitHub
turns headings into anchors. A path in a code span that starts with one of the
tree's own top folders (`tools/run`, `forms/vigia.h`, `resources/man/*.1.in`)
must be there too, so that a file moved or renamed leaves no stale name in the
documentation. Links to the web and mail addresses are not followed: the tests
never leave this machine.

    enlaces.py RAIZ            # checks README.md and docs/**/*.md of RAIZ
"""
import pathlib
import re
import subprocess
import sys
import unicodedata

EXTERNO = re.compile(r"^[a-zA-Z][a-zA-Z0-9+.-]*:")
# [text](target "title") and ![alt](target); the text may hold one level of brackets.
ENLACE = re.compile(r"!?\[(?:[^\[\]]|\[[^\[\]]*\])*\]\(\s*<?([^)\s>]*)>?(?:\s+\"[^\"]*\")?\s*\)")
DEFINICION = re.compile(r"^ {0,3}\[[^\]]+\]:\s*<?(\S+?)>?(?:\s+.*)?$")
HTML = re.compile(r"<(?:a|img)\s[^>]*?(?:href|src)=\"([^\"]+)\"", re.I)
CODIGO = re.compile(r"(`+)(.+?)\1")
ANCLA_HTML = re.compile(r"<a\s[^>]*?(?:name|id)=\"([^\"]+)\"", re.I)


def ficheros_del_arbol(raiz):
    """The files the repository holds (tracked or about to be), as relative paths."""
    try:
        salida = subprocess.run(
            ["git", "-C", str(raiz), "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
            check=True, capture_output=True).stdout
        rutas = {p for p in salida.decode().split("\0") if p and (raiz / p).exists()}
    except (OSError, subprocess.CalledProcessError):
        rutas = {str(p.relative_to(raiz)) for p in raiz.rglob("*")
                 if p.is_file() and p.relative_to(raiz).parts[0] not in ("build", ".git")}
    carpetas = {str(pathlib.PurePosixPath(p).parents[i]) for p in rutas
                for i in range(len(pathlib.PurePosixPath(p).parents) - 1)}
    return rutas, carpetas


def lineas_de_texto(texto):
    """The lines outside code blocks, with their numbers, code spans kept."""
    dentro_valla = None
    previa_en_blanco = True
    en_bloque = False
    for numero, linea in enumerate(texto.splitlines(), 1):
        valla = re.match(r"^ {0,3}(```+|~~~+)", linea)
        if dentro_valla:
            if valla and valla.group(1)[0] == dentro_valla[0] and len(valla.group(1)) >= len(dentro_valla):
                dentro_valla = None
            continue
        if valla:
            dentro_valla = valla.group(1)
            continue
        # An indented block opens only after a blank line, and goes on over blank lines.
        if linea.startswith("    ") and (previa_en_blanco or en_bloque):
            en_bloque = True
            continue
        if linea.strip():
            en_bloque = False
        previa_en_blanco = not linea.strip()
        yield numero, linea


def ancla(titulo):
    """GitHub's anchor for a heading: lower case, marks and punctuation dropped
    (hyphens and underscores stay), blanks turned into hyphens."""
    titulo = re.sub(r"<[^>]+>", "", titulo)
    titulo = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", titulo)
    letras = []
    for c in titulo.strip().lower():
        clase = unicodedata.category(c)
        if c in "-_" or clase[0] in "LN" or clase == "Mn":
            letras.append(c)
        elif c == " ":
            letras.append("-")
    return "".join(letras)


def anclas_de(texto):
    vistas = {}
    anclas = set()
    for _, linea in lineas_de_texto(texto):
        anclas.update(ANCLA_HTML.findall(linea))
        m = re.match(r"^ {0,3}#{1,6}\s+(.*?)\s*#*\s*$", linea)
        if not m:
            continue
        base = ancla(m.group(1))
        n = vistas.get(base, 0)
        vistas[base] = n + 1
        anclas.add(base if n == 0 else f"{base}-{n}")
    return anclas


def destinos(texto):
    """(line, target, is it a code span) for every link and path-like code span."""
    for numero, linea in lineas_de_texto(texto):
        sin_codigo = CODIGO.sub(lambda m: " " * len(m.group(0)), linea)
        for m in ENLACE.finditer(sin_codigo):
            yield numero, m.group(1), False
        for m in HTML.finditer(sin_codigo):
            yield numero, m.group(1), False
        m = DEFINICION.match(sin_codigo)
        if m:
            yield numero, m.group(1), False
        for m in CODIGO.finditer(linea):
            yield numero, m.group(2).strip(), True


def comprueba(raiz):
    raiz = pathlib.Path(raiz).resolve()
    rutas, carpetas = ficheros_del_arbol(raiz)
    arriba = {pathlib.PurePosixPath(p).parts[0] for p in rutas if "/" in p}
    paginas = sorted(p for p in rutas if p == "README.md" or (p.startswith("docs/") and p.endswith(".md")))
    cache = {}
    fallos = []

    def existe(ruta):
        return ruta in rutas or ruta in carpetas

    for pagina in paginas:
        texto = (raiz / pagina).read_text(encoding="utf-8")
        aqui = pathlib.PurePosixPath(pagina).parent
        for numero, destino, es_codigo in destinos(texto):
            donde = f"{pagina}:{numero}"
            if es_codigo:
                # Only what reads as a path of the tree: a top folder first, no blanks,
                # no placeholders; a trailing slash names a folder.
                ruta = destino.rstrip("/")
                partes = ruta.split("/")
                if (" " in destino or "/" not in destino or partes[0] not in arriba
                        or re.search(r"[<>{}$\[\]]|\.\.\.", destino)):
                    continue
                if "*" in ruta or "?" in ruta:
                    patron = re.compile("^" + re.escape(ruta).replace(r"\*", "[^/]*").replace(r"\?", "[^/]") + "$")
                    if not any(patron.match(p) for p in rutas | carpetas):
                        fallos.append(f"{donde}: `{destino}` no casa con nada del árbol")
                elif not existe(ruta):
                    fallos.append(f"{donde}: `{destino}` no está en el árbol")
                continue
            if not destino or EXTERNO.match(destino) or destino.startswith("//"):
                continue
            ruta, _, fragmento = destino.partition("#")
            if ruta.startswith("/"):
                objetivo = pathlib.PurePosixPath(ruta.lstrip("/"))
            elif ruta:
                objetivo = aqui / ruta
            else:
                objetivo = pathlib.PurePosixPath(pagina)
            # Normalise ../ without touching the file system.
            partes = []
            for parte in objetivo.parts:
                if parte == "..":
                    if not partes:
                        partes = None
                        break
                    partes.pop()
                elif parte != ".":
                    partes.append(parte)
            objetivo = "/".join(partes) if partes is not None else None
            if objetivo is None or not (objetivo == "" or existe(objetivo)):
                fallos.append(f"{donde}: el enlace {destino} no lleva a nada del árbol")
                continue
            if fragmento:
                if not objetivo.endswith(".md") or objetivo not in rutas:
                    fallos.append(f"{donde}: el enlace {destino} pide un título a algo que no es Markdown")
                    continue
                if objetivo not in cache:
                    cache[objetivo] = anclas_de((raiz / objetivo).read_text(encoding="utf-8"))
                if fragmento not in cache[objetivo]:
                    fallos.append(f"{donde}: {objetivo} no tiene el título #{fragmento}")
    return paginas, fallos


def main():
    raiz = sys.argv[1] if len(sys.argv) > 1 else "."
    paginas, fallos = comprueba(raiz)
    for fallo in fallos:
        print("FALLO:", fallo, file=sys.stderr)
    if fallos:
        return 1
    print(f"enlaces: bien en {len(paginas)} páginas ({', '.join(paginas)})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
