# Shared build settings and the helpers every folder uses.

set(HG_WARNINGS -Wall -Wextra)
if(HG_WERROR)
    list(APPEND HG_WARNINGS -Werror)
endif()

if(HG_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

if(HG_SANITIZE_THREAD)
    if(HG_SANITIZE OR HG_FUZZ)
        message(FATAL_ERROR "ThreadSanitizer does not go with the other sanitizers")
    endif()
    add_compile_options(-fsanitize=thread)
    add_link_options(-fsanitize=thread)
endif()

if(HG_FUZZ)
    # Coverage for libFuzzer in every library the fuzz targets link.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
# Xlib: the window functions ask the X server itself where SDL's record of a window is wrong.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED)
find_package(GTest REQUIRED)
include(GoogleTest)

# hg_add_library(<name> [DEPS <targets...>] [PRIVATE_DEPS <targets...>])
# A static library of every .cpp in the calling folder. Headers are included by
# their path from the repository root ("engine/core/HGEventObject.h"). PRIVATE_DEPS
# are used by the library's sources only: their headers do not reach its users.
function(hg_add_library name)
    cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        target_compile_options(${name} PRIVATE ${HG_WARNINGS})
        target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    endif()
endfunction()

# hg_add_test(<name> [DEPS <targets...>] [ENV <VAR=value...>] [LABELS <labels...>])
# One GoogleTest program of every .cpp in the calling folder, registered with CTest. Tests may
# call SDL and OpenGL themselves (hg_platform_testing). The label "slow" marks the programs a
# developer may leave out locally (ctest -LE slow); CI runs everything.
function(hg_add_test name)
    cmake_parse_arguments(ARG "" "" "DEPS;ENV;LABELS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    add_executable(${name} ${sources})
    target_compile_options(${name} PRIVATE ${HG_WARNINGS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} hg_platform_testing GTest::gtest
                                          GTest::gtest_main GTest::gmock)
    gtest_discover_tests(${name}
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
        DISCOVERY_TIMEOUT 60)
    # gtest_discover_tests flattens the lists among its PROPERTIES (a second ENV entry would be
    # read as a property name and swallow the LABELS), so the environment and the labels are
    # set by a CTest script of their own, read after the discovered tests (${name}_TESTS).
    if(ARG_ENV OR ARG_LABELS)
        set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake)
        file(CONFIGURE OUTPUT ${script} @ONLY CONTENT [[
if(@name@_TESTS)
    set_tests_properties(${@name@_TESTS} PROPERTIES
        ENVIRONMENT [==[@ARG_ENV@]==] LABELS [==[@ARG_LABELS@]==])
endif()
]])
        set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
    endif()
endfunction()

# hg_add_fuzzer(<name> SOURCES <files...> DEPS <targets...> CORPUS <dir>)
# With HG_FUZZ (clang) a libFuzzer program; always a replay program that runs the
# target over every file of the corpus, registered with CTest.
function(hg_add_fuzzer name)
    cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;DEPS" ${ARGN})
    add_executable(${name}_replay ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/fuzz/replay_main.cpp)
    target_compile_options(${name}_replay PRIVATE ${HG_WARNINGS})
    target_include_directories(${name}_replay PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name}_replay PRIVATE ${ARG_DEPS})
    add_test(NAME ${name}_corpus COMMAND ${name}_replay ${ARG_CORPUS})
    if(HG_FUZZ)
        add_executable(${name} ${ARG_SOURCES})
        target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
        target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
        target_link_libraries(${name} PRIVATE ${ARG_DEPS})
    endif()
endfunction()

# hg_add_existing_subdirectories(<folders...>)
# Adds each folder (relative to the calling folder) that has a CMakeLists.txt.
function(hg_add_existing_subdirectories)
    foreach(dir IN LISTS ARGN)
        if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
            add_subdirectory(${dir})
        endif()
    endforeach()
endfunction()
