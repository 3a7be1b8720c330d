# The installation folder: one self-contained folder holding the program, its control libraries,
# fonts, pictures and help database. `cmake --install build --prefix DIR` makes it.
include(GNUInstallDirs)

include(${PROJECT_SOURCE_DIR}/cmake/CulmusFonts.cmake)

install(TARGETS WTavlino Update RUNTIME DESTINATION .)
# The font files keep the names the program looks for; Qt tells the font format by content,
# so the Type 1 Aharoni face works under its .ttf name.
install(FILES ${TAVLINO_FONT_MIRIAM} DESTINATION . RENAME Mryam.ttf)
install(FILES ${TAVLINO_FONT_AHARONI} DESTINATION . RENAME Ahroybd.ttf)
install(FILES ${TAVLINO_FONT_DAVID} DESTINATION . RENAME Davyd.ttf)
install(FILES ${TAVLINO_FONT_DAVID_BOLD} DESTINATION . RENAME Davydbd.ttf)
install(FILES /usr/share/common-licenses/GPL-2 DESTINATION . RENAME Fonts-GPL-2.txt)
install(FILES /usr/share/doc/culmus/copyright DESTINATION . RENAME Fonts-copyright.txt)

# The two control libraries, under the file names the updater replaces.
install(TARGETS VpComb32 VpList32 LIBRARY DESTINATION .)

# The background pictures, painted at build time (tools/artwork).
install(FILES ${CMAKE_BINARY_DIR}/artwork/WP1.BMP ${CMAKE_BINARY_DIR}/artwork/scr2.bmp
        DESTINATION .)

# The bundled sample data disk lies in build/sample once the sample tool has made it. The
# installation takes its help database, and its options name the disk as the data drive.
# Tavlino.opt is written only when absent, so that options the user saved survive a reinstall.
set(TAVLINO_SAMPLE_DISK ${CMAKE_BINARY_DIR}/sample)
install(CODE "
  set(disk \"${TAVLINO_SAMPLE_DISK}\")
  set(dest \"\${CMAKE_INSTALL_PREFIX}\")
  file(GLOB help LIST_DIRECTORIES false \"\${disk}/[Tt][Aa][Vv][Ll][Ii][Nn][Oo]/[Hh][Ee][Ll][Pp].[Mm][Dd][Bb]\")
  if(help AND NOT EXISTS \"\${dest}/Help.mdb\")
    list(GET help 0 help)
    file(COPY_FILE \"\${help}\" \"\${dest}/Help.mdb\")
    message(STATUS \"Installing: \${dest}/Help.mdb\")
  endif()
  if(NOT EXISTS \"\${dest}/Flags.txt\")
    string(ASCII 13 cr)
    file(WRITE \"\${dest}/Flags.txt\" \"True\${cr}\nTrue\${cr}\nFalse\${cr}\n\")
    message(STATUS \"Installing: \${dest}/Flags.txt\")
  endif()
  if(NOT EXISTS \"\${dest}/Tavlino.opt\")
    string(ASCII 13 cr)
    set(nl \"\${cr}\\n\")
    set(opt \"\\\"\\\"\${nl}#FALSE#\${nl}#FALSE#\${nl}#TRUE#\${nl}#TRUE#\${nl}#TRUE#\${nl}#TRUE#\${nl}#FALSE#\${nl}#FALSE#\${nl}\\\"\${disk}\\\"\${nl}\")
    file(WRITE \"\${dest}/Tavlino.opt\" \"\${opt}\")
    message(STATUS \"Installing: \${dest}/Tavlino.opt\")
  endif()
")
