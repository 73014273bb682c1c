# Compiler settings that all targets share, and the function that makes a folder a library.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
set(CMAKE_CXX_FLAGS_RELEASE "-O2")
set(CMAKE_CXX_FLAGS_SANITIZED "-O1 -g1 -fno-omit-frame-pointer")

set(VEILSKIN_SANITIZE "" CACHE STRING "Sanitizers to build with, as for -fsanitize=")
set(VEILSKIN_BAKED_ASSETS "" CACHE PATH "Assets that another build baked; empty bakes them here")

# g++ 12 reports overlaps that cannot happen inside std::string, hence -Wno-restrict.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-restrict)
add_compile_definitions(GLM_FORCE_CTOR_INIT FMT_SHARED)
if(VEILSKIN_SANITIZE)
    add_compile_options(-fsanitize=${VEILSKIN_SANITIZE} -fno-sanitize-recover=all
                        -Wno-maybe-uninitialized)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${VEILSKIN_SANITIZE})
endif()

include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld HAVE_LLD)
if(HAVE_LLD)
    add_link_options(-fuse-ld=lld)
endif()

# veilskin_sources(<variable> <folder>...): the .cpp files in and below the folders.
function(veilskin_sources variable)
    list(TRANSFORM ARGN APPEND /*.cpp)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${ARGN})
    set(${variable} ${found} PARENT_SCOPE)
endfunction()

# veilskin_library(<target> SOURCES <file>... [PUBLIC <library>...] [PRIVATE <library>...])
function(veilskin_library target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;PUBLIC;PRIVATE")
    add_library(${target} STATIC ${arg_SOURCES})
    target_link_libraries(${target} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
    target_precompile_headers(${target} REUSE_FROM veilskin_core)
endfunction()
