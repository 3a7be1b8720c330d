# Installs the build into fresh folders and checks the help database: the installation brings
# none of its own (the data disk's is read), removes the sample's copy an earlier installation
# left, and keeps the one a copy of a data system to the hard disk brought along.
# Run by CTest with -DBUILD=<build folder> -DWORK=<scratch folder>.
set(sample_help "${BUILD}/sample/Tavlino/Help.mdb")

function(install_into prefix)
  # The installation records itself in the user's folders: here those of the scratch folder.
  execute_process(COMMAND "${CMAKE_COMMAND}" -E env "XDG_CONFIG_HOME=${WORK}/config"
                          "XDG_DATA_HOME=${WORK}/data"
                          "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${prefix}"
                  RESULT_VARIABLE failed OUTPUT_QUIET)
  if(failed)
    message(FATAL_ERROR "installing into ${prefix} failed")
  endif()
endfunction()

file(REMOVE_RECURSE "${WORK}")

install_into("${WORK}/fresh")
if(EXISTS "${WORK}/fresh/Help.mdb")
  message(FATAL_ERROR "a fresh installation holds a Help.mdb that hides the data disk's")
endif()
if(NOT EXISTS "${WORK}/fresh/Tavlino.opt" OR NOT EXISTS "${WORK}/fresh/Flags.txt")
  message(FATAL_ERROR "a fresh installation lacks its options or flags file")
endif()

file(MAKE_DIRECTORY "${WORK}/earlier")
file(COPY_FILE "${sample_help}" "${WORK}/earlier/Help.mdb")
install_into("${WORK}/earlier")
if(EXISTS "${WORK}/earlier/Help.mdb")
  message(FATAL_ERROR "the sample's Help.mdb an earlier installation left is still there")
endif()

file(MAKE_DIRECTORY "${WORK}/copied/Zuruzez")
file(COPY_FILE "${sample_help}" "${WORK}/copied/Help.mdb")
file(WRITE "${WORK}/copied/Zuruzez/Tavlino.mdb" "")
install_into("${WORK}/copied")
if(NOT EXISTS "${WORK}/copied/Help.mdb")
  message(FATAL_ERROR "the Help.mdb of a data system copied to the hard disk was removed")
endif()

file(REMOVE_RECURSE "${WORK}")
