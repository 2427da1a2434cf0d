// The batch page: the count, the figures of each pass, and every handler that
// can run inside a run's message pass (Parar, Poner a 0, Empezar again, the
// other page, the about box).
#include <QIcon>
#include <QImage>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "acercade.h"
#include "ayuda.h"
#include "figuras.h"
#include "paginasv_util.h"
#include "tirada.h"
#include "veredicto_escalar.h"

namespace {

struct CasoCuenta {
  const char* Texto;
  const char* CuentaDespues;
  int32_t TiradasHechas;
};

class CuentaSV : public PaginaSV, public testing::WithParamInterface<CasoCuenta> {};

TEST_P(CuentaSV, SeLeeSeNormalizaYSeEscribe) {
  const CasoCuenta& Caso = GetParam();
  Empieza(QString::fromLatin1(Caso.Texto));
  EXPECT_EQ(Cuenta(), Caso.CuentaDespues);
  EXPECT_EQ(TiradasSV, Caso.TiradasHechas);
  EXPECT_EQ(Tiradas(), std::to_string(Caso.TiradasHechas));
  EXPECT_EQ(RunsEnCursoSV, 0);
}

INSTANTIATE_TEST_SUITE_P(Textos, CuentaSV,
                         testing::Values(CasoCuenta{"", "1", 1}, CasoCuenta{"abc", "1", 1},
                                         CasoCuenta{"0", "1", 1}, CasoCuenta{"-5", "1", 1},
                                         CasoCuenta{"12 ", "1", 1},
                                         CasoCuenta{"2147483648", "1", 1}, CasoCuenta{" 7", "7", 7},
                                         CasoCuenta{"+7", "7", 7}, CasoCuenta{"007", "7", 7},
                                         CasoCuenta{"$10", "16", 16}, CasoCuenta{"\xe9", "1", 1}));

TEST_F(PaginaSV, LasCincoPrimerasPasadasDesdeElArranque) {
  // Each pass's message pass sees the figures that the pass before it left.
  std::vector<std::vector<std::string>> Vistas;
  EnCadaPasada Mira([&] { Vistas.push_back({Tiradas(), Cortes(), Estimacion()}); });
  Empieza("5");
  Vistas.push_back({Tiradas(), Cortes(), Estimacion()});
  ASSERT_EQ(Vistas.size(), 6u);
  const std::vector<std::vector<std::string>> Esperadas = {
      {"", "", ""},
      {"1", "", ""},
      {"2", "1", " 4.00000000000000E+0000"},
      {"3", "2", " 3.00000000000000E+0000"},
      {"4", "3", " 2.66666666666788E+0000"},
      {"5", "3", " 3.33333333333212E+0000"},
  };
  EXPECT_EQ(Vistas, Esperadas);
}

TEST_F(PaginaSV, RunsLargosDesdeElArranque) {
  for (const FigurasTras& c : FigurasDesdeElInicio) {
    if (c.Tiradas < 10 || c.Tiradas > 1000) continue;  // runs of 10, 100 and 1000
    SCOPED_TRACE(c.Tiradas);
    Semilla = 0;
    Clic(Ventana->SBResetSV);
    Empieza(QString::number(c.Tiradas));
    EXPECT_EQ(Tiradas(), std::to_string(c.Tiradas));
    EXPECT_EQ(Cortes(), std::to_string(c.Cortes));
    EXPECT_EQ(Estimacion(), c.Estimacion);
  }
}

TEST_F(PaginaSV, LaEstimacionSeVeDesdeSuPrimeraCifra) {
  // The estimate is wider than its box: the box shows its leading digits.
  Empieza("10");
  EXPECT_EQ(Ventana->EValorPiActualSV->cursorPosition(), 0);
  EXPECT_GT(Ventana->EValorPiActualSV->fontMetrics().horizontalAdvance(Estimacion().c_str()),
            Ventana->EValorPiActualSV->width());
}

TEST_F(PaginaSV, PararAntesDeLaPrimeraTiradaDejaUna) {
  PublicaClic(Ventana->SBPararSV);
  Empieza("100");
  EXPECT_EQ(TiradasSV, 1);
  EXPECT_TRUE(PararSV);
  // Without a run, Parar only sets the flag; the next run clears it.
  Empieza("3");
  EXPECT_EQ(TiradasSV, 4);
}

TEST_F(PaginaSV, LaPasadaDeMensajesVaAntesDeLaTirada) {
  Empieza("10");
  ASSERT_EQ(TiradasSV, 10);
  // A reset queued before the run is handled before its first throw.
  PublicaClic(Ventana->SBResetSV);
  Empieza("3");
  EXPECT_EQ(TiradasSV, 3);
  EXPECT_EQ(Tiradas(), "3");
}

TEST_F(PaginaSV, PonerA0EnLaPasada41DeUnRunDe100) {
  bool Hecho = false;
  std::vector<std::string> TrasReset;
  EnCadaPasada Accion([&] {
    if (Hecho && TrasReset.empty()) {
      TrasReset = {Tiradas(), Cortes(), Estimacion()};
      // Crossing and estimate boxes stay empty until the first crossing after the reset.
      if (CortesSV == 0) {
        EXPECT_EQ(TrasReset, (std::vector<std::string>{"1", "", ""}));
      }
    }
    if (TiradasSV == 40 && !Hecho) {
      Hecho = true;
      Clic(Ventana->SBResetSV);
      EXPECT_EQ(TiradasSV, 0);
      EXPECT_EQ(Tiradas(), "");
      EXPECT_EQ(Cortes(), "");
      EXPECT_EQ(Estimacion(), "");
    }
  });
  Empieza("100");
  ASSERT_TRUE(Hecho);
  ASSERT_FALSE(TrasReset.empty());
  EXPECT_EQ(TrasReset[0], "1");
  EXPECT_EQ(TiradasSV, 60);
  EXPECT_EQ(Tiradas(), "60");
  EXPECT_EQ(Cuenta(), "100");
}

TEST_F(PaginaSV, PonerA0DejaLaCuentaYLaBandera) {
  Empieza("4");
  Ventana->ETiradasRealizar->setText(" 0x");
  PararSV = true;
  Clic(Ventana->SBResetSV);
  EXPECT_EQ(TiradasSV, 0);
  EXPECT_EQ(CortesSV, 0);
  EXPECT_EQ(Tiradas(), "");
  EXPECT_EQ(Cortes(), "");
  EXPECT_EQ(Estimacion(), "");
  EXPECT_EQ(Cuenta(), " 0x");
  EXPECT_TRUE(PararSV);
}

TEST_F(PaginaSV, SegundoEmpezarDuranteElRunAnidaOtro) {
  Empieza("3");
  int Profundidad = 0;
  EnCadaPasada Mira([&] {
    Profundidad = std::max(Profundidad, RunsEnCursoSV);
    // The button let go of the mouse before its run began.
    EXPECT_FALSE(Ventana->SBTirarSV->isDown());
  });
  PublicaClic(Ventana->SBTirarSV);
  Empieza("5");
  EXPECT_EQ(Profundidad, 2);
  EXPECT_EQ(TiradasSV, 3 + 10);
  EXPECT_EQ(Tiradas(), "13");
}

TEST_F(PaginaSV, DobleClicEnEmpezarSonDosRuns) {
  Ventana->ETiradasRealizar->setText("5");
  PublicaDobleClic(Ventana->SBTirarSV);
  // No run yet: the main loop's turn, here one message pass, handles the clicks.
  QCoreApplication::processEvents();
  EXPECT_EQ(TiradasSV, 10);
  EXPECT_EQ(RunsEnCursoSV, 0);
}

TEST_F(PaginaSV, UnParoTerminaElRunAnidadoYElDeFuera) {
  bool Anidado = false, Parado = false;
  int32_t TrasAnidado = -1;
  EnCadaPasada Accion([&] {
    if (TiradasSV == 2 && !Anidado) {
      Anidado = true;
      Clic(Ventana->SBTirarSV);
      TrasAnidado = TiradasSV;
      EXPECT_EQ(RunsEnCursoSV, 1);
    } else if (TiradasSV == 5 && !Parado) {
      Parado = true;
      EXPECT_EQ(RunsEnCursoSV, 2);
      Clic(Ventana->SBPararSV);
    }
  });
  Empieza("100");
  // The nested run throws once more after the stop; the outer one once more after it.
  EXPECT_EQ(TrasAnidado, 6);
  EXPECT_EQ(TiradasSV, 7);
  EXPECT_EQ(RunsEnCursoSV, 0);
}

TEST_F(PaginaSV, MilEmpezarDuranteUnRun) {
  int Profundidad = 0;
  EnCadaPasada Mira([&] { Profundidad = std::max(Profundidad, RunsEnCursoSV); });
  for (int i = 0; i < 1000; ++i) PublicaClic(Ventana->SBTirarSV);
  Empieza("5");
  // Every press that was not dropped at the bound made its 5 throws.
  EXPECT_GE(Profundidad, 2);
  EXPECT_LE(Profundidad, TopeRunsSV);
  EXPECT_EQ(TiradasSV % 5, 0);
  EXPECT_GT(TiradasSV, 5);
  EXPECT_LE(TiradasSV, 5 * 1001);
  EXPECT_EQ(RunsEnCursoSV, 0);
}

TEST_F(PaginaSV, EnElTopeDeRunsEmpezarNoHaceNada) {
  bool Bajando = true, Probado = false;
  int Profundidad = 0;
  EnCadaPasada Accion([&] {
    Profundidad = std::max(Profundidad, RunsEnCursoSV);
    if (RunsEnCursoSV == TopeRunsSV && !Probado) {
      // No count read, no flag cleared, no run.
      Probado = true;
      Bajando = false;
      const int32_t Antes = TiradasSV;
      Ventana->ETiradasRealizar->setText("xyz");
      PararSV = true;
      Clic(Ventana->SBTirarSV);
      EXPECT_EQ(Cuenta(), "xyz");
      EXPECT_TRUE(PararSV);
      EXPECT_EQ(TiradasSV, Antes);
      EXPECT_EQ(RunsEnCursoSV, TopeRunsSV);
      PararSV = false;
    } else if (Bajando) {
      // Each run's first message pass starts one more, down to the bound.
      Clic(Ventana->SBTirarSV);
    }
  });
  Empieza("2");
  EXPECT_TRUE(Probado);
  EXPECT_EQ(Profundidad, TopeRunsSV);
  EXPECT_EQ(TiradasSV, 2 * TopeRunsSV);
  EXPECT_EQ(RunsEnCursoSV, 0);
}

// How many times larger than the program's a stack frame may be in this build.
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t HolguraDePila = 2;
#else
constexpr size_t HolguraDePila = 1;
#endif

TEST_F(PaginaSV, ElTopeDeRunsCabeHolgadoEnLaPila) {
  // The stack that one level of nesting takes: a message pass, the dispatch of
  // the click and the run itself, measured between two depths.
  uintptr_t Direccion[3] = {0, 0, 0};
  EnCadaPasada Mira([&] {
    volatile char Marca = 0;
    const int d = RunsEnCursoSV;
    if (d >= 1 && d <= 2 && Direccion[d] == 0) Direccion[d] = reinterpret_cast<uintptr_t>(&Marca);
  });
  PublicaClic(Ventana->SBTirarSV);
  Empieza("3");
  ASSERT_NE(Direccion[1], 0u);
  ASSERT_NE(Direccion[2], 0u);
  ASSERT_GT(Direccion[1], Direccion[2]);
  const uintptr_t PorNivel = Direccion[1] - Direccion[2];
  std::printf("pila por nivel de anidamiento: %zu bytes; tope %d: %zu KiB\n",
              static_cast<size_t>(PorNivel), TopeRunsSV,
              static_cast<size_t>(PorNivel * TopeRunsSV / 1024));
  RecordProperty("PilaPorNivel", static_cast<int>(PorNivel));
  // A click from the window system takes about twice a queued one's stack; even
  // so, half of a 1 MiB stack at most, leaving the rest to whatever runs at the bottom.
  // AddressSanitizer's redzones enlarge every frame, so there the figure is not the
  // program's (the optimised build holds that bound) and only a frame gone wild fails.
  EXPECT_LE(2 * PorNivel * TopeRunsSV, HolguraDePila * 512u * 1024u);
}

// At the top the run stops and says why, once, with the figures unchanged.
TEST_F(PaginaSV, LaCuentaDeTiradasParaEnSuTopeYLoDice) {
  const QString Pide = QStringLiteral(" Pulsa «Poner a 0» para seguir tirando.");
  auto Aviso = [&](int Hechas, int Pedidas) {
    return QStringLiteral(
               "Número de Tiradas ha llegado a 2147483647, lo más que se puede contar: la serie "
               "se ha parado tras hacer %1 de las %2 tiradas pedidas.")
               .arg(Hechas)
               .arg(Pedidas) +
           Pide;
  };
  GrabaCajaAviso Avisos;
  TiradasSV = TopeTiradas - 3;
  const uint32_t Inicial = Semilla;
  Empieza("10");
  EXPECT_EQ(TiradasSV, TopeTiradas);
  EXPECT_EQ(Tiradas(), "2147483647");
  EXPECT_EQ(Semilla, SaltaSemilla(Inicial, 6));
  EXPECT_EQ(RunsEnCursoSV, 0);
  ASSERT_EQ(Avisos.Cajas.size(), 1u);
  EXPECT_EQ(Avisos.Cajas[0].Titulo, "Lanzil");
  EXPECT_EQ(Avisos.Cajas[0].Texto, Aviso(3, 10));
  // Already at the top: a run ends before any throw, and says so.
  Ventana->ENTiradasSV->setText("sin tocar");
  Empieza("5");
  EXPECT_EQ(TiradasSV, TopeTiradas);
  EXPECT_EQ(Semilla, SaltaSemilla(Inicial, 6));
  EXPECT_EQ(Tiradas(), "sin tocar");
  EXPECT_LE(CortesSV, TiradasSV);
  ASSERT_EQ(Avisos.Cajas.size(), 2u);
  EXPECT_EQ(Avisos.Cajas[1].Texto, Aviso(0, 5));

  // A nested run that reaches the top stops both: one notice, from the outer run.
  ResetSV();
  Avisos.Cajas.clear();
  bool Anidado = false;
  EnCadaPasada Accion([&] {
    if (TiradasSV == 2 && !Anidado) {
      Anidado = true;
      TiradasSV = TopeTiradas - 4;
      Clic(Ventana->SBTirarSV);
      EXPECT_EQ(TiradasSV, TopeTiradas);
      EXPECT_TRUE(Avisos.Cajas.empty());
    }
  });
  Empieza("100");
  EXPECT_EQ(TiradasSV, TopeTiradas);
  EXPECT_EQ(Tiradas(), "2147483647");
  ASSERT_EQ(Avisos.Cajas.size(), 1u);
  EXPECT_EQ(Avisos.Cajas[0].Texto, Aviso(2, 100));
}

TEST_F(PaginaSV, LasCajasSePintanAlRitmoDeLaPantalla) {
  int Sueltas = 0, Retenidas = 0;
  EnCadaPasada Mira([&] {
    // The count box and the rest of the window are never held.
    EXPECT_TRUE(Ventana->ETiradasRealizar->updatesEnabled());
    EXPECT_TRUE(Ventana->VariasVeces->updatesEnabled());
    (Ventana->ENTiradasSV->updatesEnabled() ? Sueltas : Retenidas)++;
    // Passes slower than any real one, so that frames' times go by.
    QThread::msleep(1);
  });
  Empieza("300");
  EXPECT_GE(Sueltas, 3);
  EXPECT_GT(Retenidas, Sueltas);
  // After the run every box shows its last figures.
  EXPECT_TRUE(Ventana->ENTiradasSV->updatesEnabled());
  EXPECT_TRUE(Ventana->ENCortesSV->updatesEnabled());
  EXPECT_TRUE(Ventana->EValorPiActualSV->updatesEnabled());
}

TEST_F(PaginaSV, UnaTiradaDeLaOtraPaginaCaeEntreDosDelRun) {
  EnCadaPasada Accion([&] {
    if (TiradasSV == 2 && TiradasVer == 0) {
      Ventana->PageControl1->setCurrentWidget(Ventana->DeUnaEnUna);
      Clic(Ventana->SBTirarVer);
    }
  });
  Empieza("10");
  EXPECT_EQ(TiradasVer, 1);
  EXPECT_EQ(TiradasSV, 10);
  // The run's third throw takes the seventh and eighth draws.
  int32_t Esperados = 0;
  for (uint64_t t = 0; t < 10; ++t) {
    const uint64_t Primera = 2 * t + 1 + (t >= 2 ? 2 : 0);
    Esperados += CortaSVDe(SaltaSemilla(0, Primera), SaltaSemilla(0, Primera + 1)) ? 1 : 0;
  }
  EXPECT_EQ(CortesSV, Esperados);
  EXPECT_EQ(Semilla, SaltaSemilla(0, 22));
}

TEST_F(PaginaSV, LaCajaAcercaDeRetieneElRun) {
  AboutBox = new TAboutBox;
  bool Abierta = false;
  int32_t AlAbrir = -1, Durante = -1, AlCerrar = -1;
  EnCadaPasada Accion([&] {
    if (TiradasSV == 3 && !Abierta) {
      Abierta = true;
      AlAbrir = TiradasSV;
      QTimer::singleShot(40, [&] { Durante = TiradasSV; });
      QTimer::singleShot(80, [&] {
        AlCerrar = TiradasSV;
        AboutBox->OKButton->click();
      });
      Ventana->AcercadeLanzil1->trigger();
    }
  });
  Empieza("10");
  EXPECT_EQ(AlAbrir, 3);
  EXPECT_EQ(Durante, 3);
  EXPECT_EQ(AlCerrar, 3);
  EXPECT_EQ(TiradasSV, 10);
  EXPECT_FALSE(AboutBox->isVisible());
  delete AboutBox;
}

TEST_F(PaginaSV, UnTemaDeAyudaDuranteUnRunYElRunSigue) {
  std::vector<unsigned> Ordenes;
  int32_t AlPedir = -1, AlVolver = -1;
  const MotorAyuda Anterior =
      PonMotorAyuda([&](QWidget*, const char*, unsigned Orden, uintptr_t) -> int {
        Ordenes.push_back(Orden);
        return 1;
      });
  EnCadaPasada Accion([&] {
    if (TiradasSV == 5 && AlPedir < 0) {
      AlPedir = TiradasSV;
      Ventana->Unpocodehistoria1->trigger();
      AlVolver = TiradasSV;
    }
  });
  Empieza("20");
  PonMotorAyuda(Anterior);
  EXPECT_EQ(Ordenes, (std::vector<unsigned>{HELP_CONTENTS, HELP_COMMAND}));
  EXPECT_EQ(AlPedir, 5);
  EXPECT_EQ(AlVolver, 5);
  EXPECT_EQ(TiradasSV, 20);
}

// The black cells of a glyph's symbol field, 8 x 8 inside the bevel.
std::vector<std::vector<bool>> CampoDelSimbolo(const QIcon& Icono) {
  const QImage Imagen = Icono.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
  std::vector<std::vector<bool>> Negro(8, std::vector<bool>(8));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) Negro[y][x] = Imagen.pixel(4 + x, 4 + y) == qRgb(0, 0, 0);
  return Negro;
}

