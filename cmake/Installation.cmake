# The installation folder: one self-contained folder holding the program, its control libraries,
# fonts, pictures and help database. `cmake --install build --prefix DIR` makes it.
include(GNUInstallDirs)

set(CULMUS_DIR /usr/share/fonts CACHE PATH "Where the culmus package put its fonts")
find_file(TAVLINO_FONT_MIRIAM MiriamCLM-Book.ttf PATHS ${CULMUS_DIR}/truetype/culmus REQUIRED)
find_file(TAVLINO_FONT_AHARONI AharoniCLM-Bold.pfa PATHS ${CULMUS_DIR}/X11/Type1 REQUIRED)
find_file(TAVLINO_FONT_DAVID DavidCLM-Medium.otf PATHS ${CULMUS_DIR}/truetype/culmus REQUIRED)
find_file(TAVLINO_FONT_DAVID_BOLD DavidCLM-Bold.otf PATHS ${CULMUS_DIR}/truetype/culmus REQUIRED)

install(TARGETS WTavlino Update RUNTIME DESTINATION .)
# The font files keep the names the program looks for; Qt tells the font format by content,
# so the Type 1 Aharoni face works under its .ttf name.
install(FILES ${TAVLINO_FONT_MIRIAM} DESTINATION . RENAME Mryam.ttf)
install(FILES ${TAVLINO_FONT_AHARONI} DESTINATION . RENAME Ahroybd.ttf)
install(FILES ${TAVLINO_FONT_DAVID} DESTINATION . RENAME Davyd.ttf)
install(FILES ${TAVLINO_FONT_DAVID_BOLD} DESTINATION . RENAME Davydbd.ttf)
install(FILES /usr/share/common-licenses/GPL-2 DESTINATION . RENAME Fonts-GPL-2.txt)
install(FILES /usr/share/doc/culmus/copyright DESTINATION . RENAME Fonts-copyright.txt)
