# tw_area_library(NAME <target> [DIRS d...] [EXCLUDE regex] [DEPS ...])
# Globs the area's sources so that adding a file needs no edit here.
function(tw_area_library)
  cmake_parse_arguments(A "" "NAME;EXCLUDE" "DIRS;DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT A_DIRS)
    set(A_DIRS .)
  endif()
  set(srcs)
  foreach(d IN LISTS A_DIRS)
    file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
    list(APPEND srcs ${s})
  endforeach()
  if(A_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${A_EXCLUDE}")
  endif()
  if(NOT srcs)
    # An area whose first sources are still to come.
    set(stub ${CMAKE_CURRENT_BINARY_DIR}/${A_NAME}_empty.cpp)
    file(WRITE ${stub} "")
    set(srcs ${stub})
  endif()
  add_library(${A_NAME} STATIC ${srcs})
  target_include_directories(${A_NAME} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${A_NAME} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
  target_compile_options(${A_NAME} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()

# tw_test(NAME <exe> SOURCES ... DEPS ...): one GoogleTest program under CTest.
function(tw_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;DEPS" ${ARGN})
  if(NOT T_SOURCES)
    # A test folder whose first sources are still to come.
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${T_NAME} PRIVATE ${T_DEPS} tw_testsupport GTest::gtest GTest::gmock)
  target_compile_definitions(${T_NAME} PRIVATE
    TW_SOURCE_DIR="${PROJECT_SOURCE_DIR}" TW_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TW_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# Outside libraries, as imported targets: tw::sqlite, tw::xml2, tw::pcre2 (UTF-16, for QString),
# tw::zip, tw::crypto, tw::zlib, tw::gvc, tw::cgraph, tw::tinyxml2, tw::ldap, tw::curl, tw::ssl.
find_package(PkgConfig REQUIRED)
foreach(pair "sqlite=sqlite3" "xml2=libxml-2.0" "pcre2=libpcre2-16" "zip=libzip" "crypto=libcrypto"
             "zlib=zlib" "gvc=libgvc" "cgraph=libcgraph" "tinyxml2=tinyxml2" "ldap=ldap" "curl=libcurl" "ssl=libssl")
  string(REPLACE "=" ";" kv ${pair})
  list(GET kv 0 short)
  list(GET kv 1 module)
  string(TOUPPER ${short} up)
  pkg_check_modules(TWDEP_${up} QUIET IMPORTED_TARGET GLOBAL ${module})
  if(TWDEP_${up}_FOUND)
    add_library(tw::${short} ALIAS PkgConfig::TWDEP_${up})
  endif()
endforeach()

# tw_use_program_allocator(<exe>): the programs allocate through jemalloc when it
# is there (not under the sanitizers, which bring their own). The parse makes
# millions of small nodes; glibc's malloc spent a third of an analysis sorting
# its free lists.
pkg_check_modules(TWDEP_JEMALLOC QUIET IMPORTED_TARGET GLOBAL jemalloc)
function(tw_use_program_allocator target)
  if(TWDEP_JEMALLOC_FOUND AND NOT CMAKE_BUILD_TYPE STREQUAL "Sanitize")
    target_link_libraries(${target} PRIVATE PkgConfig::TWDEP_JEMALLOC)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/ProgramAllocatorSettings.cpp)
  endif()
endfunction()
