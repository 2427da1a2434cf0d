#!/usr/bin/env python3
"""The README's commands, run as written in a fresh copy of the tree.

Every line of the README's code blocks is a command: a block of commands (each
perhaps with a trailing "# comment"), or a terminal session, "$ command"
followed by what it prints. The commands run in order, in a copy of the files
that the repository holds (what a fresh clone has, without build/), each
through the check that fits it below; a command that no check knows fails the
test, so a new command in the README comes with its check.

    ordenes.py RAIZ [--solo-extrae]
"""
import os
import pathlib
import re
import select
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import urllib.request

AQUI = pathlib.Path(__file__).resolve().parent


def bloques(texto):
    """The README's code blocks, each a list of lines without their indent."""
    actual, dentro_valla, previa_en_blanco = None, False, True
    for linea in texto.splitlines():
        if re.match(r"^ {0,3}(```|~~~)", linea):
            if dentro_valla:
                yield actual
                actual, dentro_valla = None, False
            else:
                actual, dentro_valla = [], True
            continue
        if dentro_valla:
            actual.append(linea)
            continue
        if linea.startswith("    ") and (previa_en_blanco or actual is not None):
            if actual is None:
                actual = []
            actual.append(linea[4:])
        elif actual is not None and not linea.strip():
            actual.append("")
        elif actual is not None:
            yield actual
            actual = None
        previa_en_blanco = not linea.strip()
    if actual is not None:
        yield actual


def ordenes(texto):
    """(command, expected output or None) in the README's order."""
    for bloque in bloques(texto):
        while bloque and not bloque[-1].strip():
            bloque.pop()
        if any(l.startswith("$ ") for l in bloque):
            orden, salida = None, []
            for linea in bloque:
                if linea.startswith("$ "):
                    if orden is not None:
                        yield orden, "\n".join(salida)
                    orden, salida = linea[2:].strip(), []
                elif orden is not None:
                    salida.append(linea)
            if orden is not None:
                yield orden, "\n".join(salida)
        else:
            for linea in bloque:
                orden = re.sub(r"\s+#.*$", "", linea).strip()
                if orden:
                    yield orden, None


