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

# The layers of the program, lowest first, and the libraries in each. A library
# links only libraries of its own layer or below; scripts/check-layers holds
# the declarations against this table and against what the code uses.
set(QUILLET_LAYERS
    "base: frameworkcore framework frameworksound qlscript codeeditor"
    "model: documentmodel appvalues settings appresources formats filedriver lifecycle"
    "features: editing glossary find conversions spelling stats export import foreign printing scripting sections"
    "windows: dialogs prefs help game statswindow printpreview scripteditor window"
    "app: appcore app")

# quillet_subsystem(NAME SOURCES...): the static library ql_NAME of a subsystem
# folder of src/ (a folder may make more than one), which joins the quillet
# library. Right after it the folder names what ql_NAME links
# (target_link_libraries), exactly the libraries its code includes or calls:
# PUBLIC where its headers include the other's headers, PRIVATE where only its
# sources do. Its headers are reached through an include root of its own in
# the build tree, which mirrors src/ for them alone, so an include of a library
# it does not link fails to compile.
function(quillet_subsystem name)
  add_library(ql_${name} STATIC ${ARGN})
  quillet_layer_of(${name} layer)
  if(layer STREQUAL "")
    message(FATAL_ERROR "ql_${name} has no layer in QUILLET_LAYERS (cmake/Quillet.cmake)")
  endif()
  set(root ${CMAKE_BINARY_DIR}/include/ql_${name})
  file(REMOVE_RECURSE ${root})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(source IN LISTS ARGN)
    if(source MATCHES "\\.h$")
      get_filename_component(dir ${root}/${folder}/${source} DIRECTORY)
      file(MAKE_DIRECTORY ${dir})
      file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${source} ${root}/${folder}/${source} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(ql_${name} PUBLIC ${root})
  target_compile_definitions(ql_${name} PUBLIC ${QUILLET_DEFINITIONS})
  target_link_libraries(quillet INTERFACE ql_${name})
  set_property(GLOBAL APPEND PROPERTY QUILLET_SUBSYSTEMS ql_${name})
endfunction()

# quillet_layer_of(NAME VAR): the layer QUILLET_LAYERS gives the library NAME
# as "INDEX NAME" (0 lowest), or empty when the table does not name it.
function(quillet_layer_of name var)
  set(index 0)
  set(found "")
  foreach(row IN LISTS QUILLET_LAYERS)
    string(REGEX MATCH "^([a-z]+): (.*)$" _ "${row}")
    string(REPLACE " " ";" members "${CMAKE_MATCH_2}")
    if(name IN_LIST members)
      set(found "${index} ${CMAKE_MATCH_1}")
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${var} "${found}" PARENT_SCOPE)
endfunction()

# The table scripts/check-layers reads: one line per library with its layer,
# archive, PUBLIC and PRIVATE links to other libraries of the program,
# and sources (paths under src/). Called once every subsystem folder is added.
function(quillet_write_library_table)
  get_property(libraries GLOBAL PROPERTY QUILLET_SUBSYSTEMS)
  foreach(row IN LISTS QUILLET_LAYERS)
    string(REGEX MATCH "^[a-z]+: (.*)$" _ "${row}")
    string(REPLACE " " ";" members "${CMAKE_MATCH_1}")
    foreach(member IN LISTS members)
      if(NOT "ql_${member}" IN_LIST libraries)
        message(FATAL_ERROR "QUILLET_LAYERS names ${member}, which no folder builds")
      endif()
    endforeach()
  endforeach()
  set(table "")
  foreach(library IN LISTS libraries)
    string(REGEX REPLACE "^ql_" "" name ${library})
    quillet_layer_of(${name} layer)
    get_target_property(all ${library} LINK_LIBRARIES)
    get_target_property(interface ${library} INTERFACE_LINK_LIBRARIES)
    set(public "")
    set(private "")
    foreach(link IN LISTS all)
      if(TARGET ${link} AND link IN_LIST libraries)
        if(link IN_LIST interface)
          list(APPEND public ${link})
        else()
          list(APPEND private ${link})
        endif()
      endif()
    endforeach()
    get_target_property(dir ${library} SOURCE_DIR)
    get_target_property(listed ${library} SOURCES)
    set(sources "")
    foreach(source IN LISTS listed)
      get_filename_component(source ${source} ABSOLUTE BASE_DIR ${dir})
      file(RELATIVE_PATH source ${CMAKE_SOURCE_DIR}/src ${source})
      list(APPEND sources ${source})
    endforeach()
    list(JOIN public " " public)
    list(JOIN private " " private)
    list(JOIN sources " " sources)
    string(APPEND table "${library}\t${layer}\t$<TARGET_FILE:${library}>\t"
           "${public}\t${private}\t${sources}\n")
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/quillet-libraries.tsv CONTENT "${table}")
endfunction()

# quillet_test(NAME SOURCES... [LINK targets...]): a QtTest executable run by
# CTest headless with a private home. LINK names the libraries it tests
# (ql_stats, ql_resources ...); the test links them and every library they
# link, directly or through others, and so reaches the headers of each. Without
# LINK the test links the whole program (quillet), as the journeys do.
function(quillet_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${T_UNPARSED_ARGUMENTS})
  if(T_LINK)
    quillet_link_closure(closure ${T_LINK})
    target_link_libraries(${name} PRIVATE ${closure} Qt6::Test)
  else()
    target_link_libraries(${name} PRIVATE quillet Qt6::Test)
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE QUILLET_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures")
  add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/tests/runtest $<TARGET_FILE:${name}>)
endfunction()

# quillet_link_closure(VAR targets...): the targets and every library of the
# program they link, directly or through others.
function(quillet_link_closure var)
  set(closure "")
  set(pending ${ARGN})
  while(pending)
    list(POP_FRONT pending target)
    if(target IN_LIST closure)
      continue()
    endif()
    list(APPEND closure ${target})
    if(target MATCHES "^ql_")
      get_target_property(links ${target} LINK_LIBRARIES)
      if(links)
        list(APPEND pending ${links})
      endif()
    endif()
  endwhile()
  set(${var} ${closure} PARENT_SCOPE)
endfunction()

# quillet_fuzzer(NAME SOURCES... LINK targets...): a libFuzzer target, built
# only with QUILLET_FUZZ; scripts/test runs every one of them briefly.
function(quillet_fuzzer name)
  cmake_parse_arguments(F "" "" "SOURCES;LINK" ${ARGN})
  add_executable(${name} ${F_SOURCES} ${F_UNPARSED_ARGUMENTS})
  quillet_link_closure(closure ${F_LINK})
  target_link_libraries(${name} PRIVATE ${closure})
  # Some fuzzers compile a source of a library they do not link.
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzzers)
  add_dependencies(fuzzers ${name})
endfunction()
