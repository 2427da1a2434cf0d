# The Debian package, made by `cpack -G DEB` in the build tree from what
# `cmake --install` puts in place, under /usr. Its library dependencies come
# from dpkg-shlibdeps; what the libraries cannot tell is recommended below.
set(doc_paquete ${CMAKE_INSTALL_DATAROOTDIR}/doc/lanzil)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${doc_paquete})
# Debian wants the changelog compressed, without name or time stamp.
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog ${PROJECT_BINARY_DIR}/packaging/changelog COPYONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/changelog.gz
  COMMAND gzip -9nkf changelog
  WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/packaging
  DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(lanzil_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/packaging/changelog.gz DESTINATION ${doc_paquete})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lanzil)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Morvasta)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_CONTACT "Morvasta <lanzil@example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "estimate pi by dropping needles on a ruled floor")
set(CPACK_PACKAGE_DESCRIPTION
  "Lanzil estimates pi with Buffon's needle experiment: a needle of length 1
dropped at random on a floor ruled with lines 1 apart crosses a line with
probability 2/pi. Its window, in Spanish, throws one needle at a time and
draws it on a ruled board, or makes as many throws as asked for while its
figures update after every throw. Every start replays the same throws,
computed bit for bit in the x87 80-bit arithmetic.
.
The command-line tool lanzil-lote makes the same throws on every core and
can draw the estimate against the number of throws.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.example.org/morvasta)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own words in the window (a text box's context menu, what its controls
# tell a screen reader) come in Spanish from Qt's translations.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
# The forms' face falls back on Liberation Sans for its widths; Qt reaches a
# Wayland session through its own plugin, and an X11 one without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, qt6-wayland")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

include(CPack)