class Copia:
    """A copy of the tree as a fresh clone has it, and what the commands left."""

    def __init__(self, raiz, dir_tmp):
        self.raiz = pathlib.Path(raiz).resolve()
        self.dir = pathlib.Path(dir_tmp) / "lanzil"
        salida = subprocess.run(
            ["git", "-C", str(self.raiz), "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
            check=True, capture_output=True).stdout
        for ruta in salida.decode().split("\0"):
            origen = self.raiz / ruta
            if not ruta or not origen.exists() or origen.is_dir():
                continue
            destino = self.dir / ruta
            destino.parent.mkdir(parents=True, exist_ok=True)
            shutil.copy2(origen, destino, follow_symlinks=False)
        self.trabajo = pathlib.Path(dir_tmp) / "trabajo"
        self.trabajo.mkdir()
        self.instalado = None  # the unpacked package, once there is one

    def ejecuta(self, orden, donde=None, entorno=None, plazo=3600):
        print(f"$ {orden}", flush=True)
        return subprocess.run(["bash", "-c", orden], cwd=donde or self.dir, env=entorno,
                              capture_output=True, text=True, timeout=plazo)


def falla(motivo, resultado=None):
    if resultado is not None:
        sys.stderr.write(resultado.stdout[-4000:] + resultado.stderr[-4000:])
    raise SystemExit(f"FALLO: {motivo}")


def herramienta(copia, orden):
    """A tool of the tree: there, executable, and a bash script that parses."""
    nombre = shlex.split(orden)[0]
    ruta = copia.dir / nombre
    if not ruta.is_file() or not os.access(ruta, os.X_OK):
        falla(f"{nombre} no está en una copia nueva, o no es ejecutable")
    r = subprocess.run(["bash", "-n", str(ruta)], capture_output=True, text=True)
    if r.returncode:
        falla(f"bash -n {nombre}", r)


def tools_test(copia, orden, salida):
    # The command that runs this very check: run here only as far as it can be
    # without running itself again.
    herramienta(copia, orden)


def tools_run(copia, orden, salida):
    herramienta(copia, orden)
    r = copia.ejecuta(f"bash {shlex.quote(str(AQUI / 'ventana.sh'))} {shlex.quote(orden)}")
    if r.returncode:
        falla(f"{orden}: no abre la ventana Lanzil o no cierra bien", r)


def tools_paquete(copia, orden, salida):
    herramienta(copia, orden)
    r = copia.ejecuta(orden)
    if r.returncode:
        falla(f"{orden} falla (código {r.returncode})", r)


def tools_web(copia, orden, salida):
    """Builds the browser edition and serves it: the address it prints must be
    on 127.0.0.1 and give the page "Lanzil"; the server is then stopped."""
    herramienta(copia, orden)
    print(f"$ {orden}", flush=True)
    servidor = subprocess.Popen(["bash", "-c", orden], cwd=copia.dir, stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True, start_new_session=True)
    try:
        direccion, limite = "", time.monotonic() + 3600
        while not direccion and time.monotonic() < limite and servidor.poll() is None:
            if select.select([servidor.stdout], [], [], 1)[0]:
                direccion = servidor.stdout.readline().strip()
        if not re.fullmatch(r"http://127\.0\.0\.1:\d+/", direccion):
            servidor.kill()
            falla(f"{orden} no da una dirección en 127.0.0.1 (dice '{direccion}'): "
                  + servidor.stderr.read()[-4000:])
        with urllib.request.urlopen(direccion, timeout=30) as respuesta:
            pagina = respuesta.read().decode("utf-8", "replace")
        if "<title>Lanzil" not in pagina:
            falla(f"{direccion} no sirve la página de Lanzil")
        print(f"  {direccion} sirve la página de Lanzil")
    finally:
        if servidor.poll() is None:
            os.killpg(servidor.pid, signal.SIGTERM)
        servidor.wait(timeout=30)


def apt_install(copia, orden, salida):
    # The package is unpacked where the test can use it, never installed on the
    # machine that runs the tests.
    patron = shlex.split(orden)[-1]
    if not patron.startswith("./"):
        falla(f"{orden}: apt instala un fichero sólo con ./ delante")
    paquetes = sorted(copia.dir.glob(patron[2:]))
    if len(paquetes) != 1:
        falla(f"{orden}: {patron} da {len(paquetes)} paquetes en la copia, no uno")
    nombre = subprocess.run(["dpkg-deb", "--field", str(paquetes[0]), "Package"],
                            capture_output=True, text=True, check=True).stdout.strip()
    if nombre != "lanzil":
        falla(f"{paquetes[0].name} es el paquete '{nombre}'")
    copia.instalado = copia.dir.parent / "raiz"
    subprocess.run(["dpkg-deb", "-x", str(paquetes[0]), str(copia.instalado)], check=True)
    print(f"  {paquetes[0].name} desempaquetado en {copia.instalado}")


def lanzil_lote(copia, orden, salida):
    if copia.instalado is None:
        falla(f"{orden}: el README no ha dicho aún cómo instalar lanzil-lote")
    entorno = dict(os.environ, PATH=f"{copia.instalado}/usr/bin:{os.environ['PATH']}")
    entorno.pop("LANZIL_SIN_VECTORES", None)
    r = copia.ejecuta(orden, donde=copia.trabajo, entorno=entorno, plazo=600)
    if r.returncode:
        falla(f"{orden}: código {r.returncode}", r)
    if salida is not None and r.stdout.rstrip("\n") != salida:
        sys.stderr.write(f"dice:\n{r.stdout}\nel README dice:\n{salida}\n")
        falla(f"{orden}: no escribe lo que el README muestra")
    palabras = shlex.split(orden)
    for i, palabra in enumerate(palabras[:-1]):
        if palabra == "--curva":
            dibujo = copia.trabajo / palabras[i + 1]
            if not dibujo.is_file() or dibujo.stat().st_size == 0:
                falla(f"{orden}: no deja el dibujo {palabras[i + 1]}")


def cmake_configura(copia, orden, salida):
    r = copia.ejecuta(orden, plazo=900)
    if r.returncode:
        falla(f"{orden}: no configura", r)


def cmake_construye(copia, orden, salida):
    # The build line as written, held to the experiment's library: the whole
    # build is tools/run's and tools/paquete's here already.
    r = copia.ejecuta(orden + " --target lanzil_experiment", plazo=1800)
    if r.returncode:
        falla(f"{orden}: no construye", r)


def ctest_prueba(copia, orden, salida):
    # The test line's folder and options, listing the tests without running them.
    r = copia.ejecuta(orden + " -N", plazo=300)
    if r.returncode:
        falla(f"{orden}: no es una carpeta de pruebas", r)


COMPROBACIONES = [
    (r"cmake -S \. -B \S+( -D\S+)*", cmake_configura),
    (r"cmake --build \S+( --parallel \d+)?", cmake_construye),
    (r"ctest --test-dir \S+( \S+)*", ctest_prueba),
    (r"tools/test", tools_test),
    (r"tools/run", tools_run),
    (r"tools/paquete", tools_paquete),
    (r"tools/web", tools_web),
    (r"sudo apt install \./\S+", apt_install),
    (r"lanzil-lote\b.*", lanzil_lote),
]


def main():
    raiz = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    lista = list(ordenes((raiz / "README.md").read_text(encoding="utf-8")))
    if "--solo-extrae" in sys.argv:
        for orden, salida in lista:
            print(orden if salida is None else f"$ {orden}\n{salida}")
        return 0
    if not lista:
        falla("el README no tiene órdenes")
    sin_comprobar = [o for o, _ in lista if not any(re.fullmatch(p, o) for p, _ in COMPROBACIONES)]
    if sin_comprobar:
        falla("órdenes del README sin comprobación: " + "; ".join(sin_comprobar))
    if subprocess.run(["git", "-C", str(raiz), "rev-parse"], capture_output=True).returncode:
        print("no es un árbol de git: no se sabe qué tendría una copia nueva; se omite")
        return 77
    # The copy lies under the tree's build/, and its builds share the tree's
    # compiler cache (tools/cache): the objects that the tree's own builds made
    # with the same flags are not compiled again. Git does not look above the
    # copy, which is not a clone.
    (raiz / "build").mkdir(exist_ok=True)
    os.environ.setdefault("CCACHE_DIR", str(raiz / "build" / "ccache"))
    os.environ.setdefault("CCACHE_BASEDIR", str(raiz))
    with tempfile.TemporaryDirectory(prefix="lanzil-readme.", dir=raiz / "build") as tmp:
        os.environ["GIT_CEILING_DIRECTORIES"] = tmp
        copia = Copia(raiz, tmp)
        for orden, salida in lista:
            for patron, comprueba in COMPROBACIONES:
                if re.fullmatch(patron, orden):
                    comprueba(copia, orden, salida)
                    break
    print(f"órdenes del README: bien, las {len(lista)}, en una copia nueva")
    return 0


if __name__ == "__main__":
    sys.exit(main())
