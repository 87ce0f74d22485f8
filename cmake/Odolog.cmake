# Settings every target of our own shares: strict warnings as errors and Qt's
# stricter string rules.
function(odolog_strict target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wswitch-enum -Werror)
  target_compile_definitions(${target} PRIVATE
    QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_FOREACH
    QT_NO_KEYWORDS)
endfunction()

# odolog_library(name SOURCES ... LIBS ...)
function(odolog_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  odolog_strict(${name})
endfunction()

# odolog_test(name SOURCES ... LIBS ...): a QtTest executable run headless by CTest.
function(odolog_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  odolog_strict(${name})
  # Each run starts with empty settings and data directories of its own, so that
  # neither the developer's own settings nor an earlier run's leftovers count.
  set(home ${CMAKE_BINARY_DIR}/tests/home/${name})
  add_test(NAME ${name}
    COMMAND sh -c "rm -rf \"$1\" && mkdir -p \"$1\" && exec \"$2\"" sh ${home} $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ODOLOG_SOURCE_DIR=${PROJECT_SOURCE_DIR};LC_ALL=C.UTF-8;XDG_CONFIG_HOME=${home}/config;XDG_DATA_HOME=${home}/data"
    TIMEOUT 300)
endfunction()
