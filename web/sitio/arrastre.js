// A dialog moved by its title bar, with the mouse or a finger; it keeps the
// place where it was left, kept within the window.
export function arrastrable(dialogo, barra) {
  let agarre = null;
  barra.addEventListener('pointerdown', (e) => {
    if (e.button !== 0 || e.target.closest('button')) return;
    const r = dialogo.getBoundingClientRect();
    agarre = { dx: e.clientX - r.left, dy: e.clientY - r.top, id: e.pointerId };
    barra.setPointerCapture(e.pointerId);
    e.preventDefault();
  });
  barra.addEventListener('pointermove', (e) => {
    if (!agarre || e.pointerId !== agarre.id) return;
    const r = dialogo.getBoundingClientRect();
    const x = Math.min(Math.max(0, e.clientX - agarre.dx), innerWidth - r.width);
    const y = Math.min(Math.max(0, e.clientY - agarre.dy), innerHeight - r.height);
    Object.assign(dialogo.style, { margin: '0', left: `${Math.max(0, x)}px`, top: `${Math.max(0, y)}px` });
  });
  const suelta = (e) => {
    if (agarre && e.pointerId === agarre.id) agarre = null;
  };
  barra.addEventListener('pointerup', suelta);
  barra.addEventListener('pointercancel', suelta);
}
