// The figures the pages must show from start-up: the single-throw page's
// first ten presses, with their needles, and the batch page's runs.
export const DiezPrimeras = [
  { tiradas: '1', cortes: '', corta: 'NO', estima: '', inicio: [94, 60], fin: [156, 72] },
  { tiradas: '2', cortes: '1', corta: 'SI', estima: ' 4.00000000000000E+0000', inicio: [94, 115], fin: [112, 176] },
  { tiradas: '3', cortes: '2', corta: 'SI', estima: ' 3.00000000000000E+0000', inicio: [94, 77], fin: [64, 21] },
  { tiradas: '4', cortes: '3', corta: 'SI', estima: ' 2.66666666666788E+0000', inicio: [94, 80], fin: [127, 134] },
  { tiradas: '5', cortes: '3', corta: 'NO', estima: ' 3.33333333333212E+0000', inicio: [94, 83], fin: [37, 111] },
  { tiradas: '6', cortes: '3', corta: 'NO', estima: ' 4.00000000000000E+0000', inicio: [94, 65], fin: [31, 75] },
  { tiradas: '7', cortes: '4', corta: 'SI', estima: ' 3.50000000000000E+0000', inicio: [94, 64], fin: [128, 11] },
  { tiradas: '8', cortes: '5', corta: 'SI', estima: ' 3.20000000000073E+0000', inicio: [94, 63], fin: [77, 124] },
  { tiradas: '9', cortes: '6', corta: 'SI', estima: ' 3.00000000000000E+0000', inicio: [94, 118], fin: [51, 165] },
  { tiradas: '10', cortes: '7', corta: 'SI', estima: ' 2.85714285714130E+0000', inicio: [94, 109], fin: [64, 165] },
];

// Runs from start-up: the three boxes at their end.
export const Runs = [
  { cuenta: 10, tiradas: '10', cortes: '7', estima: ' 2.85714285714130E+0000' },
  { cuenta: 100, tiradas: '100', cortes: '67', estima: ' 2.98507462686393E+0000' },
  { cuenta: 1000, tiradas: '1000', cortes: '651', estima: ' 3.07219662058196E+0000' },
  { cuenta: 1000000, tiradas: '1000000', cortes: '636823', estima: ' 3.14059008546974E+0000' },
];

// The count box's text, what it shows after "Empezar", and the throws made.
export const TextosCuenta = [
  ['', '1', 1],
  ['abc', '1', 1],
  ['0', '1', 1],
  ['-5', '1', 1],
  ['12 ', '1', 1],
  ['2147483648', '1', 1],
  [' 7', '7', 7],
  ['+7', '7', 7],
  ['007', '7', 7],
  ['$10', '16', 16],
];
