// Where the pages and the worker meet the experiment core: its module in
// nucleo/, turned into the few calls that motor.js and the worker use.

export async function cargaNucleo() {
  throw new Error('El núcleo del experimento no está construido');
}
