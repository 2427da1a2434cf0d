// The pictures downloaded as files, named as the user chooses: the SVG as the core
// wrote it, and a PNG drawn by the browser from that same SVG on a canvas.

// The name without folders, characters that no file system takes, or an ending of
// either format, which the download adds.
export function nombreLimpio(texto) {
  return String(texto)
    .replace(/[\\/:*?"<>|\u0000-\u001f]/g, '')
    .trim()
    .replace(/\.(svg|png)$/i, '')
    .replace(/^\.+/, '');
}

// A file name takes 255 bytes at most, and a browser adds to it while the file
// arrives (Chromium's ".crdownload"); longer names gave no file and no word.
export const BytesNombre = 150;
const utf8 = new TextEncoder();

// The clean name (nombreLimpio) cut to BytesNombre bytes of UTF-8 at a whole
// character; a default where nothing is left.
export function nombreFichero(texto, defecto) {
  let nombre = nombreLimpio(texto);
  while (utf8.encode(nombre).length > BytesNombre) nombre = Array.from(nombre).slice(0, -1).join('');
  nombre = nombre.trim();
  return nombre || defecto;
}

export function descarga(blob, nombre) {
  const url = URL.createObjectURL(blob);
  const a = document.createElement('a');
  a.href = url;
  a.download = nombre;
  a.hidden = true;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

export function blobSvg(svg) {
  return new Blob([svg], { type: 'image/svg+xml' });
}

// The SVG drawn at its own size (ancho x alto) on a white canvas.
export async function blobPng(svg, ancho, alto) {
  const url = URL.createObjectURL(blobSvg(svg));
  try {
    const imagen = new Image(ancho, alto);
    imagen.src = url;
    await imagen.decode();
    const lienzo = document.createElement('canvas');
    lienzo.width = ancho;
    lienzo.height = alto;
    const c = lienzo.getContext('2d');
    c.fillStyle = '#fff';
    c.fillRect(0, 0, ancho, alto);
    c.drawImage(imagen, 0, 0, ancho, alto);
    return await new Promise((bien, mal) =>
      lienzo.toBlob((b) => (b ? bien(b) : mal(new Error('No se pudo hacer el PNG'))), 'image/png'),
    );
  } finally {
    URL.revokeObjectURL(url);
  }
}
