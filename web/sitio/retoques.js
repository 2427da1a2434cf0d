// Made from the desktop's own drawing; see web/herramientas/retoques.
export const RETOQUES = new Map();
