// The progress bar: drawn on a terminal, absent otherwise.
#include "progreso.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <unistd.h>

#include <QFile>

#include "programa.h"

namespace {

TEST(LineaProgreso, Partes) {
  EXPECT_EQ(LineaProgreso(0, 100, 0, 10), "  0 % [..........] calculando...");
  EXPECT_EQ(LineaProgreso(50000000, 100000000, 1.0, 10),
            " 50 % [#####.....] 50,0 M tiradas/s, quedan 1 s");
  EXPECT_EQ(LineaProgreso(1000000, 2147483647, 1.0, 10),
            "  0 % [..........] 1,0 M tiradas/s, quedan 35 min 47 s");
  EXPECT_EQ(LineaProgreso(10, 2147483647, 1.0, 4),
            "  0 % [....] 0,0 M tiradas/s, quedan 59652 h 19 min");
  EXPECT_EQ(LineaProgreso(100, 100, 2.0, 4), "100 % [####] 0,0 M tiradas/s, quedan 0 s");
}

// Fitted to the terminal: never as wide as it, so that it never wraps and
// scrolls; the bar narrows first, then goes, then the rate goes.
TEST(LineaProgreso, CabeEnElTerminal) {
  struct Caso {
    int Columnas;
    const char* Linea;
  };
  const Caso casos[] = {
      {200, " 50 % [###############...............] 50,0 M tiradas/s, quedan 1 s"},
      {80, " 50 % [###############...............] 50,0 M tiradas/s, quedan 1 s"},
      {60, " 50 % [###########...........] 50,0 M tiradas/s, quedan 1 s"},
      {48, " 50 % [#####.....] 50,0 M tiradas/s, quedan 1 s"},
      {47, " 50 % 50,0 M tiradas/s, quedan 1 s"},
      {35, " 50 % 50,0 M tiradas/s, quedan 1 s"},
      {34, " 50 %"},
      {6, " 50 %"},
      {5, ""},
      {0, ""},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(LineaProgresoEn(c.Columnas, 50000000, 100000000, 1.0), c.Linea) << c.Columnas;
  // The longest line there is: every figure at its widest.
  for (int columnas = 1; columnas <= 120; ++columnas)
    EXPECT_LT(LineaProgresoEn(columnas, 1, 2147483647, 1e6).size(), static_cast<size_t>(columnas))
        << columnas;
}

// Standard error on a pseudo-terminal: the bar is drawn there, in place, and
// cleared at the end; standard output carries the three lines alone.
TEST(BarraProgreso, EnUnTerminal) {
  int amo = -1, esclavo = -1;
  ASSERT_EQ(openpty(&amo, &esclavo, nullptr, nullptr, nullptr), 0);
  // A run of about a second on one worker, on the portable path whatever the
  // processor has, so that the bar is drawn a few times.
  qputenv("LANZIL_SIN_VECTORES", "1");
  const Salida s =
      Ejecuta({QStringLiteral("--hilos"), QStringLiteral("1"), QStringLiteral("300000000")},
              [esclavo] { dup2(esclavo, STDERR_FILENO); });
  qunsetenv("LANZIL_SIN_VECTORES");
  close(esclavo);
  QByteArray terminal;
  char trozo[4096];
  for (ssize_t leidos; (leidos = read(amo, trozo, sizeof trozo)) > 0;)
    terminal.append(trozo, leidos);
  close(amo);

  ASSERT_EQ(s.Codigo, 0);
  EXPECT_EQ(s.Estandar.count(QLatin1Char('\n')), 3);
  const QString texto = QString::fromUtf8(terminal);
  EXPECT_TRUE(texto.contains(QStringLiteral("M tiradas/s, quedan "))) << texto.toStdString();
  EXPECT_TRUE(texto.startsWith(QLatin1Char('\r')));
  EXPECT_TRUE(texto.endsWith(QStringLiteral("\r\033[K")));
  EXPECT_FALSE(texto.contains(QLatin1Char('\n')));
}

// A terminal of 40 columns: every redraw fits in 39 of them, so nothing wraps;
// an interrupt clears the line and the code tells the signal.
TEST(BarraProgreso, TerminalEstrechoEInterrupcion) {
  for (int senal : {SIGINT, SIGTERM}) {
    int amo = -1, esclavo = -1;
    winsize tamano{};
    tamano.ws_row = 24;
    tamano.ws_col = 40;
    ASSERT_EQ(openpty(&amo, &esclavo, nullptr, nullptr, &tamano), 0);
    fcntl(amo, F_SETFL, O_NONBLOCK);
    QByteArray terminal;
    auto lee = [&] {
      char trozo[4096];
      for (ssize_t leidos; (leidos = read(amo, trozo, sizeof trozo)) > 0;)
        terminal.append(trozo, leidos);
    };
    std::optional<Salida> s;
    for (int intento = 0; intento < 5 && !s; ++intento) {
      terminal.clear();
      // A redraw seen: the bar is drawn and the run goes on.
      s = Interrumpe(
          CorridaLarga(), senal,
          [&](qint64) {
            lee();
            return terminal.count('%') >= 1;
          },
          [esclavo] { dup2(esclavo, STDERR_FILENO); });
    }
    close(esclavo);
    lee();
    close(amo);
    ASSERT_TRUE(s) << "no run lasted long enough to be interrupted";
    EXPECT_EQ(s->Codigo, 128 + senal);
    const QString texto = QString::fromUtf8(terminal);
    EXPECT_TRUE(texto.endsWith(QStringLiteral("\r\033[K"))) << texto.toStdString();
    for (QString linea : texto.split(QLatin1Char('\r'))) {
      linea.remove(QStringLiteral("\033[K"));
      EXPECT_LE(linea.size(), 39) << linea.toStdString();
    }
    EXPECT_FALSE(texto.contains(QLatin1Char('\n')));
  }
}

}  // namespace
