# Two installations come out of one build.
#
# The installation folder: one self-contained folder holding the program, its control libraries,
# fonts and pictures. `cmake --install build --prefix DIR` makes it, records it in
# the key file that Update reads, and adds it to the user's desktop menu.
#
# The Debian package (component Package, left out of a plain install, see Package.cmake): the
# same folder as /usr/lib/tavlino with the fonts linked from the culmus package, the sample data
# disk in /usr/share/tavlino/sample, and the menu entry and icon in /usr/share. Every user gets
# the program's own files in their per-user folder at first start.
include(GNUInstallDirs)

include(${PROJECT_SOURCE_DIR}/cmake/CulmusFonts.cmake)

set(TAVLINO_PACKAGE_PREFIX /usr)
set(TAVLINO_PACKAGE_PROGRAM_DIR lib/tavlino)
set(TAVLINO_PACKAGE_SAMPLE_DIR share/tavlino/sample)
set(TAVLINO_SAMPLE_DISK ${CMAKE_BINARY_DIR}/sample)
set(staging ${CMAKE_BINARY_DIR}/installation)

# The files both installations share, in the program folder of each.
foreach(layout folder package)
  if(layout STREQUAL folder)
    set(dir .)
    set(component)
  else()
    set(dir ${TAVLINO_PACKAGE_PROGRAM_DIR})
    set(component COMPONENT Package EXCLUDE_FROM_ALL)
  endif()
  install(TARGETS WTavlino Update RUNTIME DESTINATION ${dir} ${component})
  # The two control libraries, under the file names the updater replaces.
  install(TARGETS VpComb32 VpList32 LIBRARY DESTINATION ${dir} ${component})
  # The background pictures, painted at build time (tools/artwork).
  install(FILES ${CMAKE_BINARY_DIR}/artwork/WP1.BMP ${CMAKE_BINARY_DIR}/artwork/scr2.bmp
          DESTINATION ${dir} ${component})
endforeach()
install(TARGETS tavlino-mdb-reader RUNTIME DESTINATION ${TAVLINO_PACKAGE_PROGRAM_DIR}
        COMPONENT Package EXCLUDE_FROM_ALL)

# The first options name the bundled sample data disk as the data drive; the flags open data
# systems exclusively and read-only, which a read-only medium allows.
function(tavlino_write_first_files dir disk)
  string(ASCII 13 cr)
  set(nl "${cr}\n")
  file(WRITE ${dir}/Flags.txt "True${nl}True${nl}False${nl}")
  file(WRITE ${dir}/Tavlino.opt
       "\"\"${nl}#FALSE#${nl}#FALSE#${nl}#TRUE#${nl}#TRUE#${nl}#TRUE#${nl}#TRUE#${nl}#FALSE#${nl}#FALSE#${nl}\"${disk}\"${nl}")
endfunction()
tavlino_write_first_files(${staging}/folder ${TAVLINO_SAMPLE_DISK})
tavlino_write_first_files(${staging}/package ${TAVLINO_PACKAGE_PREFIX}/${TAVLINO_PACKAGE_SAMPLE_DIR})

# The installation folder. The font files keep the names the program looks for; Qt tells the
# font format by content, so the Type 1 Aharoni face works under its .ttf name.
install(FILES ${TAVLINO_FONT_MIRYAM} DESTINATION . RENAME Mryam.ttf)
install(FILES ${TAVLINO_FONT_AHARONI} DESTINATION . RENAME Ahroybd.ttf)
install(FILES ${TAVLINO_FONT_DAVID} DESTINATION . RENAME Davyd.ttf)
install(FILES ${TAVLINO_FONT_DAVID_BOLD} DESTINATION . RENAME Davydbd.ttf)
install(FILES /usr/share/common-licenses/GPL-2 DESTINATION . RENAME Fonts-GPL-2.txt)
install(FILES /usr/share/doc/culmus/copyright DESTINATION . RENAME Fonts-copyright.txt)

# The folder takes the first options and flags (its help texts are the data disk's). They are
# written only when absent, so that what the user saved survives a reinstall. The folder is then
# recorded for Update and put in the user's menu; a staged install (DESTDIR) is no installation
# of this user's and records nothing.
install(CODE "
  set(TAVLINO_SAMPLE_DISK \"${TAVLINO_SAMPLE_DISK}\")
  set(TAVLINO_FIRST_FILES \"${staging}/folder\")
  set(TAVLINO_PACKAGING \"${PROJECT_SOURCE_DIR}/packaging\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/InstallFolder.cmake\")
")

# The package. Fonts are links into the culmus package, which the package depends on and which
# carries their license.
foreach(pair "Mryam.ttf;${TAVLINO_FONT_MIRYAM}" "Ahroybd.ttf;${TAVLINO_FONT_AHARONI}"
             "Davyd.ttf;${TAVLINO_FONT_DAVID}" "Davydbd.ttf;${TAVLINO_FONT_DAVID_BOLD}")
  list(GET pair 0 name)
  list(GET pair 1 font)
  file(RELATIVE_PATH font ${TAVLINO_PACKAGE_PREFIX}/${TAVLINO_PACKAGE_PROGRAM_DIR} ${font})
  file(CREATE_LINK ${font} ${staging}/package/${name} SYMBOLIC)
  install(FILES ${staging}/package/${name} DESTINATION ${TAVLINO_PACKAGE_PROGRAM_DIR}
          COMPONENT Package EXCLUDE_FROM_ALL)
endforeach()
install(FILES ${staging}/package/Flags.txt ${staging}/package/Tavlino.opt
        DESTINATION ${TAVLINO_PACKAGE_PROGRAM_DIR} COMPONENT Package EXCLUDE_FROM_ALL)
install(DIRECTORY ${TAVLINO_SAMPLE_DISK}/ DESTINATION ${TAVLINO_PACKAGE_SAMPLE_DIR}
        COMPONENT Package EXCLUDE_FROM_ALL)
set(TAVLINO_DESKTOP_EXEC ${TAVLINO_PACKAGE_PREFIX}/${TAVLINO_PACKAGE_PROGRAM_DIR}/WTavlino)
configure_file(${PROJECT_SOURCE_DIR}/packaging/tavlino.desktop.in
               ${staging}/package/tavlino.desktop @ONLY)
install(FILES ${staging}/package/tavlino.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT Package EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/tavlino.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        COMPONENT Package EXCLUDE_FROM_ALL)
# Debian wants the copyright and a changelog compressed as its tools do it.
add_custom_command(OUTPUT ${staging}/package/changelog.gz
  COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/packaging/changelog > ${staging}/package/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
add_custom_target(tavlino_package_files ALL DEPENDS ${staging}/package/changelog.gz)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${staging}/package/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tavlino COMPONENT Package EXCLUDE_FROM_ALL)

include(${PROJECT_SOURCE_DIR}/cmake/Package.cmake)
