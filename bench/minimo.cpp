// The yardstick of lanzil-lote's start-up: a minimal C++ program that prints
// three lines like the tool's, and nothing else.
#include <iostream>

int main() {
  std::cout << "Número de Tiradas: 1000\nNúmero de Cortes: 651\n"
               "Valor de PI actual:  3.07219662058196E+0000\n";
}
