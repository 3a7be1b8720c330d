# The Debian package: `cpack --config build/CPackConfig.cmake` (scripts/package) packs the
# install component Package, laid out under /usr (see Installation.cmake).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavlino)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${TAVLINO_PACKAGE_PREFIX})
set(CPACK_PACKAGE_CONTACT "WTavlino developers <wtavlino@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "search program over a computerized halachic index")
set(CPACK_PACKAGE_DESCRIPTION
    "WTavlino links halachic concepts to the places in the responsa books\n\
where they are discussed, to short summaries of those responsa, to scanned\n\
pictures of the sources, to a tree of topics, to the places of the Shulchan\n\
Aroch and to keywords. Its interface is bilingual, English and Hebrew.\n\
.\n\
The package holds the program with a small sample data disk to try it on,\n\
and the Update program, which replaces the installed program files.")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Package)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
# The libraries come from the built binaries; what the program loads by other means is named:
# the fonts it links to, Qt's platform plugins, Qt's Hebrew button texts, and a sans family
# for the design's "Arial".
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "culmus, qt6-qpa-plugins, fonts-liberation | fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
