# What `cmake --install` (and `make install`, and the package) puts where: the three programs,
# their manual pages (man/CMakeLists.txt) and the documentation, the changelog compressed as
# Debian keeps it. mkboard makes demo boards for development and stays in the build tree.
install(TARGETS tly tlycfg tlyview RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(TLY_DOC_BUILD ${PROJECT_BINARY_DIR}/doc)
add_custom_command(
  OUTPUT ${TLY_DOC_BUILD}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TLY_DOC_BUILD}
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/CHANGELOG ${TLY_DOC_BUILD}/changelog
  COMMAND ${GZIP_PROGRAM} -9 -n -f ${TLY_DOC_BUILD}/changelog
  DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG
  VERBATIM)
add_custom_target(changelog ALL DEPENDS ${TLY_DOC_BUILD}/changelog.gz)
install(FILES README.md ${TLY_DOC_BUILD}/changelog.gz docs/figures.schema.json
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT licence)
install(FILES examples/tly.cron examples/tly.service examples/tly.timer
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
