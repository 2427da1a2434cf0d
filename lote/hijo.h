#pragma once
// The drawing child's own arrangement (see DibujaAparte in principal.cpp): a
// crash told apart from memory run out. POSIX.

// A fault in the child (SIGSEGV, SIGBUS, SIGABRT) where memory has run out (a
// library that meets a failed allocation and reads through the null pointer, as
// fontconfig does) ends it with SinMemoria instead, so that the parent can say
// so; any other fault ends it as it would have.
void FallosPorMemoria(int SinMemoria);
