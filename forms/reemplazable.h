#pragma once
// TReemplazable: a service of the platform (the error box, the help engine, the
// shell) that the program calls through one entry point and that a test puts a
// recording stand-in in place of. An empty function brings the default back.
#include <functional>
#include <utility>

template <typename Firma>
class TReemplazable {
 public:
  using Funcion = std::function<Firma>;

  explicit TReemplazable(Funcion Normal) : Normal(Normal), Actual(std::move(Normal)) {}

  // Puts a function in place and gives back the one it replaces.
  Funcion Pon(Funcion Nueva) {
    Funcion Anterior = std::move(Actual);
    Actual = Nueva ? std::move(Nueva) : Normal;
    return Anterior;
  }

  template <typename... Argumentos>
  decltype(auto) operator()(Argumentos&&... Valores) const {
    return Actual(std::forward<Argumentos>(Valores)...);
  }

 private:
  Funcion Normal;
  Funcion Actual;
};
