# The Culmus font files the installation ships under the names the program looks for.
set(CULMUS_DIR /usr/share/fonts CACHE PATH "Where the culmus package put its fonts")
find_file(TAVLINO_FONT_MIRIAM MiriamCLM-Book.ttf PATHS ${CULMUS_DIR}/truetype/culmus REQUIRED)
find_file(TAVLINO_FONT_AHARONI AharoniCLM-Bold.pfa PATHS ${CULMUS_DIR}/X11/Type1 REQUIRED)
find_file(TAVLINO_FONT_DAVID DavidCLM-Medium.otf PATHS ${CULMUS_DIR}/truetype/culmus REQUIRED)
find_file(TAVLINO_FONT_DAVID_BOLD DavidCLM-Bold.otf PATHS ${CULMUS_DIR}/truetype/culmus REQUIRED)
