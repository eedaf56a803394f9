# Helpers shared by the subsystem folders.

# The one maintainer address and home page: the program's help, its Help
# menu and the package all give these.
set(QUILLET_CONTACT "support@quillet-light.example")
set(QUILLET_HOMEPAGE "https://www.quillet-light.example")

# The one build-time version feeds every version text of the program.
set(QUILLET_DEFINITIONS
    QUILLET_VERSION="${PROJECT_VERSION}"
    QUILLET_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
    QUILLET_VERSION_MINOR=${PROJECT_VERSION_MINOR}
    QUILLET_VERSION_PATCH=${PROJECT_VERSION_PATCH})
set(QUILLET_CONTACT_DEFINITIONS
    QUILLET_CONTACT="${QUILLET_CONTACT}"
    QUILLET_HOMEPAGE="${QUILLET_HOMEPAGE}")

# Adds every direct subfolder of DIR that has a CMakeLists.txt.
function(quillet_add_subdirectories dir)
  file(GLOB children LIST_DIRECTORIES true "${CMAKE_SOURCE_DIR}/${dir}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    get_filename_component(leaf "${child}" NAME)
    if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt" AND NOT leaf STREQUAL "fuzz")
      add_subdirectory("${child}")
    endif()
  endforeach()
endfunction()

# quillet_subsystem(NAME SOURCES...): one subsystem folder of src/ becomes the
# static library ql_NAME, which joins the quillet library. Right after it the
# folder names what ql_NAME links (target_link_libraries): the libraries below
# it and the Qt modules it uses, so a library that calls one it does not name
# fails to link in the tests that link it alone.
function(quillet_subsystem name)
  add_library(ql_${name} STATIC ${ARGN})
  target_include_directories(ql_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_compile_definitions(ql_${name} PUBLIC ${QUILLET_DEFINITIONS})
  target_link_libraries(quillet INTERFACE ql_${name})
  # While libraries still call each other in a circle (the upward arrows
  # the folders name), the linker has to scan that circle more than twice.
  set_target_properties(ql_${name} PROPERTIES LINK_INTERFACE_MULTIPLICITY 3)
endfunction()

# quillet_test(NAME SOURCES... [LINK targets...]): a QtTest executable run by
# CTest headless with a private home. LINK names the libraries it tests (ql_stats,
# ql_resources ...), which bring what they link; without it the test links the
# whole program (quillet), as the journeys do.
function(quillet_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${T_UNPARSED_ARGUMENTS})
  if(T_LINK)
    target_link_libraries(${name} PRIVATE ${T_LINK} Qt6::Test)
  else()
    target_link_libraries(${name} PRIVATE quillet Qt6::Test)
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE QUILLET_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures")
  add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/tests/runtest $<TARGET_FILE:${name}>)
endfunction()

# quillet_fuzzer(NAME SOURCES... LINK targets...): a libFuzzer target, built
# only with QUILLET_FUZZ; scripts/test runs every one of them briefly.
function(quillet_fuzzer name)
  cmake_parse_arguments(F "" "" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${F_SOURCES} ${F_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${F_LINK})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzzers)
  add_dependencies(fuzzers ${name})
endfunction()
