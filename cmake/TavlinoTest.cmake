# tavlino_add_test(NAME SOURCES ... LIBS ...): one googletest binary, run headless by CTest.
function(tavlino_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE tavlino_settings tavlino_test_support ${T_LIBS})
  target_compile_definitions(${name} PRIVATE
    TAVLINO_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures")
  # Every test may read the small sample data disk that the build makes, through its own copy
  # (test::sampleDisk).
  add_dependencies(${name} tavlino_sample_data)
  add_test(NAME ${name} COMMAND ${name})
  # The sample's databases open exclusively, but each binary has its copy: they run side by side.
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
    TIMEOUT 600)
endfunction()
