#pragma once
// The one error type of the experiment: it carries the message that the
// window shows when the error escapes a handler.
#include <stdexcept>
#include <string>

class ErrorLanzil : public std::runtime_error {
 public:
  explicit ErrorLanzil(const std::string& Mensaje) : std::runtime_error(Mensaje) {}
};

inline constexpr const char* MensajeDesbordamiento = "Floating point overflow";
inline constexpr const char* MensajeOperacionInvalida = "Invalid floating point operation";
