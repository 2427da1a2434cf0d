#pragma once
// std::bit_cast where the standard library has it; the compiler's builtin, which
// std::bit_cast itself is built on, where it does not (libc++ before 14, as in
// Emscripten's). Usable in constant expressions either way.
#include <bit>
#include <type_traits>

template <typename A, typename De>
constexpr A CopiaBits(const De& x) {
  static_assert(sizeof(A) == sizeof(De) && std::is_trivially_copyable_v<A> &&
                std::is_trivially_copyable_v<De>);
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<A>(x);
#else
  return __builtin_bit_cast(A, x);
#endif
}
