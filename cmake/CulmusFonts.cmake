# The Culmus font files the installation ships under the names the program looks for.
set(CULMUS_DIR /usr/share/fonts CACHE PATH "Where the culmus package put its fonts")
# The body font the windows call "Miryam" is Nachlieli: Miriam CLM has Hebrew letters and some
# punctuation but no Latin letters, so an English text in it was drawn from two families, its
# colons and quotation marks smaller than its letters.
find_file(TAVLINO_FONT_MIRYAM NachlieliCLM-Light.otf PATHS ${CULMUS_DIR}/truetype/culmus REQUIRED)
find_file(TAVLINO_FONT_AHARONI AharoniCLM-Bold.pfa PATHS ${CULMUS_DIR}/X11/Type1 REQUIRED)
find_file(TAVLINO_FONT_DAVID DavidCLM-Medium.otf PATHS ${CULMUS_DIR}/truetype/culmus REQUIRED)
find_file(TAVLINO_FONT_DAVID_BOLD DavidCLM-Bold.otf PATHS ${CULMUS_DIR}/truetype/culmus REQUIRED)
