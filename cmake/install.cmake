# What `cmake --install` (and `make install`, and the package) puts where: the three programs,
# their manual pages (man/CMakeLists.txt) and the documentation, the changelog compressed as
# Debian keeps it. The demo board writer is installed as tly-demo-board; mkboard, the same
# program, serves the build tree.
install(TARGETS tly tlycfg tlyview tly-demo-board RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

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
# The README's picture, where its link finds it.
install(FILES docs/tly_call.png DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT licence)
install(FILES examples/tly.cron examples/tly.timer examples/tly.logrotate
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
# The service names tly by its full path, as systemd wants it: the path of this install's own
# prefix (/usr for the package, /usr/local for a plain make install), filled in as it installs.
install(CODE "
  file(READ \"${PROJECT_SOURCE_DIR}/examples/tly.service\" unit)
  string(REPLACE \"ExecStart=/usr/bin/\"
                 \"ExecStart=\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\" unit \"\${unit}\")
  file(WRITE \"${PROJECT_BINARY_DIR}/examples/tly.service\" \"\${unit}\")
  file(INSTALL \"${PROJECT_BINARY_DIR}/examples/tly.service\"
       DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DOCDIR}/examples\")
")
# Shell completion, where bash-completion looks for it: one file, under each program's name.
foreach(program tly tlycfg tlyview tly-demo-board)
  install(FILES completion/tallyboard.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
          RENAME ${program})
endforeach()
