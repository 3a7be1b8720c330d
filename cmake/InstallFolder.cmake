# Run by `cmake --install` for the installation folder (CMAKE_INSTALL_PREFIX), with
# TAVLINO_SAMPLE_DISK, TAVLINO_FIRST_FILES and TAVLINO_PACKAGING set by the install rule.
set(dest "${CMAKE_INSTALL_PREFIX}")

# The help database belongs to the data disk: a Help.mdb in the program folder is the one a copy
# of a data system to the hard disk brought along, and it is preferred to every disk's. An earlier
# installation put the sample's there without copying any system; that one goes.
file(GLOB help LIST_DIRECTORIES false
     "${TAVLINO_SAMPLE_DISK}/[Tt][Aa][Vv][Ll][Ii][Nn][Oo]/[Hh][Ee][Ll][Pp].[Mm][Dd][Bb]")
file(GLOB copied_systems "${dest}/*/[Tt][Aa][Vv][Ll][Ii][Nn][Oo].[Mm][Dd][Bb]")
if(help AND EXISTS "${dest}/Help.mdb" AND NOT copied_systems)
  list(GET help 0 help)
  file(SHA256 "${help}" sample_help)
  file(SHA256 "${dest}/Help.mdb" installed_help)
  if(sample_help STREQUAL installed_help)
    file(REMOVE "${dest}/Help.mdb")
    message(STATUS "Removing: ${dest}/Help.mdb (the sample disk's own is read)")
  endif()
endif()

# The first options and flags are written only when absent, so that what the user saved
# survives a reinstall.
foreach(name Flags.txt Tavlino.opt)
  if(NOT EXISTS "${dest}/${name}")
    file(COPY_FILE "${TAVLINO_FIRST_FILES}/${name}" "${dest}/${name}")
    message(STATUS "Installing: ${dest}/${name}")
  endif()
endforeach()

# The folder is recorded for Update and put in the user's menu. A staged install (DESTDIR) is
# not this user's installation and records nothing.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()
file(REAL_PATH "${dest}" dest)
set(config "$ENV{XDG_CONFIG_HOME}")
if(config STREQUAL "")
  set(config "$ENV{HOME}/.config")
endif()
set(data "$ENV{XDG_DATA_HOME}")
if(data STREQUAL "")
  set(data "$ENV{HOME}/.local/share")
endif()
set(key "${config}/Tavlino/App Paths/WTavlino")
file(WRITE "${key}" "${dest}/WTavlino\n")
message(STATUS "Recording the installation in: ${key}")

# The desktop entry quotes the program's path; inside the quotes these four characters are
# escaped with a backslash.
string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${dest}/WTavlino")
set(TAVLINO_DESKTOP_EXEC "\"${exec}\"")
configure_file("${TAVLINO_PACKAGING}/tavlino.desktop.in" "${data}/applications/tavlino.desktop"
               @ONLY)
file(MAKE_DIRECTORY "${data}/icons/hicolor/scalable/apps")
file(COPY_FILE "${TAVLINO_PACKAGING}/tavlino.svg" "${data}/icons/hicolor/scalable/apps/tavlino.svg")
message(STATUS "Adding to the menu: ${data}/applications/tavlino.desktop")