int NegrasEnColumna(const std::vector<std::vector<bool>>& Campo, int x) {
  int n = 0;
  for (int y = 0; y < 8; ++y) n += Campo[y][x];
  return n;
}

TEST_F(PaginaSV, LosTresBotonesCompartenSuAspecto) {
  for (TBotonRapido* Boton : {Ventana->SBTirarSV, Ventana->SBPararSV, Ventana->SBResetSV}) {
    SCOPED_TRACE(Boton->objectName().toStdString());
    EXPECT_EQ(Boton->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(Boton->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(Boton->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(Boton->shortcut().isEmpty());
    EXPECT_FALSE(Boton->icon().isNull());
  }
  EXPECT_EQ(Ventana->SBTirarSV->text(), "Empezar");
  EXPECT_EQ(Ventana->SBPararSV->text(), "Parar");
  EXPECT_EQ(Ventana->SBResetSV->text(), "Poner a 0");

  // A triangle pointing right: fewer black cells in each column to the right.
  const auto Triangulo = CampoDelSimbolo(Ventana->SBTirarSV->icon());
  std::vector<int> Columnas;
  for (int x = 0; x < 8; ++x)
    if (int n = NegrasEnColumna(Triangulo, x)) Columnas.push_back(n);
  ASSERT_GE(Columnas.size(), 3u);
  for (size_t i = 1; i < Columnas.size(); ++i) EXPECT_LT(Columnas[i], Columnas[i - 1]);
  // Two upright bars: black columns, then an empty gap, then black columns again.
  const auto Barras = CampoDelSimbolo(Ventana->SBPararSV->icon());
  std::string Perfil;
  for (int x = 0; x < 8; ++x) Perfil += NegrasEnColumna(Barras, x) >= 4 ? 'k' : '.';
  EXPECT_NE(Perfil.find("k.."), std::string::npos) << Perfil;
  EXPECT_NE(Perfil.find("..k"), std::string::npos) << Perfil;
  EXPECT_EQ(std::count(Perfil.begin(), Perfil.end(), 'k'), 4) << Perfil;
  // A filled square: its black cells are exactly a full rectangle of at least 3 x 3.
  const auto Cuadrado = CampoDelSimbolo(Ventana->SBResetSV->icon());
  int x0 = 8, y0 = 8, x1 = -1, y1 = -1, Negras = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (Cuadrado[y][x]) {
        ++Negras;
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  ASSERT_GE(x1 - x0, 2);
  EXPECT_EQ(x1 - x0, y1 - y0);
  EXPECT_EQ(Negras, (x1 - x0 + 1) * (y1 - y0 + 1));
}

TEST_F(PaginaSV, LaImagenYLaPistaDeLaCuenta) {
  const QImage Pi = Ventana->Image2->Lienzo();
  ASSERT_EQ(Pi.size(), QSize(189, 184));
  EXPECT_EQ(Ventana->Image2->size(), QSize(189, 184));
  const QRgb Plata = qRgb(0xC0, 0xC0, 0xC0);
  EXPECT_EQ(Pi.pixel(0, 0) | 0xFF000000u, Plata);
  EXPECT_EQ(Pi.pixel(188, 183) | 0xFF000000u, Plata);
  int Negros = 0;
  for (int y = 0; y < Pi.height(); ++y)
    for (int x = 0; x < Pi.width(); ++x) Negros += (Pi.pixel(x, y) | 0xFF000000u) == qRgb(0, 0, 0);
  // A large sign: a good share of the picture, far from all of it.
  EXPECT_GT(Negros, 189 * 184 / 20);
  EXPECT_LT(Negros, 189 * 184 / 2);

  // Two lines; the form's line break reaches Qt as a bare line feed.
  QString Pista = Ventana->ETiradasRealizar->toolTip();
  Pista.remove(QChar('\r'));
  EXPECT_EQ(Pista, QString::fromUtf8("Introduce el número de tiradas\nque quieres realizar"));
}

}  // namespace
