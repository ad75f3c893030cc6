# Settings shared by every target of the project.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_AUTOMOC ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
    set(CMAKE_BUILD_TYPE Debug CACHE STRING "Build type" FORCE)
endif()

option(KORVEN_WERROR "Treat warnings as errors" OFF)

# ccache, when present. Precompiled headers need the sloppiness below to hit the cache.
find_program(KORVEN_CCACHE ccache)
if(KORVEN_CCACHE)
    set(CMAKE_C_COMPILER_LAUNCHER "${CMAKE_COMMAND};-E;env;CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime;${KORVEN_CCACHE}")
    set(CMAKE_CXX_COMPILER_LAUNCHER "${CMAKE_C_COMPILER_LAUNCHER}")
endif()

# LLVM's linker, when the compiler can use it: the test build links some thirty large debug
# programs, and the default linker spends several times as long on each (a cold build on two
# cores waited minutes for links alone). The programs are the same either way.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" KORVEN_HAVE_LLD)
if(KORVEN_HAVE_LLD)
    add_link_options("-fuse-ld=lld")
endif()

function(korven_apply_common target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
    if(KORVEN_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    # Strict Qt: no implicit conversions from runtime char*, no byte-array casts, no old APIs.
    target_compile_definitions(${target} PRIVATE
        QT_RESTRICTED_CAST_FROM_ASCII
        QT_NO_CAST_TO_ASCII
        QT_NO_CAST_FROM_BYTEARRAY
        QT_NO_URL_CAST_FROM_STRING
        QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
        QT_NO_FOREACH
        QT_USE_QSTRINGBUILDER
        QT_STRICT_ITERATORS
        QT_DISABLE_DEPRECATED_BEFORE=0x060400)
endfunction()
