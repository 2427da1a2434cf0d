# Installs the build into PREFIJO and runs the installed lanzil-lote from there.
file(REMOVE_RECURSE ${PREFIJO})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BINARIO} --prefix ${PREFIJO}
  RESULT_VARIABLE instala OUTPUT_QUIET)
if(NOT instala EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${instala}")
endif()
if(NOT EXISTS ${PREFIJO}/bin/lanzil-lote)
  message(FATAL_ERROR "bin/lanzil-lote is not installed")
endif()
if(EXISTS ${BINARIO}/window/lanzil AND NOT EXISTS ${PREFIJO}/bin/lanzil)
  message(FATAL_ERROR "bin/lanzil-lote is installed, but bin/lanzil is not beside it")
endif()
execute_process(COMMAND ${PREFIJO}/bin/lanzil-lote 1000
  RESULT_VARIABLE rc OUTPUT_VARIABLE salida)
set(esperada "Número de Tiradas: 1000\nNúmero de Cortes: 651\nValor de PI actual:  3.07219662058196E+0000\n")
if(NOT rc EQUAL 0 OR NOT salida STREQUAL esperada)
  message(FATAL_ERROR "the installed lanzil-lote gave ${rc}:\n${salida}")
endif()
# The picture, drawn by the module installed with it.
set(curva ${PREFIJO}/curva.svg)
execute_process(COMMAND ${PREFIJO}/bin/lanzil-lote 1000 --curva ${curva}
  RESULT_VARIABLE rc OUTPUT_VARIABLE salida ERROR_VARIABLE errores)
if(NOT rc EQUAL 0 OR NOT salida STREQUAL esperada OR NOT EXISTS ${curva})
  message(FATAL_ERROR "the installed lanzil-lote --curva gave ${rc}:\n${salida}${errores}")
endif()
