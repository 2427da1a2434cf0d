// What the core's entry points share at the boundary with nucleo.js: an error
// that escapes a routine becomes a status (0 or 1) and a message to read back,
// and a text handed out stays valid until the next one. Each part of the core
// keeps one Frontera of its own, since their texts cross in different codes (the
// pages' in Latin-1, as the desktop's boxes hold them; the experiments' in UTF-8,
// as lanzil-lote prints them).
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

struct Frontera {
  std::string MensajeError;
  std::string Texto;

  template <typename F>
  int32_t Protege(F&& f) {
    try {
      f();
      return 0;
    } catch (const std::exception& e) {
      MensajeError = e.what();
    } catch (...) {
      MensajeError = "Error desconocido";
    }
    return 1;
  }

  const char* DaTexto(std::string t) {
    Texto = std::move(t);
    return Texto.c_str();
  }
};
